// The utility class's platform on Win32, and a window as it sees it.
#pragma once

#include <string>

#include "app/form.h"
#include "app/misc_form_host.h"
#include "app/win32.h"

namespace quorvik::app {

class Win32MiscFormHost final : public MiscFormHost {
 public:
  // Marks this process as a running instance for its whole life; the
  // application title starts as the main window's caption.
  explicit Win32MiscFormHost(std::string app_title);

  LocalTime Now() override;
  std::uint32_t TickCount() override;
  void DoEvents() override;
  bool PrevInstance() override { return previous_instance_; }
  std::string AppTitle() override { return app_title_; }
  void SetAppTitle(const std::string& title) override { app_title_ = title; }
  std::intptr_t FindTopWindow(const std::string& window_class, const std::string& caption) override;
  std::int32_t ReadPlacement(std::intptr_t window, WindowPlacement& placement) override;
  std::int32_t ApplyPlacement(std::intptr_t window, const WindowPlacement& placement) override;
  std::int32_t BringToFront(std::intptr_t window) override;
  std::intptr_t SystemMenu(std::intptr_t window, bool revert) override;
  int MenuItemCount(std::intptr_t menu) override;
  std::int32_t RemoveMenuItem(std::intptr_t menu, std::uint32_t position,
                              std::uint32_t flags) override;
  std::int32_t RedrawMenuBar(std::intptr_t window) override;
  std::int32_t SetStackingOrder(std::intptr_t window, std::intptr_t insert_after, int x, int y,
                                int width, int height, std::uint32_t flags) override;
  int SystemMetric(int index) override { return GetSystemMetrics(index); }
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;

 private:
  UniqueHandle instance_mark_;
  bool previous_instance_ = false;
  std::string app_title_;
};

// Any window of the system, with the scale mode the utility class sets.
class Win32Form final : public Form {
 public:
  explicit Win32Form(HWND window) : window_(window) {}
  std::intptr_t Handle() override { return reinterpret_cast<std::intptr_t>(window_); }
  double Width() override;
  double Height() override;
  void Move(double left_twips, double top_twips) override;
  int ScaleMode() override { return scale_mode_; }
  void SetScaleMode(int mode) override { scale_mode_ = mode; }
  double ScaleWidth() override;
  void SetCaption(const std::string& caption) override;

 private:
  HWND window_;
  int scale_mode_ = kScaleTwips;
};

}  // namespace quorvik::app
