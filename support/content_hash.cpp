/*
 * Computes XXH3-64 over bytes as they arrive and converts the result to and from checked text
 * form. HashingSource passes reads through while hashing them, and Drain finishes the file so that
 * the hash covers bytes the reader never asked for.
 */
#include "support/content_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quorvik {

struct ContentHasher::State {
  XXH3_state_t xxh3;
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) {
  XXH3_64bits_reset(&state_->xxh3);
}

// Defined here, where State is complete, as unique_ptr needs to delete it.
ContentHasher::~ContentHasher() = default;

void ContentHasher::Add(const char* data, std::size_t size) {
  if (size > 0) XXH3_64bits_update(&state_->xxh3, data, size);
}

std::uint64_t ContentHasher::Finish() const { return XXH3_64bits_digest(&state_->xxh3); }

std::size_t HashingSource::Read(char* buffer, std::size_t size) {
  const std::size_t read = inner_->Read(buffer, size);
  hasher_.Add(buffer, read);
  return read;
}

std::uint64_t HashingSource::Drain() {
  char rest[16384];
  while (const std::size_t read = inner_->Read(rest, sizeof rest)) hasher_.Add(rest, read);
  return hasher_.Finish();
}

std::string FormatContentHash(std::uint64_t hash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the last digit backwards, so leading zeros stay: 0x1f becomes fourteen zeros and
  // then "1f".
  for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = kDigits[hash & 0xF];
  return text;
}

bool IsContentHashText(std::string_view text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::uint64_t ContentHashOf(std::string_view bytes) {
  ContentHasher hasher;
  hasher.Add(bytes.data(), bytes.size());
  return hasher.Finish();
}

}  // namespace quorvik
