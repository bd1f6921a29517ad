// The bytes of a 64-byte window of text sorted into the classes that line
// splitting and cleaning care about, one bit a byte, without a branch. The
// reader finds a line's end, its cleaned ends and its first removed
// character from these masks alone.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvik {

struct WindowMasks {
  std::uint64_t line_end = 0;  // CR or LF
  std::uint64_t removed = 0;   // characters 0 to 31 and the double quote
  std::uint64_t kept = 0;      // what cleaning keeps at an end: above 32, not a quote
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
    const auto byte = static_cast<unsigned char>(p[i]);
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (byte == '\n' || byte == '\r') masks.line_end |= bit;
    if (byte < 32 || byte == '"') masks.removed |= bit;
    if (byte > 32 && byte != '"') masks.kept |= bit;
  }
  return masks;
}

#endif

}  // namespace quorvik
