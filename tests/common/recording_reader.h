// A reader's input over the in-memory file system that records every
// question a reader asks of it, and the reading it logs into, for the tests
// that must see exactly which files were looked for, which paths were asked
// about quietly, which folders listed and what the reading logged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "projects/reading.h"
#include "run/readings.h"
#include "tests/common/fake_platform.h"

namespace quorvik::testing {

// The lines a log says were too long, as "file:line".
inline std::vector<std::string> TooLongLines(const ReadLog& log) {
  std::vector<std::string> lines;
  for (const ReadEvent& event : log.events) {
    if (event.kind == ReadEvent::Kind::kTooLong) {
      lines.push_back(event.path + ":" + std::to_string(event.line));
    }
  }
  return lines;
}

class RecordingReader final : public ReaderInput {
 public:
  bool StopCheck() override { return stop_at && ++stop_checks >= *stop_at; }
  bool FileExists(const std::string& path) override {
    looked_for.push_back(path);
    return files.FileExists(path);
  }
  bool FolderExists(const std::string& path) override { return files.FolderExists(path); }
  bool Exists(const std::string& path) override {
    asked.push_back(path);
    return files.FileExists(path) || files.FolderExists(path);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    opened.push_back(path);
    return files.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    listed.push_back(folder);
    return files.ListFolder(folder);
  }
  const CodePages* code_pages() override { return conversion; }

  // The paths the reading logged of a kind.
  std::vector<std::string> Logged(ReadEvent::Kind kind) const {
    std::vector<std::string> paths;
    for (const ReadEvent& event : reading.log().events) {
      if (event.kind == kind) paths.push_back(event.path);
    }
    return paths;
  }
  std::vector<std::string> Missing() const { return Logged(ReadEvent::Kind::kFileMissing); }
  std::vector<std::string> Unresolved() const { return Logged(ReadEvent::Kind::kUnresolved); }
  std::vector<std::string> TooLong() const { return TooLongLines(reading.log()); }

  FakeFileSystem files;
  // The conversion of code pages the reading is given; none by default.
  const CodePages* conversion = nullptr;
  std::optional<long> stop_at;  // the stop check answers true from this call on
  long stop_checks = 0;
  std::vector<std::string> looked_for;  // files looked for, in order
  std::vector<std::string> asked;       // paths asked about quietly
  std::vector<std::string> listed;
  std::vector<std::string> opened;
  // The reading a reader is given: through this input.
  mutable Reading reading{*this};
};

// The text as UTF-16, little-endian, with its byte order mark: each byte
// of an ASCII or Latin-1 text becomes one character.
inline std::string Utf16LittleEndian(std::string_view latin1) {
  std::string out = "\xFF\xFE";
  for (char c : latin1) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace quorvik::testing
