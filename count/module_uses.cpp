/*
 * Turns single lines of a Visual Basic module into the entries of ModuleUses. The class
 * ControlClassOf finds in a Begin line is what AddControl tallies; ParseDeclare reads a joined
 * Declare statement through Words, strictly left to right, and passes its library through
 * LibraryName. Keywords match in any case, and text that does not fit gives an empty view or
 * nothing rather than an error.
 */
#include "count/module_uses.h"

#include <algorithm>
#include <array>

#include "support/text.h"

namespace quorvik {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a statement one by one: a quoted text is one word, without
// its quotes; "(" ends a word, and the argument list ends the words.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}

  // False at the end of the words.
  bool Next(std::string_view& word, bool& quoted) {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    // The position stays on the "(", so each later call answers false too and no parameter is
    // taken for a keyword.
    if (at_ >= text_.size() || text_[at_] == '(') return false;
    quoted = text_[at_] == '"';
    if (quoted) {
      // Without a closing quote the word runs to the end of the text.
      const std::size_t close = text_.find('"', at_ + 1);
      const std::size_t end = close == std::string_view::npos ? text_.size() : close;
      word = text_.substr(at_ + 1, end - at_ - 1);
      at_ = end + 1;
      return true;
    }
    const std::size_t start = at_;
    // A quote ends a bare word as well: Lib"kernel32" gives Lib, then kernel32.
    while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '(' && text_[at_] != '"') {
      ++at_;
    }
    word = text_.substr(start, at_ - start);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Uses up the word even when it does not match, so a caller cannot try a second keyword on it.
bool NextIs(Words& words, std::string_view keyword, std::string_view& word) {
  bool quoted = false;
  return words.Next(word, quoted) && !quoted && EqualsNoCase(word, keyword);
}

}  // namespace

std::string_view ControlClassOf(std::string_view line) {
  // Seven characters are the least that hold "Begin", a blank and a class of one letter; the test
  // also keeps line[5] in range.
  if (line.size() < 7 || !StartsWithNoCase(line, "Begin") || !IsBlank(line[5])) return {};
  std::size_t start = 6;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

// Classes are compared exactly, case included; a new one goes to the end, which keeps the order of
// first appearance.
void AddControl(ModuleUses& uses, std::string_view control_class) {
  for (ControlCount& known : uses.controls) {
    if (known.control_class == control_class) {
      ++known.count;
      return;
    }
  }
  uses.controls.push_back({std::string(control_class), 1});
}

std::string LibraryName(std::string_view lib) {
  std::string name = ToLowerAscii(lib);
  const std::size_t part = name.find_last_of("\\/");
  const std::size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a folder: "c:\my.libs\foo" becomes
  // "c:\my.libs\foo.dll", while "winspool.drv" stays as it is.
  if (dot == std::string::npos || (part != std::string::npos && dot < part)) name += ".dll";
  return name;
}

// [Public|Private|Global] Declare [PtrSafe] Sub|Function NAME Lib "DLL"
// [Alias "ALIAS"] (...)
std::optional<DeclaredFunction> ParseDeclare(std::string_view statement) {
  constexpr std::array<std::string_view, 3> kScopes{"Public", "Private", "Global"};
  Words words(statement);
  std::string_view word;
  bool quoted = false;
  if (!words.Next(word, quoted) || quoted) return std::nullopt;
  const bool scoped = std::any_of(kScopes.begin(), kScopes.end(), [&](std::string_view scope) {
    return EqualsNoCase(word, scope);
  });
  if (scoped && !words.Next(word, quoted)) return std::nullopt;
  if (!EqualsNoCase(word, "Declare") || !words.Next(word, quoted)) return std::nullopt;
  if (EqualsNoCase(word, "PtrSafe") && !words.Next(word, quoted)) return std::nullopt;
  if (!EqualsNoCase(word, "Sub") && !EqualsNoCase(word, "Function")) return std::nullopt;
  DeclaredFunction declared;
  if (!words.Next(word, quoted) || quoted || word.empty()) return std::nullopt;
  declared.name = std::string(word);
  if (!NextIs(words, "Lib", word) || !words.Next(word, quoted) || word.empty()) {
    return std::nullopt;
  }
  declared.lib = LibraryName(word);
  // Alias is optional: in Declare Function GetTickCount Lib "kernel32" () the "(" ends the words
  // and alias stays unset.
  if (NextIs(words, "Alias", word) && words.Next(word, quoted)) declared.alias = std::string(word);
  return declared;
}

}  // namespace quorvik
