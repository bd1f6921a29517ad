// quorvik-report diff over two releases of the benchmark's estate: folder
// against folder (both counted on the spot) and saved inventory against
// saved inventory, each against one run of the estate to a JSON inventory,
// measured in the same run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/child.h"
#include "bench/estate_corpus.h"
#include "bench/format.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"

namespace quorvik::bench {
namespace {

constexpr std::uint64_t kDiffSeed = 0xD1FF'0001;
constexpr double kFolderTarget = 2.2;
constexpr double kInventoryTarget = 0.3;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The files of the estate that list others: projects, groups, workspaces,
// solutions.
std::vector<std::filesystem::path> ListingFiles(const std::filesystem::path& root) {
  static const std::vector<std::string> kListings{".vbg", ".vbp", ".mak",    ".dsw",
                                                  ".dsp", ".sln", ".vcproj", ".vcxproj"};
  std::vector<std::filesystem::path> listings;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (std::find(kListings.begin(), kListings.end(), extension) != kListings.end()) {
      listings.push_back(entry.path());
    }
  }
  return listings;
}

struct Release {
  int modified = 0;
  int renamed = 0;
  int deleted = 0;
};

// The next release, made of a copy of the estate: a line more in one module
// of seven, about one of forty-one renamed (and renamed in every listing
// that names it), one of sixty-one deleted though still listed.
Release MakeRelease(const EstateCorpus& estate, const std::filesystem::path& copy) {
  const std::filesystem::path from(estate.folder);
  std::filesystem::copy(from, copy, std::filesystem::copy_options::recursive);
  std::vector<std::pair<std::string, std::string>> renames;
  Release release;
  // Listings are rewritten by file name: only a name no other file has is
  // renamed.
  std::map<std::string, int> names;
  for (const std::string& path :
       std::set<std::string>(estate.files.files.begin(), estate.files.files.end())) {
    ++names[std::filesystem::path(path).filename().string()];
  }
  std::set<std::string> seen;  // a file written twice is listed twice
  for (std::size_t i = 0; i < estate.files.files.size(); ++i) {
    if (!seen.insert(estate.files.files[i]).second) continue;
    const std::filesystem::path file =
        copy / std::filesystem::relative(estate.files.files[i], from);
    if (i % 61 == 30) {
      std::filesystem::remove(file);
      ++release.deleted;
    } else if (i % 41 == 20 && names[file.filename().string()] == 1) {
      const std::string name = file.filename().string();
      const std::string renamed = "r" + name;
      std::filesystem::rename(file, file.parent_path() / renamed);
      renames.emplace_back(name, renamed);
      ++release.renamed;
    } else if (i % 7 == 3) {
      std::ofstream(file, std::ios::binary | std::ios::app) << "' one line more\r\n";
      ++release.modified;
    }
  }
  for (const std::filesystem::path& listing : ListingFiles(copy)) {
    std::string text = ReadAll(listing);
    bool changed = false;
    for (const auto& [name, renamed] : renames) {
      // A name is named after a separator, a space or a quote.
      for (const char before : {'\\', ' ', '"', '='}) {
        const std::string named = before + name;
        for (std::size_t at = text.find(named); at != std::string::npos;
             at = text.find(named, at + named.size())) {
          text.replace(at + 1, name.size(), renamed);
          changed = true;
        }
      }
    }
    if (changed) WriteAll(listing, text);
  }
  return release;
}

ProgramRun Best(const std::vector<std::string>& command, int repetitions) {
  ProgramRun best;
  for (int i = 0; i < std::max(1, repetitions); ++i) {
    const ProgramRun run = RunProgramMeasured(command);
    if (i == 0 || run.seconds < best.seconds) best = run;
  }
  return best;
}

}  // namespace

bool DiffSection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  const EstateCorpus estate =
      GenerateEstate(folder / "diff" / "v1",
                     {s.estate_vb_projects, s.estate_c_projects, s.estate_modules,
                      s.estate_module_lines, s.estate_shared, s.estate_vs_projects},
                     kDiffSeed);
  const std::filesystem::path v2 = folder / "diff" / "v2";
  const Release release = MakeRelease(estate, v2);
  const std::string v1 = estate.folder;
  const std::string old_json = (folder / "diff" / "v1.json").string();
  const std::string new_json = (folder / "diff" / "v2.json").string();
  const std::string report = QUORVIK_REPORT_PATH;
  const std::vector<std::string> count{report, "-q", "--format", "json", "-o", old_json, v1};
  const std::vector<std::string> count_new{report, "-q",     "--format", "json",
                                           "-o",   new_json, v2.string()};
  const std::vector<std::string> folders{report, "diff", "-q", "-o", "/dev/null", v1, v2.string()};
  const std::vector<std::string> saved{report, "diff", "-q", "-o", "/dev/null", old_json, new_json};
  const int repetitions = options.repetitions;
  const ProgramRun one = Best(count, repetitions);
  const ProgramRun other = RunProgramMeasured(count_new);
  const ProgramRun by_folder = Best(folders, repetitions);
  const ProgramRun by_inventory = Best(saved, repetitions);
  const double folder_ratio = by_folder.seconds / one.seconds;
  const double inventory_ratio = by_inventory.seconds / one.seconds;
  std::printf(
      "\nDiff of two releases of the estate (%s files; the second with %d modified, %d renamed, "
      "%d deleted but listed; best of %d)\n",
      Thousands(static_cast<std::int64_t>(estate.files.files.size())).c_str(), release.modified,
      release.renamed, release.deleted, repetitions);
  std::printf("  %-44s %9ss\n", "one estate run to a JSON inventory",
              Fixed(one.seconds, 3).c_str());
  std::printf("  %-44s %9ss %7sx  within %.1fx: %s\n", "diff folder against folder",
              Fixed(by_folder.seconds, 3).c_str(), Fixed(folder_ratio, 2).c_str(), kFolderTarget,
              Verdict(folder_ratio <= kFolderTarget));
  std::printf("  %-44s %9ss %7sx  within %.1fx: %s\n", "diff inventory against inventory",
              Fixed(by_inventory.seconds, 3).c_str(), Fixed(inventory_ratio, 2).c_str(),
              kInventoryTarget, Verdict(inventory_ratio <= kInventoryTarget));
  std::printf("  inventories: %s and %s bytes; peak resident set of the folder diff: %s KiB\n",
              Thousands(static_cast<std::int64_t>(std::filesystem::file_size(old_json))).c_str(),
              Thousands(static_cast<std::int64_t>(std::filesystem::file_size(new_json))).c_str(),
              Thousands(by_folder.peak_kib).c_str());
  // The counts themselves finish cleanly; the second release misses the
  // modules it deleted, by design.
  return one.status == 0 && other.status == 0 && by_folder.status == 0 && by_inventory.status == 0;
}

}  // namespace quorvik::bench
