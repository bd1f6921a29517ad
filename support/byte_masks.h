// Bytes looked at in bulk: eight to a 64-bit word, or sixty-four to a
// window with SSE2. A word mask has the high bit of a byte set exactly where
// the byte has the property; no carry crosses from one byte to the next, so
// the first and last set bits point at real bytes.
//
// The reader, the line cleaning and the Visual Basic keyword test all sort
// bytes into the same few classes: line ends (CR, LF), the characters that
// cleaning removes (codes 0 to 31 and the double quote), and the characters
// that cleaning keeps at a line's ends (above the space, not a quote).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvik {

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kByteLow7 = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr std::uint64_t kByteHigh = 0x8080808080808080ULL;

// Eight bytes as they stand in memory; on a little-endian machine the first
// byte is the lowest.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The bytes that differ from byte.
constexpr std::uint64_t NotEqualMask(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kByteOnes * byte);
  return (((x & kByteLow7) + kByteLow7) | x) & kByteHigh;
}

constexpr std::uint64_t EqualMask(std::uint64_t word, unsigned char byte) {
  return ~NotEqualMask(word, byte) & kByteHigh;
}

// The bytes from byte up, bytes of 128 and more included; byte is 1 to 128.
constexpr std::uint64_t AtLeastMask(std::uint64_t word, unsigned char byte) {
  return (((word & kByteLow7) + kByteOnes * (0x80 - byte)) | word) & kByteHigh;
}

// The word with its capital ASCII letters made small; every other byte,
// those of 128 and more included, stays as it is.
constexpr std::uint64_t FoldCaseWord(std::uint64_t word) {
  const std::uint64_t low = word & kByteLow7;
  const std::uint64_t from_a = low + kByteOnes * (0x80 - 'A');
  const std::uint64_t past_z = low + kByteOnes * (0x80 - 'Z' - 1);
  const std::uint64_t capital = from_a & ~past_z & ~word & kByteHigh;
  return word | (capital >> 2);  // 0x80 >> 2 is the bit that makes a letter small
}

// Cleaning removes characters 0 to 31 (tabs included) and double quotes.
constexpr bool IsRemoved(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == '"';
}

// What cleaning keeps at an end of the line: neither removed nor a space.
constexpr bool IsKeptAtEnd(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte != '"';
}

constexpr std::uint64_t RemovedMask(std::uint64_t word) {
  return (~AtLeastMask(word, 32) | EqualMask(word, '"')) & kByteHigh;
}

constexpr std::uint64_t KeptAtEndMask(std::uint64_t word) {
  return AtLeastMask(word, 33) & NotEqualMask(word, '"');
}

// The index of the first (lowest) and one past the last byte a word mask
// marks; the mask is not empty.
constexpr std::size_t FirstMarkedByte(std::uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}
constexpr std::size_t PastLastMarkedByte(std::uint64_t mask) {
  return 8 - static_cast<std::size_t>(std::countl_zero(mask)) / 8;
}

// A 64-byte window, one bit a byte.
struct WindowMasks {
  std::uint64_t line_end = 0;  // CR or LF
  std::uint64_t removed = 0;   // removed by cleaning
  std::uint64_t kept = 0;      // kept by cleaning at an end
};

#if defined(__SSE2__)

inline WindowMasks ScanWindow(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i b31 = _mm_set1_epi8(31);
  const __m128i b32 = _mm_set1_epi8(32);
  WindowMasks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
    const __m128i is_quote = _mm_cmpeq_epi8(v, quote);
    // Unsigned v <= 31 is max(v, 31) == 31.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(v, b31), b31);
    const __m128i up_to_space = _mm_cmpeq_epi8(_mm_max_epu8(v, b32), b32);
    const auto shift = 16 * part;
    masks.line_end |=
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(ends))) << shift;
    masks.removed |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(
                         _mm_movemask_epi8(_mm_or_si128(control, is_quote))))
                     << shift;
    masks.kept |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(
                      ~_mm_movemask_epi8(_mm_or_si128(up_to_space, is_quote))))
                  << shift;
  }
  return masks;
}

#else

// The same byte by byte, for processors without SSE2.
inline WindowMasks ScanWindow(const char* p) {
  WindowMasks masks;
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (p[i] == '\n' || p[i] == '\r') masks.line_end |= bit;
    if (IsRemoved(p[i])) masks.removed |= bit;
    if (IsKeptAtEnd(p[i])) masks.kept |= bit;
  }
  return masks;
}

#endif

}  // namespace quorvik
