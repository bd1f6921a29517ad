// The generated corpora: files written into a folder, with their sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvik::bench {

class TextSink;

struct Corpus {
  std::vector<std::string> files;  // native paths, in the order written
  std::int64_t bytes = 0;
  std::int64_t lines = 0;

  void Add(const std::string& path, const TextSink& sink);
};

// At least `modules` modules and at least `lines` lines, of all three kinds.
Corpus GenerateVbCorpus(const std::filesystem::path& folder, int modules, std::int64_t lines,
                        std::uint64_t seed);

// At least `files` files and at least `lines` lines: sources and headers.
Corpus GenerateCCorpus(const std::filesystem::path& folder, int files, std::int64_t lines,
                       std::uint64_t seed);

// One Visual Basic module of about `bytes` bytes, streamed to disk.
Corpus GenerateLargeVbModule(const std::filesystem::path& path, std::int64_t bytes,
                             std::uint64_t seed);

}  // namespace quorvik::bench
