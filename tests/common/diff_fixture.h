// Two counts of the fixture estate (estate_fixture.h) as inventories,
// with the hashes of the files' real bytes: the estate as it stands, and
// after a release in which each thing a diff tells happens once.
//
//   modified        vb/App/frmMain.frm gains a procedure
//   added           vb/App/modNew.bas joins App
//   removed         c/build/tool.cpp leaves tool.mak; the orphan dead/stale.c goes
//   renamed         vb/Lib/clsItem.cls is vb/Lib/clsEntry.cls, unchanged
//   moved           c/core/core.h leaves util.dsp and joins tool.mak
//   shared module   shared/modShared.bas, which App and Lib list, gains a constant
//   became missing  vb/Lib/modété.bas is deleted, and Lib still lists it
//   became orphan   vb/old/Legacy.mak is deleted: its legacy.bas is left to no project
//   project added   vb/Tools/Tools.vbp, in Suite.vbg, with modTools.bas
//   project removed vb/old/Legacy.mak
//
// App's modGone.bas and Gone.vbp stay missing, the orphan unused.bas stays.
// The counts are the fixture's (its golden CSV) and, for the new files,
// counted by hand from their lines below; so is what the files say beside
// them: App and Tools are of Type Exe, Lib of Type OleDll, both versions
// of frmMain.frm hold one control (the form), and modété.bas declares
// GetTickCount of kernel32, which goes with the file.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

#include "estate/data/data_rows.h"
#include "estate/data/inventory_json.h"
#include "support/content_hash.h"
#include "support/line_reader.h"
#include "support/line_sketch.h"
#include "tests/common/estate_fixture.h"

namespace quorvik::testing {

// total, miscellaneous, sub, function, property let, get and set, declare,
// const, type, auto, blank, comment: the data formats' order.
using Counts = std::array<std::int64_t, 13>;

inline CountTotals TotalsOf(const Counts& counts) { return CountTotals{counts}; }

// The inventory as one read from source holds it, or as a diff names it.
inline Inventory Named(Inventory inventory, const std::string& source) {
  inventory.source = source;
  return inventory;
}

inline std::string HashOfBytes(std::string_view bytes) {
  return FormatContentHash(ContentHashOf(bytes));
}

// The sketch of a text's lines as the line reader takes it when it counts.
inline std::vector<std::uint64_t> SketchOfBytes(std::string bytes) {
  class Text final : public ByteSource {
   public:
    explicit Text(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      const std::size_t n = std::min(size, bytes_.size() - at_);
      std::copy_n(bytes_.data() + at_, n, buffer);
      at_ += n;
      return n;
    }

   private:
    std::string bytes_;
    std::size_t at_ = 0;
  };
  LineSketch sketch;
  LineReader reader(std::make_unique<Text>(std::move(bytes)));
  reader.SketchInto(&sketch);
  CleanedLine line;
  while (reader.ReadCleanLine(line)) {
  }
  return {sketch.values().begin(), sketch.values().end()};
}

// A counted module of these bytes: its hash and its sketch.
inline InventoryModule CountedModule(const std::string& file, const CountTotals& counts,
                                     const std::string& bytes) {
  InventoryModule module{file, EntryStatus::kCounted, counts, HashOfBytes(bytes)};
  module.sketch = SketchOfBytes(bytes);
  return module;
}

// The new release's files, as they would be written.
inline const std::string kNewFrmMain =
    CrLf({"VERSION 5.00", "Begin VB.Form frmMain", "   Caption = \"Main\"", "End",
          "Attribute VB_Name = \"frmMain\"", "Attribute VB_Creatable = False", "Option Explicit",
          "", "' Shows the main window", "Private Sub Form_Load()", "    Caption = \"Ready\"",
          "End Sub", "Private Sub Form_Unload(Cancel As Integer)", "End Sub"});
inline const std::string kNewModShared =
    CrLf({"Attribute VB_Name = \"modShared\"", "Option Explicit", "Public Const LIMIT = 10",
          "Public Const STEP = 2", "", "Public Function Twice(ByVal n As Long) As Long",
          "    Twice = n * 2", "End Function"});
inline const std::string kModNew =
    CrLf({"Attribute VB_Name = \"modNew\"", "Sub Hello()", "    MsgBox \"Hello\"", "End Sub"});
inline const std::string kModTools =
    CrLf({"Attribute VB_Name = \"modTools\"", "Public Function Three() As Long", "    Three = 3",
          "End Function"});

// Makes the estate that WriteEstate wrote below root the new release, on
// disk: what NewInventory below records.
inline void WriteRelease(const ScopedTempDir& dir, const std::string& root = "estate") {
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / root;
  auto write = [&](const std::string& path, std::initializer_list<std::string_view> lines) {
    dir.Write(root + "/" + path, CrLf(lines));
  };
  dir.Write(root + "/vb/App/frmMain.frm", kNewFrmMain);
  dir.Write(root + "/shared/modShared.bas", kNewModShared);
  dir.Write(root + "/vb/App/modNew.bas", kModNew);
  write("vb/App/App.vbp",
        {"Type=Exe", "Form=frmMain.frm", "Module=modShared; ..\\..\\shared\\modShared.bas",
         "Module=modGone; modGone.bas", "Module=modNew; modNew.bas", "Name=\"App\""});
  write("c/build/tool.mak",
        {"# Microsoft Developer Studio Generated NMAKE File", "!IF \"$(CFG)\" == \"\"",
         "CFG=tool - Win32 Debug", "!ENDIF", "ALL : \"$(OUTDIR)\\tool.exe\"",
         "SOURCE=..\\core\\core.c", "SOURCE=..\\core\\core.h"});
  write("c/util/util.dsp",
        {"# Microsoft Developer Studio Project File - Name=\"util\"", "SOURCE=.\\util.c"});
  std::filesystem::rename(folder / "vb/Lib/clsItem.cls", folder / "vb/Lib/clsEntry.cls");
  write("vb/Lib/Lib.vbp", {"Type=OleDll", "Class=clsItem; clsEntry.cls",
                           "Module=modShared; ..\\..\\shared\\modShared.bas",
                           "Module=modT; " + kAccentedModule, "Name=\"Lib\""});
  for (const std::string gone : {"c/build/tool.cpp", "dead/stale.c", "vb/old/Legacy.mak"}) {
    std::filesystem::remove(folder / gone);
  }
  std::filesystem::remove(folder / "vb/Lib" / kAccentedModule);
  write("vb/Suite.vbg", {"VBGROUP 5.0", "StartupProject=App\\App.vbp", "Project=Lib\\Lib.vbp",
                         "Project=Gone\\Gone.vbp", "Project=Tools\\Tools.vbp"});
  write("vb/Tools/Tools.vbp", {"Type=Exe", "Module=modTools; modTools.bas", "Name=\"Tools\""});
  dir.Write(root + "/vb/Tools/modTools.bas", kModTools);
}

class DiffFixture {
 public:
  DiffFixture() { WriteEstate(dir_); }

