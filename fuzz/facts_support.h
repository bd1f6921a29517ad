// What a project file says beside the files it lists, by the rules, as
// plainly as they can be put: a Visual Basic project's Type, Reference and
// Object lines up to its list's end; a Developer Studio project's target
// types and the .lib and .obj words of its "# ADD LINK32" lines. Each
// checked against what the reader returns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/uses_support.h"
#include "projects/c_project_reader.h"
#include "projects/vb_project_reader.h"
#include "tests/common/recording_reader.h"

namespace quorvik::fuzz {

// A path as two of its spellings compare: "/" as "\", "." and ".." parts
// taken out, letters folded.
inline std::string SamePathKey(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      if (part == "..") {
        if (!parts.empty() && parts.back() != "..") {
          parts.pop_back();
        } else {
          parts.push_back(part);
        }
      } else if (part != ".") {
        parts.push_back(LowerText(part));
      }
      part.clear();
    } else {
      part += path[i];
    }
  }
  std::string key;
  for (const std::string& p : parts) key += p + "\\";
  return key;
}

inline void AddOnce(std::vector<std::string>& list, std::vector<std::string>& keys,
                    const std::string& item, const std::string& key) {
  for (const std::string& known : keys) {
    if (known == key) return;
  }
  keys.push_back(key);
  list.push_back(item);
}

struct ReferenceFacts {
  std::string type;
  std::vector<std::array<std::string, 4>> references;
  std::vector<std::array<std::string, 3>> components;
  std::vector<std::string> depends_on, libraries;
  bool whole = true;  // no line too long to be an entry
};

inline ReferenceFacts ReferenceVBProjectFacts(std::string_view data, const std::string& folder) {
  ReferenceFacts facts;
  std::vector<std::string> keys;
  auto depend = [&](const std::string& path) {
    const std::string full = ReferenceIsRooted(path) ? path : folder + path;
    AddOnce(facts.depends_on, keys, full, SamePathKey(full));
  };
  for (const std::string& raw : SplitLines(ReferenceListingText(data))) {
    if (raw.size() > 32767) facts.whole = false;
    const std::string line = Clean(raw);
    if (line.empty() || line.find('=') == std::string::npos) break;
    const std::string_view middle = RawMiddle(raw);
    const std::size_t equals = middle.find('=');
    const std::string key = LowerText(Trim(middle.substr(0, equals)));
    const std::string value = Trim(middle.substr(equals + 1));
    if (key == "type" && facts.type.empty()) {
      facts.type = value;
    } else if (key == "reference") {
      if (StartsNoCase(value, "*\\a") || StartsNoCase(value, "*\\b")) {
        const std::string project = Trim(value.substr(3));
        if (value.size() >= 4 && !project.empty()) depend(project);
      } else if (StartsNoCase(value, "*\\g")) {
        std::array<std::string, 5> fields;
        std::string rest = value.substr(3);
        for (int f = 0; f < 4; ++f) {
          const std::size_t hash = rest.find('#');
          fields[f] = rest.substr(0, hash);
          rest = hash == std::string::npos ? "" : rest.substr(hash + 1);
        }
        facts.references.push_back({fields[0], fields[1], fields[3], rest});
      }
    } else if (key == "object") {
      if (const auto object = ReferenceObjectValue(value)) {
        if ((*object)[0].empty()) {
          depend((*object)[2]);
        } else {
          facts.components.push_back(*object);
        }
      }
    }
  }
  return facts;
}

inline void CheckVBProjectFacts(const std::string& data) {
  testing::RecordingReader reader;
  const std::string folder = "C:\\Work\\App\\";
  reader.files.AddFile(folder + "App.vbp", data);
  const ReferenceFacts want = ReferenceVBProjectFacts(data, folder);
  if (!want.whole) return;
  ProjectFacts got;
  try {
    got = ReadVBProject(reader.reading, folder + "App.vbp").facts;
  } catch (const FileError&) {
    return;  // the run's own check holds it to the message it must show
  }
  Check(got.type == want.type,
        "the type is \"" + got.type + "\", the rules give \"" + want.type + "\"");
  std::vector<std::array<std::string, 4>> references;
  for (const TypeLibraryReference& r : got.references) {
    references.push_back({r.guid, r.version, r.file, r.description});
  }
  Check(references == want.references, "the type libraries are not those the rules give");
  std::vector<std::array<std::string, 3>> components;
  for (const ObjectReference& c : got.components) components.push_back({c.guid, c.version, c.file});
  Check(components == want.components, "the components are not those the rules give");
  Check(got.depends_on == want.depends_on, "the projects depended on are not those the rules give");
}

// The words of a command line, a quoted one without its quotes.
inline std::vector<std::string> LinkWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      word = std::string(
          text.substr(i + 1, (close == std::string_view::npos ? text.size() : close) - i - 1));
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

inline std::string FirstQuotedText(std::string_view text, bool& found) {
  const std::size_t open = text.find('"');
  const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
  found = close != std::string_view::npos;
  return found ? std::string(text.substr(open + 1, close - open - 1)) : std::string();
}

inline ReferenceFacts ReferenceCProjectFacts(std::string_view data) {
  ReferenceFacts facts;
  std::string target, based_on;
  std::vector<std::string> keys;
  for (const std::string& raw : SplitLines(ReferenceListingText(data))) {
    if (raw.size() > 32767) facts.whole = false;
    const std::string_view line = RawMiddle(raw);
    bool found = false;
    if (StartsNoCase(line, "# TARGTYPE")) {
      const std::string kind = FirstQuotedText(line, found);
      if (found && target.empty()) target = kind;
    } else if (StartsNoCase(line, "!MESSAGE") && based_on.empty() &&
               line.find("(based on") != std::string_view::npos) {
      based_on = FirstQuotedText(line.substr(line.find("(based on")), found);
    } else if (StartsNoCase(line, "# ADD LINK32")) {
      for (const std::string& word : LinkWords(line.substr(12))) {
        if (word.starts_with('/') || word.starts_with('-')) continue;
        const std::size_t part = word.find_last_of("\\/");
        const std::string name = part == std::string::npos ? word : word.substr(part + 1);
        const std::size_t dot = name.rfind('.');
        const std::string extension =
            dot == std::string::npos ? "" : LowerText(name.substr(dot + 1));
        if (extension == "lib" || extension == "obj") {
          AddOnce(facts.libraries, keys, LowerText(word), LowerText(word));
        }
      }
    }
  }
  facts.type = based_on.empty() ? target : based_on;
  return facts;
}

inline void CheckCProjectFacts(const std::string& data) {
  testing::RecordingReader reader;
  reader.files.AddFile("C:\\Work\\Tool\\Tool.dsp", data);
  const ReferenceFacts want = ReferenceCProjectFacts(data);
  if (!want.whole) return;
  ProjectFacts got;
  try {
    got = ReadDeveloperStudioProject(reader.reading, "C:\\Work\\Tool\\Tool.dsp", {}).facts;
  } catch (const FileError&) {
    return;
  }
  Check(got.type == want.type,
        "the type is \"" + got.type + "\", the rules give \"" + want.type + "\"");
  Check(got.libraries == want.libraries, "the libraries are not those the rules give");
}

}  // namespace quorvik::fuzz
