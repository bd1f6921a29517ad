// The figures a reader takes away are one figure whatever the format: the
// lines as listed and with each file once, the files counted and missing,
// the distinct files. The text's summary, the rows of the CSV, the JSON and
// the page agree on each, for the fixture estate and for the real trees beside the
// repository when they are there.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::json;
using Row = std::map<std::string, std::string>;

// A CSV line split into its fields; a quoted field may hold commas and
// doubled quotes (and, in these estates, no line ends).
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<Row> Rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = Fields(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = Fields(line);
    EXPECT_EQ(fields.size(), header.size()) << line;
    Row& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
  }
  return rows;
}

// The three counts of a line of the text's summary that ends with label.
std::vector<std::int64_t> SummaryCounts(const std::string& text, const std::string& label) {
  const std::regex line("\\s+([0-9,]+)\\s+([0-9,]+)\\s+([0-9,]+)  " + label + "[^\r]*\r\n");
  std::smatch match;
  if (!std::regex_search(text, match, line)) {
    ADD_FAILURE() << "no line \"" << label << "\" in\n" << text;
    return {0, 0, 0};
  }
  std::vector<std::int64_t> counts;
  for (int i = 1; i <= 3; ++i) {
    std::string digits = match[i];
    std::erase(digits, ',');
    counts.push_back(std::stoll(digits));
  }
  return counts;
}

// A figure at the top of the page, by its data-figure key; -1 for none.
std::int64_t PageFigure(const std::string& page, const std::string& key) {
  const std::regex figure("data-figure=\"" + key + "\"><dt>[^<]*</dt><dd>([0-9,]+)</dd>");
  std::smatch match;
  if (!std::regex_search(page, match, figure)) return -1;
  std::string digits = match[1];
  std::erase(digits, ',');
  return std::stoll(digits);
}

std::int64_t DistinctFiles(const std::string& text) {
  std::smatch match;
  const std::regex line("Each file once, ([0-9]+) distinct files?\r\n");
  if (!std::regex_search(text, match, line)) return -1;
  return std::stoll(match[1]);
}

// Runs the text, CSV and JSON of one estate and holds them to each other.
void ExpectTheFiguresAgree(const ScopedTempDir& dir, const std::string& estate) {
  const Outcome text = RunReport(dir, "--date D " + estate);
  const Outcome csv = RunReport(dir, "--format csv " + estate);
  const Outcome json = RunReport(dir, "--format json " + estate);
  const Outcome html = RunReport(dir, "--format html " + estate);
  ASSERT_NE(text.status, 2) << text.errors;
  const std::vector<Row> rows = Rows(csv.out);
  const Json data = Json::parse(json.out);

  std::int64_t listed_lines = 0, once_lines = 0, counted_listings = 0, once_counted = 0;
  std::int64_t once_missing = 0, distinct = 0;
  std::set<std::string> missing_projects;
  for (const Row& row : rows) {
    if (row.at("status") == "orphan" || row.at("first_listing").empty()) {
      if (row.at("status") == "missing" && row.at("module").empty()) {
        missing_projects.insert(row.at("project"));
      }
      continue;
    }
    const bool counted = row.at("status") == "counted";
    const std::int64_t total = counted ? std::stoll(row.at("total")) : 0;
    const bool first = row.at("first_listing") == "1";
    listed_lines += total;
    counted_listings += counted;
    if (!first) continue;
    ++distinct;
    once_lines += total;
    once_counted += counted;
    once_missing += row.at("status") == "missing" || row.at("status") == "unresolved";
  }
  once_missing += static_cast<std::int64_t>(missing_projects.size());

  const std::vector<std::int64_t> grand = SummaryCounts(text.out, "Estate grand total");
  const std::vector<std::int64_t> once = SummaryCounts(text.out, "Each file once");
  // Lines as listed: a file once per project that lists it.
  EXPECT_EQ(grand[2], listed_lines);
  EXPECT_EQ(data["totals"]["total"], listed_lines);
  EXPECT_EQ(grand[0], counted_listings);
  // Each file once.
  EXPECT_EQ(once[2], once_lines);
  EXPECT_EQ(data["unique_totals"]["total"], once_lines);
  EXPECT_EQ(once[0], once_counted);
  EXPECT_EQ(once[1], once_missing);
  EXPECT_EQ(DistinctFiles(text.out), distinct);
  // The page's figures, each file once first.
  EXPECT_EQ(PageFigure(html.out, "unique-total"), once_lines);
  EXPECT_EQ(PageFigure(html.out, "total"), listed_lines);
  EXPECT_EQ(PageFigure(html.out, "distinct-files"), distinct);
  EXPECT_EQ(PageFigure(html.out, "missing"), once[1]);
  // The JSON's modules marked as listed before are the rows of 0.
  std::int64_t json_distinct = 0;
  for (const Json& project : data["projects"]) {
    for (const Json& module : project["modules"])
      json_distinct += !module.contains("listed_before");
  }
  EXPECT_EQ(json_distinct, distinct);
}

TEST(Figures, TheTextTheRowsAndTheDataAgreeOnTheFixtureEstate) {
  ScopedTempDir dir;
  WriteEstate(dir);
  ExpectTheFiguresAgree(dir, "estate");
}

TEST(Figures, TheTextTheRowsAndTheDataAgreeOnTheRealTrees) {
  const std::filesystem::path trees =
      std::filesystem::path(QUORVIK_SOURCE_DIR).parent_path() / "shared" / "trees";
  if (!std::filesystem::is_directory(trees)) GTEST_SKIP() << "no real trees at " << trees;
  ScopedTempDir dir;
  ExpectTheFiguresAgree(dir, Quote(trees.string()));
}

}  // namespace
}  // namespace quorvik::testing
