// Inventories written as JSON and read back, of both layouts, refused
// whole when hand-edited or cut short; their options compared; and one of
// a hundred thousand modules.
#include "estate/data/inventory_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "estate/diff/diff.h"
#include "tests/common/diff_fixture.h"
#include "tests/common/fake_platform.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

// Reads a file from the golden directory under the source root. A file that cannot be opened gives
// an empty string, not an error, so a wrong name shows up only later, as a parse failure or a
// refusal of an empty document.
std::string Golden(const std::string& name) {
  // Binary mode keeps the bytes as they lie on disk. The tests below work out byte numbers, lines
  // and columns from this text, and a platform that translated line ends would shift them.
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message ReadInventory refuses the text with; empty when it reads it.
std::string Refusal(const std::string& text, const std::string& source = "old.json") {
  // Only InventoryError is turned into text. Any other exception, such as FileError, leaves the
  // helper and fails the test that called it, so it cannot pass for a refusal.
  try {
    ReadInventory(text, source);
  } catch (const InventoryError& error) {
    return error.what();
  }
  return "";
}

// The inventory as a document of the first or second layout holds it:
// nothing of what its projects and modules use, no reasons, no sketches.
Inventory WithoutDependencies(Inventory inventory) {
  // Works on its own copy, so the caller's inventory keeps its fields. Roots and hashes stay,
  // because the second layout has them. This is the counterpart in memory of ToSecondLayout, which
  // strips the document: a field stripped on one side only would make the comparisons of read and
  // expected inventories fail.
  for (InventoryProject& project : inventory.projects) {
    project.type.clear();
    project.references.clear();
    project.components.clear();
    project.depends_on.clear();
    project.libraries.clear();
    project.reason.clear();
    for (InventoryModule& module : project.modules) {
      module.controls.clear();
      module.declares.clear();
      module.reason.clear();
      module.sketch.clear();
    }
  }
  // An orphan keeps these fields in the module it wraps. In the JSON they lie directly on the
  // orphan's entry, which is why WithoutUses erases them there without going through a module.
  for (InventoryOrphan& orphan : inventory.orphans) {
    orphan.module.controls.clear();
    orphan.module.declares.clear();
    orphan.module.reason.clear();
    orphan.module.sketch.clear();
  }
  for (InventoryGroup& group : inventory.groups) group.reason.clear();
  return inventory;
}

// What the third layout says of what the projects and modules use, of the
// modules' lines (their sketches) and of the listings of a file after its
// first, taken out of a document.
void WithoutUses(Json& document) {
  // Erasing a key that an object lacks does nothing, so the same field names can be tried on every
  // entry, whatever its kind or status. Reasons are left in place on purpose: one test needs a
  // document of the second layout that still has them.
  document.erase("dependencies");
  for (auto& project : document["projects"]) {
    for (const char* field : {"type", "references", "components", "depends_on", "libraries"}) {
      project.erase(field);
    }
    for (auto& module : project["modules"]) {
      // Here listed_before goes as well: it is the mark on a file's later listings, which the
      // layouts before the third do not know.
      for (const char* field : {"sketch", "controls", "declares", "listed_before"}) {
        module.erase(field);
      }
    }
  }
  for (auto& orphan : document["orphans"]) {
    for (const char* field : {"sketch", "controls", "declares"}) orphan.erase(field);
  }
}

// A document of the third layout as the second wrote it.
void ToSecondLayout(Json& document) {
  // The number must go down together with the fields. With 2 here and a sketch left in, the reader
  // answers that the field belongs to layout 3.
  document["schema_version"] = 2;
  WithoutUses(document);
  // The list holds pointers, so the loop changes the document itself. A list of Json values would
  // hold copies, and the erasures would be lost with them.
  for (auto* list : {&document["projects"], &document["orphans"], &document["groups"]}) {
    for (auto& entry : *list) {
      entry.erase("reason");
      // Orphans and groups have no modules of their own. Asking for them with operator[] would add
      // a null "modules" field to the entry, so their absence is tested first.
      if (!entry.contains("modules")) continue;
      for (auto& module : entry["modules"]) module.erase("reason");
    }
  }
}

// Writes each of the fixture's inventories as JSON, reads the text back and compares the whole
// value, so a field that the writer drops or the reader forgets shows up without a check of its
// own.
TEST(Inventory, ASavedInventoryReadsBackAsTheInventoryItWasWrittenFrom) {
  DiffFixture fixture;
  for (const Inventory& inventory : {fixture.OldInventory(), fixture.NewInventory()}) {
    const Inventory read = ReadInventory(JsonText(inventory), "saved.json");
    // The reader keeps the name it was given as the inventory's source, so the expected value has
    // to carry the same name before the two can be equal.
    EXPECT_EQ(read, Named(inventory, "saved.json"));
    // These two are checked against fixed values too, since equality alone would also hold if both
    // sides carried the same wrong layout or algorithm name.
    EXPECT_EQ(read.schema_version, kJsonSchemaVersion);
    EXPECT_EQ(read.hash_algorithm, "xxh3_64");
  }
}

// Reads a stored document of the first layout twice over: first field by field against literal
// values, then as a whole against the fixture's inventory with everything the later layouts added
// taken out.
TEST(Inventory, AnInventoryOfTheFirstLayoutHasNoHashesOrRoots) {
  const Inventory read = ReadInventory(Golden("diff/estate_v1.json"), "estate_v1.json");
  EXPECT_EQ(read.schema_version, 1);
  EXPECT_EQ(read.source, "estate_v1.json");
  EXPECT_EQ(read.hash_algorithm, "");
  // An empty optional means that no single mode was forced on the run. The first layout has no
  // field for it and refuses one, as a later test shows.
  EXPECT_FALSE(read.options.mode.has_value());
  // ASSERT, not EXPECT, because the lines below index into the projects up to number 5. The same
  // holds for the modules of project 4.
  ASSERT_EQ(read.projects.size(), 7u);
  EXPECT_EQ(read.projects[4].file, "estate/vb/App/App.vbp");
  // A project holds its group as an index into the inventory's groups, and GroupFileOf turns that
  // back into the group's path.
  EXPECT_EQ(GroupFileOf(read, read.projects[4]), "estate/vb/Suite.vbg");
  EXPECT_EQ(read.projects[4].root, "");
  ASSERT_EQ(read.projects[4].modules.size(), 3u);
  EXPECT_EQ(read.projects[4].modules[1].counts.counts[0], 3);  // frmMain.frm's total
  EXPECT_EQ(read.projects[4].modules[1].hash, "");
  EXPECT_EQ(read.projects[4].modules[2].status, EntryStatus::kMissing);
  EXPECT_EQ(read.projects[5].status, EntryStatus::kMissing);
  EXPECT_EQ(read.orphans.size(), 2u);
  // Two separate sums: the estate's total is worked out from the inventory that was read, while
  // the unique totals are held in it as a field. With 35 against 27, neither can be mistaken for
  // the other.
  EXPECT_EQ(EstateTotals(read).total(), 35);
  EXPECT_EQ(read.unique_totals.counts[0], 27);
  // It holds what the fixture's inventory holds, but for the hashes, the
  // roots, what the files say beside the counts, and the layout.
  Inventory expected = WithoutDependencies(Named(DiffFixture().OldInventory(), "estate_v1.json"));
  // WithoutDependencies has taken out what the third layout added. Roots and hashes came with the
  // second, so they are cleared here to get down to the first.
  for (InventoryProject& project : expected.projects) {
    project.root.clear();
    for (InventoryModule& module : project.modules) module.hash.clear();
  }
  for (InventoryOrphan& orphan : expected.orphans) {
    orphan.root.clear();
    orphan.module.hash.clear();
  }
  // What the reader reports for such a document: layout 1, and no hash algorithm, as there are no
  // hashes for it to describe.
  expected.schema_version = 1;
  expected.hash_algorithm.clear();
  EXPECT_EQ(read, expected);
}

// A change to the saved old.json of the fixture, and what the refusal
// says after the file's name.
struct Edit {
  // Names the case in the output when its check fails.
  const char* what;
  // Changes a parsed copy of the saved document, which is then written out as text and given to
  // the reader.
  std::function<void(Json&)> edit;
  // The whole of the message after "old.json: ", compared for equality and not as a prefix.
  // Rewording a refusal in the reader therefore means changing it here too.
  const char* message;
};

// Each case breaks one rule of the format and expects the path of the offending value, with
// indexes from 0, followed by what is wrong with it. Together the cases show that the reader
// checks values against each other as well as their types: counts against status, totals against
// their parts, and the summary against the projects.
TEST(Inventory, AHandEditedInventoryIsRefusedWithWhereAndWhat) {
  // The edits lean on what the golden file holds at fixed places: projects 0 and 1 are C,
  // projects[4].modules[2] is missing and so is projects[5]. Reordering the file would break cases
  // that have nothing to do with the change.
  const Json saved = Json::parse(Golden("diff/old.json"));
  // The sums in the messages follow from the golden file. Project 0 has a total of 7; setting its
  // first module to 30 makes the modules add up to 34, so the others hold 4 and the first held 3
  // before. The totals are never corrected silently: a disagreement refuses the document.
  const Edit edits[] = {
      {"no projects", [](Json& j) { j.erase("projects"); }, "no \"projects\""},
      {"projects not an array", [](Json& j) { j["projects"] = Json::object(); },
       "projects is an object, not an array"},
      {"counts gone", [](Json& j) { j["projects"][0]["modules"][0]["counts"] = nullptr; },
       "projects[0].modules[0]: no counts, though its status is counted"},
      {"counts of a missing module",
       [](Json& j) {
         // The nested braces make an object with the one member "total", not an array. The entry
         // lacks the other counts as well, but the status is what is reported: a missing module
         // may have no counts at all.
         j["projects"][4]["modules"][2]["counts"] = {{"total", 1}};
       },
       "projects[4].modules[2].counts: a module whose status is missing has none (null)"},
      {"another layout", [](Json& j) { j["schema_version"] = 4; },
       "schema_version: schema version 4 is not one this version reads (1 to 3)"},
      {"layout as text", [](Json& j) { j["schema_version"] = "2"; },
       "schema_version is a string, not a whole number"},
      {"another hash", [](Json& j) { j["hash"] = "md5"; },
       "hash: hash algorithm \"md5\" is not one this version reads (xxh3_64)"},
      {"a hash not hex", [](Json& j) { j["projects"][0]["modules"][0]["hash"] = "XYZ"; },
       "projects[0].modules[0].hash: \"XYZ\" is not 16 lower-case hex digits"},
      {"a negative count", [](Json& j) { j["projects"][0]["modules"][0]["counts"]["blank"] = -1; },
       "projects[0].modules[0].counts.blank: count -1 is negative"},
      {"a fraction", [](Json& j) { j["projects"][0]["modules"][0]["counts"]["blank"] = 1.5; },
       "projects[0].modules[0].counts.blank: count 1.5 is not a whole number"},
      {"a count past 64 bits",
       [](Json& j) { j["projects"][0]["modules"][0]["counts"]["blank"] = 18446744073709551615u; },
       "projects[0].modules[0].counts.blank: count 18446744073709551615 is too large"},
      {"a module's count edited",
       [](Json& j) { j["projects"][0]["modules"][0]["counts"]["total"] = 30; },
       "projects[0].totals.total is 7, but its modules add up to 34"},
      {"the estate's totals edited", [](Json& j) { j["totals"]["comment"] = 70; },
       "totals.comment is 70, but every project's totals add up to 7"},
      {"a group's totals edited", [](Json& j) { j["groups"][1]["totals"]["total"] = 1; },
       "groups[1].totals.total is 1, but its projects' totals add up to 19"},
      {"a group's projects edited", [](Json& j) { j["groups"][1]["projects"].erase(1); },
       "groups[1].projects is not the list of the projects whose group it is"},
      {"a group nobody lists", [](Json& j) { j["projects"][1]["group"] = "estate/x.dsw"; },
       "projects[1].group: names the group \"estate/x.dsw\", which \"groups\" does not list"},
      {"an unknown field", [](Json& j) { j["projects"][2]["colour"] = "red"; },
       "projects[2]: unknown field \"colour\""},
      {"a field of the later layout in the first", [](Json& j) { j.erase("schema_version"); },
       "unknown field \"hash\" (it belongs to layout 2)"},
      {"no root", [](Json& j) { j["projects"][3].erase("root"); }, "projects[3]: no \"root\""},
      {"a C module with a sub count",
       [](Json& j) { j["projects"][0]["modules"][1]["counts"]["sub"] = 0; },
       "projects[0].modules[1].counts: a C module has no \"sub\" count"},
      {"a Visual Basic module without one",
       [](Json& j) { j["projects"][3]["modules"][0]["counts"].erase("sub"); },
       "projects[3].modules[0].counts: no \"sub\" count"},
      {"an unknown status", [](Json& j) { j["projects"][2]["status"] = "lost"; },
       "projects[2].status: status \"lost\" is not one of counted, missing, failed, orphan, "
       "skipped, unresolved, excluded, generated"},
      {"an orphan counted", [](Json& j) { j["orphans"][0]["status"] = "counted"; },
       "orphans[0].status: an orphan's status is orphan or failed, not counted"},
      {"an unknown kind", [](Json& j) { j["orphans"][1]["kind"] = "java"; },
       "orphans[1].kind: kind \"java\" is neither \"vb\" nor \"c\""},
      {"an empty file", [](Json& j) { j["projects"][0]["modules"][0]["file"] = ""; },
       "projects[0].modules[0].file is empty"},
      {"an empty root", [](Json& j) { j["orphans"][0]["root"] = ""; },
       "orphans[0].root is empty (null says there is none)"},
      {"an option not a boolean", [](Json& j) { j["options"]["blank"] = "yes"; },
       "options.blank is a string, not a boolean"},
      // The sketch of a module's lines.
      {"a sketch out of order",
       [](Json& j) {
         // Thirty-two digits, so two hashes of 16: first 2, then 1. Each is well formed, and only
         // their falling order is wrong. Equal neighbours would break the rule too, as each must
         // be greater than the one before.
         j["projects"][0]["modules"][0]["sketch"] = "00000000000000020000000000000001";
       },
       "projects[0].modules[0].sketch is not a line sketch: 1 to 32 hashes of 16 lower-case hex "
       "digits, each greater than the one before"},
      {"a sketch cut short", [](Json& j) { j["projects"][0]["modules"][0]["sketch"] = "0123"; },
       "projects[0].modules[0].sketch is not a line sketch: 1 to 32 hashes of 16 lower-case hex "
       "digits, each greater than the one before"},
      {"a sketch of a module not read",
       [](Json& j) {
         // The sketch set next is a valid one of a single hash, so what remains to be refused is
         // that it stands without the module's hash.
         j["projects"][0]["modules"][0]["hash"] = nullptr;
         j["projects"][0]["modules"][0]["sketch"] = "0000000000000001";
       },
       "projects[0].modules[0].sketch: comes without a \"hash\": a sketch is taken with it"},
      {"a sketch of a module not counted",
       [](Json& j) {
         // Status, counts and reason are changed together so that the entry is otherwise that of a
         // module that failed. Left with its counts, it could be refused for those and the rule
         // about sketches would not be reached.
         j["projects"][0]["modules"][0]["status"] = "failed";
         j["projects"][0]["modules"][0]["counts"] = nullptr;
         j["projects"][0]["modules"][0]["reason"] = "permission denied";
         j["projects"][0]["modules"][0]["sketch"] = "0000000000000001";
       },
       "projects[0].modules[0].sketch: of a module not counted: only what is counted is "
       "sketched"},
      // What the projects and modules use.
      {"controls not an object",
       [](Json& j) { j["projects"][4]["modules"][1]["controls"] = Json::array(); },
       "projects[4].modules[1].controls is an array, not an object"},
      {"a control count of nought",
       [](Json& j) { j["projects"][4]["modules"][1]["controls"]["VB.Form"] = 0; },
       "projects[4].modules[1].controls.VB.Form: count 0 is not a count of one or more"},
      {"declares of a C module",
       [](Json& j) {
         // The entry itself is complete, with a library in lower case and a null alias. It is
         // refused for standing in a C module, since declares belong to Visual Basic.
         j["projects"][0]["modules"][0]["declares"] =
             Json::parse(R"([{"lib": "a.dll", "name": "A", "alias": null}])");
       },
       "projects[0].modules[0]: a C module has no controls or declares"},
      {"a library not as declares name them",
       [](Json& j) { j["projects"][6]["modules"][2]["declares"][0]["lib"] = "KERNEL32"; },
       "projects[6].modules[2].declares[0].lib: \"KERNEL32\" is no library as declares name "
       "them (kernel32.dll)"},
      {"no declares", [](Json& j) { j["projects"][0]["modules"][0].erase("declares"); },
       "projects[0].modules[0]: no \"declares\""},
      {"a type empty", [](Json& j) { j["projects"][4]["type"] = ""; },
       "projects[4].type is empty (null says there is none)"},
      {"what a missing project says", [](Json& j) { j["projects"][5]["libraries"] = {"a.lib"}; },
       "projects[5]: a project that was not found says nothing of itself"},
      {"components of a C project",
       [](Json& j) {
         // A complete component, so the refusal comes from the project's kind and not from a fault
         // in the entry.
         j["projects"][1]["components"] = Json::parse(
             R"([{"guid": "{A}", "version": "1.0", "file": "a.ocx", "in_project": true}])");
       },
       "projects[1]: a C project has no type libraries or components"},
      {"a library not in lower case",
       [](Json& j) { j["projects"][1]["libraries"] = {"WS2_32.lib"}; },
       "projects[1].libraries[0]: \"WS2_32.lib\" is not in lower case"},
      {"where a dependency was found out of order",
       [](Json& j) {
         // Both words are known ones, but the list must follow the order solution, project,
         // workspace. The message points at via[1], the first word that comes too late.
         j["projects"][4]["depends_on"] = Json::parse(
             R"([{"project": "x.vbp", "via": ["project", "solution"], "outside": true}])");
       },
       "projects[4].depends_on[0].via[1]: \"solution\" is not in the order solution, project, "
       "workspace"},
      {"a dependency found nowhere known",
       [](Json& j) {
         // An unknown word is told apart from a known word in the wrong place, with a message of
         // its own.
         j["projects"][4]["depends_on"] =
             Json::parse(R"([{"project": "x.vbp", "via": ["sideways"], "outside": true}])");
       },
       "projects[4].depends_on[0].via[0]: \"sideways\" is not one of solution, project, "
       "workspace"},
      {"a dependency twice",
       [](Json& j) {
         // The names differ in case alone and still count as one project. The other fields differ,
         // so it is the name that makes the duplicate. The second entry is blamed, and the message
         // spells the name as that entry does.
         j["projects"][4]["depends_on"] =
             Json::parse(R"([{"project": "x.vbp", "via": ["project"], "outside": true},
                             {"project": "X.vbp", "via": ["solution"], "outside": true}])");
       },
       "projects[4].depends_on[1]: the project X.vbp is listed twice"},
      {"the estate's summary edited",
       [](Json& j) { j["dependencies"]["libraries"][0]["declares"] = 2; },
       "dependencies.libraries is not what the projects and their modules say"},
      {"a summary of more", [](Json& j) { j["dependencies"]["cycles"] = {{"a.vbp"}}; },
       "dependencies.cycles is not what the projects and their modules say"},
      {"a field of the third layout in the second", [](Json& j) { j["schema_version"] = 2; },
       "projects[0].modules[0]: unknown field \"sketch\" (it belongs to layout 3)"},
  };
  // Every case starts from a fresh copy. Edits piled on one document would leave the first fault
  // in place, and it could hide those after it. The ordered kind of JSON keeps the fields in the
  // order they were saved, so an edit changes nothing else.
  for (const Edit& edit : edits) {
    Json edited = saved;
    edit.edit(edited);
    EXPECT_EQ(Refusal(edited.dump(2)), std::string("old.json: ") + edit.message) << edit.what;
  }
}

