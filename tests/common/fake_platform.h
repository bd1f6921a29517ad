// A platform for unit tests: an in-memory file system with Windows paths, a
// window that records every message and answers it from a script, can press
// Stop at a chosen yield, and a fixed clock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "run/engine.h"
#include "run/platform.h"
#include "support/text.h"

namespace quorvik::testing {

// A text handed out at most piece bytes at a time; a read from the byte
// fail_at on fails as a disk does.
class PieceSource final : public ByteSource {
 public:
  explicit PieceSource(std::string text, std::size_t piece = SIZE_MAX,
                       std::size_t fail_at = std::string::npos)
      : text_(std::move(text)), piece_(piece), fail_at_(fail_at) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (at_ >= fail_at_) throw FileError(5, "Input/output error");
    const std::size_t n = std::min({size, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t fail_at_;
  std::size_t at_ = 0;
};

class FakeWindow : public Window {
 public:
  explicit FakeWindow(RunState& state) : state_(state) {}

  MessageAnswer ShowMessage(const Message& message) override {
    messages.push_back(message);
    if (answers.empty()) return MessageAnswer::kOk;
    MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // Every check yields here; the chosen yield presses Stop.
  void Yield(YieldPoint point) override {
    ++yields;
    if (point == YieldPoint::kBoundary) ++boundary_yields;
    if (stop_at_yield && yields == *stop_at_yield) state_.stop_requested = true;
    if (on_yield) on_yield(yields);
  }

  void ShowProgress(const std::string& text) override { progress.push_back(text); }
  void SetDefaultPointer() override { ++default_pointer_calls; }
  void EnableReviewButton() override { ++review_enabled_calls; }

  std::vector<Message> messages;
  std::deque<MessageAnswer> answers;
  std::optional<long> stop_at_yield;
  std::function<void(long)> on_yield;
  long yields = 0;
  long boundary_yields = 0;
  std::vector<std::string> progress;
  int default_pointer_calls = 0;
  int review_enabled_calls = 0;

 private:
  RunState& state_;
};

// Files keyed by their Windows path, compared without regard to case.
class FakeFileSystem : public FileSystem {
 public:
  void AddFile(const std::string& path, std::string content) {
    files_[Key(path)] = std::move(content);
    Name(path);
    for (std::size_t at = path.rfind('\\'); at != std::string::npos && at > 0;
         at = path.rfind('\\', at - 1)) {
      AddFolder(path.substr(0, at));
    }
  }
  void AddFolder(const std::string& path) {
    folders_.insert(Key(path));
    Name(path);
  }
  // Opening or reading this file fails with the given error.
  void FailReading(const std::string& path, long number, std::string description) {
    read_failures_[Key(path)] = {number, std::move(description)};
  }
  // Writing to files in this folder fails, as when the folder is missing.
  void FailWritingIn(const std::string& folder) { write_failures_.insert(Key(folder)); }

  std::optional<std::string> Content(const std::string& path) const {
    auto found = files_.find(Key(path));
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }

  bool FileExists(const std::string& path) override {
    ++exists_calls;
    return files_.count(Key(path)) > 0;
  }
  bool FolderExists(const std::string& path) override {
    ++folder_exists_calls;
    return folders_.count(Key(path)) > 0;
  }

  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    auto failure = read_failures_.find(Key(path));
    if (failure != read_failures_.end()) {
      throw FileError(failure->second.first, failure->second.second);
    }
    auto found = files_.find(Key(path));
    if (found == files_.end()) throw FileError(53, "File not found");
    ++opened;
    return std::make_unique<PieceSource>(found->second, chunk);
  }

  // The files and folders directly inside the folder, named as they were
  // added; a folder never added fails as a missing one does.
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    const std::string key = Key(folder);
    // A drive's root is listed as "C:\", and kept as the folder "C:".
    const bool root = key.size() == 3 && key.ends_with(":\\");
    if (!folders_.count(root ? key.substr(0, 2) : key)) throw FileError(76, "Path not found");
    const std::string prefix = key.ends_with('\\') ? key : key + '\\';
    std::vector<FolderEntry> entries;
    auto add = [&](const std::string& path, EntryType type) {
      if (!path.starts_with(prefix) || path.size() == prefix.size()) return;
      if (path.find('\\', prefix.size()) != std::string::npos) return;
      entries.push_back({names_.count(path) ? names_.at(path) : path.substr(prefix.size()), type});
    };
    for (const auto& [path, content] : files_) add(path, EntryType::kFile);
    for (const std::string& path : folders_) add(path, EntryType::kFolder);
    return entries;
  }

  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    std::string key = Key(path);
    std::size_t slash = key.rfind('\\');
    if (slash != std::string::npos && write_failures_.count(key.substr(0, slash))) {
      throw FileError(76, "Path not found");
    }
    ++writes;
    if (mode == WriteMode::kOutput) files_[key].clear();
    files_[key].append(text);
  }

  // Each read hands out at most this many bytes, to cross buffer edges.
  std::size_t chunk = 1 << 20;
  int opened = 0;
  int writes = 0;
  int exists_calls = 0;
  int folder_exists_calls = 0;

 private:
  static std::string Key(const std::string& path) { return ToLowerAscii(path); }
  // A listing names an entry as it was first spelt.
  void Name(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    names_.try_emplace(Key(path), slash == std::string::npos ? path : path.substr(slash + 1));
  }

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::map<std::string, std::string> names_;  // key -> the entry's own name
  std::map<std::string, std::pair<long, std::string>> read_failures_;
  std::set<std::string> write_failures_;
};

class FakeTempFiles : public TempFiles {
 public:
  explicit FakeTempFiles(FakeFileSystem& files) : files_(files) {}
  std::optional<std::string> TempPath() override { return temp_path; }
  std::string CreateTempFile(const std::string& folder, const std::string& prefix,
                             std::string_view extension) override {
    if (refuse_files) return std::string(260, ' ');  // as when the folder is gone
    std::string path =
        folder + prefix.substr(0, 3) + std::to_string(++count) + std::string(extension);
    files_.AddFile(path, "");
    created.push_back(path);
    return path;
  }
  std::optional<std::string> temp_path = std::string("C:\\Temp\\") + '\0';
  bool refuse_files = false;
  std::vector<std::string> created;
  int count = 0;

 private:
  FakeFileSystem& files_;
};

class FakeClock : public Clock {
 public:
  LocalTime Now() override {
    LocalTime t = now;
    t.millisecond += ticks++;  // moves on a little at every look
    return t;
  }
  LocaleNames Names() override { return names; }
  // Tuesday, 5 March 2024, 14:07.
  LocalTime now{2024, 3, 5, 2, 14, 7, 0, 0};
  LocaleNames names = EnglishUnitedStatesNames();
  int ticks = 0;
};

class FakeViewer : public Viewer {
 public:
  bool Open(const std::string& report_path) override {
    opened.push_back(report_path);
    return true;
  }
  std::vector<std::string> opened;
};

// A run state with its fake platform, ready to run.
struct FakeRun {
  RunState state;
  FakeWindow window{state};
  FakeFileSystem files;
  FakeTempFiles temp{files};
  FakeClock clock;
  FakeViewer viewer;
  Platform platform{window, files, temp, clock, viewer};
  Engine engine{state, platform};
};

// Reads a file through the engine, as a run reads it, and tells what the
// reading met: the messages a run shows.
template <class Read>
auto ReadAndTell(Engine& engine, Read read) {
  Reading reading(engine);
  auto found = read(reading);
  engine.Tell(reading.log());
  return found;
}

// Joins lines with CR LF after each.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace quorvik::testing
