// The tree the project targets read (a few modules present, others
// missing) and plain references of the readers: which modules a project,
// make or group file lists, which messages the run shows, and what the
// report holds for each module.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tests/common/vb_demo.h"

namespace quorvik::fuzz {

inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  return testing::CrLf(lines);
}

// The modules of the Visual Basic demo, read once.
inline const std::string& StandardModule() {
  static const std::string text = testing::ReadVbDemo(testing::kDemoStandardModule);
  return text;
}

inline const std::string& FormModule() {
  static const std::string text = testing::ReadVbDemo(testing::kDemoForm);
  return text;
}

inline const std::string& ClassModule() {
  static const std::string text = testing::ReadVbDemo(testing::kDemoClass);
  return text;
}

inline std::string OldModule() {
  return CrLfLines({"VERSION 2.00", "Sub Main ()", "    x = 1", "End Sub"});
}

// A file with a source name that holds no text: control bytes, lone CRs,
// a byte-order mark in the middle, quotes and an unfinished last line.
inline std::string BinaryJunk() {
  static const char kJunk[] =
      "MZ\x90\x00\x03\x00\x00\x00\x04\r\r\n\xFF\xFE\"Sub \"\t _\r\n\n\xEF\xBB\xBF"
      "End Sub\x1A\x00/*\x00\x7F\x80{\r}\t;\rAttribute \x01x";
  return std::string(kJunk, sizeof kJunk - 1);
}

inline std::string CSource() {
  return CrLfLines({"/* main.cpp: part of the sample tool */", "#include <stdio.h>", "",
                    "// Adds two numbers.", "static int add(int a, int b)", "{",
                    "    return a + b;", "}", "", "int run(void)", "{", "  } else {",
                    "    /* report", "    */ printf(\"%d\\n\", 1);", "};"});
}

// The Visual Basic modules of a project folder.
inline void AddVBModules(testing::FakeFileSystem& files, const std::string& folder) {
  files.AddFile(folder + "Form1.frm", FormModule());
  files.AddFile(folder + "Module1.bas", StandardModule());
  files.AddFile(folder + "Class1.cls", ClassModule());
  files.AddFile(folder + "Old.bas", OldModule());
  files.AddFile(folder + "Empty.bas", "");
  files.AddFile(folder + "Binary.frm", BinaryJunk());
  files.AddFile(folder + "UserControl1.ctl",
                CrLfLines({"VERSION 5.00", "Begin VB.UserControl U", "End",
                           "Attribute VB_Name = \"U\"", "Option Explicit"}));
  files.AddFile(folder + "Designer1.dsr", "VERSION 5.00\rBegin {C0E45035} D\rEnd\r");
  files.AddFile(folder + "Sub\\Deep.bas", "Attribute VB_Name = \"Deep\"\nSub Main()\nEnd Sub\n");
  // A relative entry is taken inside the project folder as written.
  files.AddFile(folder + "..\\Shared\\Common.bas", StandardModule());
}

// Files outside every project folder, which rooted entries reach.
inline void AddRootedFiles(testing::FakeFileSystem& files) {
  files.AddFile("C:\\Lib\\Util.bas", StandardModule());
  files.AddFile("C:\\Lib\\util.c", CSource());
  files.AddFile("\\\\server\\share\\Net.bas", OldModule());
}

// What a run shows and writes, worked out from the rules.
struct ExpectedRun {
  std::vector<Message> messages;
  std::vector<ReportModule> modules;  // in report order
  std::int64_t total = 0;
  bool touches_report = false;  // a listed file is the report itself
};

inline std::string ContentOf(testing::FakeFileSystem& files, const std::string& path) {
  return files.Content(path).value_or("");
}

