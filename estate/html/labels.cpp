#include "estate/html/labels.h"

#include "estate/html/markup.h"

namespace quorvik {

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string BarName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos || slash == 0) return std::string(path);
  const std::size_t before = path.find_last_of("/\\", slash - 1);
  return std::string(before == std::string_view::npos ? path : path.substr(before + 1));
}

std::string OtherProjectsName(std::int64_t projects) {
  return Thousands(projects) + " other projects";
}

std::string Shortened(std::string_view text, std::size_t characters) {
  std::size_t count = 0;
  std::size_t cut = std::string_view::npos;  // where the last character that fits ends
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;  // inside a character
    if (count + 1 == characters) cut = i;
    ++count;
  }
  if (count <= characters) return std::string(text);
  if (characters == 0) return {};
  return std::string(text.substr(0, cut)) + "\u2026";
}

}  // namespace quorvik
