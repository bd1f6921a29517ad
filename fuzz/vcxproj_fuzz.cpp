// Reads a Visual C++ 2010 and later project (.vcxproj). The fuzz input is
// fed as it is (the reader answers or throws FileError), then read as the
// choices of a project description: property groups, items with lists,
// escapes, macros and wildcards over a small tree, Exclude, Remove,
// exclusions from the build, imports of a props file that may import the
// project back, a Directory.Build.props, conditions the reference can
// tell, and the configuration chosen; the type, the Link definitions'
// AdditionalDependencies and the ProjectReference items the project says
// it has. The reference evaluates the description itself, as plainly as it
// can, and the reader's list, its unresolved entries, the files told
// missing and what it says of the project must be the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/vs_support.h"
#include "projects/vcxproj_reader.h"

namespace quorvik::fuzz {
namespace {

// The folder must be defined before the paths below, which are built from it at start-up in the
// order they are written.
const std::string kFolder = "C:\\Work\\App";
const std::string kProject = kFolder + "\\App.vcxproj";
const std::string kCommon = kFolder + "\\common.props";
// This file lies one folder above the project, so the reader finds it only by looking upward from
// the project's folder.
const std::string kDirectoryProps = "C:\\Work\\Directory.Build.props";

// Two of these names hold characters that mean something in an item list: a plain ";" would split
// the entry and a plain "*" would be a wildcard, so naming them exactly takes %3B and %2A.
const char* const kTree[] = {
    "a.c",       "B.C",      "c.h",      "notes.txt",      "semi;colon.c",
    "star*.c",   "src\\s.c", "src\\t.h", "src\\deep\\d.h", "src\\deep\\e.c",
    "inc\\i.hpp"};

using Properties = std::map<std::string, std::string>;  // by the lower-case name

// Pairs a condition as written in the project with a hand-written answer, so the reference needs
// no condition parser that could share a mistake with the reader's.
struct Truth {
  const char* text;
  std::function<bool(const Properties&, bool common_exists)> holds;
};

// A property that was never set reads as empty here, so '$(Mode)' != '' is false without Mode.
// Expand differs: it keeps the text of an undefined macro.
std::string Get(const Properties& properties, const std::string& name) {
  auto found = properties.find(LowerText(name));
  return found == properties.end() ? std::string() : found->second;
}

// Entry 0 must stay the empty condition, because the nodes use index 0 for "no condition". The
// texts go into the XML unescaped, which is why one holds &gt;. That one compares an undefined
// macro with a number and is expected to count as true.
const Truth kConditions[] = {
    {"", [](const Properties&, bool) { return true; }},
    {"'$(Configuration)'=='Debug'",
     [](const Properties& p, bool) { return SameNoCase(Get(p, "Configuration"), "Debug"); }},
    {"'$(Configuration)|$(Platform)' == 'Release|x64'",
     [](const Properties& p, bool) {
       // Both values are joined before the comparison, as in the condition's text: Release with no
       // platform gives "Release|", which does not match.
       return SameNoCase(Get(p, "Configuration") + "|" + Get(p, "Platform"), "Release|x64");
     }},
    {"'$(Mode)' != ''", [](const Properties& p, bool) { return !Get(p, "Mode").empty(); }},
    {"exists('common.props')", [](const Properties&, bool common) { return common; }},
    {"!Exists('missing.props')", [](const Properties&, bool) { return true; }},
    {"('$(Platform)'=='Win32' AND '$(Mode)'=='fast') or '$(Configuration)'=='Release'",
     [](const Properties& p, bool) {
       return (SameNoCase(Get(p, "Platform"), "Win32") && SameNoCase(Get(p, "Mode"), "fast")) ||
              SameNoCase(Get(p, "Configuration"), "Release");
     }},
    {"$(Undefined) &gt; 3", [](const Properties&, bool) { return true; }},
    {"'$(MODE)'=='FAST'",
     [](const Properties& p, bool) { return SameNoCase(Get(p, "Mode"), "fast"); }},
    {"!('$(Configuration)'=='Debug')",
     [](const Properties& p, bool) { return !SameNoCase(Get(p, "Configuration"), "Debug"); }},
};

// Configuration is among the names so that a project tries to set it; Walk ignores that.
// ConfigurationType is the one that ends up as the project's type.
const char* const kPropertyNames[] = {"Mode", "Src", "Inc", "Configuration", "ConfigurationType"};
// Values may refer to other properties or to themselves: with Mode at fast, $(Mode)x makes it
// fastx. $(Dir) has a value only when Directory.Build.props exists.
const char* const kPropertyValues[] = {
    "fast",         "",       "src",      "$(Src)\\deep", "inc;src", "$(ProjectDir)src",
    "$(Undefined)", "$(Dir)", "$(Mode)x", "FAST"};
// The entries mix plain names, a file that does not exist, wildcards, escapes, macros that may
// stay undefined, an item list and a padded list of two names.
const char* const kEntries[] = {"a.c",
                                "B.C",
                                "gone.c",
                                "$(Src)\\s.c",
                                "$(Src)\\**\\*.h",
                                "*.c",
                                "?.c",
                                "src\\*.*",
                                "semi%3Bcolon.c",
                                "star%2A.c",
                                "$(Undefined)\\u.c",
                                "@(Other)",
                                "notes.txt",
                                "$(Inc)",
                                "$(Dir)\\s.c",
                                "src/deep/**",
                                "$(ProjectDir)a.c",
                                " c.h ; a.c ",
                                "$(MSBuildThisFileDirectory)c.h",
                                "$(ProjectName).c"};
const char* const kExcludes[] = {"", "", "src\\deep\\**", "*.h", "a.c", "$(Src)\\s.c"};
const char* const kRemoves[] = {"a.c", "src\\**", "*.c", "$(Src)\\*.h"};
const char* const kTypes[] = {"ClCompile", "ClInclude", "None", "ProjectConfiguration",
                              "ProjectReference"};
// Several of these spell one project differently, by case or by a "." folder, and must come out as
// a single reference. The last is one name holding an escaped semicolon, not two projects.
const char* const kProjectReferences[] = {"..\\Lib\\Lib.vcxproj", "$(Src)\\s.vcxproj",
                                          "lib.vcxproj;..\\LIB\\lib.vcxproj",
                                          "..\\lib\\.\\Lib.vcxproj", "a%3Bb.vcxproj"};
// The inherited-list marks are to be dropped, empty parts skipped, and names that differ only in
// case counted once.
const char* const kLibraryLists[] = {"ws2_32.lib;%(AdditionalDependencies)",
                                     "Ws2_32.Lib;$(Mode).lib",
                                     "$(Src)\\core.lib;$(NoInherit)",
                                     " a.lib ;; b%3B.lib",
                                     "%(AdditionalDependencies)",
                                     "$(Undefined)\\x.obj"};
const char* const kConfigurations[] = {"Debug|Win32", "Release|x64", "Debug|x64", "Release"};
// The value is trimmed and compared without case, so " true" excludes a file just as "TRUE" does.
const char* const kExcludedValues[] = {"true", "TRUE", "false", " true"};

// An empty exclude or remove means the attribute is not written. An item has either an include or
// a remove, not both.
struct Item {
  std::string type;
  std::string include, exclude, remove;
  std::size_t condition = 0;
  // The condition index counts only for the child-element form; the attribute form neither writes
  // nor evaluates it.
  std::optional<std::pair<std::string, std::size_t>> excluded;  // value, its condition
  bool excluded_as_attribute = false;
};

// Kind has no default, so whoever makes a node must set it. The other fields matter only for the
// kinds that use them.
struct Node {
  enum Kind { kProperty, kItem, kImportCommon, kImportMissing, kImportProject, kLink } kind;
  std::string name, value;  // a property; a Link definition's AdditionalDependencies
  std::size_t condition = 0;
  std::size_t value_condition = 0;  // a Link definition's AdditionalDependencies'
  Item item;
};

// The two node lists are the bodies of App.vcxproj and common.props. The second is filled even
// when common_exists is false, and then counts for nothing.
struct Description {
  XmlEncoding encoding{};
  std::vector<Node> project, common;
  bool common_exists = false, directory_props = false;
  std::string chosen;
};

// Turns the input into at most 11 nodes. The picks are taken in a fixed order, so moving or adding
// one changes what every later byte of a saved input means.
std::vector<Node> PickNodes(Picker& picker, bool in_common) {
  std::vector<Node> nodes;
  for (std::size_t count = picker.Pick(12); count > 0; --count) {
    Node node;
    // Of the ten values, 0 to 2 make a property, 3 to 6 an item, 7 an import, and 8 and 9 a Link
    // definition.
    const std::size_t kind = picker.Pick(10);
    node.condition = picker.Chance(2) ? 0 : picker.Pick(std::size(kConditions));
    if (kind >= 8) {
      node.kind = Node::kLink;
      node.value = picker.From(kLibraryLists);
      node.value_condition = picker.Chance(2) ? 0 : picker.Pick(std::size(kConditions));
    } else if (kind < 3) {
      node.kind = Node::kProperty;
      node.name = picker.From(kPropertyNames);
      node.value = picker.From(kPropertyValues);
    } else if (kind < 7) {
      node.kind = Node::kItem;
      Item& item = node.item;
      item.type = picker.From(kTypes);
      item.condition = picker.Chance(2) ? 0 : picker.Pick(std::size(kConditions));
      // These two types get a plain Include only, with no Exclude, Remove or build exclusion, and
      // TakeItem relies on that when it handles them early.
      if (item.type == "ProjectConfiguration") {
        item.include = picker.From(kConfigurations);
      } else if (item.type == "ProjectReference") {
        item.include = picker.From(kProjectReferences);
      } else if (picker.Chance(6)) {
        item.remove = picker.From(kRemoves);
      } else {
        item.include = picker.From(kEntries);
        // A second entry after a semicolon makes one Include a list, so both names share the
        // item's Exclude and its exclusion from the build.
        if (picker.Chance(3)) item.include += std::string(";") + picker.From(kEntries);
        item.exclude = picker.From(kExcludes);
        if (picker.Chance(3)) {
          item.excluded = {{picker.From(kExcludedValues), picker.Pick(std::size(kConditions))}};
          item.excluded_as_attribute = picker.Chance(2);
        }
      }
    } else {
      // Only common.props imports the project, which closes a circle: App.vcxproj, common.props,
      // App.vcxproj. The project itself imports either common.props or a file that is never
      // created.
      node.kind = in_common ? Node::kImportProject
                            : (picker.Chance(3) ? Node::kImportMissing : Node::kImportCommon);
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Gives the attribute with its leading space, or nothing for entry 0, so callers can append it
// directly to a tag name.
std::string Condition(std::size_t index) {
  const std::string text = kConditions[index].text;
  return text.empty() ? std::string() : " Condition=\"" + text + "\"";
}

// Each node gets a group of its own, so a group's condition governs exactly one property, item or
// definition.
std::string RenderNodes(const std::vector<Node>& nodes) {
  std::string out;
  for (const Node& node : nodes) {
    switch (node.kind) {
      case Node::kProperty:
        out += "<PropertyGroup" + Condition(node.condition) + "><" + node.name + ">" + node.value +
               "</" + node.name + "></PropertyGroup>\r\n";
        break;
      case Node::kItem: {
        const Item& item = node.item;
        out += "<ItemGroup" + Condition(node.condition) + "><" + item.type;
        if (!item.remove.empty()) out += " Remove=\"" + item.remove + "\"";
        if (!item.include.empty()) out += " Include=\"" + item.include + "\"";
        if (!item.exclude.empty()) out += " Exclude=\"" + item.exclude + "\"";
        out += Condition(item.condition);
        // The same exclusion can be written as an attribute here or as a child element below; only
        // the child carries a condition of its own.
        if (item.excluded && item.excluded_as_attribute) {
          out += " ExcludedFromBuild=\"" + item.excluded->first + "\"";
        }
        out += ">";
        if (item.excluded && !item.excluded_as_attribute) {
          out += "<ExcludedFromBuild" + Condition(item.excluded->second) + ">" +
                 item.excluded->first + "</ExcludedFromBuild>";
        }
        out += "</" + item.type + "></ItemGroup>\r\n";
        break;
      }
      case Node::kImportCommon:
        // The condition stands on the group here and on the Import itself in the two cases below,
        // so both places are tried.
        out += "<ImportGroup" + Condition(node.condition) +
               "><Import Project=\"common.props\"/></ImportGroup>\r\n";
        break;
      case Node::kImportMissing:
        out +=
            "<Import Project=\"$(ProjectDir)missing.props\"" + Condition(node.condition) + "/>\r\n";
        break;
      case Node::kImportProject:
        // This import must add nothing: Walk passes over it, so a reader that took the project's
        // nodes a second time would differ.
        out += "<Import Project=\"App.vcxproj\"" + Condition(node.condition) + "/>\r\n";
        break;
      case Node::kLink:
        // The ClCompile part holds a decoy: no.lib must not show among the libraries, since only
        // the Link part's list counts.
        out += "<ItemDefinitionGroup" + Condition(node.condition) +
               "><ClCompile><AdditionalDependencies>no.lib</AdditionalDependencies></ClCompile>"
               "<Link><AdditionalDependencies" +
               Condition(node.value_condition) + ">" + node.value +
               "</AdditionalDependencies></Link></ItemDefinitionGroup>\r\n";
        break;
    }
  }
  return out;
}

std::string Document(const std::string& body) {
  // Every document opens with an import of a file that is never added to the tree, so the reader
  // has to carry on without it.
  return "<Project DefaultTargets=\"Build\" "
         "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
         "<Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.Default.props\"/>\r\n" +
         body + "</Project>\r\n";
}

// ---- The reference evaluation ----------------------------------------------

std::string Expand(const std::string& text, const Properties& properties) {
  // Replaces macros in one pass and does not look into the inserted values, which were expanded
  // when they were set. With Src at src, "$(Src)\**\*.h" becomes "src\**\*.h".
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("$(", at);
    const std::size_t close = open == std::string::npos ? open : text.find(')', open);
    // With no further macro, or one that is not closed, the rest of the text is copied unchanged
    // after the loop.
    if (close == std::string::npos) break;
    out += text.substr(at, open - at);
    const std::string name = text.substr(open + 2, close - open - 2);
    auto found = properties.find(LowerText(name));
    out += found != properties.end() ? found->second : text.substr(open, close + 1 - open);
    at = close + 1;
  }
  return out + text.substr(std::min(at, text.size()));
}

// Splits at semicolons, trims spaces and tabs and drops empty parts: " a.lib ;; b%3B.lib" gives
// "a.lib" and "b%3B.lib". Escapes must still be undecoded here, or %3B would split the name.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> entries;
  std::string part;
  // The loop runs one step past the end so that the last part is closed as if a semicolon followed
  // it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      std::size_t first = 0, last = part.size();
      while (first < last && (part[first] == ' ' || part[first] == '\t')) ++first;
      while (last > first && (part[last - 1] == ' ' || part[last - 1] == '\t')) --last;
      if (last > first) entries.push_back(part.substr(first, last - first));
      part.clear();
    } else {
      part += text[i];
    }
  }
  return entries;
}

// A part of a pattern as characters, each a literal or a wildcard.
struct Glyph {
  char c;
  bool wild;
};

// Decodes %XX escapes and remembers which characters were written plainly: in "star%2A.c" the
// asterisk is a literal, in "*.c" it is a wildcard. A percent sign without two hex digits after it
// stays as it is.
std::vector<Glyph> Decode(const std::string& part) {
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '%' && i + 2 < part.size() &&
        std::isxdigit(static_cast<unsigned char>(part[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(part[i + 2]))) {
      glyphs.push_back({static_cast<char>(std::stoi(part.substr(i + 1, 2), nullptr, 16)), false});
      i += 2;
    } else {
      glyphs.push_back({part[i], part[i] == '*' || part[i] == '?'});
    }
  }
  return glyphs;
}

// Matches the pattern from glyph i against the name from character j, and succeeds only if both
// end together.
bool MatchGlyphs(const std::vector<Glyph>& g, std::size_t i, const std::string& name,
                 std::size_t j) {
  if (i == g.size()) return j == name.size();
  if (g[i].wild && g[i].c == '*') {
    // An asterisk tries every length, from no characters to the whole rest of the name.
    for (std::size_t k = j; k <= name.size(); ++k) {
      if (MatchGlyphs(g, i + 1, name, k)) return true;
    }
    return false;
  }
  if (j == name.size()) return false;
  // A question mark takes exactly one character, so "?.c" matches "a.c" but not "star*.c".
  // Literals are compared without case, so it matches "B.C" too.
  if (!(g[i].wild && g[i].c == '?') && Lower(g[i].c) != Lower(name[j])) return false;
  return MatchGlyphs(g, i + 1, name, j + 1);
}

std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  // The added backslash closes the last part, so "src\t.h" gives "src" and "t.h" without a special
  // case after the loop.
  for (char c : path + "\\") {
    if (c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  return parts;
}

// "**" takes folders only, never the file's own name.
bool MatchParts(const std::vector<std::string>& p, std::size_t i, const std::vector<std::string>& f,
                std::size_t j) {
  if (i == p.size()) return j == f.size();
  if (p[i] == "**") {
    // Either "**" takes no folder and the next part is tried, or it takes one and stays. So
    // "src\**\*.h" finds both src\t.h and src\deep\d.h. The test on j leaves the last name for a
    // later part.
    return MatchParts(p, i + 1, f, j) || (j + 1 < f.size() && MatchParts(p, i, f, j + 1));
  }
  return j < f.size() && MatchGlyphs(Decode(p[i]), 0, f[j], 0) && MatchParts(p, i + 1, f, j + 1);
}

bool Matches(const std::string& pattern, const std::string& path) {
  std::vector<std::string> parts = Parts(pattern);
  // A pattern that ends in "**" means every file below, so "src\deep\**" is matched as
  // "src\deep\**\*"; without the extra part nothing would be left to match the file name.
  if (parts.back() == "**") parts.push_back("*");
  return MatchParts(parts, 0, Parts(path), 0);
}

// Drops the wildcard marks and keeps the characters, for text that names one thing:
// "semi%3Bcolon.c" becomes "semi;colon.c".
std::string UnescapeText(const std::string& text) {
  std::string out;
  for (const Glyph& glyph : Decode(text)) out += glyph.c;
  return out;
}

// Meant for text that has been through Expand: a property, item list or metadata reference still
// there has no known value.
bool HasMacro(const std::string& text) {
  return text.find("$(") != std::string::npos || text.find("@(") != std::string::npos ||
         text.find("%(") != std::string::npos;
}

// The walk's order: a folder's files before its folders, names case-blind.
bool WalkOrder(const std::string& a, const std::string& b) {
  const std::vector<std::string> pa = Parts(a), pb = Parts(b);
  for (std::size_t k = 0; k < pa.size() && k < pb.size(); ++k) {
    if (pa[k] == pb[k]) continue;
    // At the first part that differs, the last part of a path is a file name and any other a
    // folder, so src\t.h comes before src\deep\d.h.
    const bool a_file = k + 1 == pa.size(), b_file = k + 1 == pb.size();
    if (a_file != b_file) return a_file;
    // Names equal but for case fall back to the exact comparison, which keeps the order strict, as
    // std::sort requires.
    return LowerText(pa[k]) != LowerText(pb[k]) ? LowerText(pa[k]) < LowerText(pb[k])
                                                : pa[k] < pb[k];
  }
  return pa.size() < pb.size();
}

// The text is a full path, or the entry with its macros still in it when unresolved. The type is
// kept because a Remove acts only on items of its own type.
struct Entry {
  bool unresolved;
  std::string text, type;
};

// The result for one configuration and platform. Its lists may hold duplicates; Expect and
// AddFacts remove them when evaluations are merged.
struct Evaluation {
  std::vector<std::string> configurations;
  std::vector<Entry> entries;
  std::string type;                     // its ConfigurationType
  std::vector<std::string> libraries;   // as the definitions give them
  std::vector<std::string> references;  // the ProjectReference items' full paths
};

// Evaluates in the order MSBuild does: all properties first, across imports, then definitions,
// then items. A property set below an item therefore still affects it. The description is held by
// reference and must outlive the object.
class Reference {
 public:
  explicit Reference(const Description& description) : d_(description) {
    for (const char* name : kTree) tree_.push_back(kFolder + "\\" + name);
  }

  Evaluation Evaluate(const std::optional<std::string>& configuration,
                      const std::optional<std::string>& platform, bool exclusion) {
    Properties properties;
    // Without a value the property stays undefined, so conditions see it as empty and its macros
    // stay in the text.
    if (configuration) properties["configuration"] = *configuration;
    if (platform) properties["platform"] = *platform;
    properties["solutiondir"] = kFolder + "\\";
    // The folder values end in a backslash, so "$(ProjectDir)src" becomes C:\Work\App\src. The
    // value of MSBuildThisFileDirectory serves common.props too, as it lies in the same folder.
    properties["projectdir"] = kFolder + "\\";
    properties["projectname"] = "App";
    properties["msbuildthisfiledirectory"] = kFolder + "\\";
    // Directory.Build.props comes before the project's own nodes, and no node sets Dir, so its
    // value is fixed from the start.
    if (d_.directory_props) properties["dir"] = "src";
    std::vector<const Node*> items;
    std::vector<const Node*> links;
    bool common_done = false;
    Walk(d_.project, properties, items, links, common_done);
    Evaluation result;
    // Read after the whole walk, so the last assignment whose condition held gives the type.
    result.type = Get(properties, "ConfigurationType");
    for (const Node* node : links) {
      if (!Holds(node->condition, properties) || !Holds(node->value_condition, properties))
        continue;
      for (const std::string& entry : Split(Expand(node->value, properties))) {
        const std::string library = UnescapeText(entry);
        // Both marks speak of inherited lists and name no library. NoInherit is never defined as a
        // property, so Expand leaves its text for this comparison.
        if (SameNoCase(library, "%(AdditionalDependencies)") ||
            SameNoCase(library, "$(NoInherit)")) {
          continue;
        }
        result.libraries.push_back(library);
      }
    }
    // Items are taken in document order, because a Remove affects only what earlier items added.
    for (const Node* node : items)
      TakeItem(node->item, node->condition, properties, exclusion, result);
    return result;
  }

 private:
  bool Holds(std::size_t condition, const Properties& properties) const {
    return kConditions[condition].holds(properties, d_.common_exists);
  }

  void Walk(const std::vector<Node>& nodes, Properties& properties, std::vector<const Node*>& items,
            std::vector<const Node*>& links, bool& common_done) {
    for (const Node& node : nodes) {
      if (node.kind == Node::kProperty) {
        // Configuration is given from outside and no line of the project changes it, even in the
        // evaluation that was given none.
        if (LowerText(node.name) != "configuration" && Holds(node.condition, properties)) {
          // The value is expanded with the properties as they stand now: Src at src followed by
          // "$(Src)\deep" gives src\deep, not an endless reference to itself.
          properties[LowerText(node.name)] = Expand(node.value, properties);
        }
      } else if (node.kind == Node::kItem) {
        // Items and Link definitions are only collected here; their conditions wait for the final
        // properties, unlike those of properties and imports.
        items.push_back(&node);
      } else if (node.kind == Node::kLink) {
        links.push_back(&node);
      } else if (node.kind == Node::kImportCommon && d_.common_exists && !common_done &&
                 Holds(node.condition, properties)) {
        // common.props counts once, at the first import whose condition holds. An import whose
        // condition fails does not use it up, so a later one may still bring it in.
        common_done = true;
        Walk(d_.common, properties, items, links, common_done);
      }
    }
  }

  std::vector<std::string> Full(const std::string& list, const Properties& properties) const {
    std::vector<std::string> full;
    for (const std::string& entry : Split(Expand(list, properties))) {
      // An Exclude or Remove entry with an undefined macro is dropped, since it can match no path.
      // The rest stay escaped because Matches decodes them itself.
      if (!HasMacro(entry)) full.push_back(ReferenceFullPath(kFolder, entry));
    }
    return full;
  }

  void TakeItem(const Item& item, std::size_t group, const Properties& properties, bool exclusion,
                Evaluation& result) {
    if (!Holds(group, properties) || !Holds(item.condition, properties)) return;
    // The Include is used as written, since the names picked for this type hold no macros, escapes
    // or lists.
    if (item.type == "ProjectConfiguration") result.configurations.push_back(item.include);
    if (item.type == "ProjectReference") {
      for (const std::string& entry : Split(Expand(item.include, properties))) {
        // Unescaping comes after the split, so "a%3Bb.vcxproj" stays one project named
        // a;b.vcxproj. An undefined macro is kept in the path rather than reported as unresolved.
        result.references.push_back(ReferenceFullPath(kFolder, UnescapeText(entry)));
      }
      return;
    }
    if (item.type != "ClCompile" && item.type != "ClInclude") return;
    if (!item.remove.empty()) {
      const std::vector<std::string> patterns = Full(item.remove, properties);
      std::erase_if(result.entries, [&](const Entry& entry) {
        // A Remove of ClCompile leaves ClInclude entries alone, and unresolved entries have no
        // path to match, so they stay.
        if (entry.unresolved || entry.type != item.type) return false;
        for (const std::string& pattern : patterns) {
          if (Matches(pattern, entry.text)) return true;
        }
        return false;
      });
      return;
    }
    bool excluded = false;
    // Exclusions count only when a configuration was chosen. The attribute form applies at once;
    // the child form needs its condition to hold.
    if (exclusion && item.excluded &&
        (item.excluded_as_attribute || Holds(item.excluded->second, properties))) {
      excluded = SameNoCase(Trim(item.excluded->first), "true");
    }
    const std::vector<std::string> excludes = Full(item.exclude, properties);
    for (const std::string& entry : Split(Expand(item.include, properties))) {
      if (HasMacro(entry)) {
        // An unresolved entry is recorded before any exclusion is looked at, so neither Exclude
        // nor ExcludedFromBuild hides it.
        if (ReferenceClassify(entry) != ReferenceKind::kOther) {
          result.entries.push_back({true, entry, item.type});
        }
        continue;
      }
      std::vector<std::string> paths;
      // The test is made on the escaped text, so "star%2A.c" is a plain name and not a pattern.
      const bool wild = entry.find_first_of("*?") != std::string::npos;
      if (wild) {
        const std::string pattern = ReferenceFullPath(kFolder, entry);
        for (const std::string& file : tree_) {
          if (Matches(pattern, file)) paths.push_back(file);
        }
        // The tree's own order is not the order in which folders are walked, so the matches are
        // sorted before they are added.
        std::sort(paths.begin(), paths.end(), WalkOrder);
      } else {
        // A plain name is taken whether or not the file exists; Expect later puts it among the
        // sources or the missing. A pattern can only yield files of the tree.
        paths.push_back(ReferenceFullPath(kFolder, UnescapeText(entry)));
      }
      for (const std::string& path : paths) {
        if (ReferenceClassify(path) != ReferenceKind::kSource || excluded) continue;
        bool out = false;
        for (const std::string& pattern : excludes) out = out || Matches(pattern, path);
        if (!out) result.entries.push_back({false, path, item.type});
      }
    }
  }

  const Description& d_;
  std::vector<std::string> tree_;
};

struct Expected {
  std::vector<std::string> sources, configurations, unresolved, missing;
  std::string type;
  std::vector<std::string> libraries, depends_on;
};

// What the evaluations say of the project: the first's type, every one's
// libraries (lower case) and references, each once.
void AddFacts(const Evaluation& evaluation, bool first, Expected& expected) {
  // Only the first evaluation is asked: if it has no type, the type stays empty even when a later
  // one names one.
  if (first) expected.type = evaluation.type;
  for (const std::string& library : evaluation.libraries) {
    const std::string lower = LowerText(library);
    if (!lower.empty() && std::find(expected.libraries.begin(), expected.libraries.end(), lower) ==
                              expected.libraries.end()) {
      expected.libraries.push_back(lower);
    }
  }
  for (const std::string& reference : evaluation.references) {
    const bool known = std::any_of(expected.depends_on.begin(), expected.depends_on.end(),
                                   [&](const std::string& d) { return SameNoCase(d, reference); });
    if (!known) expected.depends_on.push_back(reference);
  }
}

Expected Expect(const Description& d, testing::RecordingReader& reader) {
  Reference reference(d);
  std::vector<Entry> merged;
  std::set<std::string> seen;
  auto add = [&](const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      // The prefix keeps unresolved texts and paths from being taken for each other. Paths are
      // compared without case, unresolved texts exactly.
      if (seen.insert((e.unresolved ? "?" : "=") + (e.unresolved ? e.text : LowerText(e.text)))
              .second) {
        merged.push_back(e);
      }
    }
  };
  // "Debug|x64" gives both values; "Release" gives the name and no platform, which leaves Platform
  // undefined in that evaluation.
  auto split = [](const std::string& c) {
    const std::size_t bar = c.find('|');
    return std::pair<std::optional<std::string>, std::optional<std::string>>{
        c.substr(0, bar),
        bar == std::string::npos ? std::nullopt : std::optional(c.substr(bar + 1))};
  };
  Expected expected;
  // A configuration chosen with its platform is one evaluation; one chosen
  // by its name alone is each configuration of that name the project has.
  const bool one_build = d.chosen.find('|') != std::string::npos;
  // Without a full choice, this evaluation mainly finds out which configurations the project
  // lists; its entries are used only if it lists none.
  Evaluation first = one_build
                         ? reference.Evaluate(split(d.chosen).first, split(d.chosen).second, true)
                         : reference.Evaluate(std::nullopt, std::nullopt, false);
  std::set<std::string> distinct;
  for (const std::string& c : first.configurations) {
    // Names that differ only in case are one configuration, kept in the spelling met first.
    if (distinct.insert(LowerText(c)).second) expected.configurations.push_back(c);
  }
  if (one_build || expected.configurations.empty()) {
    add(first.entries);
    AddFacts(first, true, expected);
  } else {
    bool typed = false;  // the first configuration counted gives the type
    for (const std::string& c : expected.configurations) {
      // Only the part before the bar is compared, so "Release" picks "Release|x64". If the project
      // lists no such configuration, nothing is evaluated and the expected sources stay empty.
      if (!d.chosen.empty() && !SameNoCase(c.substr(0, c.find('|')), d.chosen)) continue;
      const Evaluation each =
          reference.Evaluate(split(c).first, split(c).second, !d.chosen.empty());
      // Entries keep the order in which the evaluations first gave them, so a file found under
      // several configurations appears once, at its first place.
      add(each.entries);
      AddFacts(each, !typed, expected);
      typed = true;
    }
  }
  for (const Entry& e : merged) {
    if (e.unresolved) {
      expected.unresolved.push_back(ReferenceFullPath(kFolder, e.text));
    } else {
      (reader.files.Content(e.text) ? expected.sources : expected.missing).push_back(e.text);
    }
  }
  return expected;
}

void ReadOne(const std::string& data) {
  CheckRawBytes(kProject, data, [](testing::RecordingReader& reader, const std::string& file) {
    Check(ReadVcxprojSources(reader.reading, file, {}).sources.empty(),
          "a raw input listed a file that is not there");
  });

  // The bytes just read as a raw project are used again from the start, now as picks.
  Picker picker(data);
  Description d;
  d.encoding = PickEncoding(picker);
  d.project = PickNodes(picker, false);
  d.common = PickNodes(picker, true);
  d.common_exists = !picker.Chance(4);
  d.directory_props = picker.Chance(2);
  // The two values past the table leave the choice empty, so all configurations are merged; the
  // table's last entry chooses by name without a platform.
  const std::size_t chosen = picker.Pick(std::size(kConfigurations) + 2);
  if (chosen < std::size(kConfigurations)) d.chosen = kConfigurations[chosen];

  testing::RecordingReader reader;
  reader.conversion = &HostCodePages();
  // The added 1 keeps the chunk above zero; small chunks split lines, tags and characters between
  // reads.
  reader.files.chunk = 1 + picker.Pick(300);
  for (const char* name : kTree) reader.files.AddFile(kFolder + "\\" + name, "");
  // Only the project is written in the picked encoding; the two props files are written as plain
  // text.
  reader.files.AddFile(kProject, Encoded(d.encoding, Document(RenderNodes(d.project))));
  if (d.common_exists) reader.files.AddFile(kCommon, Document(RenderNodes(d.common)));
  if (d.directory_props) {
    reader.files.AddFile(kDirectoryProps,
                         Document("<PropertyGroup><Dir>src</Dir></PropertyGroup>"));
  }
  // The files must be in place before this call, because Expect looks there to tell sources from
  // missing files.
  const Expected expected = Expect(d, reader);

  ProjectListing listing;
  // Unlike the raw input, a rendered project is well formed, so a FileError here is a failure and
  // not an allowed answer.
  try {
    listing = ReadVcxprojSources(reader.reading, kProject, {"", d.chosen});
  } catch (const FileError& error) {
    Fail("a well-formed project failed: " + error.description());
  }
  CheckNames(listing.sources, expected.sources, "sources");
  CheckNames(listing.configurations, expected.configurations, "configurations");
  CheckNames(reader.Unresolved(), expected.unresolved, "unresolved entries");
  CheckNames(reader.Missing(), expected.missing, "files told missing");
  Check(listing.facts.type == expected.type,
        "the type is \"" + listing.facts.type + "\", the rules give \"" + expected.type + "\"");
  CheckNames(listing.facts.libraries, expected.libraries, "libraries");
  CheckNames(listing.facts.depends_on, expected.depends_on, "project references");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Keeps zero bytes, since the string is built with its size; an empty input is passed on like
  // any other.
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
