#include "estate/diff_run.h"

#include <algorithm>
#include <future>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "estate/diff.h"
#include "estate/inventory.h"
#include "estate/output_target.h"
#include "run/file_kinds.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// The run time's own number for a failed allocation.
constexpr long kOutOfMemory = 7;

struct Side {
  const EstateInput& input;
  std::string name;  // as the user wrote it, for messages and the diff
  bool saved = false;
  std::optional<Inventory> inventory;
};

// As the user wrote it, in UTF-8 as every name of the diff is.
std::string NameOf(const EstateInput& input) {
  return PathAsUtf8(input.given.empty() ? input.path : input.given);
}

// The options a count of this run records.
InventoryOptions CountedOptions(const EstateOptions& count) {
  return {count.inclusion, count.mode, count.configuration, count.orphans};
}

// The saved inventory's text, whole; nothing when it cannot be read, told.
std::optional<std::string> ReadSaved(const Side& side, EstateServices& services) {
  try {
    std::unique_ptr<ByteSource> source = services.platform.files.OpenForReading(side.input.path);
    std::string text;
    char buffer[65536];
    while (const std::size_t read = source->Read(buffer, sizeof buffer)) text.append(buffer, read);
    return text;
  } catch (const FileError& error) {
    services.errors << "quorvik-report: " << side.name
                    << ": cannot be read: " << error.description() << '\n';
    return std::nullopt;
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
  std::optional<std::string> texts[2];
  Side* sides[2] = {&old_, &new_};
  for (int at = 0; at < 2; ++at) {
    Side& side = *sides[at];
    if (services_.folders.TargetTypeOf(side.input.path) == EntryType::kMissing) {
      services_.errors << "quorvik-report: no such file or folder: " << side.name << '\n';
      return kExitUsage;
    }
    side.saved = IsSavedInventory(services_.folders, side.input);
    if (!side.saved) continue;
    if (options_.count.output == OutputTarget::kFile &&
        services_.outputs.Identity(options_.count.output_file) ==
            services_.folders.Identity(side.input.path)) {
      services_.errors << "quorvik-report: the output file " << options_.count.output_file
                       << " is read by this run; nothing was written\n";
      return kExitUsage;
    }
    texts[at] = ReadSaved(side, services_);
    if (!texts[at]) return kExitAbandoned;
  }
  // Two saved inventories are read at once, each on a thread of its own.
  auto read = [&](int at) { return ReadInventory(*texts[at], sides[at]->name); };
  std::future<Inventory> second;
  if (texts[0] && texts[1]) second = std::async(std::launch::async, read, 1);
  for (int at = 0; at < 2; ++at) {
    if (!texts[at]) continue;
    try {
      sides[at]->inventory = at == 1 && second.valid() ? second.get() : read(at);
    } catch (const InventoryError& error) {
      services_.errors << "quorvik-report: " << error.what() << "; nothing was written\n";
      if (second.valid()) second.wait();
      return kExitUsage;
    }
  }
  return std::nullopt;
}

// Two inventories counted differently compare nothing: refused before
// anything is counted.
std::optional<int> DiffRun::CheckOptions() {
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
  CountedEstate counted = CountEstate(count, services_);
  if (counted.report) side.inventory = InventoryOf(*counted.report, side.name);
  return counted.status;
}

int DiffRun::Write(const InventoryDiff& diff) {
  std::optional<OpenedOutput> output = OpenOutputTarget(options_.count, services_);
  if (!output) return kExitAbandoned;
  try {
    output->sink->Write(options_.format->write(diff));
    output->sink->Finish();
  } catch (const FileError& error) {
    TellOutputFailed(services_.platform.window, error.number(), error.description(), output->name);
    return kExitAbandoned;
  } catch (const std::bad_alloc&) {
    TellOutputFailed(services_.platform.window, kOutOfMemory, "Out of memory", output->name);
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
  const InventoryDiff diff = DiffInventories(*old_.inventory, *new_.inventory);
  status = std::max(status, Write(diff));
  if (options_.strict && NewlyMissingOrFailed(diff)) status = std::max(status, kExitIncomplete);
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
