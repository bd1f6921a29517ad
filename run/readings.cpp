/*
 * Runs a row's reader over a project or list file and returns its result with the log of the
 * reading. An exception is stored in the log, not thrown, so the caller chooses when to tell it.
 */
#include "run/readings.h"

#include <algorithm>
#include <exception>

#include "support/text.h"

namespace quorvik {

ProjectReading ReadProjectFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                               const ProjectContext& context) {
  Reading reading(input);
  ProjectReading result;
  try {
    // If this throws, the assignment never happens: listing stays empty and the log alone holds
    // what was met.
    result.listing = row.read_modules(reading, file, context);
  } catch (...) {
    reading.log().failure = std::current_exception();
  }
  result.log = std::move(reading.log());
  return result;
}

bool DeclaresConfiguration(const ProjectListing& listing, const ProjectContext& context) {
  const std::vector<std::string> chosen = ChosenConfigurations(context);
  // With nothing chosen or nothing declared there is nothing to match.
  if (chosen.empty() || listing.configurations.empty()) return true;
  return !MatchingConfigurations(chosen, listing.configurations).empty();
}

ListReading ReadListFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                         const std::string& configuration) {
  Reading reading(input);
  ListReading result;
  try {
    result.list = row.read_projects(reading, file, configuration);
  } catch (...) {
    reading.log().failure = std::current_exception();
  }
  result.log = std::move(reading.log());
  return result;
}

}  // namespace quorvik
