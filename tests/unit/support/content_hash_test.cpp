// The content hasher against xxHash's own one-shot function and its known
// values, whatever the pieces the bytes come in.
#include "support/content_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The library's own one-shot function, inlined as the hasher inlines it.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quorvik {
namespace {

TEST(ContentHash, KnownValuesOfXxh3) {
  struct Case {
    std::string bytes;
    const char* hash;
  } cases[] = {
      {"", "2d06800538d394c2"},
      {"a", "e6c632b61e964e1f"},
      {"The quick brown fox jumps over the lazy dog", "ce7d19a5418fb365"},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(FormatContentHash(ContentHashOf(item.bytes)), item.hash) << item.bytes;
  }
}

// Past 240 bytes the algorithm changes its path, and its streaming state
// buffers 256 bytes and works in stripes of 1024: the lengths and the
// piece sizes cross each of those.
TEST(ContentHash, PiecesOfAnySizeGiveTheLibrarysHashOfTheWhole) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 17) % 256);
  for (std::size_t length : {0u, 1u, 16u, 17u, 128u, 129u, 240u, 241u, 1024u, 1025u, 5000u}) {
    const std::string_view whole(bytes.data(), length);
    const std::uint64_t expected = XXH3_64bits(whole.data(), whole.size());
    for (std::size_t piece : {1u, 7u, 64u, 255u, 256u, 1000u, 4096u}) {
      ContentHasher hasher;
      for (std::size_t at = 0; at < length; at += piece) {
        hasher.Add(whole.data() + at, std::min(piece, length - at));
      }
      EXPECT_EQ(hasher.Finish(), expected) << length << " in pieces of " << piece;
    }
  }
}

TEST(ContentHash, TheHashIsSixteenLowerCaseHexDigits) {
  EXPECT_EQ(FormatContentHash(0), "0000000000000000");
  EXPECT_EQ(FormatContentHash(0xABCDEF0123456789u), "abcdef0123456789");
  EXPECT_EQ(FormatContentHash(~std::uint64_t{0}), "ffffffffffffffff");
  struct Case {
    const char* text;
    bool hash;
  } cases[] = {
      {"abcdef0123456789", true},   {"ABCDEF0123456789", false}, {"abcdef012345678", false},
      {"abcdef01234567890", false}, {"abcdef012345678g", false}, {"", false},
  };
  for (const Case& item : cases) EXPECT_EQ(IsContentHashText(item.text), item.hash) << item.text;
}

}  // namespace
}  // namespace quorvik
