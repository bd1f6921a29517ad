// The platform's conversion of text in a Windows code page to UTF-8:
// natively the C library's (iconv), under Windows the system's own code
// pages (MultiByteToWideChar). Both name the same files for every
// character the two tables share.
#pragma once

#include "support/code_pages.h"

namespace quorvik {

// The one conversion of this platform; it holds no state, and may be used
// from any thread.
const CodePages& HostCodePages();

}  // namespace quorvik
