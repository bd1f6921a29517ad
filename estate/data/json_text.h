// JSON written straight as text, laid out as the JSON library's dump with
// an indent of two lays it out, so that the many small objects of an
// inventory's modules are never made as documents only to be dumped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

class JsonWriter {
 public:
  // Appends to text; a line inside the value is indented by depth first.
  JsonWriter(std::string& text, std::size_t depth) : text_(text), depth_(depth) {}

  JsonWriter& OpenObject() { return Open('{', '}'); }
  JsonWriter& OpenArray() { return Open('[', ']'); }
  JsonWriter& Close();
  // The next member of the object open: its key; its value follows.
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  // A string, or null when it is empty.
  JsonWriter& StringOrNull(std::string_view text) { return text.empty() ? Null() : String(text); }
  JsonWriter& Number(std::int64_t number);
  JsonWriter& Boolean(bool value);
  JsonWriter& Null();

 private:
  struct Level {
    char closer;
    bool empty = true;
  };
  JsonWriter& Open(char opener, char closer);
  // Before a value: in an array, its separator and indent; after a key,
  // nothing.
  void BeforeValue();
  void NewLine(std::size_t levels);

  std::string& text_;
  std::size_t depth_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

// The text as a JSON string, as the library writes it: UTF-8 as it is,
// '"', '\' and the control characters escaped; text that is not UTF-8 with
// each bad byte as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace quorvik
