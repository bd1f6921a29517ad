/*
 * Turns the output options into an open sink with the names it goes by, and ends the output once
 * the writing is done. OpenOutputTarget comes first; when it answers nothing, the user has been
 * told why and there is no sink to write to. The OpenedOutput it returns goes on to
 * CloseOutputTarget, which takes from it the temporary path to print and the way to open the file.
 */
#include "estate/commands/output_target.h"

#include <ostream>

#include "estate/commands/problem_lines.h"
#include "run/engine.h"
#include "run/temp_report.h"
#include "support/text.h"

namespace quorvik {

std::optional<OpenedOutput> OpenOutputTarget(const EstateOptions& options, EstateServices& services,
                                             std::string_view extension) {
  OpenedOutput output;
  // Judged by the extension alone; CloseOutputTarget uses it to choose between Open and
  // OpenByType.
  output.text = extension == kTempExtension;
  Platform& platform = services.platform;
  switch (options.output) {
    case OutputTarget::kStandardOutput:
      output.sink = std::make_unique<StreamOutput>(services.out, services.before_output);
      output.name = std::string(kStandardOutputName);
      output.shown = "standard output";
      return output;
    case OutputTarget::kFile:
      // The native name, which no Windows path of an input can equal
      // natively; on Windows it is the Windows path of the output.
      output.name = options.output_file;
      output.shown = options.output_file;
      try {
        output.sink = std::make_unique<PendingOutput>(services.outputs.Create(options.output_file));
      } catch (const FileError& error) {
        TellOutputFailed(services.errors, error.number(), error.description(), output.shown);
        return std::nullopt;
      }
      return output;
    case OutputTarget::kTemporary:
      break;
  }
  const std::optional<std::string> folder = GetTempFolder(platform.temp);
  // No folder gives an empty path, so both failures meet in the one test below, where folder
  // decides which message fits.
  output.temp_path = folder ? CreateTempFileName(platform.temp, platform.clock, *folder, extension)
                            : std::string();
  if (TrimSpaces(output.temp_path).empty()) {
    // No file to write to: the user is told where, and nothing runs.
    services.errors << "quorvik-report: "
                    << (folder ? services.folders.NativeForm(*folder) + ": no new file can be made"
                               : std::string("the system names no temporary folder"))
                    << "; nothing was written\n";
    return std::nullopt;
  }
  output.sink = std::make_unique<FileOutput>(platform.files, output.temp_path);
  // The sink and the engine share the path exactly as it was made; only messages and the printed
  // line use the native form.
  output.name = output.temp_path;
  output.shown = services.folders.NativeForm(output.temp_path);
  return output;
}

void TellOutputFailed(std::ostream& errors, long number, std::string_view description,
                      const std::string& output_name) {
  errors << "quorvik-report: " << output_name
         << ": cannot be written: " << ReasonOfFailure(number, description) << '\n'
         << std::flush;
}

void CloseOutputTarget(const EstateOptions& options, EstateServices& services,
                       const OpenedOutput& output, bool failed) {
  // Comes before the test of failed: the path is printed for a failed run too, and flushed before
  // a viewer starts.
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
