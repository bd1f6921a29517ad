// The diff by file on small inventories made here: what each step of the
// file pairing makes of the files (files.h), its tie-breaks, and which
// files NEW newly misses, decided by their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estate/diff/diff.h"
#include "estate/diff/file_text.h"
#include "estate/diff/strict_lines.h"
#include "tests/common/diff_fixture.h"

namespace quorvik::testing {
namespace {

// A C module of these lines, counted, hashed and sketched as a run does.
InventoryModule Module(const std::string& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  CountTotals counts;
  counts.counts[kTotalColumn] = static_cast<std::int64_t>(lines.size());
  return CountedModule(file, counts, bytes);
}

InventoryModule Missing(const std::string& file) {
  return InventoryModule{file, EntryStatus::kMissing};
}

std::vector<std::string> Lines(int count, const std::string& tag, int edited = -1) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(i == edited ? "changed();" : tag + "_" + std::to_string(i) + "();");
  }
  return lines;
}

// One inventory of C projects below root "r", each of its modules.
Inventory Of(const std::vector<std::pair<std::string, std::vector<InventoryModule>>>& projects) {
  Inventory inventory;
  inventory.hash_algorithm = std::string(kContentHashName);
  for (const auto& [file, modules] : projects) {
    inventory.projects.push_back({"r/" + file, Mode::kC, -1, EntryStatus::kCounted, "r", modules});
  }
  return inventory;
}

// Each file as "status old -> new", the similarity after a renamed one.
std::vector<std::string> Files(const InventoryDiff& diff) {
  std::vector<std::string> files;
  for (const FileDiff& file : diff.files) {
    std::string line = std::string(FileChangeName(file.change)) + " " +
                       (file.old_side ? file.old_side->key : "") + " -> " +
                       (file.new_side ? file.new_side->key : "");
    if (file.change == FileChange::kRenamed) {
      line += file.same_bytes ? " (same bytes)" : file.likeness >= 0.9 ? " (alike)" : " (half)";
    }
    files.push_back(line);
  }
  return files;
}

TEST(FilePairing, EachStepOfThePairing) {
  const auto forty = Lines(40, "f");
  const struct Case {
    const char* what;
    Inventory before;
    Inventory after;
    std::vector<std::string> files;
  } cases[] = {
      {"the same file in other projects is one file, the same",
       Of({{"a.dsp", {Module("r/x.c", forty)}}, {"b.dsp", {Module("r/x.c", forty)}}}),
       Of({{"c.vcxproj", {Module("r/x.c", forty)}}}),
       {"same x.c -> x.c"}},
      {"a line changed in place is modified",
       Of({{"a.dsp", {Module("r/x.c", forty)}}}),
       Of({{"a.dsp", {Module("r/x.c", Lines(40, "f", 3))}}}),
       {"modified x.c -> x.c"}},
      {"the same bytes under another name, the same name first",
       Of({{"a.dsp", {Module("r/old/x.c", forty), Module("r/old/y.c", forty)}}}),
       Of({{"a.dsp", {Module("r/new/y.c", forty), Module("r/new/x.c", forty)}}}),
       {"renamed old/x.c -> new/x.c (same bytes)", "renamed old/y.c -> new/y.c (same bytes)"}},
      {"one line of forty changed under another name; the most alike pairs",
       Of({{"a.dsp", {Module("r/x.c", forty)}}}),
       Of({{"a.dsp",
            {Module("r/half.c",
                    [&] {
                      auto lines = Lines(20, "f");
                      auto other = Lines(20, "g");
                      lines.insert(lines.end(), other.begin(), other.end());
                      return lines;
                    }()),
             Module("r/y.c", Lines(40, "f", 7))}}}),
       {"added  -> half.c", "renamed x.c -> y.c (alike)"}},
      {"nothing alike is a remove and an add",
       Of({{"a.dsp", {Module("r/x.c", forty)}}}),
       Of({{"a.dsp", {Module("r/y.c", Lines(40, "g"))}}}),
       {"removed x.c -> ", "added  -> y.c"}},
      {"a file every listing misses is not there",
       Of({{"a.dsp", {Module("r/x.c", forty)}}}),
       Of({{"a.dsp", {Missing("r/x.c"), Module("r/y.c", Lines(40, "f", 1))}}}),
       {"renamed x.c -> y.c (alike)"}},
  };
  for (const Case& item : cases) {
    const InventoryDiff diff = DiffInventories(item.before, item.after);
    EXPECT_EQ(Files(diff), item.files) << item.what;
  }
}

