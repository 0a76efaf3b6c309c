/*
 * Gives a program the text screen, keyboard, random numbers and exits of a DOS PC. Printing writes
 * character and attribute bytes into the emulated video memory, and nothing reaches the frontend
 * until Refresh hands it that memory and the cursor state. The key reads and the exits refresh
 * first, so a program's output is in view before it waits or leaves. The exits work by throwing,
 * so they do not return to the caller. The cursor, the pending line wrap and a count of screen
 * writes tie the methods together.
 */
#include "console/console.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

#include "console/dos/program_path.h"
#include "console/pc/colours.h"
#include "console/pc/cp437.h"
#include "console/pc/port_bus.h"
#include "console/pc/speaker.h"
#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

constexpr uint16_t kEquipmentColour80 = 0x0020;
constexpr uint16_t kColourCrtBasePort = 0x3D4;
constexpr uint8_t kBlank = ' ';
// How long one wait on input of a blocking key read lasts. A key ends it at once, and the
// displays keep up blinking and resizing while they wait, so it can be long.
constexpr Nanoseconds kKeyWait = std::chrono::seconds(1);

// Uses the overload of current_path that reports an error instead of throwing, and falls back to
// "." when the folder cannot be found.
std::filesystem::path CurrentFolder(const std::filesystem::path& configured) {
  if (!configured.empty()) return configured;
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : folder;
}

// Two bytes a cell, with rows and columns counted from 1: on 80 columns, row 2, column 3 is at (80
// + 2) * 2 = 164.
uint32_t CellOffset(const VideoState& video, int row, int column) {
  return static_cast<uint32_t>(((row - 1) * video.columns + (column - 1)) * 2);
}

uint32_t SecondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

// names_ reads the member settings_, as the parameter has been moved from by then. Members are
// built in the order the class declares them, so settings_ must stand before names_, and speaker_
// before ports_.
Console::Console(Devices devices, Settings settings)
    : devices_(std::move(devices)),
      settings_(std::move(settings)),
      names_(CurrentFolder(settings_.current_folder), settings_.data_folder,
             settings_.data_file_names),
      dos_(std::make_unique<DosFiles>(names_, memory_)),
      speaker_(std::make_unique<Speaker>()),
      ports_(std::make_unique<PortBus>(*speaker_)) {
  memory_.Write16(kBiosDataSegment, kEquipmentWordOffset, kEquipmentColour80);
  memory_.Write16(kBiosDataSegment, kCrtBasePortOffset, kColourCrtBasePort);
  SetTextMode(80);
}

Console::~Console() {
  // Destructors must not throw; a device that fails while closing has nothing left to say.
  try {
    // The speaker is silenced while the sound device is still open, and only then does Finish end
    // it.
    if (devices_.clock) speaker_->Silence(devices_.clock->Now(), devices_.sound.get());
    if (devices_.sound) devices_.sound->Finish();
    if (devices_.frontend) devices_.frontend->Close();
  } catch (...) {
  }
}

// --- Text screen -------------------------------------------------------------------

void Console::SetTextMode(int columns) {
  // A width other than 40 becomes 80. The fill covers the whole text page, not just the visible
  // cells that ClearScreen blanks.
  video_.columns = columns == 40 ? 40 : 80;
  FillScreen(kTextPageBytes);
}

void Console::ClearScreen() { FillScreen(static_cast<uint32_t>(video_.columns * video_.rows * 2)); }

void Console::FillScreen(uint32_t bytes) {
  const uint8_t attribute = CurrentAttribute();
  for (uint32_t offset = 0; offset < bytes; offset += 2) {
    memory_.Write8(video_.segment, offset, kBlank);
    memory_.Write8(video_.segment, offset + 1, attribute);
  }
  ++activity_;
  video_.cursor_row = 1;
  video_.cursor_column = 1;
  wrap_pending_ = false;
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background) {
  // The mask leaves one bit above the 16 colours for blinking, which CurrentAttribute moves to its
  // own place. Cells already drawn keep their colours.
  if (foreground) foreground_ = *foreground & 31;
  if (background) background_ = *background & 7;
}

