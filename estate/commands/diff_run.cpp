#include "estate/commands/diff_run.h"

#include <algorithm>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "estate/commands/output_target.h"
#include "estate/data/inventory_json.h"
#include "estate/diff/diff.h"
#include "estate/diff/pairing.h"
#include "estate/diff/strict_lines.h"
#include "run/engine.h"
#include "run/file_kinds.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// The run time's own number for a failed allocation.

struct Side {
  const EstateInput& input;
  std::string name;  // as the user wrote it, for messages and the diff
  bool saved = false;
  std::optional<Inventory> inventory;
  std::optional<SideEntries> entries;  // its keys, once made
};

// As the user wrote it, in UTF-8 as every name of the diff is.
std::string NameOf(const EstateInput& input) {
  return PathAsUtf8(input.given.empty() ? input.path : input.given);
}

// The options a count of this run records.
InventoryOptions CountedOptions(const EstateOptions& count) {
  return {count.inclusion, count.mode, count.configuration, count.orphans};
}

// A saved side read and keyed where it was opened, or why it was not: the
// message is told on the run's own thread, in the order of the sides.
struct Reading {
  std::optional<Inventory> inventory;
  std::optional<SideEntries> entries;
  std::string refusal;
  int status = kExitFinished;
};

void ReadAndKey(ByteSource& source, const std::string& name, Reading& reading) {
  try {
    reading.inventory = ReadInventory(source, name);
    reading.entries = EntriesOf(*reading.inventory);
  } catch (const FileError& error) {
    reading.refusal = name + ": cannot be read: " + error.description();
    reading.status = kExitAbandoned;
  } catch (const InventoryError& error) {
    reading.refusal = std::string(error.what()) + "; nothing was written";
    reading.status = kExitUsage;
  } catch (const std::bad_alloc&) {
    reading.refusal = name + ": cannot be read: Out of memory";
    reading.status = kExitAbandoned;
  }
}

class DiffRun {
 public:
  DiffRun(const DiffRunOptions& options, EstateServices& services)
      : options_(options),
        services_(services),
        old_{options.old_input, NameOf(options.old_input)},
        new_{options.new_input, NameOf(options.new_input)} {}

  int Run();

 private:
  // Both sides exist, each saved one is read and refuses nothing, and no
  // side is the output; else the usage error, told.
  std::optional<int> CheckSides();
  // Reads the saved sides, two at once; the status of the first refused.
  std::optional<int> ReadSavedSides();
  std::optional<int> CheckOptions();
  // Counts a side that is not saved; its exit status.
  int Count(Side& side);
  int Write(const InventoryDiff& diff);

  const DiffRunOptions& options_;
  EstateServices& services_;
  Side old_;
  Side new_;
};

std::optional<int> DiffRun::CheckSides() {
  for (Side* side : {&old_, &new_}) {
    if (services_.folders.TargetTypeOf(side->input.path) == EntryType::kMissing) {
      services_.errors << "quorvik-report: no such file or folder: " << side->name << '\n';
      return kExitUsage;
    }
    side->saved = IsSavedInventory(services_.folders, side->input);
    if (side->saved && options_.count.output == OutputTarget::kFile &&
        services_.outputs.Identity(options_.count.output_file) ==
            services_.folders.Identity(side->input.path)) {
      services_.errors << "quorvik-report: the output file " << options_.count.output_file
                       << " is read by this run; nothing was written\n";
      return kExitUsage;
    }
  }
  return ReadSavedSides();
}

std::optional<int> DiffRun::ReadSavedSides() {
  Side* sides[2] = {&old_, &new_};
  std::unique_ptr<ByteSource> sources[2];
  Reading readings[2];
  for (int at = 0; at < 2; ++at) {
    if (!sides[at]->saved) continue;
    try {
      sources[at] = services_.platform.files.OpenForReading(sides[at]->input.path);
    } catch (const FileError& error) {
      readings[at].refusal = sides[at]->name + ": cannot be read: " + error.description();
      readings[at].status = kExitAbandoned;
    }
  }
  auto read = [&](int at) {
    if (sources[at]) ReadAndKey(*sources[at], sides[at]->name, readings[at]);
  };
  if (sources[0] && sources[1]) {
    std::thread second(read, 1);
    read(0);
    second.join();
  } else {
    read(0);
    read(1);
  }
  for (int at = 0; at < 2; ++at) {
    if (!readings[at].refusal.empty()) {
      services_.errors << "quorvik-report: " << readings[at].refusal << '\n';
      return readings[at].status;
    }
    sides[at]->inventory = std::move(readings[at].inventory);
    sides[at]->entries = std::move(readings[at].entries);
  }
  return std::nullopt;
}

