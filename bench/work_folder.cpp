/*
 * Creates a working folder on construction and deletes it on destruction only if it chose the name
 * itself.
 */
#include "bench/work_folder.h"

#include <random>
#include <stdexcept>
#include <string>

namespace quorvik::bench {

WorkFolder::WorkFolder() : remove_(true) {
  std::random_device entropy;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / ("quorvik-bench-" + std::to_string(entropy() % 1000000));
    // False means the folder exists; adopting it would let the destructor delete foreign files.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a folder in " + base.string());
}

WorkFolder::WorkFolder(const std::filesystem::path& given)
    : path_(std::filesystem::absolute(given)) {
  std::filesystem::create_directories(path_);
}

WorkFolder::~WorkFolder() {
  if (!remove_) return;
  std::error_code ignored;
  // With an error code, a failed removal does not throw here.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quorvik::bench
