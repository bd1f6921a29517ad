/*
 * Gathers from the lines of a .dsp file which configurations it names and which of them leave out
 * the current source. Take is fed line by line and keeps the open "!IF" block, so that an
 * exclusion is filed under that block's configuration. BeginSource starts the record afresh for
 * each source, and ExcludedFromEvery must be asked before the next one begins. Names pass through
 * DspConfigurationName on both sides, so they compare in one form.
 */
#include "projects/dsp_configurations.h"

#include <algorithm>

#include "projects/vs_project.h"
#include "support/text.h"

namespace quorvik {
namespace {

// "$(CFG)" == "NAME" after "!IF" or "!ELSEIF": NAME.
std::optional<std::string_view> BlockConfiguration(std::string_view line) {
  if (!StartsWithNoCase(line, "!IF") && !StartsWithNoCase(line, "!ELSEIF")) return std::nullopt;
  const std::vector<std::string_view> texts = QuotedTexts(line);
  if (texts.size() < 2 || !EqualsNoCase(texts[0], "$(CFG)")) return std::nullopt;
  return texts[1];
}

}  // namespace

// With project "App", "App - Win32 Release" becomes "Release|Win32"; with no name after the
// platform, "Win32" becomes "|Win32".
std::string DspConfigurationName(std::string_view project_name, std::string_view configuration) {
  std::string_view rest = configuration;
  const std::string prefix = std::string(project_name) + " - ";
  // The known project name goes first because it may hold " - " itself, where the cut at the first
  // dash would come too early.
  if (!project_name.empty() && StartsWithNoCase(rest, prefix)) {
    rest.remove_prefix(prefix.size());
  } else if (const std::size_t dash = rest.find(" - "); dash != std::string_view::npos) {
    rest.remove_prefix(dash + 3);
  }
  rest = TrimSpaces(rest);
  // The platform is a word, and what it says in parentheses after it.
  std::size_t end = rest.find(' ');
  if (end != std::string_view::npos && end + 1 < rest.size() && rest[end + 1] == '(') {
    const std::size_t close = rest.find(')', end);
    end = close == std::string_view::npos ? std::string_view::npos : close + 1;
  }
  const std::string_view platform = rest.substr(0, end);
  const std::string_view name =
      end == std::string_view::npos ? std::string_view() : TrimSpaces(rest.substr(end));
  return std::string(name) + "|" + std::string(platform);
}

void DspConfigurations::Take(std::string_view line) {
  if (StartsWithNoCase(line, "# Microsoft Developer Studio Project File")) {
    const std::size_t name = line.find("Name=");
    if (name != std::string_view::npos) {
      const std::vector<std::string_view> texts = QuotedTexts(line.substr(name));
      if (!texts.empty()) project_name_ = texts.front();
    }
  } else if (StartsWithNoCase(line, "# Name ")) {
    const std::vector<std::string_view> texts = QuotedTexts(line);
    // The name is converted at once, so the header line with the project name has to come before
    // it.
    if (!texts.empty()) configurations_.push_back(DspConfigurationName(project_name_, texts[0]));
  } else if (const std::optional<std::string_view> block = BlockConfiguration(line)) {
    block_ = DspConfigurationName(project_name_, *block);
  } else if (StartsWithNoCase(line, "!ENDIF")) {
    block_.reset();
  } else if (StartsWithNoCase(line, "# PROP Exclude_From_Build") &&
             TrimSpaces(line.substr(25)) == "1") {
    if (block_) {
      excluded_from_.push_back(*block_);
    } else {
      // Outside a block the exclusion holds for every configuration.
      excluded_from_all_ = true;
    }
  }
}

// The project name and the list of configurations belong to the whole file and stay.
void DspConfigurations::BeginSource() {
  excluded_from_.clear();
  excluded_from_all_ = false;
  block_.reset();
}

bool DspConfigurations::ExcludedFromEvery(const std::vector<std::string>& chosen) const {
  if (chosen.empty()) return false;
  if (excluded_from_all_) return true;
  std::vector<std::string> counted = MatchingConfigurations(chosen, configurations_);
  // Never left empty, since all_of is true for an empty list and would leave the source out.
  if (counted.empty()) counted = chosen;
  return std::all_of(counted.begin(), counted.end(), [&](const std::string& configuration) {
    return std::any_of(excluded_from_.begin(), excluded_from_.end(),
                       [&](const std::string& name) { return EqualsNoCase(name, configuration); });
  });
}

}  // namespace quorvik
