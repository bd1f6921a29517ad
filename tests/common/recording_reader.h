// A reader control over the in-memory file system that records every
// question a reader asks of it, for the tests that must see exactly which
// files were looked for, which paths were asked about quietly, which
// folders listed and which entries told as unresolved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "projects/reader_control.h"
#include "tests/common/fake_platform.h"

namespace quorvik::testing {

class RecordingReader final : public ReaderControl {
 public:
  bool StopCheck() override { return stop_at && ++stop_checks >= *stop_at; }
  bool FileFound(const std::string& path) override {
    looked_for.push_back(path);
    const bool found = files.FileExists(path);
    if (!found) missing.push_back(path);
    return found;
  }
  bool FolderFound(const std::string& path) override { return files.FolderExists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    opened.push_back(path);
    return files.OpenForReading(path);
  }
  bool Exists(const std::string& path) override {
    asked.push_back(path);
    return files.FileExists(path) || files.FolderExists(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    listed.push_back(folder);
    return files.ListFolder(folder);
  }
  void Unresolved(const std::string& entry) override { unresolved.push_back(entry); }
  void TooLong(const std::string& file, std::int64_t line) override {
    too_long.push_back(file + ":" + std::to_string(line));
  }

  FakeFileSystem files;
  std::vector<std::string> too_long;
  std::optional<long> stop_at;  // the stop check answers true from this call on
  long stop_checks = 0;
  std::vector<std::string> looked_for;  // FileFound, in order
  std::vector<std::string> missing;     // those of them not found: the user was told
  std::vector<std::string> asked;       // Exists
  std::vector<std::string> listed;
  std::vector<std::string> opened;
  std::vector<std::string> unresolved;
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
