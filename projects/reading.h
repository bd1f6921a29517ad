// The reading of one project, list or make file. A reader asks its input
// for the files it needs and keeps a log of what it met that the user is to
// hear of (a file or folder not found, an entry no macro resolves, a line
// too long), in the order it met them; it tells nobody. The run decides
// what to tell and when, so that a file read ahead, on another thread,
// tells the same as one read when the run reaches it.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/byte_source.h"
#include "support/code_pages.h"
#include "support/folder_entry.h"

namespace quorvik {

// What a reader reads through.
class ReaderInput {
 public:
  // Lets the window handle what is waiting, then answers whether the run
  // must stop: the reader then ends with what it has.
  virtual bool StopCheck() = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // True when a file or folder of that path exists, asked for the
  // conditions and imports of a project, which go on either way.
  virtual bool Exists(const std::string& path) { return FileExists(path) || FolderExists(path); }
  // Throws FileError when the file cannot be opened.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path) = 0;
  // The entries of a folder, for the wildcards of a project's items.
  // Throws FileError when the folder cannot be read.
  virtual std::vector<FolderEntry> ListFolder(const std::string& folder) = 0;
  // The platform's conversion of the code pages project files are written
  // in; none: only the encodings read without one are read.
  virtual const CodePages* code_pages() { return nullptr; }
  // The --exclude pattern that passes over a file a project or list names,
  // wherever it names it; nothing for one that is read.
  virtual std::optional<std::string> ExcludedBy(const std::string& /*path*/) {
    return std::nullopt;
  }

 protected:
  ~ReaderInput() = default;
};

// Something a reading met that the user hears of.
struct ReadEvent {
  enum class Kind {
    kFileMissing,    // path: a file the file names does not exist
    kFolderMissing,  // path: the folder its entries are looked for in does not exist
    kUnresolved,     // path: an entry that still holds a macro once every known one is expanded
    kTooLong,        // path: the file read; line: a line longer than any path can be, passed over
    kExcluded,       // path: a file the file names that --exclude passes over; pattern: which
  };
  Kind kind = Kind::kFileMissing;
  std::string path;
  std::int64_t line = 0;
  std::string pattern;
  bool operator==(const ReadEvent&) const = default;
};

// What a reading met, in order, and how it ended.
struct ReadLog {
  std::vector<ReadEvent> events;
  // The reading failed (the file or an import could not be read, or is not
  // what its kind must be): what it found before stands, and the failure is
  // told after the events.
  std::exception_ptr failure;
  // The last entry handled, which the message of a failure names.
  std::string entry;
};

// One file's reading, as its reader works through it: the input it reads
// through, and the log it keeps.
class Reading {
 public:
  explicit Reading(ReaderInput& input) : input_(input) {}

  bool StopCheck() { return input_.StopCheck(); }
  // True when the file (or folder) exists; otherwise the log holds that it
  // was not found. A file --exclude passes over is not looked for: the log
  // holds that it was passed over.
  bool FileFound(const std::string& path);
  // True, and logged, when --exclude passes over the file named.
  bool Excluded(const std::string& path);
  bool FolderFound(const std::string& path);
  // True when a file or folder of that path exists; nothing is logged
  // either way. For the conditions and imports of a project, which ask and
  // go on.
  bool Exists(const std::string& path) { return input_.Exists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) {
    return input_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) {
    return input_.ListFolder(folder);
  }
  const CodePages* code_pages() { return input_.code_pages(); }
  // An entry of the file that cannot be resolved to a file: its path still
  // holds a macro after every known one is expanded.
  void Unresolved(const std::string& entry);
  // A line of the file longer than any path can be: it is passed over, and
  // what it named is lost.
  void TooLong(const std::string& file, std::int64_t line);

  // The entry being handled, for the message of a failure.
  std::string& entry() { return log_.entry; }
  ReadLog& log() { return log_; }

 private:
  ReaderInput& input_;
  ReadLog log_;
};

}  // namespace quorvik
