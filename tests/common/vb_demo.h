// The Visual Basic demo, tests/fixtures/vb_demo: real files as the
// development environment writes them (8-bit text, CR LF line ends), read
// by every suite that needs a demo: the unit tests here, the fuzz targets'
// trees and their seed corpus (fuzz/make_corpus.py), and the end-to-end
// tests, which copy them (e2e/fixtures.py).
//
//   Suite.vbg                 the group: Inventory, then Server
//   Inventory/Inventory.vbp   the small project: a module, a form, a class
//   Inventory/modStock.bas    the worked example of the counter
//                             (tests/unit/count/vb_counter_test.cpp)
//   Inventory/frmStock.frm
//   Inventory/clsItem.cls
//   Server/Server.vbp         a module and a form
//   Server/modServer.bas
//   Server/frmMonitor.frm
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvik::testing {

inline constexpr std::string_view kDemoStandardModule = "Inventory/modStock.bas";
inline constexpr std::string_view kDemoForm = "Inventory/frmStock.frm";
inline constexpr std::string_view kDemoClass = "Inventory/clsItem.cls";

// The native path of a file of the demo, relative to its folder.
inline std::string VbDemoPath(std::string_view relative) {
  return std::string(QUORVIK_SOURCE_DIR) + "/tests/fixtures/vb_demo/" + std::string(relative);
}

// The bytes of a file of the demo; a file that is not there is the
// checkout's fault, not the test's.
inline std::string ReadVbDemo(std::string_view relative) {
  const std::string path = VbDemoPath(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + path + " of the Visual Basic demo");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quorvik::testing
