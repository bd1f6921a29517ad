// The fixed texts of the main window.
#pragma once

#include <string_view>

namespace quorvik::app::texts {

inline constexpr std::string_view kStart = "Start";
inline constexpr std::string_view kStop = "Stop";
inline constexpr std::string_view kStartTip = "Start processing this report";
inline constexpr std::string_view kStopTip = "Stop processing this report";
inline constexpr std::string_view kBrowseTip = "Browse for file to process";
inline constexpr std::string_view kReviewTip = "Review an output file";
inline constexpr std::string_view kTerminateTip = "Terminate this application";

// The break is a carriage return plus a line feed, the pair Win32 text controls need to start a
// second line.
inline constexpr std::string_view kVisualBasicExtensions =
    "Valid file extenstions are:\r\nVBG, VBP, MAK, FRM, CLS, CTL, DSR and BAS";
inline constexpr std::string_view kCOrCppExtensions =
    "Valid file extenstions are:\r\nDSP, MAK, C, CPP, H and HPP";

// The notice is built from these four pieces, joined as they stand.
inline constexpr std::string_view kNoticeParts[] = {
    "This application will not generate valid matrix data for ",
    "earlier 16-bit projects.  These earlier projects should ",
    "be considered obsolete and scheduled to be rewritten ",
    "or removed from the inventory.",
};

// Pairs of a label and its patterns, each part closed by a bar, with semicolons between the
// patterns of one pair. The literals are joined without a separator, so each must keep its own
// final bar. Windows numbers filters from 1 in this order, so moving a pair changes what a filter
// number selects.
inline constexpr std::string_view kVisualBasicFilter =
    "VB Projects (*.vbg,*.vbp,*.mak)|*.vbg;*.vbp;*.mak|"
    "Other VB Files (*.bas,*.cls,*.frm,*.ctl,*.dsr)|*.bas;*.cls;*.frm;*.ctl;*.dsr|"
    "All files (*.*)|*.*|";
inline constexpr std::string_view kCOrCppFilter =
    "C Projects (*.dsp,*.mak)|*.dsp;*.mak|"
    "Other C Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp|"
    "All files (*.*)|*.*|";
// A single pair, with no bar after its pattern, unlike the two lists above.
inline constexpr std::string_view kReportFilter = "All Files (*.*)|*.*";

inline constexpr std::string_view kBrowseTitle = "Browse for file to process";
inline constexpr std::string_view kReportTitle = "Browse for prior report";

inline constexpr std::string_view kFileMissingTitle = "File missing";
inline constexpr std::string_view kFileMissingText = "Must have a file to process.";

}  // namespace quorvik::app::texts
