// What the fuzz targets share: plain references of the line rules, written
// straight from the rules with no care for speed, the parsing of a finished
// report, and the checks that turn a difference into an abort the fuzzer
// reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "count/module_tally.h"
#include "run/platform.h"
#include "tests/common/fake_platform.h"

namespace quorvik::fuzz {

// Stops the fuzzer with a description of the difference found.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

// Shows a text with its control bytes escaped, for failure reports.
inline std::string Shown(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

// ---- Plain text rules ------------------------------------------------------

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string LowerText(std::string_view text) {
  std::string out;
  for (char c : text) out += Lower(c);
  return out;
}

inline bool StartsNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Removes the spaces at both ends (spaces only).
inline std::string Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  std::size_t last = text.size();
  while (last > first && text[last - 1] == ' ') --last;
  return std::string(text.substr(first, last - first));
}

// Every line is cleaned: characters 0 to 31 and double quotes go, then the
// spaces at both ends.
inline std::string Clean(std::string_view raw) {
  std::string kept;
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || c == '"') continue;
    kept += c;
  }
  return Trim(kept);
}

// A file's text as its reader or counter takes it: one that begins with a
// UTF-16 byte order mark (FF FE, or FE FF for big endian) is that text in
// UTF-8, the mark dropped, a surrogate without its partner U+FFFD and an
// odd last byte dropped; any other as it is.
inline std::string ReferenceListingText(std::string_view data) {
  if (data.size() < 2) return std::string(data);
  const auto first = static_cast<unsigned char>(data[0]);
  const auto second = static_cast<unsigned char>(data[1]);
  const bool little = first == 0xFF && second == 0xFE;
  if (!little && !(first == 0xFE && second == 0xFF)) return std::string(data);
  std::vector<std::uint32_t> units;
  for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
    const auto a = static_cast<unsigned char>(data[i]);
    const auto b = static_cast<unsigned char>(data[i + 1]);
    units.push_back(little ? (b << 8) | a : (a << 8) | b);
  }
  std::string text;
  auto append = [&text](std::uint32_t code) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      append(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      append(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  return text;
}

// The lines of a file: CR LF, a lone LF and a lone CR each end a line; a
// last line without an end is a line; a UTF-8 byte-order mark at the very
// start is skipped.
inline std::vector<std::string> SplitLines(std::string_view data, bool file_start = true) {
  if (file_start && data.size() >= 3 && data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < data.size()) {
    const char c = data[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      i += (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    line += c;
    ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// ---- The Visual Basic counter's rules --------------------------------------

struct ReferenceVBTally {
  std::int64_t blank = 0, comments = 0, misc = 0, subs = 0, functions = 0;
  std::int64_t property_lets = 0, property_gets = 0, property_sets = 0;
  std::int64_t declares = 0, constants = 0, types = 0, auto_generated = 0;
  std::int64_t trailers = 0, continuations = 0;
  bool out_of_date = false;  // the first line asks the "Out of date" question
  std::int64_t lines = 0;
};

enum class RefCategory {
  kTrailer,
  kComment,
  kSub,
  kFunction,
  kLet,
  kGet,
  kSet,
  kDeclare,
  kConst,
  kType,
  kMisc
};

// Every keyword in the order the tests are tried: the first that begins the
// line decides.
inline RefCategory ReferenceCategory(std::string_view line) {
  struct Row {
    const char* keyword;
    RefCategory category;
  };
  static const Row kRows[] = {
      {"End Property", RefCategory::kTrailer},
      {"End Function", RefCategory::kTrailer},
      {"End Sub", RefCategory::kTrailer},
      {"End If", RefCategory::kTrailer},
      {"Loop", RefCategory::kTrailer},
      {"Wend", RefCategory::kTrailer},
      {"Next", RefCategory::kTrailer},
      {"End Type", RefCategory::kTrailer},
      {"'", RefCategory::kComment},
      {"Rem ", RefCategory::kComment},
      {"Attribute ", RefCategory::kComment},
      {"Sub ", RefCategory::kSub},
      {"Private Sub ", RefCategory::kSub},
      {"Friend Sub ", RefCategory::kSub},
      {"Public Sub ", RefCategory::kSub},
      {"Global Sub ", RefCategory::kSub},
      {"Function ", RefCategory::kFunction},
      {"Private Function ", RefCategory::kFunction},
      {"Friend Function ", RefCategory::kFunction},
      {"Public Function ", RefCategory::kFunction},
      {"Global Function ", RefCategory::kFunction},
      {"Property Let ", RefCategory::kLet},
      {"Private Property Let ", RefCategory::kLet},
      {"Friend Property Let ", RefCategory::kLet},
      {"Public Property Let ", RefCategory::kLet},
      {"Global Property Let ", RefCategory::kLet},
      {"Property Get ", RefCategory::kGet},
      {"Private Property Get ", RefCategory::kGet},
      {"Friend Property Get ", RefCategory::kGet},
      {"Public Property Get ", RefCategory::kGet},
      {"Global Property Get ", RefCategory::kGet},
      {"Property Set ", RefCategory::kSet},
      {"Private Property Set ", RefCategory::kSet},
      {"Friend Property Set ", RefCategory::kSet},
      {"Public Property Set ", RefCategory::kSet},
      {"Global Property Set ", RefCategory::kSet},
      {"Declare ", RefCategory::kDeclare},
      {"Private Declare ", RefCategory::kDeclare},
      {"Public Declare ", RefCategory::kDeclare},
      {"Global Declare ", RefCategory::kDeclare},
      {"Const ", RefCategory::kConst},
      {"Private Const ", RefCategory::kConst},
      {"Public Const ", RefCategory::kConst},
      {"Global Const ", RefCategory::kConst},
      {"Type ", RefCategory::kType},
      {"Private Type ", RefCategory::kType},
      {"Public Type ", RefCategory::kType},
      {"Global Type ", RefCategory::kType},
  };
  for (const Row& row : kRows) {
    if (StartsNoCase(line, row.keyword)) return row.category;
  }
  return RefCategory::kMisc;
}

// The counts of a file; or, when file_start is false, of the lines that
// follow a first line that was a plain comment (so no header was scanned).
inline ReferenceVBTally ReferenceVBCount(std::string_view data, bool file_start = true) {
  std::vector<std::string> lines;
  for (const std::string& raw : SplitLines(data, file_start)) lines.push_back(Clean(raw));
  ReferenceVBTally tally;
  tally.lines = static_cast<std::int64_t>(lines.size());
  // The header: from the first line to the end of the first run of
  // attribute lines, unless the first line is blank, a comment or the
  // version line of an old environment.
  // A part after a comment line, or an empty file, has no header.
  std::size_t first_classified = 0;
  const std::string first = lines.empty() || !file_start ? std::string("'") : lines[0];
  if (StartsNoCase(first, "version 2.") || StartsNoCase(first, "version 3.")) {
    tally.out_of_date = true;
  } else if (!first.empty() && first[0] != '\'') {
    tally.auto_generated = 1;
    bool attribute = StartsNoCase(first, "Attribute ");
    std::size_t k = 1;
    for (; k < lines.size(); ++k) {
      const bool is_attribute = StartsNoCase(lines[k], "Attribute ");
      if (attribute && !is_attribute) break;
      if (is_attribute) attribute = true;
      if (lines[k].empty()) {
        ++tally.blank;
      } else {
        ++tally.auto_generated;
      }
    }
    first_classified = k;
  }

  bool continued = false;
  for (std::size_t k = first_classified; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (continued) {
      ++tally.continuations;
      if (!EndsWith(line, " _")) continued = false;
      continue;
    }
    if (line.empty()) {
      ++tally.blank;
      continue;
    }
    const RefCategory category = ReferenceCategory(line);
    switch (category) {
      case RefCategory::kTrailer:
        ++tally.trailers;
        continue;
      case RefCategory::kComment:
        ++tally.comments;
        break;
      case RefCategory::kSub:
        ++tally.subs;
        break;
      case RefCategory::kFunction:
        ++tally.functions;
        break;
      case RefCategory::kLet:
        ++tally.property_lets;
        break;
      case RefCategory::kGet:
        ++tally.property_gets;
        break;
      case RefCategory::kSet:
        ++tally.property_sets;
        break;
      case RefCategory::kDeclare:
        ++tally.declares;
        break;
      case RefCategory::kConst:
        ++tally.constants;
        break;
      case RefCategory::kType:
        ++tally.types;
        break;
      case RefCategory::kMisc:
        ++tally.misc;
        break;
    }
    if (EndsWith(line, " _")) continued = true;
  }
  return tally;
}

// The module total: the included kinds, then the code lines; property
// headings are part of no total.
inline std::int64_t ReferenceVBTotal(const ReferenceVBTally& t, Inclusion inclusion) {
  std::int64_t total = t.misc + t.declares + t.constants + t.functions + t.subs + t.types;
  if (inclusion.auto_generated) total += t.auto_generated;
  if (inclusion.blank) total += t.blank;
  if (inclusion.comments) total += t.comments;
  return total;
}

// The thirteen counts of a Visual Basic module block, in block order.
inline std::vector<std::int64_t> ReferenceVBBlock(const ReferenceVBTally& t, Inclusion inclusion) {
  return {ReferenceVBTotal(t, inclusion),
          t.misc,
          t.subs,
          t.functions,
          t.property_lets,
          t.property_gets,
          t.property_sets,
          t.declares,
          t.constants,
          t.types,
          t.auto_generated,
          t.blank,
          t.comments};
}

// ---- The C counter's rules -------------------------------------------------

struct ReferenceCTally {
  std::int64_t code = 0, comments = 0, blank = 0, uncounted = 0, lines = 0;
};

// The counts of a file, or of its part after lines that leave no comment
// open (file_start false).
inline ReferenceCTally ReferenceCCount(std::string_view data, bool file_start = true) {
  ReferenceCTally tally;
  bool in_comment = false;
  for (const std::string& raw : SplitLines(data, file_start)) {
    const std::string line = Clean(raw);
    ++tally.lines;
    if (in_comment) {
      ++tally.comments;
      if (line.find("*/") != std::string::npos) in_comment = false;
    } else if (line.empty()) {
      ++tally.blank;
    } else if (line.starts_with("/*")) {
      ++tally.comments;
      // The search for the end starts at the opening, so "/*/" closes.
      if (line.find("*/") == std::string::npos) in_comment = true;
    } else if (line.starts_with("//")) {
      ++tally.comments;
    } else if (line == "{" || line == "}") {
      ++tally.uncounted;
    } else if (line[0] == '}') {
      const std::string rest = Trim(std::string_view(line).substr(1));
      if (rest.starts_with(";") || rest.starts_with("'") || rest.starts_with("//") ||
          rest.starts_with("/*")) {
        ++tally.uncounted;
      } else {
        ++tally.code;
      }
    } else {
      ++tally.code;
    }
  }
  return tally;
}

inline std::int64_t ReferenceCTotal(const ReferenceCTally& t, Inclusion inclusion) {
  std::int64_t total = t.code;
  if (inclusion.blank) total += t.blank;
  if (inclusion.comments) total += t.comments;
  return total;
}

inline std::vector<std::int64_t> ReferenceCBlock(const ReferenceCTally& t, Inclusion inclusion) {
  return {ReferenceCTotal(t, inclusion), t.code, t.blank, t.comments};
}

// ---- Path rules -------------------------------------------------------------

inline bool ReferenceHasDriveColon(std::string_view path) {
  return path.size() >= 2 && path[1] == ':';
}

inline bool ReferenceHasDriveLetter(std::string_view path) {
  if (!ReferenceHasDriveColon(path)) return false;
  const char letter = Lower(path[0]);
  return letter >= 'a' && letter <= 'z';
}

inline bool ReferenceIsRooted(std::string_view path) {
  return (!path.empty() && path[0] == '\\') || ReferenceHasDriveColon(path);
}

// The text after the last separator, or before it; empty without one.
inline std::string ReferenceSplitAtLast(std::string_view data, char separator, bool keep_left) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == separator) found = i;
  }
  if (found == std::string_view::npos) return {};
  return std::string(keep_left ? data.substr(0, found) : data.substr(found + 1));
}

inline std::string ReferenceAppendBackslash(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || path[path.size() - 1] != '\\') path += '\\';
  return path;
}

// The path without the backslashes that close it, unless it is nothing but
// backslashes.
inline std::string_view ReferenceUnclosed(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == '\\') --end;
  return end == 0 ? path : path.substr(0, end);
}

