/*
 * Lays out the report's text block by block and returns each block as a string for the caller to
 * write. The module blocks for Visual Basic and C share one builder that walks a table of rows,
 * each naming a tally field, its label and perhaps an option. Counts are formatted by
 * FormatCountField, and the name, project and sub-total lines take their paths through
 * ShortenPath. Nothing is kept between calls, so the order of the blocks rests with the callers.
 */
#include "run/report_format.h"

#include <cstdlib>
#include <span>

#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::string_view kTenSpaces = "          ";

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += kCrLf;
}

// The number fills columns 11 to 20, and the labels passed in carry their own two leading spaces.
// A field wider than ten characters pushes its label to the right.
void AddCountLine(std::string& text, std::int64_t count, std::string_view label,
                  std::string_view separator) {
  text += kTenSpaces;
  text += FormatCountField(count, separator);
  text += label;
  text += kCrLf;
}

std::string_view Suffix(bool included) { return included ? " (Included)" : " (Not Included)"; }

std::string Label(std::string_view label, bool included) {
  std::string text(label);
  text += Suffix(included);
  return text;
}

// One count line of a module block; a kind of line that the options may
// leave out of the totals says whether it is included.
struct CountRow {
  std::int64_t ModuleTally::*count;
  std::string_view label;
  // Null for a line whose label gets no suffix. The option changes the label alone; the count is
  // printed either way.
  bool Inclusion::*included = nullptr;
};

// The array order is the order of the lines in the block, and a tally field without a row is not
// shown.
constexpr CountRow kVisualBasicRows[] = {
    {&ModuleTally::total, "  Total number of lines of code"},
    {&ModuleTally::misc, "  Miscellaneous lines of code"},
    {&ModuleTally::subs, "  Sub routine headings"},
    {&ModuleTally::functions, "  Function routine headings"},
    {&ModuleTally::property_lets, "  Property Let routine headings"},
    {&ModuleTally::property_gets, "  Property Get routine headings"},
    {&ModuleTally::property_sets, "  Property Set routine headings"},
    {&ModuleTally::declares, "  API Declare statements"},
    {&ModuleTally::constants, "  Constant variables"},
    {&ModuleTally::types, "  Type Structures"},
    {&ModuleTally::auto_generated, "  Auto generated lines", &Inclusion::auto_generated},
    {&ModuleTally::blank, "  Blank lines", &Inclusion::blank},
    {&ModuleTally::comments, "  Comment lines", &Inclusion::comments},
};

// The C block has no line for auto-generated lines, whatever the option.
constexpr CountRow kCRows[] = {
    {&ModuleTally::total, "  Total number of lines of code"},
    {&ModuleTally::misc, "  Miscellaneous lines of code"},
    {&ModuleTally::blank, "  Blank lines", &Inclusion::blank},
    {&ModuleTally::comments, "  Comment lines", &Inclusion::comments},
};

// The module's path as counted, never shortened, then its count lines.
std::string ModuleBlock(const ModuleTally& tally, Inclusion inclusion, std::string_view separator,
                        std::span<const CountRow> rows) {
  std::string text = "Module Name:  ";
  AddLine(text, tally.module_name);
  AddLine(text, " ");
  for (const CountRow& row : rows) {
    const std::int64_t count = tally.*row.count;
    if (row.included == nullptr) {
      AddCountLine(text, count, row.label, separator);
    } else {
      AddCountLine(text, count, Label(row.label, inclusion.*row.included), separator);
    }
  }
  AddLine(text, " ");
  AddLine(text, " ");
  return text;
}

std::string TwoDigits(int value) {
  return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

}  // namespace

// The three options go in by position, so they must stay in the order of Inclusion's fields.
Inclusion InclusionOf(const RunState& state) {
  return {state.include_auto_generated, state.include_blank, state.include_comments};
}

std::string ShortenPath(std::string_view text, int max_length) {
  const std::string_view path = TrimSpaces(text);
  const auto limit = static_cast<std::int64_t>(max_length);
  if (static_cast<std::int64_t>(path.size()) <= limit) return std::string(path);
  // Relative paths stay whole.
  if (!path.starts_with("\\\\") && !HasDriveColon(path)) return std::string(path);

  const std::size_t first = path.find('\\', 2);
  if (first == std::string_view::npos) return std::string(path);
  const std::size_t p = first + 1;  // the head keeps the first p characters
  // Once this second backslash is found, the folder before it gives way to the dots, whatever the
  // loop then removes.
  const std::size_t start = path.find('\\', p);
  if (start == std::string_view::npos) return std::string(path);

  // Each further search starts p characters into the remainder, so short
  // folder names at its front go together with the folder after them.
  std::string_view remainder = path.substr(start);
  // The 3 is for the dots. A long server name can make the room negative, which is why the sizes
  // are compared as signed numbers.
  const std::int64_t room = limit - static_cast<std::int64_t>(p) - 3;
  while (room < static_cast<std::int64_t>(remainder.size())) {
    const std::size_t next = remainder.find('\\', p);
    // With no backslash from position p on, the rest stays whole, so the result can be longer than
    // the limit.
    if (next == std::string_view::npos) break;
    remainder.remove_prefix(next);
  }
  std::string shortened(path.substr(0, p));
  shortened += "...";
  shortened += remainder;
  return shortened;
}

