// Resource numbers shared by the resource script and the window's code.
#pragma once

#define IDI_QUORVIK 101
#define IDB_PICTURE1 201
#define IDI_FILE_OPEN 202
#define IDI_REVIEW 203
#define IDI_TERMINATE 204
