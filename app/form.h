// A window as the utility class sees it: its handle, outer size and place
// in twips, scale mode, inner width and caption.
#pragma once

#include <cstdint>
#include <string>

namespace quorvik::app {

// Units of a window's inner coordinates.
inline constexpr int kScaleTwips = 1;
inline constexpr int kScaleCharacters = 4;  // 120 twips across, 240 down

class Form {
 public:
  virtual ~Form() = default;
  virtual std::intptr_t Handle() = 0;
  // Outer width and height, border and caption bar included, in twips.
  virtual double Width() = 0;
  virtual double Height() = 0;
  // Moves the window's outer top left corner; its size stays.
  virtual void Move(double left_twips, double top_twips) = 0;
  virtual int ScaleMode() = 0;
  virtual void SetScaleMode(int mode) = 0;
  // Inner width in the current scale mode.
  virtual double ScaleWidth() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

}  // namespace quorvik::app
