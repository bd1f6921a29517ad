#include "tools/doc_template.h"

#include <vector>

namespace quorvik {
namespace {

constexpr std::string_view kMark = "@@";
constexpr std::string_view kNote = "@@note ";
constexpr std::string_view kEnd = "@@end@@";

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string_view WithoutNewline(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return line;
}

// The notes are read from the template as written, so their faults can
// name its line.
[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw TemplateError("line " + std::to_string(line + 1) + ": " + what);
}

}  // namespace

DocTemplate ReadDocTemplate(std::string_view text) {
  DocTemplate result;
  const std::vector<std::string_view> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = WithoutNewline(lines[i]);
    if (line == kEnd) Fail(i, "an end of a note that no note opened");
    if (!line.starts_with(kNote)) {
      result.text += lines[i];
      continue;
    }
    if (!line.ends_with(kMark)) Fail(i, "a note's first line ends with " + std::string(kMark));
    const std::string key(line.substr(kNote.size(), line.size() - kNote.size() - kMark.size()));
    if (result.notes.contains(key)) Fail(i, "a second note on " + key);
    std::string& note = result.notes[key];
    std::size_t j = i + 1;
    for (; j < lines.size() && WithoutNewline(lines[j]) != kEnd; ++j) {
      if (WithoutNewline(lines[j]).starts_with(kNote)) Fail(j, "a note inside the note on " + key);
      note += lines[j];
    }
    if (j == lines.size()) Fail(i, "the note on " + key + " has no " + std::string(kEnd));
    i = j;
  }
  return result;
}

std::string FillPlaceholders(std::string_view text, const std::map<std::string, std::string>& fills,
                             std::set<std::string>& used) {
  std::string result;
  for (std::string_view line : Lines(text)) {
    for (std::size_t open = line.find(kMark); open != std::string_view::npos;
         open = line.find(kMark)) {
      const std::size_t close = line.find(kMark, open + kMark.size());
      if (close == std::string_view::npos) {
        throw TemplateError("a placeholder that does not end on its line: " +
                            std::string(WithoutNewline(line)));
      }
      const std::string name(line.substr(open + kMark.size(), close - open - kMark.size()));
      const auto fill = fills.find(name);
      if (fill == fills.end()) throw TemplateError("nothing fills @@" + name + "@@");
      used.insert(name);
      result += line.substr(0, open);
      result += fill->second;
      line.remove_prefix(close + kMark.size());
    }
    result += line;
  }
  return result;
}

}  // namespace quorvik
