// Streams an XML file through Expat: the readers of the Visual Studio
// formats see its elements, attributes and text as they come, in UTF-8,
// whatever encoding the file declares.
#pragma once

#include <string>
#include <string_view>

#include "projects/reading.h"

namespace quorvik {

// The attributes of one element, as Expat hands them: name, value, ...,
// ending with a null.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute of that name (names compare exactly, as
  // XML's do); null when the element has none.
  const char* Find(std::string_view name) const;
  const char* const* pairs() const { return pairs_; }

 private:
  const char** pairs_;
};

class XmlHandler {
 public:
  virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  // A piece of an element's text; one text may come in several pieces.
  virtual void Text(std::string_view /*text*/) {}

 protected:
  ~XmlHandler() = default;
};

// Reads the file in chunks and calls the handler for what it holds. The
// stop check is asked before each element; false when it stopped the
// reading. A file that is not well-formed XML throws FileError naming the
// fault and where it is ("not well-formed (invalid token) at line 3, column
// 5"). Every encoding Windows machines write is read by the name its
// declaration gives (CodePageOfEncoding): Expat's own (UTF-8, UTF-16,
// ISO-8859-1, US-ASCII) and Windows-1252 by Expat, the other code pages
// through the reading's conversion; a name of none of them, or a code page
// this system cannot convert, throws FileError naming the encoding. An
// exception of the handler ends the reading and is thrown on.
bool ReadXml(Reading& reading, const std::string& path, XmlHandler& handler);

}  // namespace quorvik