inline std::string_view ReferenceLastPart(std::string_view path) {
  path = ReferenceUnclosed(path);
  for (std::size_t i = path.size(); i > 0; --i) {
    if (path[i - 1] == '\\') return path.substr(i);
  }
  if (ReferenceHasDriveColon(path)) return path.substr(2);
  return path;
}

inline std::string ReferenceAnswerOrPath(std::string_view answer, std::string_view path) {
  return std::string(Trim(answer).empty() ? path : answer);
}

inline std::string ReferenceExtractFileName(std::string_view path) {
  return ReferenceAnswerOrPath(ReferenceLastPart(path), path);
}

inline std::string ReferenceExtractExtension(std::string_view path) {
  const std::string_view name = ReferenceLastPart(path);
  std::string_view extension;
  for (std::size_t i = name.size(); i > 0; --i) {
    if (name[i - 1] == '.') {
      extension = name.substr(i);
      break;
    }
  }
  return ReferenceAnswerOrPath(extension, path);
}

// The folder part: the path up to its last backslash, without the
// backslashes before it; a drive's root keeps its backslash ("C:\"), and a
// path rooted in a bare backslash keeps that one.
inline std::string ReferenceExtractFolder(std::string_view path) {
  const std::string_view whole = ReferenceUnclosed(path);
  std::size_t slash = std::string_view::npos;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == '\\') slash = i;
  }
  std::string_view parent;
  if (slash != std::string_view::npos) {
    std::size_t end = slash;
    while (end > 0 && whole[end - 1] == '\\') --end;
    if (end == 0) {
      parent = whole.substr(0, 1);
    } else if (end == 2 && whole[1] == ':') {
      parent = whole.substr(0, 3);
    } else {
      parent = whole.substr(0, end);
    }
  }
  return ReferenceAnswerOrPath(parent, path);
}

