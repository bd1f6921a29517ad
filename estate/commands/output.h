// Where a run's output goes: standard output, a file, or nowhere (the text
// report of a run that writes data); and the file system that hands the
// engine's writes of its report to it.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "run/platform.h"

namespace quorvik {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Throws FileError when the text cannot be written.
  virtual void Write(std::string_view text) = 0;
  // What is written so far goes out now: a whole report reaches a reader
  // of standard output as soon as it is whole. Throws FileError.
  virtual void Flush() {}
  // Everything is written: what is still held goes out, and a file takes
  // its place. Throws FileError when that fails.
  virtual void Finish() {}
};

// A file of the user's choosing, written whole or not at all: the text
// goes to a new file beside it, which takes its name only when everything
// has been written. Dropped unfinished, the new file goes and the old one
// stays as it was.
class PendingFile {
 public:
  virtual ~PendingFile() = default;
  virtual void Write(std::string_view text) = 0;  // throws FileError
  virtual void Commit() = 0;                      // throws FileError
};

// The files a run writes as the user named them: the native name exactly,
// never looked up without regard to case or trimmed.
class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  // As Folders::Identity answers for every name of an existing file; the
  // absolute path itself when no file has it.
  virtual std::string Identity(const std::string& native_path) = 0;
  // Whether a file of that name is there, for the check that the run reads
  // no file it writes: a file; something else (a device, a folder); or
  // nothing.
  enum class Found { kNothing, kFile, kOther };
  virtual Found Look(const std::string& native_path) = 0;
  // Starts the new file beside native_path. Throws FileError.
  virtual std::unique_ptr<PendingFile> Create(const std::string& native_path) = 0;
};

class PendingOutput final : public OutputSink {
 public:
  explicit PendingOutput(std::unique_ptr<PendingFile> file) : file_(std::move(file)) {}
  void Write(std::string_view text) override { file_->Write(text); }
  void Finish() override { file_->Commit(); }

 private:
  std::unique_ptr<PendingFile> file_;
};

// A file written the way the engine writes its report: created or emptied
// by the first write, appended to by every later one, opened and closed
// each time.
class FileOutput final : public OutputSink {
 public:
  FileOutput(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  void Write(std::string_view text) override;

 private:
  FileSystem& files_;
  std::string path_;
  bool started_ = false;
};

// Standard output. before_write, when set, is called before each write:
// the progress line on a shared terminal is cleared first.
class StreamOutput final : public OutputSink {
 public:
  StreamOutput(std::ostream& out, std::function<void()> before_write)
      : out_(out), before_write_(std::move(before_write)) {}
  void Write(std::string_view text) override;
  void Flush() override;
  // Flushes: a failure that only the last flush shows is still a failure.
  void Finish() override { Flush(); }

 private:
  std::ostream& out_;
  std::function<void()> before_write_;
};

class DiscardOutput final : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

// A report held whole until it is known to be whole: an interrupted run
// drops the one it was writing, and the output ends with the last whole
// one. It also goes out in one write, not a write a line.
class HeldOutput final : public OutputSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Passes everything on to inner but the writes of the report named
// report_name, which go to the sink; a write that fails there fails the
// run's write of its report.
class RoutedFiles final : public FileSystem {
 public:
  RoutedFiles(FileSystem& inner, std::string report_name, OutputSink& sink)
      : inner_(inner), report_name_(std::move(report_name)), sink_(sink) {}

  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return inner_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return inner_.ListFolder(folder);
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override;

 private:
  FileSystem& inner_;
  std::string report_name_;
  OutputSink& sink_;
};

}  // namespace quorvik