  // The estate as estate_fixture.h writes it, counted with --orphans, in
  // the order the run reaches it.
  Inventory OldInventory() const {
    Inventory report = Start();
    report.groups = {{"estate/c/Tools.dsw", Mode::kC, EntryStatus::kCounted},
                     {"estate/vb/Suite.vbg", Mode::kVisualBasic, EntryStatus::kCounted}};
    Project(report, "estate/c/build/tool.mak", Mode::kC, -1,
            {Counted("c/core/core.c", kCoreC), Counted("c/build/tool.cpp", kToolCpp)});
    Project(report, "estate/c/core/core.dsp", Mode::kC, 0,
            {Counted("c/core/core.c", kCoreC), Counted("c/core/core.h", kCoreH)});
    Project(report, "estate/c/util/util.dsp", Mode::kC, 0,
            {Counted("c/core/core.h", kCoreH), Counted("c/util/util.c", kUtilC)});
    Project(report, "estate/vb/old/Legacy.mak", Mode::kVisualBasic, -1,
            {Counted("vb/old/legacy.bas", kLegacy)});
    Project(report, "estate/vb/App/App.vbp", Mode::kVisualBasic, 1,
            {Counted("shared/modShared.bas", kModShared),
             WithForm(Counted("vb/App/frmMain.frm", kFrmMain)), Missing("vb/App/modGone.bas")},
            "Exe");
    Missing(report, "estate/vb/Gone/Gone.vbp", 1);
    Project(report, "estate/vb/Lib/Lib.vbp", Mode::kVisualBasic, 1,
            {Counted("shared/modShared.bas", kModShared), Counted("vb/Lib/clsItem.cls", kClsItem),
             WithTickCount(
                 Counted("vb/Lib/" + kAccentedModule, kModT, "vb/Lib/mod\xc3\xa9t\xc3\xa9.bas"))},
            "OleDll");
    Orphan(report, Mode::kC, Counted("dead/stale.c", kStaleC));
    Orphan(report, Mode::kVisualBasic, Counted("dead/unused.bas", kUnused));
    return Finish(report);
  }