uint8_t Console::CurrentAttribute() const {
  const int blink = (foreground_ & kBlinking) ? kBlinkBit : 0;
  // Foreground 14 on background 1 gives 1 << 4 | 14 = 0x1E.
  return static_cast<uint8_t>(blink | background_ << 4 | (foreground_ & 15));
}

void Console::Locate(std::optional<int> row, std::optional<int> column, std::optional<bool> shown) {
  if (row) video_.cursor_row = std::clamp(*row, 1, video_.rows);
  if (column) video_.cursor_column = std::clamp(*column, 1, video_.columns);
  // A new position cancels a wrap that is due, while showing or hiding the cursor leaves it due.
  if (row || column) wrap_pending_ = false;
  if (shown) video_.cursor_visible = *shown;
}

void Console::Print(std::string_view text, LineEnd line_end) {
  // Control characters get no special treatment here: each byte fills a cell. The cast keeps PC
  // characters above 127 in the range 128 to 255.
  for (char character : text) PutCharacter(static_cast<uint8_t>(character));
  if (line_end == LineEnd::kNewLine) NewLine();
}

void Console::PrintAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Print(text, LineEnd::kNone);
}

void Console::PrintNumber(double value, LineEnd line_end) {
  Print(NumberText(value) + " ", line_end);
}

void Console::PrintSpaces(int count) {
  for (int i = 0; i < count; ++i) PutCharacter(kBlank);
}

void Console::PutCharacter(uint8_t character) {
  // The wrap waits for the next character. On 80 columns the 80th leaves the cursor at column 80,
  // and the 81st first moves to a new line. Wrapping at once would scroll the screen as soon as
  // its last cell was filled.
  if (wrap_pending_) NewLine();
  PutCell(video_.cursor_row, video_.cursor_column, character, CurrentAttribute());
  if (video_.cursor_column == video_.columns) {
    wrap_pending_ = true;
  } else {
    ++video_.cursor_column;
  }
}

void Console::EraseBehindCursor() {
  // With a wrap due, the cursor still stands on the character last written, so it must not step
  // back. At the top left corner it stays and blanks that cell.
  if (wrap_pending_) {
    wrap_pending_ = false;
  } else if (video_.cursor_column > 1) {
    --video_.cursor_column;
  } else if (video_.cursor_row > 1) {
    --video_.cursor_row;
    video_.cursor_column = video_.columns;
  }
  PutCell(video_.cursor_row, video_.cursor_column, kBlank, CurrentAttribute());
}

void Console::NewLine() {
  // Clearing the flag makes a full row followed by a line end move down one row, not two.
  wrap_pending_ = false;
  video_.cursor_column = 1;
  if (video_.cursor_row < video_.rows) {
    ++video_.cursor_row;
    return;
  }
  // On the last row the cursor stays and the screen moves instead. The window's corners count from
  // 0, unlike the cursor.
  ScrollWindowUp(1, CurrentAttribute(), 0, 0, static_cast<uint8_t>(video_.rows - 1),
                 static_cast<uint8_t>(video_.columns - 1));
}

void Console::PutCell(int row, int column, uint8_t character, uint8_t attribute) {
  const uint32_t offset = CellOffset(video_, row, column);
  memory_.Write8(video_.segment, offset, character);
  memory_.Write8(video_.segment, offset + 1, attribute);
  // InKey compares this count between polls to see whether the program has drawn anything.
  ++activity_;
}

uint8_t Console::CellAttribute(int row, int column) const {
  return memory_.Read8(video_.segment, CellOffset(video_, row, column) + 1);
}

uint8_t Console::CellCharacter(int row, int column) const {
  return memory_.Read8(video_.segment, CellOffset(video_, row, column));
}

void Console::ScrollWindowUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                             uint8_t bottom, uint8_t right) {
  // Corners beyond the screen are taken as its edge; an empty window changes nothing.
  const int last_row = std::min<int>(bottom, video_.rows - 1);
  const int last_column = std::min<int>(right, video_.columns - 1);
  if (top > last_row || left > last_column) return;
  const int height = last_row - top + 1;
  // As with the BIOS call, 0 lines blanks the whole window, and so does a count above its height.
  const int shift = (lines == 0 || lines > height) ? height : lines;
  // Going from the top down reads each source row before it is overwritten. With a shift of 1 on
  // rows 0 to 24, row 0 takes row 1 and row 24 is blanked.
  for (int row = top; row <= last_row; ++row) {
    const int source = row + shift;
    for (int column = left; column <= last_column; ++column) {
      if (source <= last_row) {
        PutCell(row + 1, column + 1, CellCharacter(source + 1, column + 1),
                CellAttribute(source + 1, column + 1));
      } else {
        PutCell(row + 1, column + 1, kBlank, attribute);
      }
    }
  }
}

