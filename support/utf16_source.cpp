/*
 * Turns a UTF-16 byte stream into a UTF-8 one behind the same ByteSource interface. DecodeUtf16
 * reads two bytes to look for a mark and then wraps the source: in Utf16Source when there is one,
 * else in PrefixedSource, which gives those bytes back. Utf16Source pulls chunks on demand, keeps
 * undecoded bytes in in_ and hands finished text out of out_. Each wrapper owns the source beneath
 * it.
 */
#include "support/utf16_source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace quorvik {
namespace {

constexpr std::size_t kChunk = 16 * 1024;

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Hands out the bytes read ahead to sniff the mark, then the rest.
class PrefixedSource final : public ByteSource {
 public:
  PrefixedSource(std::string prefix, std::unique_ptr<ByteSource> source)
      : prefix_(std::move(prefix)), source_(std::move(source)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // A read stops at the end of the prefix even when the buffer has room, so a short count does
    // not mean the end.
    if (at_ < prefix_.size()) {
      const std::size_t n = std::min(size, prefix_.size() - at_);
      std::memcpy(buffer, prefix_.data() + at_, n);
      at_ += n;
      return n;
    }
    return source_->Read(buffer, size);
  }

 private:
  std::string prefix_;
  std::size_t at_ = 0;
  std::unique_ptr<ByteSource> source_;
};

class Utf16Source final : public ByteSource {
 public:
  Utf16Source(std::unique_ptr<ByteSource> source, bool big_endian)
      : source_(std::move(source)), big_endian_(big_endian) {}

  // One Decode may yield no text, as when a chunk brings a single byte or half a surrogate pair.
  // It is repeated until there is text or the source ends, because a count of 0 would be taken for
  // the end.
  std::size_t Read(char* buffer, std::size_t size) override {
    while (at_ == out_.size() && !done_) Decode();
    const std::size_t n = std::min(size, out_.size() - at_);
    std::memcpy(buffer, out_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::uint16_t Unit(std::size_t offset) const {
    const auto first = static_cast<unsigned char>(in_[offset]);
    const auto second = static_cast<unsigned char>(in_[offset + 1]);
    return static_cast<std::uint16_t>(big_endian_ ? (first << 8) | second : (second << 8) | first);
  }

  // Turns the next chunk of pairs into UTF-8; a surrogate pair split by the
  // chunk's end waits for the next.
  void Decode() {
    out_.clear();
    at_ = 0;
    char chunk[kChunk];
    const std::size_t got = source_->Read(chunk, sizeof chunk);
    in_.append(chunk, got);
    // Set before the loop, so that a high surrogate still waiting for its partner is replaced in
    // this last pass instead of being kept back again.
    if (got == 0) done_ = true;
    std::size_t offset = 0;
    while (offset + 2 <= in_.size()) {
      const std::uint16_t unit = Unit(offset);
      if (unit >= 0xD800 && unit < 0xDC00) {
        if (offset + 4 > in_.size()) {
          if (!done_) break;
          AppendUtf8(out_, 0xFFFD);
          offset += 2;
          continue;
        }
        const std::uint16_t low = Unit(offset + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          // Each half gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200, which is
          // U+1F600.
          AppendUtf8(out_, 0x10000 + ((unit - 0xD800u) << 10) + (low - 0xDC00u));
          offset += 4;
          continue;
        }
        // Only the high surrogate is used up here; the unit after it is decoded on its own in the
        // next turn.
        AppendUtf8(out_, 0xFFFD);
      } else if (unit >= 0xDC00 && unit < 0xE000) {
        AppendUtf8(out_, 0xFFFD);
      } else {
        AppendUtf8(out_, unit);
      }
      offset += 2;
    }
    // An odd byte or a waiting high surrogate stays at the front, where the next chunk is appended
    // to it.
    in_.erase(0, offset);
    if (done_) in_.clear();
  }

  std::unique_ptr<ByteSource> source_;
  bool big_endian_;
  std::string in_;   // bytes not yet decoded
  std::string out_;  // UTF-8 not yet handed out
  std::size_t at_ = 0;
  bool done_ = false;
};

}  // namespace

Utf16Mark Utf16MarkOf(const char* bytes, std::size_t size) {
  if (size < 2) return Utf16Mark::kNone;
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (first == 0xFF && second == 0xFE) return Utf16Mark::kLittleEndian;
  if (first == 0xFE && second == 0xFF) return Utf16Mark::kBigEndian;
  return Utf16Mark::kNone;
}

std::unique_ptr<ByteSource> DecodeUtf16(std::unique_ptr<ByteSource> source) {
  char mark[2];
  std::size_t got = 0;
  // A source may give one byte at a time, so reading goes on until both bytes are there or it
  // ends.
  while (got < 2) {
    const std::size_t n = source->Read(mark + got, 2 - got);
    if (n == 0) break;
    got += n;
  }
  const Utf16Mark found = Utf16MarkOf(mark, got);
  if (found != Utf16Mark::kNone) {
    return std::make_unique<Utf16Source>(std::move(source), found == Utf16Mark::kBigEndian);
  }
  // Whatever was read goes back in front, even if the source ended after one byte or none.
  return std::make_unique<PrefixedSource>(std::string(mark, got), std::move(source));
}

std::unique_ptr<ByteSource> DecodeUtf16After(bool big_endian, std::string head,
                                             std::unique_ptr<ByteSource> rest) {
  // The head may have an odd length: its last byte waits in in_ for the first byte of the rest.
  return std::make_unique<Utf16Source>(
      std::make_unique<PrefixedSource>(std::move(head), std::move(rest)), big_endian);
}

}  // namespace quorvik
