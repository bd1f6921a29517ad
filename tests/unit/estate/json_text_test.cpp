// The JSON inventory is written straight as text: it must be exactly what
// the JSON library's dump of the same document writes, names that need
// escaping and lists left empty among them.
#include "estate/data/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "estate/data/inventory_json.h"
#include "tests/common/diff_fixture.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonText, StringsAreEscapedAsTheLibraryEscapesThem) {
  const std::string cases[] = {
      "",
      "plain",
      "quote \" and backslash \\",
      std::string("controls \b\f\n\r\t \x01\x1f\x7f and a nul \0 in it", 36),
      "UTF-8: mod\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
      "not UTF-8: \xe9t\xe9 \xff",
      "a lone continuation \x80 and a cut sequence \xe2\x82",
  };
  for (const std::string& text : cases) {
    std::string written;
    AppendJsonString(written, text);
    EXPECT_EQ(written, Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)) << text;
  }
}

TEST(JsonText, NestedValuesAreLaidOutAsADumpLaysThemOut) {
  std::string text = "x";
  JsonWriter out(text, 4);
  out.OpenObject().Key("empty object").OpenObject().Close().Key("empty array").OpenArray().Close();
  out.Key("list").OpenArray().Number(-1).String("a").Null().Boolean(false);
  out.OpenObject().Key("k").OpenArray().OpenArray().Close().Close().Close().Close();
  out.Key("last").StringOrNull("").Close();
  const Json expected = {{"empty object", Json::object()},
                         {"empty array", Json::array()},
                         {"list", {-1, "a", nullptr, false, {{"k", {Json::array()}}}}},
                         {"last", nullptr}};
  std::string dumped = expected.dump(2);
  std::string indented;
  for (char c : dumped) {
    indented += c;
    if (c == '\n') indented += "    ";
  }
  EXPECT_EQ(text, "x" + indented);
}

// The fixture's inventory with every list of what its projects and modules
// use filled, and names that need escaping: the text is the dump of what
// it reads as.
TEST(JsonText, AnInventoryIsTheDumpOfItsOwnDocument) {
  Inventory inventory = DiffFixture().OldInventory();
  InventoryProject& project = inventory.projects[4];
  project.type = "Exe \"quoted\"";
  project.references.push_back({"{A}", "1.0", "C:\\Windows\\a.tlb", "tab\there"});
  project.components.push_back({"{B}", "2.0", "b.ocx", false});
  project.depends_on.push_back(
      {"estate/vb/Lib/Lib.vbp", {DependencyVia::kSolution, DependencyVia::kProject}, true});
  project.libraries = {"ws2_32.lib", "\xc3\xa9.lib"};
  InventoryModule& module = project.modules[1];
  module.controls = {{"VB.Form", 1}, {"{C0E45035-5775-11D0-B388-00A0C9055D8E}", 3}};
  module.declares = {{"user32.dll", "MessageBox", "MessageBoxA"},
                     {"kernel32.dll", "Sleep", std::nullopt}};
  inventory.orphans[1].module.declares = {{"a.dll", "b\\c", std::nullopt}};
  const std::string text = JsonText(inventory);
  EXPECT_EQ(text, Json::parse(text).dump(2) + "\n");
  EXPECT_EQ(ReadInventory(text, "x.json"), Named(inventory, "x.json"));
}

}  // namespace
}  // namespace quorvik::testing
