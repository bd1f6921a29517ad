// Small operations on windows and on waiting, each taking any window of
// the system.
#pragma once

#include <cstdint>
#include <string>

#include "app/form.h"
#include "app/misc_form_host.h"

namespace quorvik::app {

class clsMiscForm {
 public:
  explicit clsMiscForm(MiscFormHost& host) : host_(host) {}

  // clang-format off
  // Pauses an application based on length of time and if it is to be in 's'-Seocnds, 'n'-Minutes, 'h'-Hours, etc.
  void Delay(std::int16_t amount, const std::string& interval = "s");
  // Will delay an application based on milliseconds.
  void Mini_Delay(std::int32_t milliseconds);
  // Disables the 'X' in the upper right corner of a form and the 'Close' in the control box in the upper left corner.
  void RemoveX(Form& form);
  // Test for the existance of another instance of an application being executed.
  bool IsAnotherInstance(const std::string& app_name);
  // Centers a form on the screen taking into account any tool or task bars present.
  bool CenterForm(Form& form);
  // clang-format on
  // Keeps the window above every window that is not topmost, or returns it
  // to the normal order; its place and size stay.
  void AlwaysOnTop(Form& form, bool on_top);
  // Sets the caption to the text, led by spaces for half the inner width
  // in characters.
  void CenterCaption(Form& form, const std::string& text);

 private:
  void ActivatePrevInstance(const std::string& previous_title);

  MiscFormHost& host_;
  std::int32_t last_result_ = 0;
};

// To the nearest whole number, a half to the even one.
double RoundHalfEven(double value);

}  // namespace quorvik::app