// --- Keyboard ----------------------------------------------------------------------

std::string Console::InKey() {
  Refresh();
  // True when the last poll found no key and no cell has been written since. Only then does the
  // read wait, so a loop that just polls does not spin, while one that draws is not held up.
  const bool idle = idle_poll_activity_ == activity_;
  std::string key =
      devices_.frontend->ReadKey(idle ? settings_.idle_key_poll_wait : Nanoseconds{0});
  idle_poll_activity_ = key.empty() ? std::optional(activity_) : std::nullopt;
  return key;
}

std::string Console::WaitKey() {
  // Nothing the program shows changes while it waits here: one update, then waits on input
  // that only a key ends, rather than a poll every few milliseconds.
  Refresh();
  // The next InKey then polls without waiting.
  idle_poll_activity_.reset();
  for (;;) {
    std::string key = devices_.frontend->ReadKey(kKeyWait);
    if (!key.empty()) return key;
  }
}

std::string Console::LineInput() {
  const bool cursor_was_visible = video_.cursor_visible;
  video_.cursor_visible = true;
  std::string line;
  for (std::string key = WaitKey(); key != kKeyEnter; key = WaitKey()) {
    if (key == kKeyBackspace) {
      // Backspace on an empty line is ignored, so it cannot rub out the prompt before it.
      if (line.empty()) continue;
      line.pop_back();
      EraseBehindCursor();
    } else if (key.size() == 1 && static_cast<uint8_t>(key[0]) >= 32) {
      // Only single bytes from 32 up are taken, so control codes and keys of several bytes are
      // dropped. WaitKey refreshes before the next read, which shows the echo.
      line += key;
      PutCharacter(static_cast<uint8_t>(key[0]));
    }
  }
  NewLine();
  video_.cursor_visible = cursor_was_visible;
  return line;
}

// --- Random numbers ----------------------------------------------------------------

void Console::Randomize() {
  // Only the first call seeds, so later calls do not restart the sequence. A seed in the settings
  // makes it repeatable.
  if (randomized_) return;
  random_.seed(settings_.seed.value_or(SecondsSinceMidnight()));
  randomized_ = true;
}

// A double holds 32 bits exactly, so even the largest value stays below 1; 0x80000000 gives 0.5.
double Console::Rnd() {
  // 32 random bits over 2^32: never 1.0.
  return static_cast<double>(random_() & 0xFFFFFFFFu) / 4294967296.0;
}

// --- Program -----------------------------------------------------------------------

std::string Console::CommandText() const {
  const std::string& text = settings_.command_text;
  // For a blank text the search gives npos, which min turns into the length, so substr returns ""
  // instead of throwing.
  std::string result = text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
  for (char& c : result) {
    // Changes only ASCII letters, leaving PC characters above 127 as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool Console::CanRunProgram(std::string_view name) const {
  return !FindProgram(name, settings_.executable_folder, settings_.program_search_path)
              .path.empty();
}

void Console::RunProgram(std::string_view name) {
  Refresh();
  // The exception carries its own copy of the name, since the viewed text may be gone once the
  // stack unwinds. The name is not looked up here; CanRunProgram does that.
  throw ProgramReplaced{std::string(name)};
}

void Console::End() {
  Refresh();
  throw ProgramEnded{};
}

void Console::Fail(std::string_view subject, std::string_view reason) {
  // The last screen stays in view above the report.
  Refresh();
  // The subject is a DOS name in PC characters; the report goes to the user's terminal.
  throw PlatformError{Cp437ToUtf8(subject) + ": " + std::string(reason)};
}

void Console::Refresh() { devices_.frontend->Present(memory_, video_); }

}  // namespace quarvel::console