// Counts each listed module with the plain counter rules, in the sorted
// order of the list.
inline void CountListed(testing::FakeFileSystem& files, std::vector<std::string> modules, bool vb,
                        Inclusion inclusion, ExpectedRun& run) {
  std::stable_sort(modules.begin(), modules.end(), [](const std::string& a, const std::string& b) {
    return ReferenceSortsBefore(a, b);
  });
  for (const std::string& module : modules) {
    if (UpperText(module) == UpperText(kReportFile)) run.touches_report = true;
    const std::string content = ContentOf(files, module);
    std::vector<std::int64_t> counts;
    if (vb) {
      const ReferenceVBTally tally = ReferenceVBCount(content);
      if (tally.out_of_date) run.messages.push_back(OutOfDate());
      counts = ReferenceVBBlock(tally, inclusion);
    } else {
      counts = ReferenceCBlock(ReferenceCCount(content), inclusion);
    }
    run.total += counts[0];
    run.modules.push_back({module, counts});
  }
}

// A listed entry: kept when the file exists, else named to the user.
inline void Listed(testing::FakeFileSystem& files, const std::string& module,
                   std::vector<std::string>& modules, ExpectedRun& run) {
  if (files.Content(module)) {
    modules.push_back(module);
  } else {
    run.messages.push_back(NotFound(module));
  }
}

// The text after the last separator, trimmed; without the separator the
// whole line or nothing.
inline std::string EntryAfter(const std::string& line, char separator, bool whole_line) {
  if (line.find(separator) == std::string::npos) return whole_line ? line : std::string();
  return Trim(ReferenceSplitAtLast(line, separator, false));
}

// A project (.vbp) or make file (.mak): cleaned lines up to the first empty
// one; a project file's list also ends at a line without "=".
inline void ReferenceVBProject(testing::FakeFileSystem& files, const std::string& path,
                               bool make_file, Inclusion inclusion, ExpectedRun& run) {
  std::string folder;
  if (path.find('\\') != std::string::npos) {
    folder = ReferenceAppendBackslash(ReferenceSplitAtLast(path, '\\', true));
  }
  std::vector<std::string> modules;
  for (const std::string& raw : SplitLines(ReferenceListingText(ContentOf(files, path)))) {
    const std::string line = Clean(raw);
    if (line.empty()) break;
    std::string entry;
    if (make_file) {
      const std::size_t dot = line.rfind('.');
      if (dot == std::string::npos) continue;
      const std::string extension = LowerText(line.substr(dot + 1));
      if (extension == "frm") {
        entry = EntryAfter(line, '=', true);
      } else if (extension == "cls" || extension == "bas") {
        entry = EntryAfter(line, ';', true);
      } else {
        continue;
      }
    } else {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) break;
      const std::string key = LowerText(line.substr(0, equals));
      if (key == "form" || key == "designer" || key == "usercontrol") {
        entry = EntryAfter(line, '=', false);
      } else if (key == "class" || key == "module") {
        entry = EntryAfter(line, ';', false);
      } else {
        continue;
      }
    }
    Listed(files, ReferenceIsRooted(entry) ? entry : folder + entry, modules, run);
  }
  CountListed(files, modules, true, inclusion, run);
}

// A C project (.dsp or NMAKE .mak): every "source" line naming a C or C++
// file, anywhere in the file.
inline void ReferenceCProject(testing::FakeFileSystem& files, const std::string& path,
                              Inclusion inclusion, ExpectedRun& run) {
  const std::string folder = ReferenceSplitAtLast(path, '\\', true);
  std::vector<std::string> sources;
  for (const std::string& raw : SplitLines(ReferenceListingText(ContentOf(files, path)))) {
    const std::string line = Clean(raw);
    if (line.empty() || line[0] == '#' || line[0] == '!') continue;
    if (!StartsNoCase(line, "source")) continue;
    const std::string entry = Trim(ReferenceSplitAtLast(line, '=', false));
    const std::string extension = LowerText(ReferenceExtractExtension(entry));
    if (extension != "c" && extension != "cpp" && extension != "h" && extension != "hpp") continue;
    std::string source;
    if (entry.starts_with(".\\")) {
      source = folder + entry.substr(1);
    } else if (entry.starts_with("\\\\") || ReferenceHasDriveLetter(entry)) {
      source = entry;
    } else if (entry.starts_with("\\")) {
      source = folder + entry;
    } else {
      source = folder + "\\" + entry;
    }
    Listed(files, source, sources, run);
  }
  CountListed(files, sources, false, inclusion, run);
}

