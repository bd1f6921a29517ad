// What the fuzz targets of the Visual Studio readers share: a picker that
// turns the fuzz input into the choices of a small project description,
// the encodings a description is written in, the run of a reader on the
// raw bytes, and the comparison of a reader's answers with what the plain
// reference of the target expects.
#pragma once

#include <errno.h>
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/code_pages.h"
#include "projects/solution_reader.h"
#include "support/byte_source.h"
#include "support/utf8.h"
#include "tests/common/recording_reader.h"

namespace quorvik::fuzz {

// Hands out the input's bytes as choices; past its end every choice is 0,
// so that every input makes a description.
class Picker {
 public:
  explicit Picker(std::string_view data) : data_(data) {}
  std::size_t Pick(std::size_t count) {
    if (count <= 1) return 0;
    const std::size_t byte = at_ < data_.size() ? static_cast<unsigned char>(data_[at_]) : 0;
    ++at_;
    return byte % count;
  }
  bool Chance(std::size_t in) { return Pick(in) == 0; }
  template <typename T, std::size_t N>
  const T& From(const T (&pool)[N]) {
    return pool[Pick(N)];
  }
  bool Exhausted() const { return at_ >= data_.size(); }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

// Latin-1 text with XML's special characters escaped, for attributes.
inline std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The encodings the Visual Studio formats were written in. Descriptions
// are made in Latin-1 and written in one of them; in a code page of
// another script when it can spell the description, else in UTF-8.
enum class XmlEncoding {
  kWindows1252,
  kSpaced1252,
  kUtf8,
  kUtf8Bom,
  kUtf16,
  kCp1252,  // Windows-1252 by another of its names
  kWindows1251,
  kShiftJis,
  kGb2312,
  kBig5,
  kKorean,
};

// The code pages other than Windows-1252's: the name declared, and the C
// library's name of it, which writes the document in it.
struct CodePageEncoding {
  XmlEncoding encoding;
  const char* declared;
  const char* writer;
};

inline constexpr CodePageEncoding kCodePageEncodings[] = {
    {XmlEncoding::kWindows1251, "windows-1251", "CP1251"},
    {XmlEncoding::kShiftJis, "Shift_JIS", "CP932"},
    {XmlEncoding::kGb2312, "gb2312", "CP936"},
    {XmlEncoding::kBig5, "big5", "CP950"},
    {XmlEncoding::kKorean, "ks_c_5601-1987", "CP949"},
};

// The UTF-8 text in the C library's encoding of that name; nothing when a
// character of it has no place there.
inline std::optional<std::string> Recoded(const std::string& utf8, const char* writer) {
  const iconv_t handle = iconv_open(writer, "UTF-8");
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(handle, &in, &in_left, &at, &out_left);
  iconv_close(handle);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

inline std::string Declaration(XmlEncoding encoding) {
  for (const CodePageEncoding& code_page : kCodePageEncodings) {
    if (code_page.encoding == encoding) {
      return std::string("<?xml version=\"1.0\" encoding=\"") + code_page.declared + "\"?>\r\n";
    }
  }
  switch (encoding) {
    case XmlEncoding::kCp1252:
      return "<?xml version=\"1.0\" encoding=\"x-CP1252\"?>\r\n";
    case XmlEncoding::kWindows1252:
      return "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n";
    case XmlEncoding::kSpaced1252:
      return "<?xml version=\"1.0\" encoding = \"Windows-1252\"?>\r\n";
    case XmlEncoding::kUtf8:
      return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    case XmlEncoding::kUtf8Bom:
      return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    case XmlEncoding::kUtf16:
      return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n";
    default:
      return {};
  }
}

inline std::string Encoded(XmlEncoding encoding, const std::string& latin1_document) {
  for (const CodePageEncoding& code_page : kCodePageEncodings) {
    if (code_page.encoding != encoding) continue;
    const std::optional<std::string> written =
        Recoded(Windows1252ToUtf8(Declaration(encoding) + latin1_document), code_page.writer);
    return written ? *written : Encoded(XmlEncoding::kUtf8, latin1_document);
  }
  const std::string text = Declaration(encoding) + latin1_document;
  switch (encoding) {
    case XmlEncoding::kWindows1252:
    case XmlEncoding::kSpaced1252:
    case XmlEncoding::kCp1252:
      return text;
    case XmlEncoding::kUtf16:
      return testing::Utf16LittleEndian(text);
    case XmlEncoding::kUtf8Bom:
      return "\xEF\xBB\xBF" + Windows1252ToUtf8(text);
    case XmlEncoding::kUtf8:
      return Windows1252ToUtf8(text);  // Latin-1's characters are the same
    default:
      return text;
  }
}

inline XmlEncoding PickEncoding(Picker& picker) {
  return static_cast<XmlEncoding>(picker.Pick(static_cast<std::size_t>(XmlEncoding::kKorean) + 1));
}

// The full path of an entry as Windows makes it, written plainly: "/" is
// "\\", a relative entry goes after the folder, "." and ".." and empty parts
// go; one rooted in a backslash is on the folder's drive. Only drive paths
// ("C:\\...") are made here.
inline std::string ReferenceFullPath(const std::string& folder, std::string entry) {
  for (char& c : entry) {
    if (c == '/') c = '\\';
  }
  const bool full = entry.size() >= 3 && entry[1] == ':' && entry[2] == '\\';
  // "\\name" is on the folder's drive, from its root.
  const bool rooted = !entry.empty() && entry[0] == '\\';
  const std::string joined = full     ? entry
                             : rooted ? folder.substr(0, 2) + entry
                                      : folder + "\\" + entry;
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 3; i <= joined.size(); ++i) {
    if (i == joined.size() || joined[i] == '\\') {
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      part.clear();
    } else {
      part += joined[i];
    }
  }
  std::string path = joined.substr(0, 3);
  for (std::size_t i = 0; i < parts.size(); ++i) path += (i ? "\\" : "") + parts[i];
  return path;
}

inline bool ReferenceIsSource(std::string_view extension) {
  const std::string lower = LowerText(extension);
  for (const char* known : {"c", "cc", "cpp", "cxx", "c++", "h", "hh", "hpp", "hxx", "inl"}) {
    if (lower == known) return true;
  }
  return false;
}

// The extension of the entry's last part: what follows its last dot.
inline std::string ReferenceExtension(std::string_view entry) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '\\' || entry[i] == '/') start = i + 1;
  }
  const std::string_view name = entry.substr(start);
  for (std::size_t i = name.size(); i > 0; --i) {
    if (name[i - 1] == '.') return std::string(name.substr(i));
  }
  return {};
}

