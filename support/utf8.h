// Text for the data formats, which are always UTF-8: bytes that already are
// UTF-8 stay as they are; any other text is read as Windows-1252, the code
// page the projects were written in.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The character that one Windows-1252 byte stands for.
char16_t Windows1252Character(unsigned char byte);

// Each byte as the Windows-1252 character it stands for, in UTF-8. The five
// bytes the code page leaves undefined become the control characters of
// the same number, as Windows itself maps them.
std::string Windows1252ToUtf8(std::string_view bytes);

// The text itself when it is UTF-8, else its Windows-1252 reading.
std::string AsUtf8(std::string_view text);

// A path read name by name, as AsUtf8 reads a text: a folder named in
// UTF-8 stays so beside a file named in Windows-1252.
std::string PathAsUtf8(std::string_view path);

}  // namespace quorvik
