/*
 * Works out which listed files come from the build rather than from disk. MidlSettings gathers the
 * names a project gives, MidlOutputNames turns them and the .idl's stem into file names, and
 * MidlOutputs keeps those in lower case so that IdlOf can trace a path back to its .idl.
 * MadeFolderMacro works apart from these, on the text of an entry alone.
 */
#include "projects/made_files.h"

#include <array>

#include "projects/vs_project.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// Replaces every "what" in text, without regard to case.
void ReplaceNoCase(std::string& text, std::string_view what, std::string_view with) {
  const std::string lower_what = ToLowerAscii(what);
  // The search resumes behind the text put in, so a replacement that itself holds the searched
  // text cannot loop. Lowering only ASCII letters keeps the length, so a position found in the
  // lowered copy fits the text itself.
  for (std::size_t at = ToLowerAscii(text).find(lower_what); at != std::string::npos;
       at = ToLowerAscii(text).find(lower_what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// The file name a setting gives, the stem put in.
std::optional<std::string> NameOf(const std::string& setting, std::string_view stem) {
  // With the stem "App", "gen/%(Filename)_x.h" becomes "App_x.h".
  std::string name = ExtractFileName(setting);
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  ReplaceNoCase(name, "%(Filename)", stem);
  ReplaceNoCase(name, "$(InputName)", stem);
  name = std::string(TrimSpaces(name));
  if (name.empty() || HoldsMacro(name)) return std::nullopt;
  return name;
}

}  // namespace

bool MidlSettings::Set(std::string_view name, std::string value) {
  const struct {
    std::string_view name;
    std::optional<std::string> MidlSettings::*setting;
  } kSettings[] = {
      {"InterfaceIdentifierFileName", &MidlSettings::interface_identifier},
      {"ProxyFileName", &MidlSettings::proxy},
      {"HeaderFileName", &MidlSettings::header},
      {"DllDataFileName", &MidlSettings::dll_data},
      {"TypeLibraryName", &MidlSettings::type_library},
  };
  for (const auto& known : kSettings) {
    if (EqualsNoCase(name, known.name)) {
      // A later call for the same setting overwrites the earlier one, which lets an item's
      // settings replace defaults copied in before.
      this->*known.setting = std::move(value);
      return true;
    }
  }
  return false;
}

std::vector<std::string> MidlOutputNames(std::string_view stem, const MidlSettings& settings) {
  const std::string name(stem);
  std::vector<std::string> names;
  auto add = [&](const std::optional<std::string>& setting,
                 std::initializer_list<std::string> own) {
    // Only an absent setting falls back to MIDL's own names. One that is given but yields no
    // usable name adds nothing.
    if (!setting) {
      names.insert(names.end(), own);
    } else if (std::optional<std::string> given = NameOf(*setting, stem)) {
      names.push_back(*given);
    }
  };
  add(settings.interface_identifier, {name + "_i.c"});
  add(settings.proxy, {name + "_p.c"});
  add(settings.header, {name + ".h", name + "_h.h"});
  add(settings.dll_data, {"dlldata.c"});
  // Without a setting, a type library adds no name.
  add(settings.type_library, {});
  return names;
}

void MidlOutputs::Add(const std::string& idl, const std::vector<std::string>& names) {
  Made made{idl, {}};
  for (const std::string& name : names) made.names.push_back(ToLowerAscii(name));
  made_.push_back(std::move(made));
}

const std::string* MidlOutputs::IdlOf(std::string_view path) const {
  const std::string name = ToLowerAscii(ExtractFileName(path));
  // The first .idl added wins when several make the same name, as with "dlldata.c". The pointer
  // returned is good only until the next Add, which may move the elements.
  for (const Made& made : made_) {
    for (const std::string& output : made.names) {
      if (output == name) return &made.idl;
    }
  }
  return nullptr;
}

std::string MadeFolderMacro(std::string_view entry) {
  constexpr std::array<std::string_view, 3> kMacros{"$(IntDir)", "$(OutDir)",
                                                    "$(GeneratedFilesDir)"};
  const std::string lower = ToLowerAscii(entry);
  // The order of kMacros decides when an entry names several, not their place in the entry. The
  // macro is cut from the entry itself, so "$(intdir)a.c" gives "$(intdir)".
  for (std::string_view macro : kMacros) {
    const std::size_t at = lower.find(ToLowerAscii(macro));
    if (at != std::string::npos) return std::string(entry.substr(at, macro.size()));
  }
  return {};
}

}  // namespace quorvik