// The fuzz target's first finding: an object where a count belongs was
// looked up among the fields of a counts object, which has none.
TEST(Inventory, ACountHoldingAnObjectIsRefusedNotLookedUpAsAField) {
  const Json saved = Json::parse(Golden("diff/old.json"));
  // The first case uses "type", which is no count's name. The kind of the value is judged before
  // the name, so the message speaks of an object and not of an unknown field.
  const Edit edits[] = {
      {"an object in the totals", [](Json& j) { j["totals"]["type"] = Json::object(); },
       "totals.type is an object, not a count"},
      {"an array in a module's counts",
       [](Json& j) { j["projects"][0]["modules"][0]["counts"]["total"] = Json::array(); },
       "projects[0].modules[0].counts.total is an array, not a count"},
  };
  for (const Edit& edit : edits) {
    Json edited = saved;
    edit.edit(edited);
    EXPECT_EQ(Refusal(edited.dump()), std::string("old.json: ") + edit.message) << edit.what;
  }
  // The text stops straight after the bracket, yet the refusal is about the object and not about
  // JSON cut short. The reader judges a value as soon as it opens, without waiting for the rest.
  EXPECT_EQ(Refusal("{\"totals\":{\"total\":{"),
            "old.json: totals.total is an object, not a count");
}

TEST(Inventory, CountsTooLargeToAddUpAreRefused) {
  Json edited = Json::parse(Golden("diff/old.json"));
  // The number is the largest a signed 64-bit count can hold. One such total is accepted by
  // itself; adding the second would overflow, so the message names modules[1]. It also comes
  // before the complaint that the project's stated total no longer matches.
  for (int module : {0, 1}) {
    edited["projects"][0]["modules"][module]["counts"]["total"] = 9223372036854775807;
  }
  EXPECT_EQ(Refusal(edited.dump()),
            "old.json: projects[0].modules[1]: the counts are too large to add up");
}

