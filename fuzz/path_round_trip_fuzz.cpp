// A native path made of the fuzz input's names, below a folder that does not
// exist, taken to its Windows path and back, as the command line takes a
// PATH: a path the runner accepts must come back as it was, and every path
// it would change (a name ending in a dot or a space, or holding a
// backslash) must be refused; shown in the data formats, every path is
// UTF-8, name by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/folders.h"
#include "host/host.h"
#include "host/native_paths_posix.h"
#include "support/utf8.h"

namespace quorvik::fuzz {
namespace {

// The names of the input: runs of bytes between "/", no NUL, at most eight.
// No ".." leaves the folder that does not exist for one that does, where a
// name is found without regard to case and so may come back spelt as on
// disk.
std::vector<std::string> Names(const std::string& data) {
  std::vector<std::string> names(1);
  for (char c : data) {
    if (c == '\0') continue;
    if (c == '/') {
      if (names.size() == 8) break;
      names.emplace_back();
      continue;
    }
    names.back() += c;
  }
  for (std::string& name : names) {
    if (name == "..") name = "up";
  }
  return names;
}

bool WindowsName(const std::string& name) {
  if (name == "." || name == ".." || name.empty()) return true;
  if (name.find('\\') != std::string::npos) return false;
  return name.back() != '.' && name.back() != ' ';
}

void RoundTrip(const std::string& data) {
  const std::vector<std::string> names = Names(data);
  const std::string base = "/nonexistent-quorvik-fuzz";
  std::string native = base;
  bool holdable = true;
  for (const std::string& name : names) {
    native += "/" + name;
    holdable = holdable && WindowsName(name);
  }
  const std::string problem = CommandLinePathProblem(native);
  Check(problem.empty() == holdable,
        "the path " + Shown(native) + (holdable ? " was refused: " + problem : " was taken"));
  if (holdable) {
    const std::string windows = HostPathToWindows({}, native);
    posix::NativePaths paths({});
    const std::optional<std::string> back = paths.ToNative(windows);
    Check(back.has_value(), "no native path for " + Shown(windows));
    Check(*back == posix::AbsoluteNative(native),
          Shown(native) + " came back as " + Shown(*back) + " through " + Shown(windows));
  }
  const std::string shown = PathAsUtf8(native);
  Check(IsUtf8(shown), "the path is shown as " + Shown(shown) + ", which is no UTF-8");
  // A name that was UTF-8 is shown as it was. (A backslash splits a name in
  // two for the decoding; the names after one are not followed here.)
  std::size_t at = base.size();
  for (const std::string& name : names) {
    if (name.find('\\') != std::string::npos) break;
    Check(shown[at] == '/', "the names of " + Shown(shown) + " moved");
    ++at;
    if (IsUtf8(name)) {
      Check(shown.compare(at, name.size(), name) == 0,
            "the UTF-8 name " + Shown(name) + " changed in " + Shown(shown));
      at += name.size();
    } else {
      at += Windows1252ToUtf8(name).size();
    }
  }
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::RoundTrip(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
