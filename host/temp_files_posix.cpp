#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/fd_posix.h"
#include "host/host_posix.h"

namespace quorvik::posix {

namespace {

// The unique part of a name has four hex digits at most, as in the names
// Windows makes itself.
constexpr unsigned kLastUnique = 0xFFFF;
static_assert(TempFileNumbers{}.last == kLastUnique);

// The first number tried: from the time and the process, never 0.
unsigned FirstUnique() {
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  unsigned value = static_cast<unsigned>(ticks ^ (static_cast<long long>(::getpid()) << 8));
  value &= kLastUnique;
  return value == 0 ? 1 : value;
}

std::string HexName(const std::string& prefix, unsigned unique, std::string_view extension) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%X", unique);
  return prefix.substr(0, 3) + digits + std::string(extension);
}

class PosixTempFiles : public TempFiles {
 public:
  PosixTempFiles(std::shared_ptr<NativePaths> paths, TempFileNumbers numbers)
      : paths_(std::move(paths)), numbers_(numbers) {}

  std::optional<std::string> TempPath() override {
    const char* tmpdir = std::getenv("TMPDIR");
    std::string folder = (tmpdir && *tmpdir) ? tmpdir : "/tmp";
    std::string path = paths_->ToWindows(folder);
    if (path.back() != '\\') path += '\\';
    return path + '\0';
  }

  // Tries the numbers from a time-derived start, going on while a name is
  // taken; a file that exists is never opened. When no file can be made the
  // buffer is left as it was, 260 spaces.
  std::string CreateTempFile(const std::string& folder, const std::string& prefix,
                             std::string_view extension) override {
    std::string base = folder;
    if (base.empty() || base.back() != '\\') base += '\\';
    std::optional<std::string> native_folder = paths_->ToNative(base);
    const unsigned last = numbers_.last;
    unsigned unique = numbers_.first ? *numbers_.first : FirstUnique();
    for (unsigned tries = 0; native_folder && tries < last; ++tries) {
      std::string name = HexName(prefix, unique, extension);
      std::string native = *native_folder + (native_folder->back() == '/' ? "" : "/") + name;
      UniqueFd fd(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (fd.valid()) return base + name + '\0';
      if (errno != EEXIST) break;
      unique = unique == last ? 1 : unique + 1;
    }
    return std::string(260, ' ');
  }

 private:
  std::shared_ptr<NativePaths> paths_;
  TempFileNumbers numbers_;
};

}  // namespace

std::unique_ptr<TempFiles> MakeTempFiles(std::shared_ptr<NativePaths> paths,
                                         TempFileNumbers numbers) {
  return std::make_unique<PosixTempFiles>(std::move(paths), numbers);
}

}  // namespace quorvik::posix
