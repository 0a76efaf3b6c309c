#ifndef QUARVEL_CONSOLE_SCRIPTED_SCRIPTED_CONSOLE_H_
#define QUARVEL_CONSOLE_SCRIPTED_SCRIPTED_CONSOLE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/pc/screen_image.h"

namespace quarvel::console {

// One step of a key script: a key (empty for none) that becomes available after
// delay_seconds of virtual time have passed since the previous step.
struct ScriptStep {
  std::string key{};
  double delay_seconds = 0;
};

// A read past the script's end: thrown once the script is used up and the program has
// polled for a further virtual minute.
struct ScriptExhausted {};

struct LoggedTone {
  double hertz;
  double start_seconds;
  double length_seconds;
};

struct HeadlessSetup {
  std::vector<ScriptStep> script{};
  std::string program_name = "test";
  std::string command_text{};
  std::filesystem::path data_folder{};
  std::filesystem::path executable_folder{};
  std::string program_search_path{};
  std::vector<std::string> data_file_names{};
  uint32_t seed = 1;
  std::filesystem::path current_folder{};  // empty: the process's current folder
};

// A display-less console for tests: scripted keys, virtual clock, logged tones.
class HeadlessConsole {
 public:
  explicit HeadlessConsole(HeadlessSetup setup);
  ~HeadlessConsole();

  Console& console() { return *console_; }
  void AddKeys(const std::vector<std::string>& keys);
  void AddStep(ScriptStep step);

  // Readers of the screen as the console shows it (current mode's layout).
  std::string RowText(int row) const;  // the row's characters, columns 1 to the width
  uint8_t Character(int row, int column) const;
  uint8_t Attribute(int row, int column) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const;
  const std::vector<LoggedTone>& tones() const;
  double NowSeconds() const;
  int presents() const;  // how often the display was brought up to date
  // The row's characters as the display showed them, one entry each time they changed when
  // it was brought up to date: what the player saw on that row, in order.
  std::vector<std::string> PresentedRowHistory(int row) const;
  // The screens the display was given, one entry each time the screen (or its cursor) had
  // changed when it was brought up to date.
  const std::vector<ScreenImage>& PresentedScreens() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Console> console_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_SCRIPTED_SCRIPTED_CONSOLE_H_