// Bytes, lines and columns are counted from 1, and text that ends too soon is faulted one past its
// last byte: the first 1000 bytes alone give byte 1001. A byte order mark is skipped but still
// counted, so the mark's three bytes and a lone bracket give byte 5.
TEST(Inventory, TextThatIsNoJsonDocumentIsRefusedAtItsByte) {
  const std::string saved = Golden("diff/old.json");
  struct Case {
    std::string text;
    // Only the beginning of the refusal. Several cases stop at the byte number and leave the
    // parser's own wording after it open.
    std::string message;
  } cases[] = {
      {"", "new.json: not JSON: at byte 1 (line 1, column 1): The document is empty"},
      {saved.substr(0, 1000), "new.json: not JSON: at byte 1001"},
      {saved + "}", "new.json: not JSON: at byte " + std::to_string(saved.size() + 1)},
      {"[1, 2]", "new.json: the document is an array, not an object"},
      {"\xEF\xBB\xBF{", "new.json: not JSON: at byte 5"},
      // After the document only white space, and a NUL byte is none.
      {saved + std::string("\n\0", 2),
       "new.json: not JSON: at byte " + std::to_string(saved.size() + 2) + " (line " +
           std::to_string(std::count(saved.begin(), saved.end(), '\n') + 2) +
           ", column 1): The document root must not be followed by other values"},
      // A string must be UTF-8, spelt in bytes or by escapes.
      {"{\"version\": \"1.\xC3\x28\"}",
       "new.json: not JSON: at byte 18 (line 1, column 18): Invalid encoding in string"},
      {"{\"version\": \"\\udc00\"}",
       "new.json: not JSON: at byte 20 (line 1, column 20): Invalid encoding in string"},
      {"{\"version\": \"\\ud800x\"}", "new.json: not JSON: at byte"},
      // The lines are the document's own, not those a string spells.
      {"{\"version\": \"a\\nb\\u000ac\",\n  \"options\": {\n    x}",
       "new.json: not JSON: at byte 47 (line 3, column 5): Missing a name for object member"},
      // Nesting the writer never writes is refused at its first bracket,
      // however deep it goes on.
      {std::string(1'000'000, '['), "new.json: the document is an array, not an object"},
      {"{\"version\": " + std::string(1'000'000, '['),
       "new.json: version is an array, not a string"},
  };
  for (const Case& item : cases) {
    const std::string refusal = Refusal(item.text, "new.json");
    EXPECT_TRUE(refusal.starts_with(item.message)) << refusal;
  }
  // Sound JSON that simply lacks fields. Such a document is refused as well, and the first field
  // found wanting is the one named.
  EXPECT_EQ(Refusal("{\"version\": \"1.0\"}", "new.json"), "new.json: no \"options\"");
}

