// Generates Visual Basic module files with the mix of lines a real project
// holds: the development environment's header, declarations, procedures,
// comments, blank lines, string literals and continued statements.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "bench/rng.h"
#include "bench/text_sink.h"

namespace quorvik::bench {

enum class VbKind { kForm, kModule, kClass };

struct VbModuleSpec {
  VbKind kind = VbKind::kModule;
  std::string name;  // the VB_Name, such as "modUtil"
  // Procedures are written until either limit is reached.
  std::int64_t target_lines = std::numeric_limits<std::int64_t>::max();
  std::int64_t target_bytes = std::numeric_limits<std::int64_t>::max();
};

// Writes one module into the sink (which the caller closes).
void WriteVbModule(Rng& rng, const VbModuleSpec& spec, TextSink& sink);

// The file extension of a kind: "frm", "bas" or "cls".
const char* VbExtension(VbKind kind);

// A kind in the proportions of a typical project: forms, modules, classes.
VbKind PickVbKind(Rng& rng);

// A module name with the kind's prefix, unique by its index: "frmOrderKey7".
std::string VbModuleName(Rng& rng, VbKind kind, int index);

}  // namespace quorvik::bench
