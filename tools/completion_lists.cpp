#include "tools/completion_lists.h"

#include <algorithm>

#include "run/file_kinds.h"

namespace quorvik {
namespace {

// The width the generated lines keep to, as the hand-written ones do.
constexpr std::size_t kWidth = 96;
// Where a wrapped list goes on.
constexpr std::string_view kIndent = "        ";

// The words joined by separator, a line broken before a word that would
// pass the width; break_text ends a broken line ("" within a quoted list,
// " \\" in a case pattern).
std::string Wrapped(const std::vector<std::string>& words, std::string_view separator,
                    std::string_view break_text, std::size_t first_column) {
  std::string text;
  std::size_t column = first_column;
  for (const std::string& word : words) {
    if (!text.empty() && column + separator.size() + word.size() > kWidth) {
      text += std::string(separator.substr(0, separator.find_last_not_of(' ') + 1)) +
              std::string(break_text) + "\n" + std::string(kIndent);
      column = kIndent.size();
    } else if (!text.empty()) {
      text += separator;
      column += separator.size();
    }
    text += word;
    column += word.size();
  }
  return text;
}

// The options that take a value of their own, by how they are completed.
enum class ValueKind { kNone, kChoice, kFile, kFree };

ValueKind KindOf(const OptionFacts& option) {
  if (option.value.empty()) return ValueKind::kNone;
  if (!option.choices.empty()) return ValueKind::kChoice;
  return option.value == "FILE" ? ValueKind::kFile : ValueKind::kFree;
}

// The names of the options of that kind, a count's then a diff's, each
// once.
std::string Pattern(const std::vector<OptionFacts>& count, const std::vector<OptionFacts>& diff,
                    ValueKind kind) {
  std::vector<std::string> names;
  for (const std::vector<OptionFacts>* options : {&count, &diff}) {
    for (const OptionFacts& option : *options) {
      if (KindOf(option) != kind) continue;
      for (const std::string& name : option.names) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  }
  return Wrapped(names, " | ", " \\", 4);
}

// A name in a case pattern matches itself only: every sign escaped.
std::string Literal(std::string_view text) {
  std::string literal;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) literal += '\\';
    literal += c;
  }
  return literal;
}

}  // namespace

std::string CompletionFlags(const std::vector<OptionFacts>& options) {
  std::vector<std::string> names;
  for (const OptionFacts& option : options) {
    names.insert(names.end(), option.names.begin(), option.names.end());
  }
  return Wrapped(names, " ", "", 40);
}

std::string CompletionChoices(const std::vector<OptionFacts>& options) {
  std::string arms;
  for (const OptionFacts& option : options) {
    if (KindOf(option) != ValueKind::kChoice) continue;
    std::string names;
    for (const std::string& name : option.names) names += (names.empty() ? "" : " | ") + name;
    std::string words;
    for (const std::string& choice : option.choices) words += (words.empty() ? "" : " ") + choice;
    arms +=
        (arms.empty() ? "" : "\n") + std::string(6, ' ') + names + ") words=\"" + words + "\" ;;";
  }
  return arms;
}

std::string CompletionFileOptions(const std::vector<OptionFacts>& count,
                                  const std::vector<OptionFacts>& diff) {
  return Pattern(count, diff, ValueKind::kFile);
}

std::string CompletionFreeOptions(const std::vector<OptionFacts>& count,
                                  const std::vector<OptionFacts>& diff) {
  return Pattern(count, diff, ValueKind::kFree);
}

std::string CompletionExtensions() {
  std::vector<std::string> patterns;
  for (const FileKindRow& row : FileKindRows()) {
    if (row.selectable == Selectable::kListed) continue;
    const std::string pattern = "*." + Literal(row.extension);
    if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) {
      patterns.push_back(pattern);
    }
  }
  return Wrapped(patterns, " | ", " \\", 6);
}

}  // namespace quorvik
