// Generates C and C++ source and header files with the mix of lines real
// code holds: block and line comments, preprocessor lines, lone braces,
// "};", string literals and tab indentation.
#pragma once

#include <cstdint>
#include <string>

#include "bench/rng.h"
#include "bench/text_sink.h"

namespace quorvik::bench {

enum class CKind { kC, kCpp, kHeader };

struct CSourceSpec {
  CKind kind = CKind::kC;
  std::string name;  // the file name without extension
  std::int64_t target_lines = 0;
};

// Writes one file into the sink (which the caller closes).
void WriteCSource(Rng& rng, const CSourceSpec& spec, TextSink& sink);

// The file extension of a kind: "c", "cpp" or "h".
const char* CExtension(CKind kind);

// A kind in the proportions of a typical project: C, C++ and headers.
CKind PickCKind(Rng& rng);

}  // namespace quorvik::bench
