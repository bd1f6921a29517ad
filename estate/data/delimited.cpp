/*
 * Builds rows one field at a time: each field call adds a delimiter where one is due and appends
 * its text to the held output, and EndRow closes the line. Text is escaped for its format on the
 * way in, while Plain and Number go in untouched.
 */
#include "estate/data/delimited.h"

#include <utility>

#include "support/text.h"

namespace quorvik {

std::string CsvField(std::string_view text) {
  std::string field;
  bool quoted = false;
  // The text "-5" becomes "'-5", but a number written through Number does not pass here and keeps
  // its sign.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    field += '\'';
  }
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"') {
      field += "\"\"";
      quoted = true;
    } else if (c == ',' || c == '\r' || c == '\n') {
      field += c;
      quoted = true;
    } else if ((code < 32 && c != '\t') || code == 127) {
      // U+2400 and on picture the control characters, U+2421 the delete.
      const unsigned picture = code == 127 ? 0x2421 : 0x2400 + code;
      // The picture takes three bytes of UTF-8: code 1 gives U+2401, written E2 90 81.
      field += static_cast<char>(0xE0 | (picture >> 12));
      field += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      field += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      field += c;
    }
  }
  return quoted ? "\"" + field + "\"" : field;
}

std::string TsvField(std::string_view text) { return EscapeControls(text, Backslashes::kEscaped); }

DelimitedRows::DelimitedRows(Delimiter delimiter, TextOut out)
    : delimiter_(delimiter == Delimiter::kComma ? ',' : '\t'), pieces_(std::move(out)) {}

void DelimitedRows::Separate() {
  // A flag decides, not the text so far, so an empty first field still gets its delimiter after
  // it.
  if (row_started_) pieces_.text() += delimiter_;
  row_started_ = true;
}

DelimitedRows& DelimitedRows::Text(std::string_view text) {
  Separate();
  pieces_.text() += delimiter_ == ',' ? CsvField(text) : TsvField(text);
  return *this;
}

DelimitedRows& DelimitedRows::Plain(std::string_view text) {
  Separate();
  pieces_.text() += text;
  return *this;
}

DelimitedRows& DelimitedRows::Number(std::int64_t number) { return Plain(std::to_string(number)); }

void DelimitedRows::EndRow() {
  pieces_.text() += '\n';
  row_started_ = false;
  pieces_.Maybe();
}

}  // namespace quorvik
