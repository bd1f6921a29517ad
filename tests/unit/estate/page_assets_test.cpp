// The pages' script and style sheets are files of their own languages,
// compiled in: the pages write those files' bytes, and nothing in them can
// end the element they stand in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "estate/diff_page/styles.h"
#include "estate/html/assets.h"
#include "fixtures/embedded/empty_txt.h"
#include "fixtures/embedded/every_byte_bin.h"

namespace quorvik {
namespace {

std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

TEST(PageAssets, WhatIsCompiledInIsItsFileByteForByte) {
  struct Case {
    std::string_view embedded;
    const char* file;
  } cases[] = {
      {PageScript(), "estate/html/page.js"},
      {PageStyle(), "estate/html/page.css"},
      {DiffPageStyle(), "estate/diff_page/page.css"},
      // NUL, CR LF, quotes, backslashes, every byte above ASCII, ending a
      // whole line of the header.
      {embedded::kEveryByte, "tests/fixtures/embedded/every_byte.bin"},
      {embedded::kEmpty, "tests/fixtures/embedded/empty.txt"},
  };
  for (const Case& c : cases) {
    const std::string bytes = SourceFile(c.file);
    EXPECT_EQ(c.embedded.size(), bytes.size()) << c.file;
    EXPECT_TRUE(c.embedded == bytes) << c.file;
  }
  EXPECT_EQ(embedded::kEveryByte.size(), 264u);
}

// The page writes its script and styles as they are, unescaped: an end tag
// inside, in any case, would end the element there and spill the rest
// onto the page as text.
TEST(PageAssets, TheScriptAndStylesCannotEndTheirElements) {
  struct Case {
    std::string_view text;
    const char* end_tag;
    const char* name;
  } cases[] = {
      {PageScript(), "</script", "the page's script"},
      {PageStyle(), "</style", "the page's styles"},
      {DiffPageStyle(), "</style", "the diff's styles"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.text.empty()) << c.name;
    EXPECT_EQ(Lower(c.text).find(c.end_tag), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace quorvik