// The display form of a path, step by step with positions counted from 1.
inline std::string ReferenceShortenPath(std::string_view text, int max_length) {
  const std::string path = Trim(text);
  const auto length = static_cast<long>(path.size());
  if (length <= max_length) return path;
  if (!(path.starts_with("\\\\") || ReferenceHasDriveColon(path))) return path;
  // The first backslash at or after position 3; the head keeps P characters.
  long p = 0;
  for (long pos = 3; pos <= length; ++pos) {
    if (path[static_cast<std::size_t>(pos - 1)] == '\\') {
      p = pos;
      break;
    }
  }
  if (p == 0) return path;
  long start = 0;
  for (long pos = p + 1; pos <= length; ++pos) {
    if (path[static_cast<std::size_t>(pos - 1)] == '\\') {
      start = pos;
      break;
    }
  }
  if (start == 0) return path;
  std::string remainder = path.substr(static_cast<std::size_t>(start - 1));
  while (max_length - p - 3 < static_cast<long>(remainder.size())) {
    long next = 0;
    for (long pos = p + 1; pos <= static_cast<long>(remainder.size()); ++pos) {
      if (remainder[static_cast<std::size_t>(pos - 1)] == '\\') {
        next = pos;
        break;
      }
    }
    if (next == 0) break;
    remainder = remainder.substr(static_cast<std::size_t>(next - 1));
  }
  return path.substr(0, static_cast<std::size_t>(p)) + "..." + remainder;
}

