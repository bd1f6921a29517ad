/*
 * Appends JSON to a string the caller owns, keeping only a stack of the objects and arrays still
 * open. Open pushes a level and Close pops it; a value first goes through BeforeValue, which puts
 * the comma, line break and indent that an array element needs. Key writes these for an object's
 * member and sets after_key_, so that the value stays on the key's line. Close and Key read the
 * top level, so both need one open.
 */
#include "estate/data/json_text.h"

#include <nlohmann/json.hpp>

#include "support/utf8.h"

namespace quorvik {

void AppendJsonString(std::string& out, std::string_view text) {
  if (!IsUtf8(text)) {
    // The library's own replacement of what is not UTF-8.
    out += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // What needs no escape goes in whole runs: most strings are all of it.
  auto plain = [](char c) {
    // Bytes of 0x80 and up are negative where char is signed; without the cast they would pass for
    // control characters.
    return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
  };
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (plain(c)) continue;
    out.append(text.substr(run, at - run));
    run = at + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:  // a control character
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.substr(run));
  out += '"';
}

void JsonWriter::NewLine(std::size_t levels) {
  text_ += '\n';
  text_.append(depth_ + 2 * levels, ' ');
}

void JsonWriter::BeforeValue() {
  if (after_key_ || levels_.empty()) {
    after_key_ = false;
    return;
  }
  Level& level = levels_.back();
  if (!level.empty) text_ += ',';
  level.empty = false;
  NewLine(levels_.size());
}

JsonWriter& JsonWriter::Open(char opener, char closer) {
  BeforeValue();
  text_ += opener;
  levels_.push_back({closer, true});
  return *this;
}

JsonWriter& JsonWriter::Close() {
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is popped first, so the closer lines up with its parent; an empty one closes on the
  // same line, as [].
  if (!level.empty) NewLine(levels_.size());
  text_ += level.closer;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Level& level = levels_.back();
  if (!level.empty) text_ += ',';
  level.empty = false;
  NewLine(levels_.size());
  AppendJsonString(text_, key);
  text_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendJsonString(text_, text);
  return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t number) {
  BeforeValue();
  text_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace quorvik