// A file is read a piece at a time: whatever the pieces, the inventory is
// the one of the whole text, and a fault is told at the same byte, line
// and column.
TEST(Inventory, AFileReadInPiecesIsTheWholeTextsInventoryAndFaults) {
  const std::string saved = Golden("diff/estate_v1.json");
  // The reference for the loop: the same text read in one go, without a byte order mark.
  const Inventory whole = ReadInventory(saved, "v1.json");
  std::string faulty = saved;
  // One byte replaces another, so the length and every earlier position stay the same and the
  // document is sound up to this point.
  faulty[faulty.rfind(',')] = ';';  // near the end, many pieces in
  // Pieces of one byte split every token, escape and byte order mark; 2 and 7 put the joins in odd
  // places; the large sizes are nearer to ordinary reads.
  for (std::size_t piece : {1, 2, 7, 4096, 1 << 20}) {
    // The mark is added only here, and the result must still equal the inventory read without it.
    // With pieces of 1 or 2 bytes, the three bytes of the mark arrive in more than one piece.
    PieceSource marked("\xEF\xBB\xBF" + saved, piece);
    EXPECT_EQ(ReadInventory(marked, "v1.json"), whole) << piece;
    PieceSource bad(faulty, piece);
    std::string refusal;
    // Refusal takes a whole text, not a source, so the exception is caught here by hand.
    try {
      ReadInventory(bad, "v1.json");
    } catch (const InventoryError& error) {
      refusal = error.what();
    }
    EXPECT_EQ(refusal, Refusal(faulty, "v1.json")) << piece;
    // Equality alone would also hold if both reads succeeded and both messages were empty. This
    // makes sure that there was a refusal, and that it was for the JSON.
    EXPECT_TRUE(refusal.starts_with("v1.json: not JSON: at byte ")) << refusal;
  }
  // A read that fails is the file's fault, not the document's.
  PieceSource failing(saved, 4096, 10'000);
  // A caller can thus tell a disk or read error from a bad document. Refusal would not do here, as
  // it lets this exception through.
  EXPECT_THROW(ReadInventory(failing, "v1.json"), FileError);
}

TEST(Inventory, OptionsThatDifferAreEachNamedWithBothValues) {
  InventoryOptions plain;
  InventoryOptions other;
  // Blank is set before auto_generated, but the differences come back with auto first. The order
  // is that of the comparison, not of the assignments, and the checks by index below rely on it.
  other.inclusion.blank = true;
  other.inclusion.auto_generated = true;
  other.mode = Mode::kC;
  other.configuration = "Release";
  const std::vector<OptionDifference> differences = CompareOptions(plain, other);
  ASSERT_EQ(differences.size(), 4u);
  EXPECT_EQ(differences[0].name, "auto");
  EXPECT_EQ(differences[1].name, "blank");
  EXPECT_EQ(differences[2].name, "mode");
  EXPECT_EQ(differences[3].name, "configuration");
  // Unset values are put into words: no mode reads as "each file's own" and an empty configuration
  // as "every one". A configuration that is set appears in quotes.
  EXPECT_EQ(OptionsMismatchMessage(differences, "old.json", "src"),
            "old.json and src were counted with different options: auto (off in old.json, on in "
            "src); blank (off in old.json, on in src); mode (each file's own in old.json, c in "
            "src); configuration (every one in old.json, \"Release\" in src)");
  // Options with several values set still compare as equal to themselves: only a difference is
  // reported, not a departure from the defaults.
  EXPECT_TRUE(CompareOptions(other, other).empty());
  InventoryOptions comments;
  comments.inclusion.comments = true;
  const auto one = CompareOptions(comments, plain);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, "comments");
  EXPECT_EQ(one[0].old_value, "on");
  EXPECT_EQ(one[0].new_value, "off");
  InventoryOptions vb;
  vb.mode = Mode::kVisualBasic;
  // other still has its C mode from above. Its inclusion and configuration go back to the defaults
  // so that the mode is the only difference left; otherwise auto would come first and [0] would
  // not be the mode.
  other.inclusion = {};
  other.configuration.clear();
  EXPECT_EQ(CompareOptions(vb, other)[0].old_value, "vb");
}

