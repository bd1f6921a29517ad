// The hand-written pages that the build completes (the man page, the bash
// completion): their text holds placeholders, @@name@@, where the lists
// made from the program's own tables go, and notes that the man page adds
// below the one line of help of an option:
//   @@note --output@@
//   ...roff...
//   @@end@@
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvik {

// A template that cannot be read or filled: the line and what is wrong.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DocTemplate {
  std::string text;                          // the notes taken out
  std::map<std::string, std::string> notes;  // by what they are on, "--output"
};

// Takes the notes out of a template's text.
DocTemplate ReadDocTemplate(std::string_view text);

// The text with each placeholder replaced by its fill; each name filled is
// added to used. A placeholder without a fill is an error.
std::string FillPlaceholders(std::string_view text, const std::map<std::string, std::string>& fills,
                             std::set<std::string>& used);

}  // namespace quorvik
