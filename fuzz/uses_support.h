// What a Visual Basic module uses, by the rules, as plainly as they can be
// put: the classes of the "Begin" lines and the Object lines of its
// designer block (the header's lines before its attribute lines), and the
// function, DLL and alias each Declare statement names, its continuation
// lines joined.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace quorvik::fuzz {

struct ReferenceUses {
  std::vector<std::pair<std::string, std::int64_t>> controls;  // in the order first seen
  std::vector<std::array<std::string, 3>> objects;             // class id, version, file
  std::vector<std::array<std::string, 4>> declares;  // lib, name, alias, "alias" when it has one
  // No line is so long that the counter streams past it, keeping only its
  // ends: only then do the uses follow from these rules.
  bool whole = true;
};

// The line as written, less what cleaning drops at its ends.
inline std::string_view RawMiddle(std::string_view raw) {
  auto kept = [](char c) { return static_cast<unsigned char>(c) > 32 && c != '"'; };
  std::size_t first = 0, last = raw.size();
  while (first < last && !kept(raw[first])) ++first;
  while (last > first && !kept(raw[last - 1])) --last;
  return raw.substr(first, last - first);
}

inline std::vector<std::pair<std::string, bool>> StatementWords(std::string_view text) {
  std::vector<std::pair<std::string, bool>> words;  // a word, and whether it was quoted
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
    } else if (text[i] == '(') {
      break;
    } else if (text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) close = text.size();
      words.emplace_back(std::string(text.substr(i + 1, close - i - 1)), true);
      i = close + 1;
    } else {
      std::string word;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '(' &&
             text[i] != '"') {
        word += text[i++];
      }
      words.emplace_back(word, false);
    }
  }
  return words;
}

// [Public|Private|Global] Declare [PtrSafe] Sub|Function NAME Lib LIB
// [Alias ALIAS]: nothing when the statement is not of that shape.
inline void ReferenceDeclare(std::string_view statement, ReferenceUses& uses) {
  const auto words = StatementWords(statement);
  std::size_t at = 0;
  auto is = [&](std::string_view keyword) {
    return at < words.size() && !words[at].second && LowerText(words[at].first) == keyword;
  };
  if (is("public") || is("private") || is("global")) ++at;
  if (!is("declare")) return;
  ++at;
  if (is("ptrsafe")) ++at;
  if (!is("sub") && !is("function")) return;
  ++at;
  if (at >= words.size() || words[at].second || words[at].first.empty()) return;
  const std::string name = words[at++].first;
  if (!is("lib")) return;
  ++at;
  if (at >= words.size() || words[at].first.empty()) return;
  std::string lib = LowerText(words[at++].first);
  const std::size_t part = lib.find_last_of("\\/");
  const std::string last = part == std::string::npos ? lib : lib.substr(part + 1);
  if (last.find('.') == std::string::npos) lib += ".dll";
  std::array<std::string, 4> declared{lib, name, "", ""};
  if (is("alias") && at + 1 < words.size()) declared = {lib, name, words[at + 1].first, "alias"};
  uses.declares.push_back(declared);
}

// The value of an Object line: {class id, version, file} of a component,
// or {"", "", path} of a project of the group ("*\A<path>").
inline std::optional<std::array<std::string, 3>> ReferenceObjectValue(std::string_view text) {
  const std::string value = Trim(std::string(text));
  if (StartsNoCase(value, "*\\a") || StartsNoCase(value, "*\\b")) {
    const std::string project = Trim(value.substr(3));
    if (value.size() < 4 || project.empty()) return std::nullopt;
    return std::array<std::string, 3>{"", "", project};
  }
  const std::size_t brace = value.find('}');
  if (value.empty() || value[0] != '{' || brace == std::string::npos) return std::nullopt;
  const std::string rest = value.substr(brace + 1);
  const std::size_t semicolon = rest.find(';');
  const std::string numbers = rest.substr(0, semicolon);
  std::string version;
  if (!numbers.empty() && numbers[0] == '#') {
    version = Trim(numbers.substr(1, numbers.find('#', 1) - 1));
  }
  const std::string file = semicolon == std::string::npos ? "" : Trim(rest.substr(semicolon + 1));
  return std::array<std::string, 3>{value.substr(0, brace + 1), version, file};
}

// "Begin CLASS NAME" and "Object = VALUE" of the designer block, cleaned.
inline void ReferenceDesignerLine(const std::string& line, ReferenceUses& uses) {
  if (StartsNoCase(line, "begin ")) {
    std::size_t start = 6;
    while (start < line.size() && line[start] == ' ') ++start;
    const std::string control = line.substr(start, line.find(' ', start) - start);
    if (control.empty()) return;
    for (auto& [known, count] : uses.controls) {
      if (known == control) {
        ++count;
        return;
      }
    }
    uses.controls.emplace_back(control, 1);
    return;
  }
  const std::size_t equals = line.find('=');
  if (!StartsNoCase(line, "object") || equals == std::string::npos ||
      !Trim(line.substr(6, equals - 6)).empty()) {
    return;
  }
  if (const auto object = ReferenceObjectValue(line.substr(equals + 1))) {
    uses.objects.push_back(*object);
  }
}

inline ReferenceUses ReferenceVBUses(std::string_view data, bool file_start = true) {
  ReferenceUses uses;
  const std::vector<std::string> raw = SplitLines(data, file_start);
  std::vector<std::string> lines;
  for (const std::string& line : raw) {
    lines.push_back(Clean(line));
    if (line.size() > 60000) uses.whole = false;
  }
  std::size_t first_classified = 0;
  const std::string first = lines.empty() || !file_start ? std::string("'") : lines[0];
  const bool old = StartsNoCase(first, "version 2.") || StartsNoCase(first, "version 3.");
  if (!old && !first.empty() && first[0] != '\'') {
    bool attribute = StartsNoCase(first, "Attribute ");
    if (!attribute) ReferenceDesignerLine(first, uses);
    std::size_t k = 1;
    for (; k < lines.size(); ++k) {
      const bool is_attribute = StartsNoCase(lines[k], "Attribute ");
      if (attribute && !is_attribute) break;
      if (is_attribute) attribute = true;
      if (!attribute) ReferenceDesignerLine(lines[k], uses);
    }
    first_classified = k;
  }
  bool continued = false;
  std::string statement;
  bool in_declare = false;
  for (std::size_t k = first_classified; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (continued) {
      continued = EndsWith(line, " _");
      if (in_declare) {
        std::string part(RawMiddle(raw[k]));
        if (continued) {
          part.pop_back();
          while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.pop_back();
        }
        statement += " " + part;
        if (!continued) {
          ReferenceDeclare(statement, uses);
          in_declare = false;
        }
      }
      continue;
    }
    if (line.empty()) continue;
    const RefCategory category = ReferenceCategory(line);
    if (category == RefCategory::kTrailer) continue;
    continued = EndsWith(line, " _");
    if (category != RefCategory::kDeclare) continue;
    statement = std::string(RawMiddle(raw[k]));
    if (continued) {
      statement.pop_back();
      while (!statement.empty() && (statement.back() == ' ' || statement.back() == '\t')) {
        statement.pop_back();
      }
      in_declare = true;
    } else {
      ReferenceDeclare(statement, uses);
    }
  }
  return uses;
}

}  // namespace quorvik::fuzz