// What today's writer writes beside the counts: the configuration, the
// modules of Visual Basic 3.0 or earlier, what a walk could not take; in
// the first layout too, which has them.
TEST(Inventory, TheWritersOtherFieldsReadBackInBothLayouts) {
  // Sets fields that the fixture is not relied on to fill, then reads the document back as each of
  // the three layouts, taking one layout's additions away at a time.
  Inventory inventory = DiffFixture().OldInventory();
  inventory.options.configuration = "Release|Win32";
  inventory.projects[3].modules[0].out_of_date = true;
  inventory.orphans[1].module.out_of_date = true;
  inventory.failures.push_back({"estate/locked", "Permission denied"});
  const Inventory read = ReadInventory(JsonText(inventory), "x.json");
  EXPECT_EQ(read, Named(inventory, "x.json"));
  EXPECT_TRUE(read.projects[3].modules[0].out_of_date);
  ASSERT_EQ(read.failures.size(), 1u);
  EXPECT_EQ(read.failures[0].reason, "Permission denied");
  // The same document without what the third layout added, and without
  // what the second did.
  Json second = Json::parse(JsonText(inventory));
  // The expected inventory is stripped by the matching helper below, so document and value lose
  // the same things.
  ToSecondLayout(second);
  const Inventory two = ReadInventory(second.dump(2), "x.json");
  EXPECT_EQ(two.schema_version, 2);
  Inventory expected = WithoutDependencies(Named(inventory, "x.json"));
  expected.schema_version = 2;
  EXPECT_EQ(two, expected);
  Json first = second;
  // A document without a schema version is taken as the first layout. What the second added must
  // then go as well: the algorithm's name, the orphans option, and the roots and hashes. Any of
  // them left in would be refused as an unknown field.
  first.erase("schema_version");
  first.erase("hash");
  // No "mode" has to be erased, because this inventory has none set. The end of the test adds one
  // to show that the first layout refuses it.
  first["options"].erase("orphans");
  for (auto& project : first["projects"]) {
    project.erase("root");
    for (auto& module : project["modules"]) module.erase("hash");
  }
  for (auto& orphan : first["orphans"]) {
    orphan.erase("root");
    // An orphan's hash lies on its own entry, whereas a project's hashes are on its modules.
    orphan.erase("hash");
  }
  const Inventory old = ReadInventory(first.dump(2), "x.json");
  EXPECT_EQ(old.schema_version, 1);
  EXPECT_EQ(old.options.configuration, "Release|Win32");
  EXPECT_TRUE(old.orphans[1].module.out_of_date);
  EXPECT_EQ(old.failures, read.failures);
  // The entries under "failures" carry a status although just one value is allowed, so a different
  // one is refused and not ignored.
  first["failures"][0]["status"] = "missing";
  EXPECT_EQ(Refusal(first.dump()),
            "old.json: failures[0].status: what a walk could not take is failed, not missing");
  // The wrong status from the step before is still in the document. The options are refused
  // instead, which shows that their fault is met first.
  first["options"]["mode"] = "vb";
  EXPECT_EQ(Refusal(first.dump()),
            "old.json: options: unknown field \"mode\" (it belongs to layout 2)");
}

