// Reads a project group file, the fuzz input, whose entries may name the
// projects present (each listing modules, some of them missing), missing
// projects, or any other file. The run must report the projects the rules
// take, in sorted order, each with its module blocks and a sub-total equal
// to their sum, show exactly the expected messages and close with the sum
// of all modules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/project_support.h"
#include "run/project_list_runs.h"

namespace quorvik::fuzz {
namespace {

const std::string kWork = "C:\\Work\\";
const std::string kGroup = kWork + "Suite.vbg";

void AddProjects(testing::FakeFileSystem& files) {
  AddVBModules(files, kWork + "Client\\");
  AddVBModules(files, kWork + "Server\\");
  AddRootedFiles(files);
  files.AddFile(kWork + "Client\\Client.vbp",
                CrLfLines({"Type=Exe", "Form=Form1.frm", "Module=Module1; Module1.bas",
                           "Class=Class1; Class1.cls", "Form=Missing.frm",
                           "UserControl=UserControl1.ctl", "Name=\"Client\""}));
  files.AddFile(kWork + "Server\\Server.vbp",
                CrLfLines({"Type=Exe", "Module=Old; Old.bas", "Module=Module1; Module1.bas",
                           "Module=Module1; MODULE1.BAS", "Designer=Designer1.dsr",
                           "Module=Lib; C:\\Lib\\Util.bas", "Form=..\\Shared\\Common.bas", "",
                           "Form=NotRead.frm"}));
  files.AddFile(kWork + "Empty.vbp", "");
  files.AddFile(kWork + "Broken.vbp", BinaryJunk());
  files.AddFile("C:\\Lib\\Lib.vbp", "Module=Util; Util.bas\nForm=Gone.frm\n");
}

// The group's projects as the rules read them: every line holding "=" up
// to the first blank one, the text after the last "=" as it stands.
std::vector<std::string> ReferenceProjects(testing::FakeFileSystem& files, const std::string& data,
                                           ExpectedRun& want) {
  std::vector<std::string> projects;
  for (const std::string& line : SplitLines(ReferenceListingText(data))) {
    if (Trim(line).empty()) break;
    const std::string entry = ReferenceSplitAtLast(line, '=', false);
    if (entry.empty()) continue;
    if (ReferenceIsRooted(entry)) {
      projects.push_back(entry);  // taken as written, without a look
      continue;
    }
    // The group's folder exists, so no "Folder not found" is due.
    const std::string candidate = kWork + entry;
    if (files.Content(candidate)) {
      projects.push_back(candidate);
    } else {
      want.messages.push_back(NotFound(candidate));
    }
  }
  std::stable_sort(
      projects.begin(), projects.end(),
      [](const std::string& a, const std::string& b) { return ReferenceSortsBefore(a, b); });
  return projects;
}

void ReadOne(const std::string& data) {
  const std::uint32_t hash = Hash(data);
  testing::FakeRun run;
  AddProjects(run.files);
  run.files.AddFile(kGroup, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = kGroup;
  run.state.mode = Mode::kVisualBasic;
  run.state.kind = FileKind::kVbGroup;
  ChooseOptions(hash, run.state);
  const Inclusion inclusion = OptionsOf(run.state);

  ExpectedRun group;
  const std::vector<std::string> projects = ReferenceProjects(run.files, data, group);
  std::vector<ExpectedRun> each(projects.size());
  for (std::size_t p = 0; p < projects.size(); ++p) {
    if (UpperText(projects[p]) == UpperText(kReportFile)) return;
    if (!run.files.Content(projects[p])) {
      // A rooted entry that names no file fails when the project is read.
      each[p].messages.push_back(
          {"File I/O errors",
           RunErrorText(53, "File not found", {{"VBP File: ", projects[p]}, {"Module: ", ""}}),
           MessageIcon::kCritical, MessageButtons::kOk});
      continue;
    }
    ReferenceVBProject(run.files, projects[p], false, inclusion, each[p]);
    if (each[p].touches_report) return;
  }

  RunGuarded("LoadProjectGroup", [&] { LoadProjectGroup(run.engine); });
  Check(!run.state.aborted, "loading the group abandoned the run");
  RunGuarded("ReportProjectGroup", [&] { ReportProjectGroup(run.engine, kReportFile); });

  std::vector<Message> messages = group.messages;
  for (const ExpectedRun& project : each) {
    messages.insert(messages.end(), project.messages.begin(), project.messages.end());
  }
  // Projects equal but for case come in either order.
  CheckMessages(run.window.messages, messages, true);

  const ParsedReport report = ParseReport(*run.files.Content(kReportFile), true);
  Check(report.projects.size() == projects.size(), std::to_string(report.projects.size()) +
                                                       " projects reported, the rules give " +
                                                       std::to_string(projects.size()));
  for (std::size_t p = 0; p < projects.size(); ++p) {
    const ReportProject& got = report.projects[p];
    Check(UpperText(got.line) == UpperText(ReferenceShortenPath(projects[p], 50)),
          "project line " + Shown(got.line) + " for " + Shown(projects[p]));
    CheckModules(got.modules, each[p].modules, "project " + Shown(projects[p]));
    std::int64_t sum = 0;
    for (const ReportModule& module : got.modules) sum += module.counts[0];
    Check(got.has_subtotal, "no sub-total for " + Shown(projects[p]));
    Check(got.subtotal == sum, "the sub-total " + std::to_string(got.subtotal) + " of " +
                                   Shown(projects[p]) + " is not the sum " + std::to_string(sum));
  }
  CheckGrandTotal(report);
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
