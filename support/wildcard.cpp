#include "support/wildcard.h"

#include <cstddef>
#include <vector>

#include "support/text.h"

namespace quorvik {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool SameCharacter(char p, char t) {
  if (IsSeparator(p)) return IsSeparator(t);
  return ToLowerAscii(p) == ToLowerAscii(t);
}

}  // namespace

bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

// matched[j] says whether pattern[0, i) matches text[0, j), row by row over
// i: the classic table, one row kept.
bool WildcardMatch(std::string_view pattern, std::string_view text) {
  const std::size_t n = text.size();
  std::vector<char> matched(n + 1, 0);
  std::vector<char> next(n + 1, 0);
  matched[0] = 1;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char p = pattern[i];
    const bool globstar = p == '*' && i + 1 < pattern.size() && pattern[i + 1] == '*';
    const std::size_t width = globstar ? 2 : 1;
    // "a/**/b" matches "a/b": the globstar with its separator may be empty.
    const bool skips_separator = globstar && i + 2 < pattern.size() && IsSeparator(pattern[i + 2]);
    std::fill(next.begin(), next.end(), 0);
    if (p == '*') {
      bool reachable = false;
      for (std::size_t j = 0; j <= n; ++j) {
        if (matched[j]) reachable = true;
        next[j] = reachable;
        // A single star stops at a separator; a run matched so far beyond
        // it must start again after it.
        if (!globstar && j < n && IsSeparator(text[j])) reachable = false;
      }
    } else {
      for (std::size_t j = 0; j < n; ++j) {
        if (!matched[j]) continue;
        if ((p == '?' && !IsSeparator(text[j])) || (p != '?' && SameCharacter(p, text[j]))) {
          next[j + 1] = 1;
        }
      }
    }
    if (skips_separator) {
      // Also the pattern without "**/" here: keep what matched before it.
      std::vector<char> without = matched;
      matched.swap(next);
      i += width;
      // Step over the separator as an ordinary character from "matched".
      std::fill(next.begin(), next.end(), 0);
      for (std::size_t j = 0; j < n; ++j) {
        if (matched[j] && IsSeparator(text[j])) next[j + 1] = 1;
      }
      for (std::size_t j = 0; j <= n; ++j) next[j] = next[j] || without[j];
      matched.swap(next);
      ++i;
      continue;
    }
    matched.swap(next);
    i += width;
  }
  return matched[n] != 0;
}

}  // namespace quorvik
