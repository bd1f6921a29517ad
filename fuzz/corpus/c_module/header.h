#pragma once

int run(void);
