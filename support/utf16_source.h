// Text files that Windows programs wrote in UTF-16: a byte order mark says
// so, and the bytes are handed on as UTF-8, so that no NUL of the second
// byte of each character reaches the readers.
#pragma once

#include <memory>

#include "support/byte_source.h"

namespace quorvik {

// The source itself when it does not begin with a UTF-16 byte order mark
// (FF FE or FE FF); else its text in UTF-8, the mark dropped. A surrogate
// without its partner becomes U+FFFD; an odd last byte is dropped.
std::unique_ptr<ByteSource> DecodeUtf16(std::unique_ptr<ByteSource> source);

}  // namespace quorvik
