/*
 * Tells the two kinds apart by elimination. The first cleaned line with an NMAKE trait settles it
 * and ends the reading, while a module name is only remembered until the file is through. A file
 * showing neither, such as an empty one, counts as NMAKE.
 */
#include "projects/make_kind.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "support/clean_line.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

bool OneOf(std::string_view word, std::span<const std::string_view> words) {
  for (std::string_view known : words) {
    if (word == known) return true;
  }
  return false;
}

constexpr std::array<std::string_view, 3> kModuleExtensions{"frm", "bas", "cls"};
constexpr std::array<std::string_view, 4> kSourceExtensions{"c", "cpp", "h", "hpp"};

// The extension after the line's last ".", as the make-file reader takes it.
bool NamesModule(std::string_view line) {
  const std::size_t dot = line.rfind('.');
  return dot != std::string_view::npos &&
         OneOf(ToLowerAscii(line.substr(dot + 1)), kModuleExtensions);
}

// "all : x.exe" or "x.obj: x.c": a colon past a drive letter's place, with
// no "=" before it.
bool IsRule(std::string_view line) {
  const std::size_t colon = line.find(':');
  // The colon of "C:\a.frm" stands at index 1, so a path is no rule; in "all : x.exe" it stands at
  // 4.
  if (colon == std::string_view::npos || colon < 2) return false;
  return line.substr(0, colon).find('=') == std::string_view::npos;
}

bool NamesSource(std::string_view line) {
  if (!StartsWithNoCase(line, "source")) return false;
  const std::string entry(TrimSpaces(SplitAtLast(line, '=', false)));
  return OneOf(ToLowerAscii(ExtractExtension(entry)), kSourceExtensions);
}

bool LooksLikeNmake(std::string_view line) {
  // Looks at line[0], so the line must not be empty; ClassifyMakeFile passes over empty ones
  // first.
  return line[0] == '!' || line[0] == '#' || line.find("$(") != std::string_view::npos ||
         IsRule(line) || NamesSource(line);
}

}  // namespace

MakeKind ClassifyMakeFile(LineReader& reader) {
  bool names_module = false;
  std::string scratch;
  std::string_view raw;
  while (reader.ReadLine(raw)) {
    const std::string_view line = CleanLine(raw, scratch);
    if (line.empty()) continue;
    if (LooksLikeNmake(line)) return MakeKind::kNmake;
    // Not yet an answer, since a later NMAKE line still overrules it.
    names_module = names_module || NamesModule(line);
  }
  return names_module ? MakeKind::kVisualBasic : MakeKind::kNmake;
}

}  // namespace quorvik
