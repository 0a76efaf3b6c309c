#ifndef QUARVEL_CONSOLE_CONSOLE_H_
#define QUARVEL_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "console/dos/dos_files.h"
#include "console/dos/dos_names.h"
#include "console/dos/host_files.h"
#include "console/dos/image_header.h"
#include "console/dos/text_file.h"
#include "console/pc/memory.h"
#include "console/runtime/ending.h"

namespace quarvel::console {

inline constexpr double kTicksPerSecond = 18.2;
inline constexpr std::size_t kLargestImageBytes = 0xFFFF;
inline constexpr double kLongestToneTicks = 65535;  // the longest a BASIC tone may last
inline constexpr double kSilentGapHz = 32767;

inline constexpr double kLowestAudibleHertz = 20;
inline constexpr double kHighestAudibleHertz = 15000;

// Frequencies that no PC speaker makes audible, and the gap frequency 32767, are silence.
// Inline, so that the sound modules need none of the console's code for it.
inline bool Audible(double hertz) {
  return hertz >= kLowestAudibleHertz && hertz <= kHighestAudibleHertz;
}

// Pauses that the programs count out as empty loops, by name; DelayLength holds their
// lengths in one table.
enum class Delay {
  kPressKeyStar,    // tunequiz: a lit star of the "press a key" box (count to 10)
  kBreathingPause,  // tunequiz: the "SHORT PAUSE" screen (count to 3000)
  kClearingMind,    // tunequiz: "...BE WITH YOU IN A MINUTE" (count to 5000)
  kErrorBuzz,       // viewreel: the refusal buzz (count to 1500)
};

// How long each of the named pauses lasts.
Nanoseconds DelayLength(Delay delay);

// Whether printing ends the line after the text, as BASIC's PRINT does unless it ends in
// a semicolon.
enum class LineEnd : bool { kNone, kNewLine };

// Who a program is: the name it reports under, the data files it reads from the data folder,
// and what --help says of it.
struct ProgramInfo {
  std::string name;                          // "viewreel"
  std::vector<std::string> data_file_names;  // looked up in the data folder too
  std::string about{};                       // "the Quarvel show-sequence editor"
  std::string command_line{};                // "viewreel [SHOW]: ..."; empty: the bare name
  std::string keys{};                        // its keys, in one line
  std::vector<std::string> settings{};       // those that matter beside the display and the sound
};

struct Settings {
  std::string program_name{};                  // for error reports, e.g. "viewreel"
  std::string command_text{};                  // the text after the program's name, as typed
  std::filesystem::path data_folder{};         // QUARVEL_DATA, else next to the exe folder
  std::filesystem::path executable_folder{};   // RunProgram looks here first,
  std::string program_search_path{};           // then in these folders (PATH)
  std::vector<std::string> data_file_names{};  // fixed names also looked up in the data folder
  std::optional<uint32_t> seed{};              // QUARVEL_SEED; else seconds since midnight
  std::filesystem::path current_folder{};      // DOS names start here; empty: the process's own
  // How long a key poll that keeps finding nothing waits on input, so that polling loops
  // do not burn the processor; zero makes every poll answer at once (a benchmark baseline).
  Nanoseconds idle_key_poll_wait{std::chrono::milliseconds(20)};
  // How late a program may ask for its next tone and still have it follow the previous one
  // on the schedule, so that tunes keep time; zero starts every tone when it is asked for
  // (a benchmark baseline that drifts).
  Nanoseconds tone_lateness_allowed{std::chrono::milliseconds(50)};
};

// The emulated PC and DOS that the programs are written against: text screen in video
// memory, keyboard, speaker, clock, random numbers, files and program start.
// Rows and columns are 1-based.
class Console {
 public:
  Console(Devices devices, Settings settings);
  // Gives the devices back: a sounding speaker stops, the sound sink finishes what is
  // queued, the display closes showing the last screen.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Memory& memory() { return memory_; }
  const Memory& memory() const { return memory_; }
  const Settings& settings() const { return settings_; }

  // --- Text screen -----------------------------------------------------------------
  // 40 or 80 columns by 25 rows; clears the screen. A program starts in 80 columns.
  void SetTextMode(int columns);
  int columns() const { return video_.columns; }
  // All cells blank in the current colours; cursor to row 1, column 1.
  void ClearScreen();
  // Foreground 0-15 (16-31 the same, blinking), background 0-7; nullopt keeps a value.
  void SetColours(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  uint8_t CurrentAttribute() const;
  // nullopt keeps a value.
  void Locate(std::optional<int> row, std::optional<int> column = std::nullopt,
              std::optional<bool> shown = std::nullopt);
  int cursor_row() const { return video_.cursor_row; }
  int cursor_column() const { return video_.cursor_column; }
  bool cursor_visible() const { return video_.cursor_visible; }
  // Text at the cursor in the current colours, wrapping at the right edge; a line end (or a
  // wrap) past the last row scrolls the screen up.
  void Print(std::string_view text, LineEnd line_end = LineEnd::kNewLine);
  // Locate(row, column), then the text without a line end.
  void PrintAt(int row, int column, std::string_view text);
  // A number prints as a space (or "-"), its digits and one space.
  void PrintNumber(double value, LineEnd line_end = LineEnd::kNewLine);
  void PrintSpaces(int count);
  // A space (or "-") and the digits: " 5", "-12", " .5".
  static std::string NumberText(double value);
  uint8_t CellAttribute(int row, int column) const;
  uint8_t CellCharacter(int row, int column) const;
  // The video service that scrolls a window up (function 6); 0 lines clears the window.
  // Rows and columns here are zero-based, as the BIOS takes them.
  void ScrollWindowUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                      uint8_t right);
  const VideoState& video() const { return video_; }

