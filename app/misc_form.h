// Small operations on windows and on waiting, and the single-instance test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/form.h"
#include "app/misc_form_host.h"

namespace quorvik::app {

// The window utility class (its name, and the names of its operations, are
// the ones the program's other parts and its users know it by). Each
// operation takes any window of the system.
class clsMiscForm {
 public:
  explicit clsMiscForm(MiscFormHost& host) : host_(host) {}

  // Waits amount intervals of the given kind ("s" seconds, "n" minutes,
  // "h" hours, ...), handling the window's events meanwhile.
  void Delay(std::int16_t amount, const std::string& interval = "s");
  // Waits the given number of milliseconds, handling the window's events.
  void Mini_Delay(std::int32_t milliseconds);
  // Takes the close command out of the window's system menu, which also
  // greys its close box.
  void RemoveX(Form& form);
  // True when an earlier instance of the program is running; its window is
  // then restored if minimised and brought to the front.
  bool IsAnotherInstance(const std::string& app_name);
  // Centres the window on the screen's area that tool bars and the task bar
  // leave free; false when the window does not measure in twips.
  bool CenterForm(Form& form);
  // Keeps the window above every window that is not topmost, or returns it
  // to the normal order; its place and size stay.
  void AlwaysOnTop(Form& form, bool on_top);
  // Sets the caption to the text, led by spaces for half the inner width
  // in characters.
  void CenterCaption(Form& form, const std::string& text);

  // The help text an operation carries in the class's public interface,
  // word for word as the class has always shown it, its spelling included;
  // the empty text for AlwaysOnTop, CenterCaption and any other name.
  static std::string_view Description(std::string_view operation);

 private:
  void ActivatePrevInstance(const std::string& previous_title);

  MiscFormHost& host_;
  std::int32_t last_result_ = 0;  // what the last window call answered; nothing reads it
};

// To the nearest whole number, a half to the even one.
double RoundHalfEven(double value);

}  // namespace quorvik::app
