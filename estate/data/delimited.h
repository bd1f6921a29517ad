// Rows of fields for spreadsheets, comma-separated (RFC 4180) or
// tab-separated, each field escaped so that it reads back as it was: the
// one writer of the data's rows and the diff's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "estate/data/text_out.h"

namespace quorvik {

enum class Delimiter { kComma, kTab };

// One field: quoted (RFC 4180) when it holds a comma, a double quote, CR or
// LF, its quotes doubled; any other control character but the tab is
// shown as its picture (U+2400 and on), so that none reaches the file raw;
// and a field that a spreadsheet would take for a formula (it begins with
// "=", "+", "-", "@", a tab or CR) gets a leading "'".
std::string CsvField(std::string_view text);
// One field: backslash, tab, CR and LF written as \\, \t, \r and \n, any
// other control character as \xHH; reading the escapes back gives the
// text.
std::string TsvField(std::string_view text);

// Writes rows: fields of text are escaped as the delimiter's format says,
// numbers and empty fields are written as they are. LF ends each row.
class DelimitedRows {
 public:
  DelimitedRows(Delimiter delimiter, TextOut out);

  // A field of text, escaped.
  DelimitedRows& Text(std::string_view text);
  // A field already safe as it is: a header's name, a status, a number.
  DelimitedRows& Plain(std::string_view text);
  DelimitedRows& Number(std::int64_t number);
  DelimitedRows& Boolean(bool value) { return Plain(value ? "true" : "false"); }
  DelimitedRows& Empty() { return Plain({}); }
  void EndRow();
  // Hands on what is still held.
  void Finish() { pieces_.Flush(); }

 private:
  void Separate();

  char delimiter_;
  Pieces pieces_;
  bool row_started_ = false;
};

}  // namespace quorvik
