// What the report engine asks of the platform it runs on. The engine itself
// includes no OS header: the Win32 shell, the console runner and the tests
// each implement these small interfaces.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "count/module_tally.h"
#include "run/run_state.h"
#include "support/byte_source.h"
#include "support/code_pages.h"
#include "support/folder_entry.h"

namespace quorvik {

enum class MessageIcon { kInformation, kCritical };
enum class MessageButtons { kOk, kOkCancel };
enum class MessageAnswer { kOk, kCancel };

// One modal message box.
struct Message {
  std::string title;
  std::string text;  // lines separated by CR LF
  MessageIcon icon = MessageIcon::kInformation;
  MessageButtons buttons = MessageButtons::kOk;
  // Tells of a file missing, unresolved or failed: a console that is asked
  // to be quiet still shows it. The window shows every message alike.
  bool problem = false;
  // The file the message is about when its text does not name it; a
  // console shows it, the window's message box does not.
  std::string subject;
};

// Where a run yields: inside the loop over the lines of a file, or at a
// boundary (between modules, at a run's end) where pending events must be
// handled whatever it costs.
enum class YieldPoint { kInLoop, kBoundary };

// The window side of a run: messages, the yield, the progress label and
// the window state a finished run restores.
class Window {
 public:
  virtual ~Window() = default;
  virtual MessageAnswer ShowMessage(const Message& message) = 0;
  // Handles every event that is waiting, then returns.
  virtual void Yield(YieldPoint point) = 0;
  // False for a window with no events to handle (a console): it is then
  // yielded to at the boundaries only, not once a line.
  virtual bool HandlesEvents() const { return true; }
  // The notice label: emptied, then set to the text, centred and bold.
  virtual void ShowProgress(const std::string& text) = 0;
  virtual void SetDefaultPointer() = 0;
  virtual void EnableReviewButton() = 0;
};

enum class WriteMode { kOutput, kAppend };

// Files, folders and the temporary folder, all named by Windows paths.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // A relative path is taken against the process working folder.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // Throws FileError when the file cannot be opened.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path) = 0;
  // The entries of a folder, "." and ".." left out, in no given order; a
  // symbolic link is a link, whatever it points at. Throws FileError when
  // the folder cannot be read.
  virtual std::vector<FolderEntry> ListFolder(const std::string& folder) = 0;
  // Opens the file (output mode empties or creates it; append mode creates
  // it or writes at its end), writes the text and closes it again.
  virtual void WriteText(const std::string& path, std::string_view text, WriteMode mode) = 0;
};

// The user's temporary folder and the new files made in it.
class TempFiles {
 public:
  virtual ~TempFiles() = default;
  // The temporary folder as the system answers it into a buffer of 260
  // characters, up to and with its NUL; nothing when the system cannot say.
  virtual std::optional<std::string> TempPath() = 0;
  // Creates a new, empty, uniquely named file "<prefix><hex><extension>"
  // in the folder, never one that exists, and answers its full path as the
  // system leaves it in a buffer of 260 characters: the buffer's spaces
  // when no file could be made. The window's reports are ".tmp" files, the
  // names the system makes itself.
  virtual std::string CreateTempFile(const std::string& folder, const std::string& prefix,
                                     std::string_view extension) = 0;
};

// The local date and time, to the millisecond.
struct LocalTime {
  int year = 2000;
  int month = 1;        // 1 to 12
  int day = 1;          // 1 to 31
  int day_of_week = 6;  // 0 is Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The user's locale as the report needs it.
struct LocaleNames {
  std::string thousands_separator = ",";
  std::array<std::string, 7> day_names;             // Sunday first
  std::array<std::string, 12> month_abbreviations;  // January first
  std::string am = "AM";
  std::string pm = "PM";
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  virtual LocaleNames Names() = 0;
  // The report's date line for the current time.
  virtual std::string DateLine();
  // The separator between groups of three digits, asked for once a block.
  virtual std::string ThousandsSeparator() { return Names().thousands_separator; }
};

// Opens a finished report for the user in a plain-text viewer.
class Viewer {
 public:
  virtual ~Viewer() = default;
  // False when no viewer could be started; the window does not mind.
  virtual bool Open(const std::string& report_path) = 0;
  // Opens a file of data or a page with what the desktop opens its type
  // with; false when nothing could be started.
  virtual bool OpenByType(const std::string& path) { return Open(path); }
};

class RunObserver;
class ReadingsAhead;

// A module's count made ahead of the run, on another thread: its lines as
// the counter tallied them (the total is the run's to make), or what
// opening or reading it threw.
struct CountAhead {
  ModuleTally tally;
  std::exception_ptr failure;
  // The counter met a module of Visual Basic 3.0 or earlier and counted it
  // anyway: the run asks its question when it takes the count.
  bool out_of_date = false;
  // Its hash, when the counts ahead were asked to hash, and what the
  // worker's file system learnt of the file.
  ModuleRead read;
};

// The counts made ahead, which the run takes in its own order.
class CountsAhead {
 public:
  virtual ~CountsAhead() = default;
  // The count of the module in that mode, when one was made; nothing when
  // none was: the run then counts the module itself.
  virtual std::optional<CountAhead> Take(const std::string& module_file, bool visual_basic) = 0;
};

// Everything a run asks of its platform.
struct Platform {
  Window& window;
  FileSystem& files;
  TempFiles& temp;
  Clock& clock;
  Viewer& viewer;
  // Told of every project and module the run counts; none for the window.
  RunObserver* observer = nullptr;
  // Counts made ahead by other threads; none for the window.
  CountsAhead* counts_ahead = nullptr;
  // Project and list files read ahead of the run; none for the window.
  ReadingsAhead* readings_ahead = nullptr;
  // Set when the user interrupts the run from outside it (Ctrl-C on a
  // console); none for the window, whose Stop button is its own.
  const std::atomic<bool>* interrupted = nullptr;
  // The conversion of the code pages project files are written in; none
  // for the window, whose projects are no XML.
  const CodePages* code_pages = nullptr;
};

// The English (United States) names, which Windows uses by default and the
// POSIX host uses in the C locale.
LocaleNames EnglishUnitedStatesNames();

}  // namespace quorvik