// True when a sorts before b: both upper-cased, then compared by code.
inline bool ReferenceSortsBefore(std::string_view a, std::string_view b) {
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    const auto ca = static_cast<unsigned char>(Upper(a[k]));
    const auto cb = static_cast<unsigned char>(Upper(b[k]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

inline std::string UpperText(std::string_view text) {
  std::string out;
  for (char c : text) out += Upper(c);
  return out;
}

// ---- The finished report ---------------------------------------------------

struct ReportModule {
  std::string name;
  std::vector<std::int64_t> counts;  // in block order, the total first
};

struct ReportProject {
  std::string line;  // the project line, without its label
  std::vector<ReportModule> modules;
  bool has_subtotal = false;
  std::int64_t subtotal = 0;
};

struct ParsedReport {
  std::vector<ReportModule> modules;  // every module block, in report order
  std::vector<ReportProject> projects;
  bool has_closing = false;
  std::int64_t grand_total = 0;
};

inline std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    Check(end != std::string::npos, "report text does not end with CR LF");
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The count of a count line: ten spaces, the count field, the label.
inline std::int64_t CountOf(const std::string& line, std::string_view label) {
  Check(line.starts_with("          "), "count line without its ten spaces: " + Shown(line));
  std::size_t at = 10;
  while (at < line.size() && line[at] == ' ') ++at;
  bool negative = false;
  if (at < line.size() && line[at] == '-') {
    negative = true;
    ++at;
  }
  std::int64_t value = 0;
  bool digits = false;
  for (; at < line.size() && line[at] != ' '; ++at) {
    if (line[at] == ',') continue;
    Check(line[at] >= '0' && line[at] <= '9', "count field is no number: " + Shown(line));
    value = value * 10 + (line[at] - '0');
    digits = true;
  }
  Check(digits, "count line without a count: " + Shown(line));
  Check(std::string_view(line).substr(at).starts_with(label),
        "count line with an unexpected label: " + Shown(line));
  return negative ? -value : value;
}

inline ParsedReport ParseReport(const std::string& text, bool vb_blocks) {
  static const char* const kVBLabels[] = {"  Total number of lines of code",
                                          "  Miscellaneous lines of code",
                                          "  Sub routine headings",
                                          "  Function routine headings",
                                          "  Property Let routine headings",
                                          "  Property Get routine headings",
                                          "  Property Set routine headings",
                                          "  API Declare statements",
                                          "  Constant variables",
                                          "  Type Structures",
                                          "  Auto generated lines",
                                          "  Blank lines",
                                          "  Comment lines"};
  static const char* const kCLabels[] = {"  Total number of lines of code",
                                         "  Miscellaneous lines of code", "  Blank lines",
                                         "  Comment lines"};
  const std::vector<std::string> lines = ReportLines(text);
  const std::size_t rows = vb_blocks ? 13 : 4;
  ParsedReport report;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("Module Name:  ")) {
      ReportModule module{line.substr(14), {}};
      Check(i + 2 + rows <= lines.size(), "module block cut short");
      Check(lines[i + 1] == " ", "module block without its separator line");
      for (std::size_t r = 0; r < rows; ++r) {
        module.counts.push_back(CountOf(lines[i + 2 + r], vb_blocks ? kVBLabels[r] : kCLabels[r]));
      }
      i += 1 + rows;
      report.modules.push_back(module);
      if (!report.projects.empty()) report.projects.back().modules.push_back(module);
    } else if (line.starts_with("   VBP Name:  ") && i > 6) {
      report.projects.push_back({line.substr(14), {}, false, 0});
    } else if (line == "          ----------") {
      Check(i + 1 < lines.size() && !report.projects.empty(), "sub-total block out of place");
      report.projects.back().has_subtotal = true;
      report.projects.back().subtotal = CountOf(lines[i + 1], "  Sub-total for project ");
      ++i;
    } else if (line == "          ==========") {
      Check(i + 1 < lines.size(), "closing block cut short");
      Check(!report.has_closing, "two closing blocks");
      report.has_closing = true;
      report.grand_total = CountOf(lines[i + 1], "  Total number of lines of code");
      ++i;
    }
  }
  return report;
}

// ---- The run ----------------------------------------------------------------

inline const std::string kReportFile = "C:\\Temp\\_k1.tmp";

// A small, fixed hash of the input, to vary what the input text does not
// say: the options, the size of the reads.
inline std::uint32_t Hash(std::string_view data) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : data) h = (h ^ c) * 16777619u;
  return h;
}

