#include "projects/xml_reader.h"

#include <expat.h>

#include <exception>
#include <memory>
#include <type_traits>

#include "projects/format_error.h"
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
// character: Expat takes it as a table.
int OnUnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
  if (ToLowerAscii(name) != "windows-1252") return XML_STATUS_ERROR;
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

}  // namespace

const char* XmlAttributes::Find(std::string_view name) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    if (name == pair[0]) return pair[1];
  }
  return nullptr;
}

bool ReadXml(Reading& reading, const std::string& path, XmlHandler& handler) {
  std::unique_ptr<ByteSource> source = reading.OpenForReading(path);
  Parser parser(XML_ParserCreate(nullptr));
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