// Two inventories counted differently compare nothing: refused before
// anything is counted. Options of counting apply to a side counted now
// only: given with two saved inventories they would change nothing.
std::optional<int> DiffRun::CheckOptions() {
  if (old_.saved && new_.saved && !options_.counting_options.empty()) {
    const std::vector<std::string>& given = options_.counting_options;
    std::string names = given.front();
    for (std::size_t at = 1; at < given.size(); ++at) {
      names += (at + 1 == given.size() ? " and " : ", ") + given[at];
    }
    services_.errors << "quorvik-report: " << names << (given.size() == 1 ? " applies" : " apply")
                     << " only to a side counted now, and " << old_.name << " and " << new_.name
                     << " are both saved inventories; nothing was written\n";
    return kExitUsage;
  }
  const InventoryOptions counted = CountedOptions(options_.count);
  const InventoryOptions& old_options = old_.saved ? old_.inventory->options : counted;
  const InventoryOptions& new_options = new_.saved ? new_.inventory->options : counted;
  const std::vector<OptionDifference> differences = CompareOptions(old_options, new_options);
  if (differences.empty()) return std::nullopt;
  services_.errors << "quorvik-report: "
                   << OptionsMismatchMessage(differences, old_.name, new_.name)
                   << "; nothing was written\n";
  return kExitUsage;
}

int DiffRun::Count(Side& side) {
  EstateOptions count = options_.count;
  count.inputs = {side.input};
  // Counted as for a JSON inventory, hashes and all; the diff's strictness
  // is its own.
  count.format = FindOutputFormat("json");
  count.strict = false;
  count.open = false;
  count.diff_side = side.name;
  CountedEstate counted = CountEstate(count, services_);
  if (counted.inventory) {
    side.inventory = std::move(counted.inventory);
    side.inventory->source = side.name;
  }
  return counted.status;
}

int DiffRun::Write(const InventoryDiff& diff) {
  std::optional<OpenedOutput> output =
      OpenOutputTarget(options_.count, services_, options_.format->extension);
  if (!output) return kExitAbandoned;
  try {
    output->sink->Write(options_.format->write(diff));
    output->sink->Finish();
  } catch (const FileError& error) {
    TellOutputFailed(services_.errors, error.number(), error.description(), output->shown);
    return kExitAbandoned;
  } catch (const std::bad_alloc&) {
    TellOutputFailed(services_.errors, kOutOfMemory, kOutOfMemoryText, output->shown);
    return kExitAbandoned;
  }
  CloseOutputTarget(options_.count, services_, *output, false);
  return kExitFinished;
}

int DiffRun::Run() {
  if (std::optional<int> refused = CheckSides()) return *refused;
  if (std::optional<int> refused = CheckOptions()) return *refused;
  int status = kExitFinished;
  for (Side* side : {&old_, &new_}) {
    if (side->saved) continue;
    status = std::max(status, Count(*side));
    if (!side->inventory) return status;
  }
  const InventoryDiff diff = old_.entries && new_.entries
                                 ? DiffKeyed(*old_.inventory, std::move(*old_.entries),
                                             *new_.inventory, std::move(*new_.entries))
                                 : DiffInventories(*old_.inventory, *new_.inventory);
  status = std::max(status, Write(diff));
  if (options_.strict && NewlyMissingOrFailed(diff)) {
    // Told after the diff is written, what makes it fail, one line each.
    for (const std::string& line : StrictLines(diff)) {
      services_.errors << "quorvik-report: " << line << '\n';
    }
    status = std::max(status, kExitIncomplete);
  }
  return status;
}

}  // namespace

bool IsSavedInventory(Folders& folders, const EstateInput& input) {
  return LowerExtension(input.path) == "json" &&
         folders.TargetTypeOf(input.path) == EntryType::kFile;
}

int RunDiff(const DiffRunOptions& options, EstateServices& services) {
  DiffRun run(options, services);
  return run.Run();
}

}  // namespace quorvik
