// What the estate depends on, as the command writes it: the JSON of the
// dependencies fixture (dependencies_fixture.h) against its golden copy
// and its schema, every table of --table as CSV and TSV, and the diff of
// the fixture and its release in every format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/dependencies_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string SourcePath(const std::string& relative) {
  return std::string(QUORVIK_SOURCE_DIR) + "/" + relative;
}

std::string Golden(const std::string& name) {
  std::ifstream in(SourcePath("tests/golden/dependencies/" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Outcome Validate(const ScopedTempDir& dir, const std::string& schema, const std::string& file) {
  const std::string command = "/usr/bin/python3 " +
                              Quote(SourcePath("tests/common/check_json_schema.py")) + " " +
                              Quote(SourcePath(schema)) + " " + Quote(dir.path(file)) + " 2>" +
                              Quote(dir.path("validator.txt"));
  Outcome outcome;
  const int status = std::system(command.c_str());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.errors = dir.Read("validator.txt").value_or("");
  return outcome;
}

class Dependencies : public ::testing::Test {
 protected:
  void SetUp() override { CopyDependencies(dir_); }
  Outcome Run(const std::string& args) { return RunReport(dir_, "-q " + args); }
  ScopedTempDir dir_;
};

// Checked by hand against the fixture's files (see dependencies_fixture.h).
TEST_F(Dependencies, JsonSaysWhatEachFileSays) {
  const Outcome run = Run("--format json -o estate.json dependencies");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Json::parse(dir_.Read("estate.json").value_or("null")),
            Json::parse(Golden("estate.json")));
  const Outcome validated = Validate(dir_, "docs/quorvik-report.schema.json", "estate.json");
  EXPECT_EQ(validated.status, 0) << validated.errors;
}

TEST_F(Dependencies, EachTableIsItsGoldenRowsInCsvAndTsv) {
  for (const std::string table : {"projects", "references", "components", "libraries", "controls",
                                  "declares", "dependencies"}) {
    const Outcome csv = Run("--format csv --table " + table + " dependencies");
    EXPECT_EQ(csv.status, 0) << table << "\n" << csv.errors;
    EXPECT_EQ(csv.out, Golden(table + ".csv")) << table;
    // TSV is the same rows, its backslashes escaped; only the description
    // with a comma needed quoting in the CSV.
    std::string rows = Golden(table + ".csv");
    if (table == "references") {
      const std::size_t quoted = rows.find("\"Scripting #1, the # runtime\"");
      ASSERT_NE(quoted, std::string::npos);
      rows.replace(quoted, 29, "Scripting #1\x01 the # runtime");
    }
    std::string expected;
    for (char c : rows) {
      expected += c == ',' ? "\t" : c == '\x01' ? "," : c == '\\' ? "\\\\" : std::string(1, c);
    }
    const Outcome tsv = Run("--format tsv --table " + table + " dependencies");
    EXPECT_EQ(tsv.out, expected) << table;
  }
  // The modules are the rows without --table.
  EXPECT_EQ(Run("--format csv --table modules dependencies").out,
            Run("--format csv dependencies").out);
}

TEST_F(Dependencies, TableIsForCsvAndTsvOnly) {
  for (const std::string args :
       {"--format json --table projects dependencies", "--table declares dependencies",
        "diff --format text --table projects dependencies dependencies"}) {
    const Outcome run = Run(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.errors.find("--table chooses the rows of csv and tsv"), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.out, "");
  }
  const Outcome unknown = Run("--format csv --table forms dependencies");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.errors.find("--table"), std::string::npos) << unknown.errors;
}

// The release adds a component to Lib, removes a Declare from modApi.bas,
// a type library from App, a dependency from app; adds a button and a
// library.
class DependenciesDiff : public Dependencies {
 protected:
  void SetUp() override {
    CopyDependencies(dir_, "v1/dependencies");
    CopyDependencies(dir_, "v2/dependencies");
    WriteDependenciesRelease(dir_, "v2/dependencies");
  }
};

TEST_F(DependenciesDiff, EveryFormatShowsWhatWasAddedAndRemoved) {
  const Outcome text = Run("diff v1/dependencies v2/dependencies");
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_EQ(text.out, Golden("diff.txt"));
  for (const std::string table : {"projects", "references", "components", "libraries", "controls",
                                  "declares", "dependencies"}) {
    const Outcome csv =
        Run("diff --format csv --table " + table + " v1/dependencies v2/dependencies");
    EXPECT_EQ(csv.status, 0) << table << "\n" << csv.errors;
    EXPECT_EQ(csv.out, Golden("diff-" + table + ".csv")) << table;
  }
  const Outcome json = Run("diff --format json -o diff.json v1/dependencies v2/dependencies");
  EXPECT_EQ(json.status, 0) << json.errors;
  const Json diff = Json::parse(dir_.Read("diff.json").value_or("null"));
  EXPECT_TRUE(diff["compares_dependencies"]);
  bool component_added = false;
  bool declare_removed = false;
  for (const Json& project : diff["projects"]) {
    for (const Json& component : project["dependencies"]["components_added"]) {
      component_added =
          component_added || (project["new"]["file"] == "v2/dependencies/vb/Lib/Lib.vbp" &&
                              component["file"] == "TABCTL32.OCX");
    }
  }
  for (const Json& module : diff["modules"]) {
    for (const Json& declare : module["uses"]["declares_removed"]) {
      declare_removed =
          declare_removed || (module["new"]["file"] == "v2/dependencies/vb/App/modApi.bas" &&
                              declare["name"] == "Sleep");
    }
  }
  EXPECT_TRUE(component_added) << diff.dump(2);
  EXPECT_TRUE(declare_removed);
  const Outcome validated = Validate(dir_, "docs/quorvik-report-diff.schema.json", "diff.json");
  EXPECT_EQ(validated.status, 0) << validated.errors;
}

// A saved inventory of the second layout says nothing of dependencies:
// nothing of them is compared, nothing said added.
TEST_F(DependenciesDiff, ALayoutThatSaysNothingOfThemComparesNothing) {
  ASSERT_EQ(Run("--format json -o v1.json v1/dependencies").status, 0);
  Json old = Json::parse(dir_.Read("v1.json").value_or("null"));
  old["schema_version"] = 2;
  old.erase("dependencies");
  for (Json& project : old["projects"]) {
    // The second layout had no projects of other languages: they were of
    // the solution's kind.
    if (project["kind"].is_null()) {
      project["kind"] = "c";
      project.erase("language");
    }
    project.erase("reason");
    for (const char* field : {"type", "references", "components", "depends_on", "libraries"}) {
      project.erase(field);
    }
    for (Json& module : project["modules"]) {
      for (const char* field : {"sketch", "controls", "declares"}) module.erase(field);
    }
  }
  dir_.Write("v1.json", old.dump(2));
  const Outcome json = Run("diff --format json v1.json v2/dependencies");
  EXPECT_EQ(json.status, 0) << json.errors;
  const Json diff = Json::parse(json.out);
  EXPECT_FALSE(diff["compares_dependencies"]);
  for (const Json& module : diff["modules"]) {
    EXPECT_TRUE(module["uses"]["declares_added"].empty()) << module.dump();
  }
  EXPECT_EQ(Run("diff v1.json v2/dependencies").out.find("Dependencies:"), std::string::npos);
}

}  // namespace
}  // namespace quorvik::testing
