// The count of one module within a run: the progress text, the module's
// lines, its total in the grand total and its block in the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the module from its first byte to its last through the counter of
// its mode; answers the hash of its bytes when the engine wants hashes, and
// what the file system learnt of the file. Throws FileError when the file
// cannot be opened or read.
ModuleRead TallyModuleFile(Engine& engine, bool visual_basic, const std::string& module_file,
                           ModuleTally& tally);

// Counts a Visual Basic module, adds its total to grand_total and appends
// its block; once a stop is seen it writes nothing more.
void CountVBModule(Engine& engine, const std::string& module_file, const std::string& report_file);

// Counts a C or C++ file, adds its total to grand_total and appends its
// block, also after a stop (with the counts of the lines read).
void CountCModule(Engine& engine, const std::string& module_file, const std::string& report_file);

}  // namespace quorvik