// An estate with what layout 3 added: a solution's project of another
// language, projects skipped for the configuration and excluded, modules
// excluded, made by the build and not there, and made by it and counted.
Inventory WithNotes() {
  // The order of the additions is part of the contract with the tests below. The fixture has seven
  // projects, numbered 0 to 6, so the new ones become 7, 8 and 9. Project 1 has two modules, so
  // the new ones there become 2, 3 and 4.
  Inventory inventory = DiffFixture().OldInventory();
  InventoryProject site{"estate/c/Site", Mode::kC, 0, EntryStatus::kSkipped, "estate"};
  // Replaces the path given above: a web project is named by its address as the solution writes
  // it.
  site.file = "http://localhost/Site";
  // The language is what marks the project as one of another kind. The mode of C set above is then
  // not written, and the document's "kind" is null.
  site.language = "web site";
  inventory.projects.push_back(site);
  InventoryProject release{"estate/c/rel.vcxproj", Mode::kC, 0, EntryStatus::kSkipped, "estate"};
  release.reason = std::string(kReasonConfiguration);
  inventory.projects.push_back(release);
  InventoryProject gone{"estate/c/gen/gen.vcxproj", Mode::kC, 0, EntryStatus::kExcluded, "estate"};
  gone.reason = "**/gen/**";
  inventory.projects.push_back(gone);
  // Taken only after the last project is added. Adding a project can move the vector's elements,
  // which would leave an earlier reference dangling.
  std::vector<InventoryModule>& modules = inventory.projects[1].modules;  // core.dsp's
  InventoryModule skipped{"estate/c/core/bad.c", EntryStatus::kExcluded};
  skipped.reason = "bad.c";
  InventoryModule made{"estate/c/core/core_i.c", EntryStatus::kGenerated};
  made.reason = std::string(kReasonGenerated);
  made.from = "estate/c/core/core.idl";
  // Starts as a copy of a counted module so that its counts, hash and sketch agree with each
  // other; only the path and the notes are then changed.
  InventoryModule there = modules[0];
  there.file = "estate/c/core/core_p.c";
  // The copied mark would speak of the other file. This path is new to the estate, so this is its
  // first listing.
  there.listed_before = false;
  // A made file that was there and was counted keeps the status counted and has this flag. The
  // status generated, as on the module before it, is for one that was not there and so has no
  // counts.
  there.generated = true;
  there.from = "estate/c/core/core.idl";
  modules.insert(modules.end(), {skipped, made, there});
  return inventory;
}