  // --- Keyboard --------------------------------------------------------------------
  // No wait: "", one character, or two (0, scan code). Polling with nothing written in
  // between waits a few milliseconds per call, so key loops do not spin the processor.
  std::string InKey();
  std::string WaitKey();    // one key, no echo: InKey until it gives one
  std::string LineInput();  // a line typed with echo and Backspace, without its Enter

  // --- Speaker, ports and time -----------------------------------------------------
  void Bell();
  // Tones play one after another; this returns when the tone has ended on the schedule.
  void Tone(double hertz, double ticks);
  // Music strings: O n octave, L n length 1/n, P n rest 1/n, A-G notes; blanks ignored.
  void Play(std::string_view music);
  // The PC timer's channel 2 (0x42, 0x43), the speaker gate (0x61) and the CRT status
  // port (0x3DA, 0x3BA) as the programs program them directly.
  void OutPort(uint16_t port, uint8_t value);
  uint8_t InPort(uint16_t port);
  void Pause(Delay delay);

  // --- Random numbers --------------------------------------------------------------
  // Seeds once from the seconds since midnight (or the seed setting).
  void Randomize();
  double Rnd();  // uniform in [0, 1)

  // --- Files -----------------------------------------------------------------------
  // Text files through the DOS name mapping; a failure is the platform's error report.
  TextFile OpenTextForReading(std::string_view dos_name);
  void DeleteFile(std::string_view dos_name);
  // No file of that name exists and one could be created; nothing is created to find out.
  bool CanCreateFile(std::string_view dos_name) const;
  // Makes `bytes` the file's whole content, replacing it atomically where its folder allows
  // and writing it in place where not (see ReplaceFileContent in console/dos/host_files.h).
  void SaveFile(std::string_view dos_name, std::string_view bytes);
  // Which version of the file is on disk now, as SaveFile would find it: a later save can
  // tell whether someone else changed it meanwhile.
  FileStamp StampOf(std::string_view dos_name) const;
  // At most max_bytes from the start of an existing file.
  std::vector<uint8_t> ReadFileStart(std::string_view dos_name, std::size_t max_bytes);
  // An image file: a 7-byte header (0xFD, segment, offset, length, words little-endian),
  // then the image. Stores the image from segment:offset: the header's length, as many
  // bytes as the file holds, at most max_bytes. False when the file was cut short of that
  // (in its header, or before the length it gives or max_bytes).
  bool LoadImage(std::string_view dos_name, uint16_t segment, uint16_t offset,
                 std::size_t max_bytes = kLargestImageBytes);
  // DOS handle services for the editor's own block file routines.
  DosFiles& dos() { return *dos_; }
  // The DOS name mapping the console's own file services use.
  const DosNames& names() const { return names_; }

  // --- Program ---------------------------------------------------------------------
  // The text after the program's name, leading blanks skipped, letters in capitals.
  std::string CommandText() const;
  // Whether RunProgram would find the program.
  bool CanRunProgram(std::string_view name) const;
  [[noreturn]] void RunProgram(std::string_view name);
  [[noreturn]] void End();
  // The platform's error report: ends the program with one line naming the subject.
  [[noreturn]] void Fail(std::string_view subject, std::string_view reason);

  // Brings the display up to date; every key read, pause, tone, text file opened and the
  // end call it.
  void Refresh();
  // Whether the program holds work that is not saved yet, for a display that the user can
  // close by other means than the program's keys (the page's tab).
  void SetUnsavedWork(bool unsaved) { devices_.frontend->ShowUnsavedWork(unsaved); }

 private:
  class Speaker;
  class PortBus;
  void FillScreen(uint32_t bytes);
  void PutCell(int row, int column, uint8_t character, uint8_t attribute);
  void PutCharacter(uint8_t character);
  void EraseBehindCursor();
  void NewLine();
  void Wait(Nanoseconds length);
  void SleepUntil(Nanoseconds end);

  Memory memory_;
  Devices devices_;
  Settings settings_;
  VideoState video_;
  int foreground_ = 7;
  int background_ = 0;
  // The cursor stands on the last column after a row was filled; the wrap happens only when
  // the next character comes, so a full last row does not scroll and a full row followed by
  // a line end moves down once.
  bool wrap_pending_ = false;
  // Counts writes to the screen and waits; an empty key poll with no change since the last
  // empty one waits on input for a moment.
  uint64_t activity_ = 0;
  std::optional<uint64_t> idle_poll_activity_;
  DosNames names_;
  std::unique_ptr<DosFiles> dos_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<PortBus> ports_;
  std::mt19937 random_;
  bool randomized_ = false;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_CONSOLE_H_
