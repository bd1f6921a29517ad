// quorvik-report diff as a user runs it: the fixture estate counted, then
// changed on disk into its next release (diff_fixture.h), and the two
// compared as saved inventories, as folders counted on the spot, and as one
// of each; its usage errors, and --strict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/diff_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/tests/golden/diff/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The golden diff of old.json and new.json, as the run names its sides.
std::string GoldenNamed(const std::string& name, const std::string& old_name,
                        const std::string& new_name) {
  std::string text = Golden(name);
  auto rename = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  rename("old.json", old_name);
  rename("new.json", new_name);
  return text;
}

class DiffRunner : public ::testing::Test {
 protected:
  void SetUp() override { WriteEstate(dir_); }
  Outcome Run(const std::string& args) { return RunReport(dir_, args); }
  // Saves the estate as it stands, as an inventory of that name.
  void Save(const std::string& name) {
    const Outcome saved = Run("--format json --orphans -o " + name + " estate");
    ASSERT_EQ(saved.status, 0) << saved.errors;
  }
  ScopedTempDir dir_;
};

TEST_F(DiffRunner, SavedInventoriesOfTheTwoReleasesGiveTheGoldenDiff) {
  Save("old.json");
  WriteRelease(dir_);
  Save("new.json");
  // What was counted is what the fixture says was.
  EXPECT_EQ(Json::parse(*dir_.Read("old.json")), Json::parse(Golden("old.json")));
  EXPECT_EQ(Json::parse(*dir_.Read("new.json")), Json::parse(Golden("new.json")));
  for (const std::string format : {"txt", "csv", "json"}) {
    const Outcome run = Run(std::string("diff --format ") + (format == "txt" ? "text" : format) +
                            " old.json new.json");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, Golden("diff." + format)) << format;
    EXPECT_EQ(run.errors, "") << format;
  }
}

TEST_F(DiffRunner, AFolderCountedNowPairsWithItsSavedInventory) {
  Save("old.json");
  WriteRelease(dir_);
  const Outcome run = Run("diff -q --orphans old.json estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, GoldenNamed("diff.txt", "old.json", "estate"));
  // The messages of the count: what NEW misses, counted under -q.
  EXPECT_EQ(run.errors, "quorvik-report: estate: 3 listed files are missing\n");
  const Outcome told = Run("diff --orphans old.json estate");
  EXPECT_NE(told.errors.find("quorvik-report: estate/vb/App/modGone.bas: file not found (listed "
                             "by estate/vb/App/App.vbp)\n"),
            std::string::npos)
      << told.errors;
}

TEST_F(DiffRunner, TwoCheckoutsInDifferentFoldersPairByTheirPathsBelowTheirRoots) {
  WriteEstate(dir_, "v1/estate");
  WriteEstate(dir_, "v2/estate");
  WriteRelease(dir_, "v2/estate");
  const Outcome run = Run("diff -q --orphans --format json v1/estate v2/estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  const Json diff = Json::parse(run.out);
  const Json golden = Json::parse(Golden("diff.json"));
  EXPECT_EQ(diff["summary"], golden["summary"]);
  EXPECT_EQ(diff["totals"], golden["totals"]);
  EXPECT_EQ(diff["unique_totals"], golden["unique_totals"]);
  EXPECT_EQ(diff["modules"].size(), golden["modules"].size());
  for (const Json& module : diff["modules"]) {
    if (module["status"] != "renamed") continue;
    EXPECT_EQ(module["old"]["file"], "v1/estate/vb/Lib/clsItem.cls");
    EXPECT_EQ(module["new"]["file"], "v2/estate/vb/Lib/clsEntry.cls");
  }
}

TEST_F(DiffRunner, IdenticalInputsAreTheSameThroughout) {
  Save("old.json");
  const Outcome run = Run("diff --strict --orphans --format json old.json estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  const Json diff = Json::parse(run.out);
  EXPECT_EQ(diff["changed"], false);
  for (const Json& module : diff["modules"]) EXPECT_EQ(module["status"], "same") << module;
}

TEST_F(DiffRunner, StrictFailsOnlyWhenNewMissesWhatOldHad) {
  Save("old.json");
  WriteRelease(dir_);
  Save("new.json");
  // The release deleted modété.bas, which Lib still lists: said once the
  // diff is written, the diff itself as without --strict.
  const Outcome strict = Run("diff --strict old.json new.json");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.errors,
            "quorvik-report: estate/vb/Lib/modété.bas: missing in NEW, counted in OLD (listed by "
            "estate/vb/Lib/Lib.vbp)\n");
  const Outcome plain = Run("diff old.json new.json");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.errors, "");
  EXPECT_EQ(strict.out, plain.out);
  // Back the other way, nothing is missing that was not missing before.
  const Outcome back = Run("diff --strict new.json old.json");
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.errors, "");
}

