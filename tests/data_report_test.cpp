// The data formats' writers: fields, rows and the JSON of odd cases.
#include "estate/data_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace quorvik {
namespace {

// Only a comma, a quote, a CR or an LF brings quotes around a field, and a quote inside is
// doubled. Backslashes, spaces and tabs alone do not, and an empty field stays empty.
TEST(DataReport, CsvFieldsAreQuotedAsRfc4180Says) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"C:\\Work\\A B\\x.bas", "C:\\Work\\A B\\x.bas"},
      {"tab\there", "tab\there"},
      {"", ""},
  };
  for (const Case& item : cases) EXPECT_EQ(CsvField(item.in), item.out) << item.in;
}

TEST(DataReport, TsvFieldsEscapeTabsAndLineEnds) {
  EXPECT_EQ(TsvField("a\tb\rc\nd"), "a\\tb\\rc\\nd");
  // Commas and quotes mean nothing special in this format, so they pass as they are. A backslash
  // already in the text is not doubled.
  EXPECT_EQ(TsvField("C:\\x,\"y\".bas"), "C:\\x,\"y\".bas");
}

// The tests address these entries by index: project 0 is counted, 1 is missing and 2 belongs to no
// group, while group 1 has no projects. A change of order here breaks the expectations below.
DataReport SmallReport() {
  DataReport report;
  report.version = "1.0";
  report.groups.push_back({"W.dsw", Mode::kC, DataStatus::kCounted});
  report.groups.push_back({"G,1.vbg", Mode::kVisualBasic, DataStatus::kFailed});  // no projects
  ModuleTally c;
  c.total = 5;
  c.misc = 5;
  c.blank = 2;
  c.subs = 9;  // a C counter fills no such field; the writers leave it out
  report.projects.push_back(
      {"p.dsp", Mode::kC, 0, DataStatus::kCounted, {{"a.c", DataStatus::kCounted, c, ""}}, ""});
  report.projects.push_back({"gone.dsp", Mode::kC, 0, DataStatus::kMissing, {}, ""});
  // Group index -1 and the empty file name stand for a module outside any project: empty CSV
  // fields, null in JSON. The failed module is given a filled tally on purpose, to show that its
  // status decides and the numbers are not written.
  report.projects.push_back({"",
                             Mode::kVisualBasic,
                             -1,
                             DataStatus::kCounted,
                             {{"x\"y.bas", DataStatus::kFailed, c, ""}},
                             ""});
  return report;
}

TEST(DataReport, RowsOfCModulesMissingProjectsAndFailedGroups) {
  // Project rows come first, and a group without projects gets a row of its own at the end. In the
  // C row the nine columns from sub to auto are empty rather than 0, so a reader can tell "not
  // counted" from "none found".
  EXPECT_EQ(CsvReport(SmallReport()),
            "kind,group,project,module,status,total,miscellaneous,sub,function,property_let,"
            "property_get,property_set,declare,const,type,auto,blank,comment\n"
            "c,W.dsw,p.dsp,a.c,counted,5,5,,,,,,,,,,2,0\n"
            "c,W.dsw,gone.dsp,,missing,,,,,,,,,,,,,\n"
            "vb,,,\"x\"\"y.bas\",failed,,,,,,,,,,,,,\n"
            "vb,\"G,1.vbg\",,,failed,,,,,,,,,,,,,\n");
}

TEST(DataReport, JsonGivesCCountsOnlyTheirCategoriesAndNullForNoCounts) {
  // The ordered parser keeps the keys as written, which the check of the key order at the end of
  // the test needs; the default nlohmann::json would sort them.
  const auto json = nlohmann::ordered_json::parse(JsonReport(SmallReport()));
  const auto& counted = json["projects"][0]["modules"][0]["counts"];
  EXPECT_EQ(counted, nlohmann::ordered_json::parse(
                         R"({"total": 5, "miscellaneous": 5, "blank": 2, "comment": 0})"));
  EXPECT_TRUE(json["projects"][2]["modules"][0]["counts"].is_null());
  EXPECT_TRUE(json["projects"][2]["file"].is_null());
  EXPECT_TRUE(json["projects"][2]["group"].is_null());
  EXPECT_EQ(json["projects"][1]["group"], "W.dsw");
  EXPECT_EQ(json["groups"][0]["projects"],
            nlohmann::ordered_json::parse(R"(["p.dsp", "gone.dsp"])"));
  // Group 0 holds p.dsp with 5 lines and gone.dsp, which is missing and adds nothing.
  EXPECT_EQ(json["groups"][0]["totals"]["total"], 5);
  EXPECT_EQ(json["groups"][1]["status"], "failed");
  // Totals sum what the tallies hold, each category on its own.
  EXPECT_EQ(json["totals"]["blank"], 2);
  // Two modules carry the tally with 9 subs, but the failed one is left out, so the sum is 9 and
  // not 18. The 2 blank lines above show the same.
  EXPECT_EQ(json["totals"]["sub"], 9);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // Comparing the whole list fixes the order of the top-level keys as well as their names, so a
  // new key must be added here too.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"schema_version", "version", "hash", "options", "projects",
                                      "groups", "orphans", "totals", "unique_totals"}));
}

// What the diff pairs by: the layout, the hash algorithm, the roots and
// the hashes; a hash or root not known is null, and so are the options
// the run was not given.
TEST(DataReport, JsonCarriesTheLayoutTheRootsAndTheHashes) {
  // Only project 0 and its module receive a root and a hash. The other entries keep their empty
  // strings, which must come out as null rather than as "".
  DataReport report = SmallReport();
  report.projects[0].root = "src";
  report.projects[0].modules[0].hash = "00112233445566ff";
  // An orphan belongs to no project, so it carries its own mode and root beside the module entry.
  report.orphans.push_back(
      {Mode::kC, {"old.c", DataStatus::kOrphan, {}, "ffeeddccbbaa9988"}, "src"});
  report.mode = Mode::kC;
  report.configuration = "Release";
  const auto json = nlohmann::ordered_json::parse(JsonReport(report));
  EXPECT_EQ(json["schema_version"], kJsonSchemaVersion);
  EXPECT_EQ(json["hash"], "xxh3_64");
  EXPECT_EQ(json["options"]["mode"], "c");
  EXPECT_EQ(json["options"]["configuration"], "Release");
  EXPECT_EQ(json["projects"][0]["root"], "src");
  EXPECT_EQ(json["projects"][0]["modules"][0]["hash"], "00112233445566ff");
  EXPECT_TRUE(json["projects"][1]["root"].is_null());
  EXPECT_TRUE(json["projects"][2]["modules"][0]["hash"].is_null());
  EXPECT_EQ(json["orphans"][0]["root"], "src");
  EXPECT_EQ(json["orphans"][0]["hash"], "ffeeddccbbaa9988");
  // The unchanged report has neither a mode nor a configuration set, and both options must still
  // be present, as null.
  const auto plain = nlohmann::ordered_json::parse(JsonReport(SmallReport()));
  EXPECT_TRUE(plain["options"]["mode"].is_null());
  EXPECT_TRUE(plain["options"]["configuration"].is_null());
}

}  // namespace
}  // namespace quorvik
