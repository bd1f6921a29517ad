/*
 * Fills a folder with generated source files and tallies their paths, bytes and lines. The two
 * generators of many files share one pattern: draw a kind, a name and a size, write through a
 * sink, close it, then add it to the corpus. One random generator, seeded by the caller, runs
 * through all the files of a call.
 */
#include "bench/corpus.h"

#include "bench/c_source.h"
#include "bench/rng.h"
#include "bench/text_sink.h"
#include "bench/vb_source.h"
#include "bench/words.h"

namespace quorvik::bench {

void Corpus::Add(const std::string& path, const TextSink& sink) {
  files.push_back(path);
  bytes += sink.bytes();
  lines += sink.lines();
}

namespace {

// Sizes vary from half to one and a half times the mean.
std::int64_t VariedSize(Rng& rng, std::int64_t mean) {
  // A mean of 101 gives sizes from 50 to 151.
  return rng.Between(mean / 2, mean + mean / 2);
}

}  // namespace

Corpus GenerateVbCorpus(const std::filesystem::path& folder, int modules, std::int64_t lines,
                        std::uint64_t seed) {
  Rng rng(seed);
  Corpus corpus;
  std::filesystem::create_directories(folder);
  // The added 1 makes up for the division rounding down: 1000 lines over 300 modules give a mean
  // of 4, not 3. The number of modules must not be 0.
  std::int64_t mean = lines / modules + 1;
  // Both minimums have to be met, so a run of small sizes leads to more modules than were asked
  // for.
  for (int i = 0; static_cast<int>(corpus.files.size()) < modules || corpus.lines < lines; ++i) {
    VbModuleSpec spec;
    spec.kind = PickVbKind(rng);
    spec.name = VbModuleName(rng, spec.kind, i);
    spec.target_lines = VariedSize(rng, mean);
    std::string path = (folder / (spec.name + "." + VbExtension(spec.kind))).string();
    TextSink sink(path);
    WriteVbModule(rng, spec, sink);
    sink.Close();
    corpus.Add(path, sink);
  }
  return corpus;
}

Corpus GenerateCCorpus(const std::filesystem::path& folder, int files, std::int64_t lines,
                       std::uint64_t seed) {
  Rng rng(seed);
  Corpus corpus;
  std::filesystem::create_directories(folder);
  std::int64_t mean = lines / files + 1;
  for (int i = 0; static_cast<int>(corpus.files.size()) < files || corpus.lines < lines; ++i) {
    CSourceSpec spec;
    spec.kind = PickCKind(rng);
    // The index tells apart files that draw the same identifier and would otherwise share a path.
    spec.name = Identifier(rng, false) + std::to_string(i);
    spec.target_lines = VariedSize(rng, mean);
    std::string path = (folder / (spec.name + "." + CExtension(spec.kind))).string();
    TextSink sink(path);
    WriteCSource(rng, spec, sink);
    sink.Close();
    corpus.Add(path, sink);
  }
  return corpus;
}

Corpus GenerateLargeVbModule(const std::filesystem::path& path, std::int64_t bytes,
                             std::uint64_t seed) {
  Rng rng(seed);
  Corpus corpus;
  std::filesystem::create_directories(path.parent_path());
  VbModuleSpec spec;
  spec.kind = VbKind::kClass;
  spec.name = "clsLarge";
  spec.target_bytes = bytes;
  TextSink sink(path.string());
  WriteVbModule(rng, spec, sink);
  sink.Close();
  corpus.Add(path.string(), sink);
  return corpus;
}

}  // namespace quorvik::bench
