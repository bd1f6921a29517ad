#include "estate/html/text_width.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace quorvik {
namespace {

// The advance of each printable ASCII character, space to tilde, in
// thousandths of the font size: DejaVu Sans, the first font the pages ask
// for, as Chromium lays it out. Verdana, the next, is within a percent or
// two of it, and the margin below takes that and the rounding of hinted
// text at small sizes.
constexpr std::array<std::uint16_t, 95> kNormal{
    318, 401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361,  318, 337, 637, 637, 637,
    637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531, 1000, 685, 687, 699, 771, 632,
    576, 775, 752, 295, 295, 656, 558, 863, 749, 788, 604, 788, 695, 635,  611, 732, 685, 989, 686,
    611, 686, 391, 337, 391, 838, 500, 500, 613, 635, 550, 635, 616, 353,  635, 634, 278, 278, 580,
    278, 975, 634, 612, 635, 635, 412, 521, 393, 634, 592, 818, 592, 592,  525, 637, 337, 637, 838};
constexpr std::array<std::uint16_t, 95> kBold{
    349,  457, 521, 838, 696, 1002, 873, 307,  458, 458, 523, 838, 380, 416,  380, 366,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 581,
    1000, 774, 763, 734, 831, 684,  684, 821,  837, 373, 373, 775, 638, 996,  837, 851,
    733,  851, 771, 721, 683, 813,  774, 1104, 771, 725, 726, 458, 366, 458,  838, 500,
    500,  675, 716, 593, 716, 679,  436, 716,  712, 343, 343, 666, 343, 1042, 712, 688,
    716,  716, 494, 596, 479, 712,  652, 924,  646, 652, 583, 712, 366, 712,  838};
// Any other character, the ellipsis among them, as wide as the widest.
constexpr std::uint16_t kOther = 1000;
constexpr std::uint16_t kEllipsis = 1000;
constexpr double kMargin = 1.06;

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// The advance of the character that begins at text[at].
std::uint16_t Advance(std::string_view text, std::size_t at, FontWeight weight) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte > 0x7e) return kOther;
  return (weight == FontWeight::kBold ? kBold : kNormal)[byte - 0x20];
}

double Scaled(std::int64_t thousandths, double size) {
  return static_cast<double>(thousandths) * size * kMargin / 1000;
}

// The room of a width in thousandths of the font size, margin and all: a
// whole number, so that the Windows build, which may work its doubles out
// to more bits, cuts every name where the native build does.
std::int64_t Room(double width, double size) {
  return static_cast<std::int64_t>(std::floor(width * 1000 / (size * kMargin) + 1e-6));
}

std::int64_t Thousandths(std::string_view text, FontWeight weight) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!Continues(text[i])) sum += Advance(text, i, weight);
  }
  return sum;
}

}  // namespace

double TextWidth(std::string_view text, double size, FontWeight weight) {
  return Scaled(Thousandths(text, weight), size);
}

std::string FitText(std::string_view text, double width, double size, FontWeight weight) {
  const std::int64_t room = Room(width, size);
  if (Thousandths(text, weight) <= room) return std::string(text);
  std::int64_t sum = kEllipsis;
  std::size_t cut = 0;  // where the longest start that fits with the ellipsis ends
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Continues(text[i])) continue;
    sum += Advance(text, i, weight);
    if (sum > room) break;
    cut = i + 1;
    while (cut < text.size() && Continues(text[cut])) ++cut;
  }
  if (cut == 0) return {};
  return std::string(text.substr(0, cut)) + "\u2026";
}

namespace {

// "…" and the longest end of the text that fits the width with it; empty
// when not even one character fits.
std::string FitEnd(std::string_view text, double width, double size, FontWeight weight) {
  const std::int64_t room = Room(width, size);
  std::int64_t sum = kEllipsis;
  std::size_t cut = text.size();  // where the longest end that fits begins
  for (std::size_t i = text.size(); i-- > 0;) {
    if (Continues(text[i])) continue;
    sum += Advance(text, i, weight);
    if (sum > room) break;
    cut = i;
  }
  if (cut == text.size()) return {};
  return "\u2026" + std::string(text.substr(cut));
}

}  // namespace

std::string FitLabel(std::string_view text, double width, double size, FontWeight weight) {
  if (Thousandths(text, weight) <= Room(width, size)) return std::string(text);
  const std::size_t separator = text.find_last_of("/\\");
  if (separator == std::string_view::npos) return FitText(text, width, size, weight);
  // The folders that tell a label from the others are nearest its name:
  // its start goes first, and the name is kept whole if it can be.
  std::string end = FitEnd(text, width, size, weight);
  if (end.size() - 3 >= text.size() - separator) return end;
  return FitText(text.substr(separator + 1), width, size, weight);
}

}  // namespace quorvik
