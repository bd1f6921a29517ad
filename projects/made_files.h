// The files a project lists that the build makes: what MIDL makes of an
// .idl the project lists (its names as the project's MIDL settings give
// them, or MIDL's own), and what the build writes below its intermediate
// or output folder. Before a build they are not there, and are no fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// The names a project's MIDL settings give the files of an .idl; each one
// not given is MIDL's own.
struct MidlSettings {
  std::optional<std::string> interface_identifier;  // InterfaceIdentifierFileName
  std::optional<std::string> proxy;                 // ProxyFileName
  std::optional<std::string> header;                // HeaderFileName
  std::optional<std::string> dll_data;              // DllDataFileName
  std::optional<std::string> type_library;          // TypeLibraryName
  // Takes the setting of that name; false for a name of no setting.
  bool Set(std::string_view name, std::string value);
};

// The names of the files MIDL makes of an .idl, whose name without its
// extension is stem: NAME_i.c, NAME_p.c, NAME.h, NAME_h.h and dlldata.c, or
// where the settings name them, those (their file names, "%(Filename)" and
// "$(InputName)" being the stem); a name that still holds a macro is none.
std::vector<std::string> MidlOutputNames(std::string_view stem, const MidlSettings& settings);

// The .idl files a project lists, and what MIDL makes of each.
class MidlOutputs {
 public:
  void Add(const std::string& idl, const std::vector<std::string>& names);
  // The .idl a file of that path is made from, matched by its name without
  // regard to case; nothing for a file MIDL does not make.
  const std::string* IdlOf(std::string_view path) const;

 private:
  struct Made {
    std::string idl;
    std::vector<std::string> names;  // lower case
  };
  std::vector<Made> made_;
};

// The macro of the folder the build makes files in that an entry names
// ("$(IntDir)", "$(OutDir)", "$(GeneratedFilesDir)", as written); empty
// when it names none.
std::string MadeFolderMacro(std::string_view entry);

}  // namespace quorvik
