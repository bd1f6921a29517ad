#include "projects/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "projects/format_error.h"
#include "support/code_pages.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// Each read hands Expat this much of the file.
constexpr int kChunk = 64 * 1024;

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

// What the callbacks share. No exception may cross Expat's C frames: the
// first one is kept and the parser stopped, and ReadXml throws it on.
struct Session {
  Reading& reading;
  XmlHandler& handler;
  XML_Parser parser;
  std::exception_ptr failure;
  bool stopped = false;
};

template <typename Call>
void Guarded(Session& session, Call call) {
  // Expat can still make a callback after XML_StopParser, such as the end of an empty element.
  // Such calls are dropped here, so the handler sees nothing after a failure or stop.
  if (session.failure || session.stopped) return;
  try {
    call();
  } catch (...) {
    session.failure = std::current_exception();
    XML_StopParser(session.parser, XML_FALSE);
  }
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& session = *static_cast<Session*>(data);
  Guarded(session, [&] {
    if (session.reading.StopCheck()) {
      session.stopped = true;
      XML_StopParser(session.parser, XML_FALSE);
      return;
    }
    session.handler.StartElement(name, XmlAttributes(attributes));
  });
}

void OnEnd(void* data, const XML_Char* name) {
  auto& session = *static_cast<Session*>(data);
  Guarded(session, [&] { session.handler.EndElement(name); });
}

void OnText(void* data, const XML_Char* text, int length) {
  auto& session = *static_cast<Session*>(data);
  Guarded(session, [&] { session.handler.Text(std::string_view(text, std::size_t(length))); });
}

// Windows-1252, which Visual Studio 2002 to 2008 declared, is one byte a
// character: Expat takes it as a table, by any of its names.
int OnUnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
  if (CodePageOfEncoding(name) != kCodePageWindows1252) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    info->map[byte] = Windows1252Character(static_cast<unsigned char>(byte));
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// Expat's own words for the fault, and where it is; columns count from 1.
FileError ParseError(XML_Parser parser) {
  return FormatError(std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                     std::to_string(XML_GetCurrentColumnNumber(parser) + 1));
}