  // The estate after the release the header describes.
  Inventory NewInventory() const {
    Inventory report = Start();
    report.groups = {{"estate/c/Tools.dsw", Mode::kC, EntryStatus::kCounted},
                     {"estate/vb/Suite.vbg", Mode::kVisualBasic, EntryStatus::kCounted}};
    Project(report, "estate/c/build/tool.mak", Mode::kC, -1,
            {Counted("c/core/core.c", kCoreC), Counted("c/core/core.h", kCoreH)});
    Project(report, "estate/c/core/core.dsp", Mode::kC, 0,
            {Counted("c/core/core.c", kCoreC), Counted("c/core/core.h", kCoreH)});
    Project(report, "estate/c/util/util.dsp", Mode::kC, 0, {Counted("c/util/util.c", kUtilC)});
    Project(report, "estate/vb/App/App.vbp", Mode::kVisualBasic, 1,
            {Written("shared/modShared.bas", kNewModShared, kModSharedNew),
             WithForm(Written("vb/App/frmMain.frm", kNewFrmMain, kFrmMainNew)),
             Missing("vb/App/modGone.bas"), Written("vb/App/modNew.bas", kModNew, kModNewCounts)},
            "Exe");
    Missing(report, "estate/vb/Gone/Gone.vbp", 1);
    Project(report, "estate/vb/Lib/Lib.vbp", Mode::kVisualBasic, 1,
            {Written("shared/modShared.bas", kNewModShared, kModSharedNew),
             Renamed("vb/Lib/clsEntry.cls", "vb/Lib/clsItem.cls", kClsItem),
             Missing("vb/Lib/mod\xc3\xa9t\xc3\xa9.bas")},
            "OleDll");
    Project(report, "estate/vb/Tools/Tools.vbp", Mode::kVisualBasic, 1,
            {Written("vb/Tools/modTools.bas", kModTools, kModToolsCounts)}, "Exe");
    Orphan(report, Mode::kVisualBasic, Counted("dead/unused.bas", kUnused));
    Orphan(report, Mode::kVisualBasic, Counted("vb/old/legacy.bas", kLegacy));
    return Finish(report);
  }

 private:
  static constexpr Counts kCoreC{3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  static constexpr Counts kToolCpp{4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  static constexpr Counts kCoreH{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  static constexpr Counts kUtilC{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static constexpr Counts kLegacy{2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  static constexpr Counts kModShared{4, 2, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0};
  static constexpr Counts kFrmMain{3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1};
  static constexpr Counts kClsItem{3, 3, 0, 0, 1, 1, 0, 0, 0, 0, 6, 2, 0};
  static constexpr Counts kModT{5, 2, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0};
  static constexpr Counts kStaleC{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static constexpr Counts kUnused{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  // The new files: a heading more, a constant more, and two small modules.
  static constexpr Counts kFrmMainNew{4, 2, 2, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1};
  static constexpr Counts kModSharedNew{5, 2, 0, 1, 0, 0, 0, 0, 2, 0, 1, 1, 0};
  static constexpr Counts kModNewCounts{2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  static constexpr Counts kModToolsCounts{2, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0};

  static Inventory Start() {
    Inventory report;
    report.version = "1.0";
    report.hash_algorithm = std::string(kContentHashName);
    report.options.orphans = true;
    return report;
  }

  // The unique totals, as the run adds them: each file once, at its first
  // listing.
  static Inventory Finish(Inventory report) {
    MarkListings(report);
    for (const InventoryProject& project : report.projects) {
      for (const InventoryModule& module : project.modules) {
        if (module.status == EntryStatus::kCounted && !module.listed_before) {
          report.unique_totals.Add(module.counts);
        }
      }
    }
    return report;
  }

  std::string Bytes(const std::string& path) const {
    std::ifstream in(dir_.path("estate/" + path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A module of the fixture as written, counted; shown is its path as the
  // data formats show it, when that is not the path on disk.
  InventoryModule Counted(const std::string& path, const Counts& counts,
                          const std::string& shown = "") const {
    return CountedModule("estate/" + (shown.empty() ? path : shown), TotalsOf(counts), Bytes(path));
  }

  // A module whose bytes are a file of the fixture's under another name.
  InventoryModule Renamed(const std::string& path, const std::string& was,
                          const Counts& counts) const {
    return CountedModule("estate/" + path, TotalsOf(counts), Bytes(was));
  }

  static InventoryModule Written(const std::string& path, const std::string& bytes,
                                 const Counts& counts) {
    return CountedModule("estate/" + path, TotalsOf(counts), bytes);
  }

  static InventoryModule Missing(const std::string& path) {
    InventoryModule module{"estate/" + path, EntryStatus::kMissing};
    module.reason = std::string(kReasonFileNotFound);
    return module;
  }

  // frmMain.frm's designer block opens one control, the form.
  static InventoryModule WithForm(InventoryModule module) {
    module.controls = {{"VB.Form", 1}};
    return module;
  }

  // modété.bas's one Declare.
  static InventoryModule WithTickCount(InventoryModule module) {
    module.declares = {{"kernel32.dll", "GetTickCount", std::nullopt}};
    return module;
  }

  static void Project(Inventory& report, const std::string& file, Mode mode, int group,
                      std::vector<InventoryModule> modules, const std::string& type = "") {
    InventoryProject& project = report.projects.emplace_back(
        InventoryProject{file, mode, group, EntryStatus::kCounted, "estate", std::move(modules)});
    project.type = type;
  }

  static void Missing(Inventory& report, const std::string& file, int group) {
    report.projects.push_back({file, Mode::kVisualBasic, group, EntryStatus::kMissing, "estate"});
    report.projects.back().reason = std::string(kReasonFileNotFound);
  }

  static void Orphan(Inventory& report, Mode mode, InventoryModule module) {
    module.status = EntryStatus::kOrphan;
    report.orphans.push_back({mode, "estate", std::move(module)});
  }

  ScopedTempDir dir_;
};

}  // namespace quorvik::testing