inline void ChooseOptions(std::uint32_t hash, RunState& state) {
  state.include_auto_generated = (hash & 1) != 0;
  state.include_blank = (hash & 2) != 0;
  state.include_comments = (hash & 4) != 0;
}

// The options as the check boxes left them.
inline Inclusion OptionsOf(const RunState& state) {
  return {state.include_auto_generated, state.include_blank, state.include_comments};
}

// Each read hands out a few bytes only, or everything, so that lines cross
// the reader's buffer edges in every way.
inline std::size_t ChooseChunk(std::uint32_t hash) {
  const std::uint32_t pick = (hash >> 3) % 4;
  if (pick == 0) return 1 << 20;
  if (pick == 1) return 1 + (hash >> 5) % 7;
  return 1 + (hash >> 5) % 130;
}

// The reader holds 64 KiB at a time. One input in eight is counted behind
// a filler of comment lines that ends a little short of that, so that its
// lines cross the first buffer's end; the filler's own lines are known.
// Another one in eight has a run of one byte, longer than the buffer,
// put into it, so that the line it falls in streams through the reader.
struct Filled {
  std::string content;  // what the file holds
  std::int64_t filler_lines = 0;
  std::string_view tail;  // the part after the filler's lines
};

inline Filled BehindFiller(const std::string& data, std::uint32_t hash,
                           std::string_view filler_line) {
  Filled filled;
  const std::uint32_t pick = (hash >> 12) & 7;
  if (pick == 1) {
    static constexpr char kRun[] = {' ', 'x', '\t', '"', '*', '/', '_', '}'};
    const std::size_t at = (hash >> 15) % (data.size() + 1);
    filled.content = data.substr(0, at) + std::string(70'000, kRun[(hash >> 24) % 8]);
    filled.content += data.substr(at);
    filled.tail = filled.content;
    return filled;
  }
  if (pick != 0) {
    filled.content = data;
    filled.tail = filled.content;
    return filled;
  }
  const std::size_t size = 65536 - (hash >> 15) % 200;
  filled.content.reserve(size + data.size());
  while (filled.content.size() + filler_line.size() <= size) {
    filled.content += filler_line;
    ++filled.filler_lines;
  }
  const std::size_t tail_at = filled.content.size();
  filled.content.append(size - filled.content.size(), ' ');
  filled.content += data;
  filled.tail = std::string_view(filled.content).substr(tail_at);
  return filled;
}

// One input in eight presses Stop at one of the run's yields, perhaps one
// past its last.
inline void ChooseStop(std::uint32_t hash, std::size_t size, testing::FakeWindow& window) {
  if (((hash >> 20) & 7) == 0) window.stop_at_yield = 1 + (hash >> 23) % (size + 8);
}

// The messages shown must begin the expected ones: a stop may come first.
inline bool BeginsMessages(const std::vector<Message>& shown,
                           const std::vector<Message>& expected) {
  if (shown.size() > expected.size()) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].title != expected[i].title || shown[i].text != expected[i].text) return false;
  }
  return true;
}

