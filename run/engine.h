// The run state bound to its platform, and the mechanisms every run, reader
// and counter shares: the stop check, the run error path, the reading of a
// project or list file and the telling of what it met, and the run's end.
#pragma once

#include <atomic>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "count/count_control.h"
#include "projects/reading.h"
#include "run/platform.h"
#include "run/readings.h"
#include "run/run_state.h"

namespace quorvik {

// The report could not be written. No later block could be either, so the
// run that meets it ends at once, after its one message.
class ReportWriteError : public FileError {
 public:
  using FileError::FileError;
};

// The title of the run error path's message, and of every failure to read
// or write that a run tells of.
inline constexpr std::string_view kFileErrorsTitle = "File I/O errors";

// The number and text the run error path shows for a failure to get memory.
inline constexpr long kOutOfMemory = 7;
inline constexpr std::string_view kOutOfMemoryText = "Out of memory";

// A labelled line of a "File I/O errors" message: "Input File: " and a path.
struct ErrorLabel {
  std::string_view label;
  std::string_view value;
};

class Engine final : public CountControl, public ReaderInput {
 public:
  Engine(RunState& run_state, Platform& run_platform)
      : state(run_state),
        platform(run_platform),
        yields_in_loops_(run_platform.window.HandlesEvents()) {}

  // Yields to the window, then reads the stop request. True when the run
  // must stop; aborted is then set. A window with no events to handle is
  // not called inside the loops over lines; an interruption of the platform
  // is a press on Stop.
  bool StopCheck(YieldPoint point) {
    if (yields_in_loops_ || point == YieldPoint::kBoundary) platform.window.Yield(point);
    if (platform.interrupted && platform.interrupted->load(std::memory_order_relaxed)) {
      state.stop_requested = true;
    }
    if (!state.stop_requested) return false;
    state.aborted = true;
    return true;
  }
  bool StopCheck() override { return StopCheck(YieldPoint::kInLoop); }

  // Asks "Out of date"; Cancel requests a stop, which the counter's next
  // stop check sees.
  bool CountOutOfDateModule() override;

  bool FileExists(const std::string& path) override { return platform.files.FileExists(path); }
  bool FolderExists(const std::string& path) override { return platform.files.FolderExists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return platform.files.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return platform.files.ListFolder(folder);
  }
  const CodePages* code_pages() override { return platform.code_pages; }
  std::optional<std::string> ExcludedBy(const std::string& path) override {
    return state.excluded ? state.excluded->PatternForListed(path) : std::nullopt;
  }

  // The reading of a project or list file: the one made ahead of the run,
  // when there is one, or one made now.
  ProjectReading ReadProject(const FileKindRow& row, const std::string& file,
                             const ProjectContext& context);
  ListReading ReadList(const FileKindRow& row, const std::string& file,
                       const std::string& configuration);

  // Tells what a reading met, in the order it met it, and the observer
  // hears of each: a file or folder not found ("Cannot locate:", titled
  // "File not found" or "Folder not found"), an entry unresolved
  // ("Unresolved file"), a line too long ("Entry too long"). Then rethrows
  // the reading's failure, for the caller's run error path.
  void Tell(const ReadLog& log);

  // The run error path: one "File I/O errors" message with the error and
  // the labelled lines, then aborted. Open files are closed by their
  // owners as the failure unwinds, before the caller goes on. A report
  // that cannot be written is lost: the run stops, and writes nothing more.
  void RunError(const std::exception& error, std::initializer_list<ErrorLabel> labels);

  // True, with one "Invalid file" message, when path names the report
  // being written: the report is never read as one of its own inputs.
  bool IsTheReport(const std::string& path, const std::string& report_file);

  // The run's end: a last yield, then the closing block unless a stop was
  // requested.
  void EndRun(const std::string& report_file);

  MessageAnswer Show(const Message& message) { return platform.window.ShowMessage(message); }

  RunState& state;
  Platform& platform;
  // The report of this run could not be written; a new report clears it.
  bool report_lost = false;
  // False when the report goes nowhere (a run that writes data instead):
  // the module blocks, by far its most text, are then not made.
  bool report_wanted = true;
  // True when each module's bytes are hashed as they are counted, for an
  // inventory that a diff will compare.
  bool hash_wanted = false;

 private:
  bool yields_in_loops_;
};

// The text of a "File I/O errors" message.
std::string RunErrorText(long number, std::string_view description,
                         std::initializer_list<ErrorLabel> labels);

}  // namespace quorvik
