// The failure of a project file whose content is not of its format.
#pragma once

#include <string>

#include "support/byte_source.h"

namespace quorvik {

// The number the run error path shows for it, Visual Basic's own "Invalid
// file format".
constexpr long kInvalidFileFormat = 321;

inline FileError FormatError(std::string description) {
  return FileError(kInvalidFileFormat, std::move(description));
}

}  // namespace quorvik