// The modules of the run, in report order, against the report's blocks.
inline void CheckModules(const std::vector<ReportModule>& got,
                         const std::vector<ReportModule>& want, const std::string& where) {
  Check(got.size() == want.size(), where + ": " + std::to_string(got.size()) +
                                       " module blocks, the rules give " +
                                       std::to_string(want.size()));
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Modules equal but for case may come in either order.
    Check(UpperText(got[i].name) == UpperText(want[i].name),
          where + ": block " + std::to_string(i) + " is " + Shown(got[i].name) + ", expected " +
              Shown(want[i].name));
    Check(got[i].counts == want[i].counts, where + ": " + Shown(got[i].name) + " shows " +
                                               CountsText(got[i].counts) + "; the rules give " +
                                               CountsText(want[i].counts));
  }
  for (std::size_t i = 1; i < got.size(); ++i) {
    Check(!ReferenceSortsBefore(got[i].name, got[i - 1].name),
          where + ": modules out of order: " + Shown(got[i - 1].name) + " before " +
              Shown(got[i].name));
  }
}

// The report's own arithmetic: the grand total is the sum of the module
// totals.
inline void CheckGrandTotal(const ParsedReport& report) {
  std::int64_t sum = 0;
  for (const ReportModule& module : report.modules) sum += module.counts[0];
  Check(report.has_closing, "no closing block");
  Check(report.grand_total == sum, "the grand total " + std::to_string(report.grand_total) +
                                       " is not the sum of the module totals " +
                                       std::to_string(sum));
}

// The fixtures and the settings of one project run of the fuzz input: the
// project file holds the input, in a folder the caller has filled.
inline void PrepareProjectRun(testing::FakeRun& run, const std::string& project,
                              const std::string& data, std::uint32_t hash, bool vb_mode) {
  AddRootedFiles(run.files);
  run.files.AddFile(project, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = project;
  run.state.mode = vb_mode ? Mode::kVisualBasic : Mode::kC;
  ChooseOptions(hash, run.state);
}

// Makes the run and checks it against what the reference expects: exactly
// its messages, its modules in sorted order with their counts, the sums.
// A list that names the report itself is left to the unit tests.
template <typename Report>
void CheckProjectRun(testing::FakeRun& run, const ExpectedRun& want, const char* name,
                     Report report, const char* what) {
  if (want.touches_report) return;
  RunGuarded(name, [&] { report(run.engine, kReportFile); });
  CheckMessages(run.window.messages, want.messages);
  Check(!run.state.aborted, "the run was abandoned");
  const ParsedReport parsed =
      ParseReport(*run.files.Content(kReportFile), run.state.mode == Mode::kVisualBasic);
  CheckModules(parsed.modules, want.modules, what);
  CheckGrandTotal(parsed);
  Check(run.state.project_total == want.total, "the project total is not the sum");
}

// A Visual Basic project or make file holding the fuzz input, in a folder
// of modules that are there and some that are not, run and checked.
template <typename Report>
void CheckVBListRun(const std::string& data, bool make_file, Report report, const char* name) {
  const std::uint32_t hash = Hash(data);
  testing::FakeRun run;
  const std::string folder = "C:\\Work\\App\\";
  AddVBModules(run.files, folder);
  PrepareProjectRun(run, folder + (make_file ? "App.mak" : "App.vbp"), data, hash, true);
  run.state.kind = make_file ? FileKind::kVbMake : FileKind::kVbProject;
  ExpectedRun want;
  ReferenceVBProject(run.files, run.state.full_path, make_file, OptionsOf(run.state), want);
  CheckProjectRun(run, want, name, report, make_file ? "make file" : "project");
}

}  // namespace quorvik::fuzz
