// quorvik-make-docs: completes the runner's man page and bash completion
// from their hand-written templates when the runner is built. The lists in
// them (file kinds, formats, options with their values and help) come from
// the tables and the option definitions the runner itself is built from,
// so that they are never written twice:
//   quorvik-make-docs MAN_TEMPLATE MAN_PAGE COMPLETION_TEMPLATE COMPLETION
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "estate/commands/output_formats.h"
#include "estate/data/data_tables.h"
#include "estate/diff/report_tables.h"
#include "tools/command_options.h"
#include "tools/completion_lists.h"
#include "tools/doc_template.h"
#include "tools/man_lists.h"
#include "tools/option_facts.h"

#ifndef QUORVIK_VERSION
#define QUORVIK_VERSION "unknown"
#endif

namespace {

using Fills = std::map<std::string, std::string>;

// The options of a count and of a diff, as the runner defines them.
struct Commands {
  std::vector<quorvik::OptionFacts> count;
  std::vector<quorvik::OptionFacts> diff;
  std::string version_line;
};

Commands ReadCommands() {
  quorvik::CommandLine line;
  CLI::App app;
  CLI::App& diff = quorvik::DefineCommandLine(app, line);
  return {quorvik::OptionsOf(app), quorvik::OptionsOf(diff), app.version()};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw quorvik::TemplateError("cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw quorvik::TemplateError("cannot be read");
  return text;
}

// Written as bytes: the Windows build's generator must not turn LF into CR LF.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw quorvik::TemplateError("cannot be written");
}

// Fills the template; used holds what its notes asked for already. A fill
// that nothing asks for is an error too: its list would be missing.
std::string Complete(std::string_view text, const Fills& fills, std::set<std::string> used = {}) {
  std::string result = quorvik::FillPlaceholders(text, fills, used);
  for (const auto& [name, fill] : fills) {
    if (!used.contains(name)) throw quorvik::TemplateError("no @@" + name + "@@ in it");
  }
  return result;
}

std::string ManPage(const std::string& template_text, const Commands& commands) {
  const Fills words = {{"version", QUORVIK_VERSION},
                       {"version line", quorvik::RoffText(commands.version_line)}};
  quorvik::DocTemplate page = quorvik::ReadDocTemplate(template_text);
  std::map<std::string, std::string> notes;
  std::set<std::string> used;
  for (const auto& [key, note] : page.notes) {
    notes[key] = quorvik::FillPlaceholders(note, words, used);
  }
  quorvik::OptionNotes option_notes(std::move(notes));
  Fills fills = words;
  fills["file kinds"] = quorvik::FileKindsTable();
  fills["formats"] = quorvik::FormatsTable(quorvik::OutputFormats());
  fills["diff formats"] = quorvik::FormatsTable(quorvik::DiffFormats());
  fills["tables"] = quorvik::TablesList(quorvik::DataTables());
  fills["diff tables"] = quorvik::TablesList(quorvik::DiffTables());
  fills["options"] = quorvik::OptionEntries(commands.count, option_notes, "");
  fills["diff shared options"] = quorvik::SharedOptionNames(commands.count, commands.diff);
  fills["diff options"] = quorvik::OptionEntries(quorvik::OwnOptions(commands.count, commands.diff),
                                                 option_notes, "diff ");
  if (const std::vector<std::string> untaken = option_notes.Untaken(); !untaken.empty()) {
    throw quorvik::TemplateError("a note on " + untaken.front() + ", which is no option");
  }
  return Complete(page.text, fills, used);
}

std::string Completion(const std::string& template_text, const Commands& commands) {
  return Complete(template_text,
                  {{"count flags", quorvik::CompletionFlags(commands.count)},
                   {"diff flags", quorvik::CompletionFlags(commands.diff)},
                   {"count choices", quorvik::CompletionChoices(commands.count)},
                   {"diff choices", quorvik::CompletionChoices(commands.diff)},
                   {"file options", quorvik::CompletionFileOptions(commands.count, commands.diff)},
                   {"free options", quorvik::CompletionFreeOptions(commands.count, commands.diff)},
                   {"extensions", quorvik::CompletionExtensions()}});
}

// Makes one file from its template; false after saying what went wrong.
template <typename Make>
bool MakeFile(const std::string& template_path, const std::string& path, Make make) {
  std::string text;
  try {
    text = make(ReadFile(template_path));
  } catch (const quorvik::TemplateError& error) {
    std::cerr << "quorvik-make-docs: " << template_path << ": " << error.what() << '\n';
    return false;
  }
  try {
    WriteFile(path, text);
  } catch (const quorvik::TemplateError& error) {
    std::cerr << "quorvik-make-docs: " << path << ": " << error.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: quorvik-make-docs MAN_TEMPLATE MAN_PAGE COMPLETION_TEMPLATE "
                 "COMPLETION\n";
    return 2;
  }
  const Commands commands = ReadCommands();
  const bool man =
      MakeFile(argv[1], argv[2], [&](const std::string& text) { return ManPage(text, commands); });
  const bool completion = MakeFile(
      argv[3], argv[4], [&](const std::string& text) { return Completion(text, commands); });
  return man && completion ? 0 : 1;
}
