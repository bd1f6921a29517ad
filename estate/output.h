// Where a run's output goes: standard output, a file, or nowhere (the text
// report of a run that writes data); and the file system that hands the
// engine's writes of its report to it.
#pragma once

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

class StreamOutput final : public OutputSink {
 public:
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  void Write(std::string_view text) override;

 private:
  std::ostream& out_;
};

class DiscardOutput final : public OutputSink {
 public:
  void Write(std::string_view) override {}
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