// Runs a report: any exception that escapes is a finding.
template <typename Run>
void RunGuarded(const char* name, Run run) {
  try {
    run();
  } catch (const std::exception& error) {
    Fail(std::string("an exception escaped ") + name + ": " + error.what());
  } catch (...) {
    Fail(std::string("an unknown exception escaped ") + name);
  }
}

inline std::string Describe(const Message& message) {
  return Shown(message.title) + " / " + Shown(message.text);
}

// The messages shown must be exactly the expected ones, in order. Where
// the order of entries equal but for case is open, so is the case of the
// paths the messages name.
inline void CheckMessages(const std::vector<Message>& shown, const std::vector<Message>& expected,
                          bool any_case = false) {
  for (const Message& message : shown) {
    if (message.title == "File I/O errors" && message.text.starts_with("Error: 0 ")) {
      Fail("a \"File I/O errors\" message with no file failure behind it: " + Describe(message));
    }
  }
  for (std::size_t i = 0; i < shown.size() || i < expected.size(); ++i) {
    if (i >= shown.size()) Fail("an expected message was not shown: " + Describe(expected[i]));
    if (i >= expected.size()) Fail("an unexpected message: " + Describe(shown[i]));
    const bool same_text = any_case ? UpperText(shown[i].text) == UpperText(expected[i].text)
                                    : shown[i].text == expected[i].text;
    if (shown[i].title != expected[i].title || !same_text) {
      Fail("message " + std::to_string(i) + " is " + Describe(shown[i]) + ", expected " +
           Describe(expected[i]));
    }
  }
}

inline Message NotFound(const std::string& path, bool folder = false) {
  return {folder ? "Folder not found" : "File not found", "Cannot locate:\r\n" + path,
          MessageIcon::kInformation, MessageButtons::kOk};
}

inline Message OutOfDate() {
  return {"Out of date", "Cannot accurately process project created with Visual Basic 3.0 or below",
          MessageIcon::kInformation, MessageButtons::kOkCancel};
}

inline std::string CountsText(const std::vector<std::int64_t>& counts) {
  std::string text;
  for (std::int64_t count : counts) text += std::to_string(count) + " ";
  return text;
}

}  // namespace quorvik::fuzz