// A module an --exclude now passes over is no missing one: --strict lets it
// by, the diff calls it modified (its status changed), and its document
// holds to the diff's schema.
TEST_F(DiffRunner, AModuleExcludedSinceIsNoMissingOne) {
  Save("old.json");
  const Outcome strict =
      Run("diff --strict --orphans --format json --exclude clsItem.cls old.json estate");
  EXPECT_EQ(strict.status, 0) << strict.errors;
  const Json diff = Json::parse(strict.out);
  bool seen = false;
  for (const Json& module : diff["modules"]) {
    if (module["new"].is_null() || module["new"]["file"] != "estate/vb/Lib/clsItem.cls") continue;
    seen = true;
    EXPECT_EQ(module["status"], "modified");
    EXPECT_EQ(module["new"]["status"], "excluded");
  }
  EXPECT_TRUE(seen) << strict.out;
  dir_.Write("diff.json", strict.out);
  const std::string command =
      "/usr/bin/python3 '" + std::string(QUORVIK_SOURCE_DIR) +
      "/tests/common/check_json_schema.py' '" + std::string(QUORVIK_SOURCE_DIR) +
      "/docs/quorvik-report-diff.schema.json' " + Quote(dir_.path("diff.json"));
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(DiffRunner, WhatCannotBeComparedIsAUsageErrorThatSaysWhy) {
  Save("old.json");
  dir_.Write("truncated.json", dir_.Read("old.json")->substr(0, 300));
  std::string later = *dir_.Read("old.json");
  later.replace(later.find("\"schema_version\": 3"), 19, "\"schema_version\": 9");
  dir_.Write("later.json", later);
  std::string edited = *dir_.Read("old.json");
  edited.replace(edited.find("\"total\": 35"), 11, "\"total\": 36");
  dir_.Write("edited.json", edited);
  dir_.Write("notes.json", "not an inventory\n");
  struct Case {
    std::string args;
    std::string said;
  } cases[] = {
      {"diff --blank --orphans old.json estate",
       "old.json and estate were counted with different options: blank (off in old.json, on in "
       "estate); nothing was written"},
      {"diff old.json estate", "orphans (on in old.json, off in estate)"},
      {"diff truncated.json old.json", "truncated.json: "},
      {"diff old.json later.json", "later.json: "},
      {"diff edited.json old.json", "edited.json: totals.total is 36"},
      {"diff notes.json old.json", "notes.json: "},
      {"diff gone.json old.json", "no such file or folder: gone.json"},
      {"diff --orphans -o old.json old.json estate", "the output file"},
      {"diff --blank old.json old.json",
       "quorvik-report: --blank applies only to a side counted now, and old.json and old.json "
       "are both saved inventories; nothing was written\n"},
      {"diff --mode vb --orphans --exclude x old.json old.json",
       "--mode, --exclude and --orphans apply only to a side counted now"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.args << "\n" << run.errors;
    EXPECT_EQ(run.out, "") << c.args;
  }
  // The saved inventory written over is left as it was.
  EXPECT_NE(dir_.Read("old.json")->find("\"schema_version\": 3"), std::string::npos);
  // Both sides refused, read at once: the first is told, and only it.
  const Outcome both = Run("diff truncated.json notes.json");
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.errors.find("truncated.json: "), std::string::npos) << both.errors;
  EXPECT_EQ(both.errors.find("notes.json"), std::string::npos) << both.errors;
}

// Regression: a side named in Windows-1252 stopped the run: its name went
// into the JSON as it was written, which is no UTF-8.
TEST_F(DiffRunner, ASideNamedInWindows1252IsNamedInUtf8) {
  WriteEstate(dir_, "v\xe9");
  const Outcome run = Run("diff -q --orphans --format json estate 'v\xe9'");
  EXPECT_EQ(run.status, 0) << run.errors;
  const Json diff = Json::parse(run.out);
  EXPECT_EQ(diff["new"]["source"], "v\xc3\xa9");
  EXPECT_EQ(diff["changed"], false);
}

TEST_F(DiffRunner, TheDiffGoesWhereTheCountWouldGo) {
  Save("old.json");
  WriteRelease(dir_);
  const Outcome written = Run("diff --orphans -q --format csv -o changes.csv old.json estate");
  EXPECT_EQ(written.status, 0) << written.errors;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(dir_.Read("changes.csv"), GoldenNamed("diff.csv", "old.json", "estate"));
  const Outcome temporary = Run("diff --orphans -q --temp old.json estate");
  EXPECT_EQ(temporary.status, 0) << temporary.errors;
  const std::string path = temporary.out.substr(0, temporary.out.find('\n'));
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, GoldenNamed("diff.txt", "old.json", "estate")) << path;
  EXPECT_TRUE(path.ends_with(".tmp")) << path;
  const Outcome page = Run("diff --orphans -q --format html --temp old.json estate");
  EXPECT_EQ(page.status, 0) << page.errors;
  EXPECT_TRUE(page.out.ends_with(".html\n")) << page.out;
}

}  // namespace
}  // namespace quorvik::testing
