// Helpers for the reader and dispatch tests: fixture folders on the real
// host behind mapped drive letters, a file system whose reads fail part way,
// and module fixtures with known counts (their blocks are in
// golden_report.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/code_pages.h"
#include "host/host.h"
#include "run/engine.h"
#include "tests/common/fake_platform.h"
#include "tests/common/golden_report.h"

namespace quorvik::testing {

// Native folders behind drive letters, removed at the end of the test, so
// that a test can name "C:\Work\App\App.vbp" literally.
class HostDrives {
 public:
  explicit HostDrives(std::initializer_list<char> letters) {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("quorvik-readers-" + std::to_string(random()) + "-" + std::to_string(random()));
    for (char letter : letters) {
      std::filesystem::path drive = root_ / std::string(1, letter);
      std::filesystem::create_directories(drive);
      options.drives[letter] = drive.string();
    }
  }
  ~HostDrives() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  HostDrives(const HostDrives&) = delete;
  HostDrives& operator=(const HostDrives&) = delete;

  // The native path of "C:\a\b.txt" (folder names kept as written).
  std::filesystem::path Native(const std::string& windows_path) const {
    std::filesystem::path native = root_ / std::string(1, windows_path.at(0));
    std::string rest = windows_path.substr(3);
    for (std::size_t at = 0; at <= rest.size();) {
      std::size_t next = rest.find('\\', at);
      if (next == std::string::npos) next = rest.size();
      if (next > at) native /= rest.substr(at, next - at);
      at = next + 1;
    }
    return native;
  }

  void Write(const std::string& windows_path, std::string_view content) const {
    std::filesystem::path native = Native(windows_path);
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary) << content;
  }

  std::string Read(const std::string& windows_path) const {
    std::ifstream in(Native(windows_path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  HostOptions options;

 private:
  std::filesystem::path root_;
};

// A run on the real host's files, with the scripted window, the fixed clock
// and a recording viewer.
struct HostRun {
  explicit HostRun(const HostOptions& options) : services(MakeHostServices(options)) {}
  HostServices services;
  RunState state;
  FakeWindow window{state};
  FakeClock clock;
  FakeViewer viewer;
  Platform platform{window,  *services.files, *services.temp, clock,   viewer,
                    nullptr, nullptr,         nullptr,        nullptr, &HostCodePages()};
  Engine engine{state, platform};
};

// The in-memory files, except that reading one file fails once a number of
// its bytes have been handed out, as when a device fails mid-file.
class FailingReads : public FileSystem {
 public:
  FailingReads(FakeFileSystem& files, std::string path, std::size_t good_bytes)
      : files_(files), path_(ToLowerAscii(path)), good_bytes_(good_bytes) {}

  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return files_.FolderExists(path); }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    files_.WriteText(path, text, mode);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    std::unique_ptr<ByteSource> source = files_.OpenForReading(path);
    if (ToLowerAscii(path) != path_) return source;
    return std::make_unique<FailingSource>(std::move(source), good_bytes_);
  }

 private:
  class FailingSource : public ByteSource {
   public:
    FailingSource(std::unique_ptr<ByteSource> inner, std::size_t left)
        : inner_(std::move(inner)), left_(left) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (left_ == 0) throw FileError(57, "Device I/O error");
      std::size_t got = inner_->Read(buffer, std::min(size, left_));
      left_ -= got;
      return got;
    }

   private:
    std::unique_ptr<ByteSource> inner_;
    std::size_t left_;
  };

  FakeFileSystem& files_;
  std::string path_;
  std::size_t good_bytes_;
};

// A run whose reads of one file fail part way.
struct FailingRun {
  FailingRun(const std::string& path, std::size_t good_bytes)
      : reads(run.files, path, good_bytes) {}
  FakeRun run;
  FailingReads reads;
  Platform platform{run.window, reads, run.temp, run.clock, run.viewer};
  Engine engine{run.state, platform};
};

// A Visual Basic module of one attribute line and the given number of code
// lines: its total, with every option off, is that number.
inline std::string VbModule(int code_lines) {
  std::string text = "Attribute VB_Name = \"Module\"\r\n";
  for (int i = 0; i < code_lines; ++i) text += "x = " + std::to_string(i) + "\r\n";
  return text;
}

// A C source of code lines only: its total is their number.
inline std::string CSource(int code_lines) {
  std::string text;
  for (int i = 0; i < code_lines; ++i) text += "x = " + std::to_string(i) + ";\r\n";
  return text;
}

// The texts of every message shown, in order.
inline std::vector<std::string> MessageTexts(const FakeWindow& window) {
  std::vector<std::string> texts;
  for (const Message& message : window.messages) texts.push_back(message.text);
  return texts;
}

// The paths on the report's "Module Name:  " lines, in order.
inline std::vector<std::string> ModuleNames(std::string_view report) {
  std::vector<std::string> names;
  constexpr std::string_view kLabel = "Module Name:  ";
  for (std::size_t at = report.find(kLabel); at != std::string_view::npos;
       at = report.find(kLabel, at + 1)) {
    std::size_t begin = at + kLabel.size();
    names.emplace_back(report.substr(begin, report.find('\r', begin) - begin));
  }
  return names;
}

}  // namespace quorvik::testing