// How the bytes of a file reach Expat.
struct Decoding {
  // Expat reads them as the file declares, or by the name given here
  // whatever the file declares; or they are the text of the code page,
  // converted to UTF-8 first.
  enum class Kind { kAsDeclared, kAsNamed, kConverted } kind = Kind::kAsDeclared;
  const char* expat_name = nullptr;  // kAsNamed: Expat's name of the encoding
  int code_page = 0;                 // kConverted
  std::string declared;              // as the file names it
};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding an XML declaration at the start of the text names; empty
// when there is none, or it names none.
std::string DeclaredEncoding(std::string_view head) {
  if (!head.starts_with("<?xml")) return {};
  const std::size_t end = head.find("?>");
  if (end == std::string_view::npos) return {};
  const std::string_view declaration = head.substr(0, end);
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  while (at < declaration.size() && IsXmlSpace(declaration[at])) ++at;
  if (at == declaration.size() || declaration[at] != '=') return {};
  ++at;
  while (at < declaration.size() && IsXmlSpace(declaration[at])) ++at;
  if (at == declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  return std::string(declaration.substr(at + 1, close - at - 1));
}

// A byte order mark, or a file of UTF-16 without one, leaves the encoding
// to Expat; so does one it reads by the name declared, Windows-1252
// included. The other names of those it reads by another of its names; a
// code page, through the platform's conversion.
Decoding DecodingOf(std::string_view head) {
  const bool marked = head.starts_with("\xEF\xBB\xBF") || head.starts_with("\xFF\xFE") ||
                      head.starts_with("\xFE\xFF");
  const bool wide = head.size() >= 2 && (head[0] == '\0' || head[1] == '\0');
  Decoding decoding;
  decoding.declared = marked || wide ? std::string() : DeclaredEncoding(head);
  if (decoding.declared.empty()) return decoding;
  const std::optional<int> code_page = CodePageOfEncoding(decoding.declared);
  if (!code_page) {
    throw FormatError("the file declares the encoding \"" + decoding.declared +
                      "\", which is none that can be read");
  }
  const std::string lower = ToLowerAscii(decoding.declared);
  const struct {
    int code_page;
    const char* expat_name;
  } kExpats[] = {
      {kCodePageUtf8, "UTF-8"}, {kCodePageLatin1, "ISO-8859-1"}, {kCodePageAscii, "US-ASCII"}};
  for (const auto& expat : kExpats) {
    if (*code_page != expat.code_page) continue;
    if (lower != ToLowerAscii(expat.expat_name)) {
      decoding.kind = Decoding::Kind::kAsNamed;
      decoding.expat_name = expat.expat_name;
    }
    return decoding;
  }
  if (*code_page == kCodePageWindows1252 || *code_page == kCodePageUtf16) return decoding;
  decoding.kind = Decoding::Kind::kConverted;
  decoding.code_page = *code_page;
  return decoding;
}

// Reads until size bytes are held or the file ends.
std::string ReadUpTo(ByteSource& source, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t held = 0;
  while (held < size) {
    const std::size_t got = source.Read(bytes.data() + held, size - held);
    if (got == 0) break;
    held += got;
  }
  bytes.resize(held);
  return bytes;
}

// The start of a file, up to the end of its XML declaration, read in
// small pieces: a file that cannot be read past its first elements fails
// where it fails, after what was read before is handled.
std::string ReadHead(ByteSource& source) {
  constexpr std::size_t kPiece = 64, kLongest = 1024;
  std::string head;
  while (head.size() < kLongest && head.find('>') == std::string::npos) {
    const std::string piece = ReadUpTo(source, kPiece);
    head += piece;
    if (piece.size() < kPiece) break;
  }
  return head;
}

// The bytes read first, then the rest of the file; or a text whole.
class HeldThenRest {
 public:
  HeldThenRest(std::string held, std::unique_ptr<ByteSource> rest)
      : held_(std::move(held)), rest_(std::move(rest)) {}
  std::size_t Read(char* buffer, std::size_t size) {
    if (at_ < held_.size()) {
      const std::size_t n = std::min(size, held_.size() - at_);
      std::memcpy(buffer, held_.data() + at_, n);
      at_ += n;
      return n;
    }
    return rest_ ? rest_->Read(buffer, size) : 0;
  }

 private:
  std::string held_;
  std::size_t at_ = 0;
  std::unique_ptr<ByteSource> rest_;
};

// The text of a file in a code page, in UTF-8, whole: a project file is
// small, and a character may span any two reads.
std::string Converted(Reading& reading, const Decoding& decoding, std::string head,
                      ByteSource& source) {
  std::string bytes = std::move(head);
  for (;;) {
    const std::string more = ReadUpTo(source, kChunk);
    if (more.empty()) break;
    bytes += more;
  }
  std::string utf8;
  const CodePages* code_pages = reading.code_pages();
  if (code_pages == nullptr || !code_pages->ToUtf8(decoding.code_page, bytes, utf8)) {
    throw FormatError("the file declares the encoding \"" + decoding.declared +
                      "\", which cannot be decoded on this system (code page " +
                      std::to_string(decoding.code_page) + ")");
  }
  return utf8;
}

}  // namespace

const char* XmlAttributes::Find(std::string_view name) const {
  // Steps by two, so a value that happens to equal the name is not taken for a match.
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    if (name == pair[0]) return pair[1];
  }
  return nullptr;
}

bool ReadXml(Reading& reading, const std::string& path, XmlHandler& handler) {
  std::unique_ptr<ByteSource> file = reading.OpenForReading(path);
  std::string head = ReadHead(*file);
  const Decoding decoding = DecodingOf(head);
  const char* encoding = decoding.expat_name;
  std::optional<HeldThenRest> source;
  if (decoding.kind == Decoding::Kind::kConverted) {
    source.emplace(Converted(reading, decoding, std::move(head), *file), nullptr);
    encoding = "UTF-8";
  } else {
    source.emplace(std::move(head), std::move(file));
  }
  // An encoding named here is Expat's whatever the file declares.
  Parser parser(XML_ParserCreate(encoding));
  if (!parser) throw std::bad_alloc();
  Session session{reading, handler, parser.get(), nullptr, false};
  XML_SetUserData(parser.get(), &session);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);
  for (bool last = false; !last;) {
    void* buffer = XML_GetBuffer(parser.get(), kChunk);
    if (buffer == nullptr) throw std::bad_alloc();
    const std::size_t got = source->Read(static_cast<char*>(buffer), kChunk);
    last = got == 0;
    const XML_Status status = XML_ParseBuffer(parser.get(), static_cast<int>(got), last);
    if (session.failure) std::rethrow_exception(session.failure);
    if (session.stopped) return false;
    if (status != XML_STATUS_OK) throw ParseError(parser.get());
  }
  return true;
}

}  // namespace quorvik
