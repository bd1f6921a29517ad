// Control identifiers of the main window. The end-to-end tests find the
// controls by these numbers, so they never change.
//
// Every control, those inside the frames included, is a child of the main
// window itself (class "ThunderRT6FormDC"), placed at its frame's offset:
// GetDlgItem(main window, id) finds each one. The tool tips live in one
// tooltip window owned by the main window, one tool per control
// (TTF_IDISHWND, the control's handle as its id).
#pragma once

namespace quorvik::ids {

inline constexpr int kLabel1 = 1001;             // "Quorvik" banner
inline constexpr int kPicture1 = 1002;           // picture box
inline constexpr int kFraMain = 1003;            // main frame
inline constexpr int kLabel2 = 1004;             // "Browse for file to process"
inline constexpr int kTxtFilename = 1005;        // read-only file box
inline constexpr int kCmdFileOpen = 1006;        // browse button
inline constexpr int kFrame1 = 1007;             // "Include these in final total"
inline constexpr int kChkFilterOptions0 = 1010;  // "Auto generated code"
inline constexpr int kChkFilterOptions1 = 1011;  // "Blank lines"
inline constexpr int kChkFilterOptions2 = 1012;  // "Comments"
inline constexpr int kLblTypeOfCode = 1013;
inline constexpr int kFrame2 = 1014;          // "Type of code"
inline constexpr int kOptTypeOfCode0 = 1020;  // "Visual Basic"
inline constexpr int kOptTypeOfCode1 = 1021;  // "C or CPP"
inline constexpr int kCmdChoice0 = 1030;      // review
inline constexpr int kCmdChoice1 = 1031;      // Start/Stop
inline constexpr int kCmdChoice2 = 1032;      // terminate
inline constexpr int kLblDisclaimer = 1040;   // notice and progress
inline constexpr int kLabel4 = 1041;          // static text along the bottom

}  // namespace quorvik::ids
