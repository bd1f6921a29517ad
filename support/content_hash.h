// The hash of a file's bytes that an inventory records for each module, so
// that a diff of two inventories can tell a renamed module from one removed
// and another added: XXH3-64, taken as the file streams past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/byte_source.h"

namespace quorvik {

// The algorithm's name, as an inventory's "hash" field gives it.
inline constexpr std::string_view kContentHashName = "xxh3_64";

// Hashes bytes handed to it in pieces of any size; the hash of a file is
// the same however its reads split it.
class ContentHasher {
 public:
  ContentHasher();
  ~ContentHasher();
  ContentHasher(const ContentHasher&) = delete;
  ContentHasher& operator=(const ContentHasher&) = delete;

  void Add(const char* data, std::size_t size);
  // The hash of every byte added so far; more may be added after.
  std::uint64_t Finish() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A source that hashes the bytes it hands on from the one it wraps, so that
// a file is hashed in the same read that counts it.
class HashingSource final : public ByteSource {
 public:
  explicit HashingSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}
  std::size_t Read(char* buffer, std::size_t size) override;
  OpenedFile Opened() const override { return inner_->Opened(); }
  // Reads and hashes what the reader left unread, then answers the hash of
  // the whole file. Throws FileError when a read fails.
  std::uint64_t Drain();

 private:
  std::unique_ptr<ByteSource> inner_;
  ContentHasher hasher_;
};

// The hash as an inventory writes it: 16 lower-case hex digits.
std::string FormatContentHash(std::uint64_t hash);

// True when the text is such a hash.
bool IsContentHashText(std::string_view text);

// The hash of a text held whole.
std::uint64_t ContentHashOf(std::string_view bytes);

}  // namespace quorvik