TEST(Inventory, WhatLayoutThreeAddedReadsBackAndTheEarlierLayoutsRefuseIt) {
  const Inventory inventory = WithNotes();
  const std::string text = JsonText(inventory);
  // The round trip comes first; the checks after it look at the JSON itself, as a writer and
  // reader that agreed on a wrong spelling would pass here.
  EXPECT_EQ(ReadInventory(text, "x.json"), Named(inventory, "x.json"));
  const Json json = Json::parse(text);
  const Json& site = json["projects"][7];
  EXPECT_TRUE(site["kind"].is_null());
  EXPECT_EQ(site["file"], "http://localhost/Site");
  EXPECT_EQ(site["language"], "web site");
  // The language already says why the project was skipped, so no reason is written beside it,
  // unlike for the project skipped for its configuration.
  EXPECT_FALSE(site.contains("reason"));
  EXPECT_EQ(json["projects"][8]["reason"], "configuration");
  EXPECT_EQ(json["projects"][9]["status"], "excluded");
  const Json& made = json["projects"][1]["modules"][3];
  EXPECT_EQ(made["status"], "generated");
  EXPECT_TRUE(made["counts"].is_null());
  EXPECT_EQ(made["from"], "estate/c/core/core.idl");
  EXPECT_EQ(json["projects"][1]["modules"][4]["generated"], true);
  // The flag is left out when it does not hold. The reader refuses an explicit false, so writing
  // one would make the document unreadable.
  EXPECT_FALSE(json["projects"][1]["modules"][0].contains("generated"));
  // Layout 2 had none of it.
  Json earlier = json;
  // Not ToSecondLayout, which would also take the reasons out. Here the statuses and reasons must
  // stay, because they are what the second layout has to refuse.
  WithoutUses(earlier);
  earlier["schema_version"] = 2;
  // The list of statuses in the message is the one of the document's layout: six here, against
  // eight for the third, which adds excluded and generated. Projects are read in order, so project
  // 1 is refused before the additions at 7 to 9.
  EXPECT_EQ(Refusal(earlier.dump()),
            "old.json: projects[1].modules[2].status: status \"excluded\" is not one of counted, "
            "missing, failed, orphan, skipped, unresolved");
  // A status that layout 2 does know clears the first fault, and the next one in the same module
  // comes to light.
  earlier["projects"][1]["modules"][2]["status"] = "missing";
  EXPECT_EQ(Refusal(earlier.dump()),
            "old.json: projects[1].modules[2]: unknown field \"reason\" (it belongs to layout 3)");
  // A document of layout 2 as the writer of that layout wrote it still
  // reads, as what it was.
  Json plain = Json::parse(JsonText(DiffFixture().OldInventory()));
  ToSecondLayout(plain);
  Inventory expected = WithoutDependencies(Named(DiffFixture().OldInventory(), "x.json"));
  expected.schema_version = 2;
  EXPECT_EQ(ReadInventory(plain.dump(2), "x.json"), expected);
}

TEST(Inventory, NotesTheWriterCouldNotHaveWrittenAreRefused) {
  // Built by the writer from WithNotes, since the cases need its additions: projects 7 to 9, and
  // modules 2 to 4 of project 1. Cases that use other numbers edit entries of the fixture.
  const Json saved = Json::parse(JsonText(WithNotes()));
  // Most cases come in pairs that hold a rule from both sides: what a status or flag requires,
  // such as a reason or a source, must be there, and the same field is refused where nothing calls
  // for it.
  const Edit edits[] = {
      {"no kind, no language", [](Json& j) { j["projects"][7].erase("language"); },
       "projects[7].kind is null, but the project names no language"},
      {"a kind and a language", [](Json& j) { j["projects"][7]["kind"] = "c"; },
       "projects[7].kind is c, but a project of another language has none (null)"},
      {"a language counted",
       [](Json& j) {
         // A null kind and a language belong together, so these two agree. What is left to refuse
         // is the status: the project is still counted, and one of another language can only be
         // skipped.
         j["projects"][0]["kind"] = nullptr;
         j["projects"][0]["language"] = "C#";
       },
       "projects[0].language: a project of another language is skipped, not counted"},
      {"a null kind in a group", [](Json& j) { j["groups"][0]["kind"] = nullptr; },
       "groups[0].kind: kind null is neither \"vb\" nor \"c\""},
      {"excluded without why", [](Json& j) { j["projects"][9].erase("reason"); },
       "projects[9]: no \"reason\", though its status is excluded"},
      {"a reason for a counted project", [](Json& j) { j["projects"][0]["reason"] = "x"; },
       "projects[0].reason: a project whose status is counted has none"},
      {"a project generated", [](Json& j) { j["projects"][8]["status"] = "generated"; },
       "projects[8].status: a project is never generated, only a module"},
      {"a group excluded", [](Json& j) { j["groups"][0]["status"] = "excluded"; },
       "groups[0].status: a group is never excluded: what the run names or walks to is counted"},
      {"a module excluded without why",
       [](Json& j) { j["projects"][1]["modules"][2].erase("reason"); },
       "projects[1].modules[2]: no \"reason\", though its status is excluded"},
      {"a made module from nothing", [](Json& j) { j["projects"][1]["modules"][3].erase("from"); },
       "projects[1].modules[3]: no \"from\", though the build makes it"},
      {"a made module counted with no source",
       [](Json& j) { j["projects"][1]["modules"][4].erase("from"); },
       "projects[1].modules[4]: no \"from\", though the build makes it"},
      {"a missing module made", [](Json& j) { j["projects"][4]["modules"][2]["generated"] = true; },
       "projects[4].modules[2].generated: a module whose status is missing is not a made file "
       "that was counted"},
      {"made: false", [](Json& j) { j["projects"][1]["modules"][4]["generated"] = false; },
       "projects[1].modules[4].generated is false: a file no build makes has no \"generated\""},
      {"from on a plain module", [](Json& j) { j["projects"][0]["modules"][0]["from"] = "a.idl"; },
       "projects[0].modules[0].from: a module no build makes comes from nothing"},
      {"a reason for a counted module",
       [](Json& j) { j["projects"][0]["modules"][0]["reason"] = "x"; },
       "projects[0].modules[0].reason: a module whose status is counted has none"},
      {"an orphan excluded", [](Json& j) { j["orphans"][0]["status"] = "excluded"; },
       "orphans[0].status: an orphan's status is orphan or failed, not excluded"},
      {"a counted orphan's reason", [](Json& j) { j["orphans"][0]["reason"] = "x"; },
       "orphans[0].reason: a module whose status is orphan has none"},
      {"a counted group's reason", [](Json& j) { j["groups"][0]["reason"] = "x"; },
       "groups[0]: a group whose status is counted has no reason"},
  };
  for (const Edit& edit : edits) {
    Json edited = saved;
    edit.edit(edited);
    EXPECT_EQ(Refusal(edited.dump(2)), std::string("old.json: ") + edit.message) << edit.what;
  }
}

