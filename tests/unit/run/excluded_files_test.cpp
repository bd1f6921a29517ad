// What --exclude passes over among the files a project or list names: by
// the path below a root of the run, by a folder's path or name on the way,
// or by the file's name, as the walk matches what it meets.
#include "run/excluded_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvik {
namespace {

TEST(ExcludedFiles, AListedFileIsMatchedAsTheWalkWouldMatchIt) {
  const ExcludedFiles excluded({"*.gen.c", "bin/", "src/legacy/**", "third*", "C:\\Other\\x.c"},
                               {"C:\\Work", "D:\\"});
  const struct {
    const char* path;
    std::optional<std::string> pattern;
  } cases[] = {
      {"C:\\Work\\app\\main.c", std::nullopt},
      {"C:\\Work\\app\\parse.gen.c", "*.gen.c"},             // its name
      {"C:\\Work\\app\\bin\\out.c", "bin/"},                 // a folder's name on the way
      {"C:\\Work\\src\\legacy\\old\\a.c", "src/legacy/**"},  // its path below the root
      {"c:\\work\\SRC\\Legacy\\b.c", "src/legacy/**"},       // without regard to case
      {"C:\\Work\\third_party\\z.c", "third*"},
      {"C:\\Work\\app\\..\\src\\legacy\\c.c", "src/legacy/**"},  // below the folder it names
      {"D:\\bin\\d.c", "bin/"},                                  // below a drive's root
      {"E:\\elsewhere\\bin\\e.c", std::nullopt},                 // below no root: its name alone
      {"E:\\elsewhere\\f.gen.c", "*.gen.c"},
      {"C:\\Other\\x.c", std::nullopt},          // patterns are relative, as the walk's are
      {"C:\\Workshop\\bin\\w.c", std::nullopt},  // no root is a prefix of a name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(excluded.PatternForListed(c.path), c.pattern) << c.path;
  }
  EXPECT_EQ(ExcludedFiles({}, {"C:\\Work"}).PatternForListed("C:\\Work\\a.c"), std::nullopt);
  EXPECT_EQ(excluded.PatternFor("src\\legacy\\a.c", "a.c"), "src/legacy/**");
  EXPECT_EQ(excluded.PatternFor("lib\\bin", "bin"), "bin/");
}

}  // namespace
}  // namespace quorvik
