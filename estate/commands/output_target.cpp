#include "estate/commands/output_target.h"

#include <ostream>

#include "run/engine.h"
#include "run/temp_report.h"
#include "support/text.h"

namespace quorvik {

std::optional<OpenedOutput> OpenOutputTarget(const EstateOptions& options, EstateServices& services,
                                             std::string_view extension) {
  OpenedOutput output;
  output.text = extension == kTempExtension;
  Platform& platform = services.platform;
  switch (options.output) {
    case OutputTarget::kStandardOutput:
      output.sink = std::make_unique<StreamOutput>(services.out, services.before_output);
      output.name = std::string(kStandardOutputName);
      return output;
    case OutputTarget::kFile:
      // The native name, which no Windows path of an input can equal
      // natively; on Windows it is the Windows path of the output.
      output.name = options.output_file;
      try {
        output.sink = std::make_unique<PendingOutput>(services.outputs.Create(options.output_file));
      } catch (const FileError& error) {
        TellOutputFailed(platform.window, error.number(), error.description(), output.name);
        return std::nullopt;
      }
      return output;
    case OutputTarget::kTemporary:
      break;
  }
  const std::optional<std::string> folder = GetTempFolder(platform.temp);
  output.temp_path = folder ? CreateTempFileName(platform.temp, platform.clock, *folder, extension)
                            : std::string();
  if (TrimSpaces(output.temp_path).empty()) {
    // No file to write to: the user is told where, and nothing runs.
    platform.window.ShowMessage(TempFolderMessage(folder));
    return std::nullopt;
  }
  output.sink = std::make_unique<FileOutput>(platform.files, output.temp_path);
  output.name = output.temp_path;
  return output;
}

void TellOutputFailed(Window& window, long number, std::string_view description,
                      const std::string& output_name) {
  window.ShowMessage({.title = std::string(kFileErrorsTitle),
                      .text = RunErrorText(number, description, {{"Output File: ", output_name}}),
                      .icon = MessageIcon::kCritical,
                      .buttons = MessageButtons::kOk,
                      .problem = true});
}

void CloseOutputTarget(const EstateOptions& options, EstateServices& services,
                       const OpenedOutput& output, bool failed) {
  if (options.output == OutputTarget::kTemporary) {
    services.out << services.folders.NativeForm(output.temp_path) << '\n' << std::flush;
  }
  if (!options.open || failed) return;
  const std::string opened =
      options.output == OutputTarget::kFile ? options.output_file : output.temp_path;
  Viewer& viewer = services.platform.viewer;
  if (!(output.text ? viewer.Open(opened) : viewer.OpenByType(opened))) {
    services.errors << "quorvik-report: no viewer could be started to open " << opened << '\n';
  }
}

}  // namespace quorvik
