// The diff of the two counts of the fixture estate (diff_fixture.h) in each
// format, against the golden files, and its JSON against its schema.
#include "estate/diff/report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/diff_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string SourcePath(const std::string& relative) {
  return std::string(QUORVIK_SOURCE_DIR) + "/" + relative;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Golden(const std::string& name) {
  return ReadFile(SourcePath("tests/golden/diff/" + name));
}

// Runs the schema's validator on a file: its exit status and what it said.
Outcome Validate(const ScopedTempDir& dir, const std::string& schema, const std::string& document) {
  const std::string command =
      "/usr/bin/python3 " + Quote(SourcePath("tests/common/check_json_schema.py")) + " " +
      Quote(SourcePath(schema)) + " " + Quote(document) + " 2>" + Quote(dir.path("validator.txt"));
  Outcome outcome;
  const int status = std::system(command.c_str());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.errors = dir.Read("validator.txt").value_or("");
  return outcome;
}

class FixtureDiff : public ::testing::Test {
 protected:
  InventoryDiff Diff() const {
    return DiffInventories(Named(fixture_.OldInventory(), "old.json"),
                           Named(fixture_.NewInventory(), "new.json"));
  }
  DiffFixture fixture_;
};

TEST_F(FixtureDiff, TheSavedInventoriesAreWhatTheJsonWriterWrites) {
  EXPECT_EQ(JsonText(fixture_.OldInventory()), Golden("old.json"));
  EXPECT_EQ(JsonText(fixture_.NewInventory()), Golden("new.json"));
}

TEST_F(FixtureDiff, TextIsTheGoldenOne) { EXPECT_EQ(DiffText(Diff()), Golden("diff.txt")); }

TEST_F(FixtureDiff, CsvIsTheGoldenOne) { EXPECT_EQ(DiffCsv(Diff()), Golden("diff.csv")); }

TEST_F(FixtureDiff, JsonIsTheGoldenOne) { EXPECT_EQ(DiffJson(Diff()), Golden("diff.json")); }

// Read back from the saved documents, the inventories give the same diff
// as the reports they were written from, in every format.
TEST_F(FixtureDiff, SavedInventoriesGiveTheSameDiff) {
  const InventoryDiff read = DiffInventories(ReadInventory(Golden("old.json"), "old.json"),
                                             ReadInventory(Golden("new.json"), "new.json"));
  EXPECT_EQ(DiffText(read), Golden("diff.txt"));
  EXPECT_EQ(DiffCsv(read), Golden("diff.csv"));
  EXPECT_EQ(DiffJson(read), Golden("diff.json"));
}

TEST_F(FixtureDiff, TsvIsTheCsvWithTabsWhenNoFieldNeedsQuoting) {
  std::string expected = Golden("diff.csv");
  for (char& c : expected) c = c == ',' ? '\t' : c;
  EXPECT_EQ(DiffTsv(Diff()), expected);
}

TEST(DiffReport, TheCsvHeaderIsTheDocumentedOne) {
  EXPECT_EQ(DiffCsvHeader(),
            "status,old_project,new_project,old_module,new_module,"
            "total_old,total_new,total_delta,miscellaneous_old,miscellaneous_new,"
            "miscellaneous_delta,sub_old,sub_new,sub_delta,function_old,function_new,"
            "function_delta,property_let_old,property_let_new,property_let_delta,"
            "property_get_old,property_get_new,property_get_delta,property_set_old,"
            "property_set_new,property_set_delta,declare_old,declare_new,declare_delta,"
            "const_old,const_new,const_delta,type_old,type_new,type_delta,auto_old,auto_new,"
            "auto_delta,blank_old,blank_new,blank_delta,comment_old,comment_new,comment_delta,"
            "old_status,new_status,membership");
  // The README gives it whole (the man page breaks it into lines).
  const std::string readme = ReadFile(SourcePath("README.md"));
  EXPECT_NE(readme.find("      " + DiffCsvHeader() + "\n"), std::string::npos);
}

TEST_F(FixtureDiff, JsonValidatesAgainstItsSchema) {
  const std::string schema = "docs/quorvik-report-diff.schema.json";
  ScopedTempDir dir;
  const InventoryDiff diff = Diff();
  const Inventory old_inventory = Named(fixture_.OldInventory(), "old.json");
  for (const auto& [name, text] :
       {std::pair{"diff.json", DiffJson(diff)},
        std::pair{"same.json", DiffJson(DiffInventories(old_inventory, old_inventory))},
        std::pair{"reverse.json",
                  DiffJson(DiffInventories(Named(fixture_.NewInventory(), "new.json"),
                                           old_inventory))}}) {
    dir.Write(name, text);
    const Outcome validated = Validate(dir, schema, dir.path(name));
    EXPECT_EQ(validated.status, 0) << name << "\n" << validated.errors;
  }
  // The validator is no formality: a module without its delta, or a status
  // the diff never gives, is refused.
  Json broken = Json::parse(DiffJson(diff));
  broken["modules"][0].erase("delta");
  dir.Write("broken.json", broken.dump());
  EXPECT_EQ(Validate(dir, schema, dir.path("broken.json")).status, 1);
  Json odd = Json::parse(DiffJson(diff));
  odd["modules"][0]["status"] = "copied";
  dir.Write("odd.json", odd.dump());
  EXPECT_EQ(Validate(dir, schema, dir.path("odd.json")).status, 1);
  // The inventories saved beside the goldens are valid inventories.
  for (const char* name : {"old.json", "new.json"}) {
    const Outcome validated = Validate(dir, "docs/quorvik-report.schema.json",
                                       SourcePath(std::string("tests/golden/diff/") + name));
    EXPECT_EQ(validated.status, 0) << name << "\n" << validated.errors;
  }
}

}  // namespace
}  // namespace quorvik::testing
