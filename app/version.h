// The program's version, shared by the window caption and the resource
// script (plain macros, so that the resource compiler can read them).
#pragma once

#define QUORVIK_VERSION_MAJOR 1
#define QUORVIK_VERSION_MINOR 0
#define QUORVIK_VERSION_TEXT "1.0"