enum class ReferenceKind { kSource, kOther, kUnresolved };

// An entry with a macro in it is unresolved, unless what follows its last
// dot is plain text and no source's extension.
inline ReferenceKind ReferenceClassify(std::string_view entry) {
  const std::string extension = ReferenceExtension(entry);
  bool macro = false;
  for (std::size_t i = 0; i + 1 < entry.size(); ++i) {
    if ((entry[i] == '$' || entry[i] == '@' || entry[i] == '%') && entry[i + 1] == '(')
      macro = true;
  }
  if (!macro) return ReferenceIsSource(extension) ? ReferenceKind::kSource : ReferenceKind::kOther;
  bool plain = !extension.empty();
  for (char c : extension) {
    if (c == '$' || c == '(' || c == ')' || c == '@' || c == '%') plain = false;
  }
  return plain && !ReferenceIsSource(extension) ? ReferenceKind::kOther
                                                : ReferenceKind::kUnresolved;
}

inline bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsNoCase(a, b);
}

// The files of a fake tree, in the in-memory file system.
inline void AddFiles(testing::RecordingReader& reader, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) reader.files.AddFile(path, "");
}

// A reader's answers against the reference's.
inline void CheckNames(const std::vector<std::string>& got, const std::vector<std::string>& want,
                       const std::string& what) {
  if (got == want) return;
  std::string text = what + ": the reader gives";
  for (const std::string& name : got) text += " " + Shown(name);
  text += "; the reference";
  for (const std::string& name : want) text += " " + Shown(name);
  Fail(text);
}

// A solution's projects as the reader lists them against the reference's:
// each one's path, whether it is counted, its configuration and whether
// that configuration builds it.
inline void CheckSolutionProjects(const std::vector<SolutionProject>& got,
                                  const std::vector<SolutionProject>& want) {
  Check(got.size() == want.size(), "the reader lists " + std::to_string(got.size()) +
                                       " projects, the reference " + std::to_string(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const SolutionProject& project = got[i];
    Check(project.path == want[i].path && project.counted == want[i].counted &&
              project.configuration == want[i].configuration &&
              project.more_configurations == want[i].more_configurations &&
              project.built == want[i].built,
          "project " + std::to_string(i) + ": " + Shown(project.path) + " " +
              Shown(project.configuration) + (project.built ? " built" : " not built") +
              "; the reference " + Shown(want[i].path) + " " + Shown(want[i].configuration) +
              (want[i].built ? " built" : " not built"));
  }
}

// A well-formed solution as read() lists it against the reference: its
// projects, its configurations and the projects it told missing.
template <typename Read>
void CheckSolution(Read read, const testing::RecordingReader& reader,
                   const std::vector<SolutionProject>& want,
                   const std::vector<std::string>& configurations,
                   const std::vector<std::string>& missing) {
  SolutionListing listing;
  try {
    listing = read();
  } catch (const FileError& error) {
    Fail("a well-formed solution failed: " + error.description());
  }
  CheckSolutionProjects(listing.projects, want);
  CheckNames(listing.configurations, configurations, "configurations");
  CheckNames(reader.Missing(), missing, "projects told missing");
}

// Feeds the bytes as they are: the reader may answer or throw FileError,
// nothing else; whatever it lists was found.
template <typename Read>
void CheckRawBytes(const std::string& file, const std::string& data, Read read) {
  testing::RecordingReader reader;
  reader.conversion = &HostCodePages();
  reader.files.chunk = 1 + Hash(data) % 97;
  reader.files.AddFile(file, data);
  try {
    read(reader, file);
  } catch (const FileError&) {
  }
}

}  // namespace quorvik::fuzz