std::string FormatCountField(std::int64_t count, std::string_view separator) {
  const bool negative = count < 0;
  // Negating as unsigned also works for the smallest 64-bit value, whose magnitude has no signed
  // form.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the number of digits still to come is a multiple of three: 1234567
    // gets one before the 2 and one before the 5, which gives 1,234,567 with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  if (negative) grouped.insert(grouped.begin(), '-');
  if (grouped.size() < 10) grouped.insert(0, 10 - grouped.size(), ' ');
  return grouped;
}

std::string FormatDateLine(const LocalTime& time, const LocaleNames& names) {
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  std::string year = std::to_string(time.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  std::string line = names.day_names[static_cast<std::size_t>(time.day_of_week % 7)];
  line += ", " + std::to_string(time.day) + " ";
  // Months count from 1 and the names from 0: month 1 gives index 0 and month 12 gives 11.
  line += names.month_abbreviations[static_cast<std::size_t>((time.month + 11) % 12)];
  line += " " + year + "  " + std::to_string(hour12) + ":" + TwoDigits(time.minute) + " ";
  line += time.hour < 12 ? names.am : names.pm;
  return line;
}

std::string OpeningBlock(std::string_view date_line, std::string_view full_path,
                         std::string_view name_label) {
  const std::string rule(65, '-');
  std::string text;
  AddLine(text, date_line);
  AddLine(text, rule);
  AddLine(text, "Lines of Code Report on");
  AddLine(text, full_path);
  AddLine(text, rule);
  AddLine(text, " ");
  if (!name_label.empty()) {
    text += name_label;
    AddLine(text, ShortenPath(full_path, kShortPathLength));
  }
  return text;
}

std::string VBModuleBlock(const ModuleTally& tally, Inclusion inclusion,
                          std::string_view separator) {
  return ModuleBlock(tally, inclusion, separator, kVisualBasicRows);
}

std::string CModuleBlock(const ModuleTally& tally, Inclusion inclusion,
                         std::string_view separator) {
  return ModuleBlock(tally, inclusion, separator, kCRows);
}

std::string ProjectLine(std::string_view project_path, std::string_view label) {
  std::string text(label);
  AddLine(text, ShortenPath(project_path, kShortPathLength));
  return text;
}

std::string SubTotalBlock(std::int64_t project_total, std::string_view project_path,
                          std::string_view separator) {
  std::string text(kTenSpaces);
  AddLine(text, std::string(10, '-'));
  text += kTenSpaces;
  text += FormatCountField(project_total, separator);
  text += "  Sub-total for project ";
  text += kCrLf;
  // Ten spaces of indent, ten characters of count field and two spaces before the label make 22,
  // so the path starts right under "Sub-total".
  text += std::string(22, ' ');
  AddLine(text, ShortenPath(project_path, kShortPathLength));
  AddLine(text, " ");
  return text;
}

std::string ClosingBlock(std::int64_t grand_total, std::string_view separator) {
  const std::string stars(70, '*');
  const std::string notes(15, ' ');
  std::string text(kTenSpaces);
  AddLine(text, std::string(10, '='));
  AddCountLine(text, grand_total, "  Total number of lines of code", separator);
  AddLine(text, " ");
  AddLine(text, stars);
  AddLine(text, "NOTE:     Visual Basic trailers are not counted.  These are the");
  // kTenSpaces is a string_view, which cannot be joined to a literal with +, hence the copy into a
  // string.
  AddLine(text, std::string(kTenSpaces) + "logical ending statements used by procedural headings.");
  AddLine(text, " ");
  AddLine(text, notes + "End Sub     End Function     End Property");
  AddLine(text, notes + "End If      End Type         Loop");
  AddLine(text, notes + "Next        Wend");
  AddLine(text, " ");
  AddLine(text, std::string(kTenSpaces) + "Items NOT counted in C are BRACES( '{' and '}' ) on a");
  AddLine(text, std::string(kTenSpaces) + "line by themselves or they are the first character");
  AddLine(text, std::string(kTenSpaces) + "followed by a semicolon or a comment indicator.");
  AddLine(text, stars);
  return text;
}

}  // namespace quorvik