// A sketch holds a few of a long file's lines: one line edited is mostly
// not among them, and the estimate says the two are wholly alike. The data
// says 99% at most for files whose bytes differ.
TEST(FilePairing, ARenamedFileWhoseBytesDifferIsNeverWhollyAlike) {
  const Inventory before = Of({{"a.dsp", {Module("r/x.c", Lines(400, "f"))}}});
  bool estimated_whole = false;
  for (int edited : {5, 100, 250, 399}) {
    const InventoryDiff diff =
        DiffInventories(before, Of({{"a.dsp", {Module("r/y.c", Lines(400, "f", edited))}}}));
    ASSERT_EQ(diff.files.size(), 1u);
    const FileDiff& file = diff.files[0];
    ASSERT_EQ(file.change, FileChange::kRenamed) << edited;
    EXPECT_FALSE(file.same_bytes);
    estimated_whole = estimated_whole || file.likeness >= 1.0;
    EXPECT_GE(SimilarityPercent(file), 95) << edited;
    EXPECT_LE(SimilarityPercent(file), 99) << edited;
  }
  EXPECT_TRUE(estimated_whole) << "no edit fell outside the sketches";
}

TEST(FilePairing, WithoutSketchesOnlyTheSameBytesPairAsRenamed) {
  Inventory before = Of({{"a.dsp", {Module("r/x.c", Lines(40, "f"))}}});
  Inventory after = Of({{"a.dsp", {Module("r/y.c", Lines(40, "f", 7))}}});
  after.projects[0].modules[0].sketch.clear();
  EXPECT_EQ(Files(DiffInventories(before, after)),
            (std::vector<std::string>{"removed x.c -> ", "added  -> y.c"}));
}

// A file is newly missing only when no project of OLD had it missing.
TEST(FilePairing, NewTroubleIsDecidedByTheFilesKey) {
  const auto lines = Lines(3, "f");
  const struct Case {
    const char* what;
    Inventory before;
    Inventory after;
    std::vector<std::string> told;
  } cases[] = {
      {"missing in OLD under one project and in NEW under another",
       Of({{"a.dsp", {Missing("r/x.c")}}, {"b.dsp", {Module("r/y.c", lines)}}}),
       Of({{"b.dsp", {Module("r/y.c", lines), Missing("r/x.c")}}}),
       {}},
      {"counted in OLD, missing in NEW",
       Of({{"a.dsp", {Module("r/x.c", lines)}}}),
       Of({{"a.dsp", {Missing("r/x.c")}}, {"b.dsp", {Missing("r/x.c")}}}),
       {"r/x.c: missing in NEW, counted in OLD (listed by r/a.dsp and 1 more)"}},
      {"listed only in NEW",
       Of({{"a.dsp", {}}}),
       Of({{"a.dsp", {Missing("r/x.c")}}}),
       {"r/x.c: missing in NEW, not in OLD (listed by r/a.dsp)"}},
  };
  for (const Case& item : cases) {
    const InventoryDiff diff = DiffInventories(item.before, item.after);
    EXPECT_EQ(StrictLines(diff), item.told) << item.what;
    EXPECT_EQ(NewlyMissingOrFailed(diff), !item.told.empty()) << item.what;
  }
}

}  // namespace
}  // namespace quorvik::testing
