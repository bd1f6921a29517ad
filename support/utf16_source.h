// Text files that Windows programs wrote in UTF-16: a byte order mark says
// so, and the bytes are handed on as UTF-8, so that no NUL of the second
// byte of each character reaches the readers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "support/byte_source.h"

namespace quorvik {

// The source itself when it does not begin with a UTF-16 byte order mark
// (FF FE or FE FF); else its text in UTF-8, the mark dropped. A surrogate
// without its partner becomes U+FFFD; an odd last byte is dropped.
std::unique_ptr<ByteSource> DecodeUtf16(std::unique_ptr<ByteSource> source);

// The text in UTF-8 of a source whose first bytes were read already: head,
// the mark left out, comes before the rest. big_endian: the mark was FE FF.
std::unique_ptr<ByteSource> DecodeUtf16After(bool big_endian, std::string head,
                                             std::unique_ptr<ByteSource> rest);

// Which UTF-16 byte order mark the bytes begin with: none, little endian
// (FF FE) or big endian (FE FF).
enum class Utf16Mark { kNone, kLittleEndian, kBigEndian };
Utf16Mark Utf16MarkOf(const char* bytes, std::size_t size);

}  // namespace quorvik
