// The figures at the top of the estate's page: what the run reached and
// what became of it, each as the JSON of the same run would sum it.
#pragma once

#include <array>
#include <cstdint>

#include "estate/data/inventory.h"

namespace quorvik {

struct EstateFigures {
  std::int64_t projects = 0;        // project files, each once; a module named alone is none
  std::int64_t listings = 0;        // the projects as the run reached them, once per list
  std::int64_t modules = 0;         // every module entry of every project, and those named alone
  std::int64_t distinct_files = 0;  // those entries' files, each once (not listed before)
  std::int64_t total = 0;           // the lines of every project, a shared module in each
  std::int64_t unique_total = 0;    // each distinct file's lines once
  std::int64_t orphans = 0;
  // Groups, projects, modules and orphans of each status, by EntryStatus:
  // each entry, and each file once.
  std::array<std::int64_t, kStatusNames.size()> by_status{};
  std::array<std::int64_t, kStatusNames.size()> by_status_once{};

  std::int64_t Of(EntryStatus status) const { return by_status[static_cast<int>(status)]; }
  std::int64_t Once(EntryStatus status) const { return by_status_once[static_cast<int>(status)]; }
};

EstateFigures CountFigures(const Inventory& inventory);

}  // namespace quorvik
