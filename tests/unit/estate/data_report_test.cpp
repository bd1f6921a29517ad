// The data formats' writers: fields, rows and the JSON of odd cases.
#include "estate/data/data_rows.h"
#include "estate/data/delimited.h"
#include "estate/data/inventory_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace quorvik {
namespace {

TEST(DataFormats, CsvFieldsAreQuotedAsRfc4180Says) {
  struct Case {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"C:\\Work\\A B\\x.bas", "C:\\Work\\A B\\x.bas"},
      {"tab\there", "tab\there"},
      {"", ""},
      // Regression: a NUL from a UTF-16 file reached the CSV raw; control
      // characters show as their pictures.
      {std::string_view("a\0b\x01\x7f", 5),
       "a\xe2\x90\x80"
       "b\xe2\x90\x81\xe2\x90\xa1"},
      // Regression: a name a spreadsheet takes for a formula ran as one.
      {"=cmd|'/c calc'!A1", "'=cmd|'/c calc'!A1"},
      {"+1", "'+1"},
      {"-2.bas", "'-2.bas"},
      {"@sum", "'@sum"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"a=b", "a=b"},
  };
  for (const Case& item : cases) EXPECT_EQ(CsvField(item.in), item.out) << item.in;
}

// The reading of a TSV field's escapes, as a user's script would read them.
std::string UnescapeTsv(std::string_view field) {
  std::string text;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] != '\\' || at + 1 == field.size()) {
      text += field[at];
      continue;
    }
    const char next = field[++at];
    if (next == 't') text += '\t';
    if (next == 'r') text += '\r';
    if (next == 'n') text += '\n';
    if (next == '\\') text += '\\';
    if (next == 'x') {
      text += static_cast<char>(std::stoi(std::string(field.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    }
  }
  return text;
}

// Regression: "Z:\\tmp" read back as "Z:" and a tab, for "\\" stayed as it
// was; every escape now reads back to the text.
TEST(DataFormats, TsvFieldsEscapeSoThatTheyReadBack) {
  EXPECT_EQ(TsvField("a\tb\rc\nd"), "a\\tb\\rc\\nd");
  EXPECT_EQ(TsvField("Z:\\tmp\\x,\"y\".bas"), "Z:\\\\tmp\\\\x,\"y\".bas");
  EXPECT_EQ(TsvField(std::string_view("\0\x1f\x7f", 3)), "\\x00\\x1f\\x7f");
  for (std::string_view text : {std::string_view("Z:\\tmp\\tab"), std::string_view("\\\\n\t\\t"),
                                std::string_view("x\0\x01\\x01", 7), std::string_view("")}) {
    const std::string field = TsvField(text);
    EXPECT_EQ(field.find_first_of(std::string_view("\t\r\n\0", 4)), std::string::npos);
    EXPECT_EQ(UnescapeTsv(field), text);
  }
}

Inventory SmallInventory() {
  Inventory inventory;
  inventory.version = "1.0";
  inventory.groups.push_back({"W.dsw", Mode::kC, EntryStatus::kCounted});
  inventory.groups.push_back({"G,1.vbg", Mode::kVisualBasic, EntryStatus::kFailed});  // no projects
  ModuleTally c;
  c.total = 5;
  c.misc = 5;
  c.blank = 2;
  c.subs = 9;  // a C counter fills no such field; a C module's counts have none
  const CountTotals counts = CountsOf(c, Mode::kC);
  inventory.projects.push_back(
      {"p.dsp", Mode::kC, 0, EntryStatus::kCounted, "", {{"a.c", EntryStatus::kCounted, counts}}});
  inventory.projects.push_back({"gone.dsp", Mode::kC, 0, EntryStatus::kMissing});
  inventory.projects.push_back({"",
                                Mode::kVisualBasic,
                                -1,
                                EntryStatus::kCounted,
                                "",
                                {{"x\"y.bas", EntryStatus::kFailed, counts}}});
  return inventory;
}

TEST(DataFormats, RowsOfCModulesMissingProjectsAndFailedGroups) {
  EXPECT_EQ(CsvText(SmallInventory()),
            "kind,group,project,module,status,total,miscellaneous,sub,function,property_let,"
            "property_get,property_set,declare,const,type,auto,blank,comment,reason,language,from,"
            "generated,first_listing\n"
            "c,W.dsw,p.dsp,a.c,counted,5,5,,,,,,,,,,2,0,,,,,1\n"
            "c,W.dsw,gone.dsp,,missing,,,,,,,,,,,,,,,,,,\n"
            "vb,,,\"x\"\"y.bas\",failed,,,,,,,,,,,,,,,,,,1\n"
            "vb,\"G,1.vbg\",,,failed,,,,,,,,,,,,,,,,,,\n");
}

// What the rows say beside the counts: a project of another language has
// no kind, a configuration's skip and an exclusion say why, a file the
// build makes says from what, and whether it was there.
TEST(DataFormats, RowsSayWhyAnEntryIsNotCountedAndWhatTheBuildMakes) {
  Inventory inventory;
  inventory.groups.push_back({"S.sln", Mode::kC, EntryStatus::kCounted});
  InventoryProject tool{"Tool.csproj", Mode::kC, 0, EntryStatus::kSkipped};
  tool.language = "C#";
  InventoryProject x64{"x64.vcxproj", Mode::kC, 0, EntryStatus::kSkipped};
  x64.reason = "configuration";
  InventoryProject app{"App.vcxproj", Mode::kC, 0, EntryStatus::kCounted};
  InventoryModule bad{"bad.c", EntryStatus::kExcluded};
  bad.reason = "bad*.c";
  InventoryModule made{"App_i.c", EntryStatus::kGenerated};
  made.reason = "generated";
  made.from = "App.idl";
  ModuleTally tally;
  tally.total = tally.misc = 3;
  InventoryModule there{"App_p.c", EntryStatus::kCounted, CountsOf(tally, Mode::kC)};
  there.from = "App.idl";
  there.generated = true;
  app.modules = {bad, made, there};
  inventory.projects = {tool, x64, app};
  const std::string header =
      "kind,group,project,module,status,total,miscellaneous,sub,function,property_let,"
      "property_get,property_set,declare,const,type,auto,blank,comment,reason,language,from,"
      "generated,first_listing\n";
  EXPECT_EQ(CsvText(inventory), header +
                                    ",S.sln,Tool.csproj,,skipped,,,,,,,,,,,,,,,C#,,,\n"
                                    "c,S.sln,x64.vcxproj,,skipped,,,,,,,,,,,,,,configuration,,,,\n"
                                    "c,S.sln,App.vcxproj,bad.c,excluded,,,,,,,,,,,,,,bad*.c,,,,1\n"
                                    "c,S.sln,App.vcxproj,App_i.c,generated,,,,,,,,,,,,,,generated,,"
                                    "App.idl,,1\n"
                                    "c,S.sln,App.vcxproj,App_p.c,counted,3,3,,,,,,,,,,0,0,,,"
                                    "App.idl,true,1\n");
}

TEST(DataFormats, JsonGivesCCountsOnlyTheirCategoriesAndNullForNoCounts) {
  const auto json = nlohmann::ordered_json::parse(JsonText(SmallInventory()));
  const auto& counted = json["projects"][0]["modules"][0]["counts"];
  EXPECT_EQ(counted, nlohmann::ordered_json::parse(
                         R"({"total": 5, "miscellaneous": 5, "blank": 2, "comment": 0})"));
  EXPECT_TRUE(json["projects"][2]["modules"][0]["counts"].is_null());
  EXPECT_TRUE(json["projects"][2]["file"].is_null());
  EXPECT_TRUE(json["projects"][2]["group"].is_null());
  EXPECT_EQ(json["projects"][1]["group"], "W.dsw");
  EXPECT_EQ(json["groups"][0]["projects"],
            nlohmann::ordered_json::parse(R"(["p.dsp", "gone.dsp"])"));
  EXPECT_EQ(json["groups"][0]["totals"]["total"], 5);
  EXPECT_EQ(json["groups"][1]["status"], "failed");
  // Totals sum the modules' counts, each category on its own.
  EXPECT_EQ(json["totals"]["blank"], 2);
  EXPECT_EQ(json["totals"]["sub"], 0);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"schema_version", "version", "hash", "options", "projects",
                                      "groups", "orphans", "totals", "unique_totals",
                                      "dependencies"}));
}

// What the diff pairs by: the layout, the hash algorithm, the roots and
// the hashes; a hash or root not known is null, and the options the run
// was not given are left out.
TEST(DataFormats, JsonCarriesTheLayoutTheRootsAndTheHashes) {
  Inventory inventory = SmallInventory();
  inventory.projects[0].root = "src";
  inventory.projects[0].modules[0].hash = "00112233445566ff";
  inventory.orphans.push_back(
      {Mode::kC, "src", {"old.c", EntryStatus::kOrphan, {}, "ffeeddccbbaa9988"}});
  inventory.options.mode = Mode::kC;
  inventory.options.configuration = "Release";
  const auto json = nlohmann::ordered_json::parse(JsonText(inventory));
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
  const auto plain = nlohmann::ordered_json::parse(JsonText(SmallInventory()));
  EXPECT_FALSE(plain["options"].contains("mode"));
  EXPECT_FALSE(plain["options"].contains("configuration"));
}

}  // namespace
}  // namespace quorvik