// The options reach an inventory from the document as the run had them.
TEST(Inventory, TheOptionsOfTheDocumentAreTheRunsOptions) {
  // Checks the options by name, then as a whole, so that an option nobody thought to name here is
  // still compared.
  Inventory inventory = DiffFixture().OldInventory();
  inventory.options.inclusion.comments = true;
  inventory.options.mode = Mode::kVisualBasic;
  inventory.options.configuration = "Debug|Win32";
  const Inventory read = ReadInventory(JsonText(inventory), "x.json");
  EXPECT_TRUE(read.options.inclusion.comments);
  EXPECT_EQ(read.options.mode, Mode::kVisualBasic);
  EXPECT_EQ(read.options.configuration, "Debug|Win32");
  EXPECT_EQ(read.options, inventory.options);
}

// A hundred thousand modules in a thousand projects, half of them C, each
// with a hash: read in full, and diffed against itself and against a copy
// with one module changed. Under the sanitizers, whose every allocation
// costs many times more, a fifth.
TEST(Inventory, AnInventoryOfAHundredThousandModulesIsReadWhole) {
#ifdef NDEBUG
  // The choice hangs on NDEBUG, so every build with assertions on takes the smaller size: 200
  // projects of 100 modules, 20,000 in place of 100,000.
  constexpr int kProjects = 1000;
#else
  constexpr int kProjects = 200;
#endif
  constexpr int kModules = 100;
  Inventory inventory;
  inventory.version = "1.0";
  // The inventory is built by hand and not by a run, so the name of the algorithm has to be set to
  // go with the hashes below.
  inventory.hash_algorithm = std::string(kContentHashName);
  for (int p = 0; p < kProjects; ++p) {
    // The reference is good until the next project is added, which is at the start of the next
    // round, when it is no longer used.
    InventoryProject& project = inventory.projects.emplace_back();
    project.mode = p % 2 ? Mode::kC : Mode::kVisualBasic;
    project.file = "big/p" + std::to_string(p) + (p % 2 ? "/p.dsp" : "/p.vbp");
    project.root = "big";
    for (int m = 0; m < kModules; ++m) {
      ModuleTally tally;
      tally.total = tally.misc = m;
      tally.blank = p;
      // Only Visual Basic modules have a count of Subs; the reader refuses one on a C module.
      if (project.mode == Mode::kVisualBasic) tally.subs = 1;
      const std::string file = "big/p" + std::to_string(p) + "/m" + std::to_string(m) + ".x";
      const CountTotals counts = CountsOf(tally, project.mode);
      // The hash is taken of the path and not of any content, as there are no files. Paths differ,
      // so the modules get hashes of their own.
      project.modules.push_back({file, EntryStatus::kCounted, counts, HashOfBytes(file)});
      // No path occurs twice, so the unique totals are simply the sum over all modules.
      inventory.unique_totals.Add(counts);
    }
  }
  const std::string text = JsonText(inventory);
  // Only the reading is timed, not the building or the writing. The time is printed and not
  // checked, so a slow machine cannot fail the test.
  const auto start = std::chrono::steady_clock::now();
  const Inventory read = ReadInventory(text, "big.json");
  const auto took = std::chrono::steady_clock::now() - start;
  std::cout << "read " << text.size() / 1'000'000 << " MB, " << kProjects * kModules
            << " modules, in "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
  ASSERT_EQ(read.projects.size(), static_cast<std::size_t>(kProjects));
  std::size_t modules = 0;
  for (const InventoryProject& project : read.projects) modules += project.modules.size();
  EXPECT_EQ(modules, static_cast<std::size_t>(kProjects * kModules));
  EXPECT_EQ(read, Named(inventory, "big.json"));
  EXPECT_FALSE(AnythingChanged(DiffInventories(read, read)));
  // Project 7 is within both sizes of the estate. The total of module 42 goes from 42 to 43, and
  // the count after it rises alike. The hash is left alone, so the counts are all that tells the
  // two versions apart.
  inventory.projects[7].modules[42].counts.counts[0] += 1;
  inventory.projects[7].modules[42].counts.counts[1] += 1;
  // The unique totals are a stored field, not worked out on demand, so they are moved by hand to
  // stay in step with the module.
  inventory.unique_totals.counts[0] += 1;
  inventory.unique_totals.counts[1] += 1;
  const InventoryDiff diff = DiffInventories(read, Named(inventory, "changed"));
  const DiffSummary summary = Summarize(diff);
  EXPECT_EQ(summary.modules[static_cast<std::size_t>(ModuleChange::kModified)], 1);
  // All the others, 99,999 or 19,999 by the size chosen, must be found unchanged: one edit may not
  // spill over into its neighbours.
  EXPECT_EQ(summary.modules[static_cast<std::size_t>(ModuleChange::kSame)],
            kProjects * kModules - 1);
  // The difference is new less old, so one added line gives 1 and not -1.
  EXPECT_EQ(diff.totals_delta.counts[0], 1);
}

}  // namespace
}  // namespace quorvik::testing
