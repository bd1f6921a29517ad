/*
 * Builds the filter on a copy, where the NULs count towards the string's length.
 */
#include "app/dialog_filter.h"

namespace quorvik::app {

std::string DialogFilter(const std::string& filter) {
  std::string result = filter;
  for (char& c : result) {
    if (c == '|') c = '\0';
  }
  // A closing bar has already become the first of the two NULs.
  if (result.empty() || result.back() != '\0') result += '\0';
  result += '\0';
  return result;
}

}  // namespace quorvik::app
