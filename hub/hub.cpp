/*
 * Draws a 40-column menu once, then loops over key presses. A key is looked up in the same table
 * that the menu lines are drawn from, so a new entry reaches both, though the prompt text names
 * the digits itself. A program is started only after the console says that it can run; otherwise
 * the message row tells that it is not installed. A key without an entry just rings the bell.
 */
#include "hub/hub.h"

#include <array>
#include <string>
#include <string_view>

#include "console/pc/colours.h"
#include "console/runtime/clear_window.h"
#include "console/runtime/keys.h"

namespace quarvel::hub {
namespace {

using console::Console;

struct MenuEntry {
  char key;
  std::string_view program;
  std::string_view description;
};

constexpr std::array<MenuEntry, 3> kEntries = {{
    {'1', "viewreel", "show editor"},
    {'2', "tunequiz", "music quiz"},
    {'3', "letmix2", "word puzzle"},
}};

constexpr int kColumns = 40;
constexpr int kFirstEntryRow = 9;
constexpr int kMessageRow = 21;
constexpr int kBandAttribute = 0x69;     // light blue on brown
constexpr int kMessageAttribute = 0x30;  // black on cyan

void PrintCentred(Console& console, int row, std::string_view text) {
  // Columns count from 1: the 7 letters of "Quarvel" give (40 - 7) / 2 + 1 = 17, so they fill
  // columns 17 to 23, and the odd space is left on the right.
  console.PrintAt(row, (kColumns - static_cast<int>(text.size())) / 2 + 1, text);
}

// Blanks whole rows (zero-based, as the video service takes them) in one attribute.
void ClearRows(Console& console, int top, int bottom, int attribute) {
  console::ClearWindow(console, top, 0, bottom, kColumns - 1, attribute, 0,
                       console::kScrollWindowUpFunction);
}

void ShowMessage(Console& console, std::string_view text) {
  // ClearRows counts rows from 0 and PrintCentred from 1, so message row 21 is cleared as 20.
  // Clearing first removes the ends of a longer message.
  ClearRows(console, kMessageRow - 1, kMessageRow - 1, kMessageAttribute);
  console.SetColours(console::kBlack, console::kCyan);
  PrintCentred(console, kMessageRow, text);
}

void DrawEntry(Console& console, int row, const MenuEntry& entry) {
  console.SetColours(console::kYellow, console::kBlack);
  console.PrintAt(row, 6, std::string(1, entry.key));
  console.SetColours(console::kWhite);
  console.PrintAt(row, 10, entry.program);
  console.SetColours(console::kLightGrey);
  console.PrintAt(row, 20, entry.description);
}

void DrawMenu(Console& console) {
  console.SetTextMode(kColumns);
  console.SetColours(console::kLightGrey, console::kBlack);
  console.ClearScreen();
  console.Locate(std::nullopt, std::nullopt, false);
  ClearRows(console, 0, 2, kBandAttribute);
  // Counted from 1 these are rows 20 to 22, the message row with one row above and below.
  ClearRows(console, kMessageRow - 2, kMessageRow, kMessageAttribute);
  console.SetColours(console::kWhite, console::kBrown);
  PrintCentred(console, 2, "Quarvel");
  console.SetColours(console::kLightCyan, console::kBlack);
  PrintCentred(console, 6, "Choose a program");
  for (size_t i = 0; i < kEntries.size(); ++i) {
    // Entries stand on every other row, here 9, 11 and 13; the Esc line follows on 17.
    DrawEntry(console, kFirstEntryRow + 2 * static_cast<int>(i), kEntries[i]);
  }
  console.SetColours(console::kYellow, console::kBlack);
  console.PrintAt(kFirstEntryRow + 8, 6, "Esc");
  console.SetColours(console::kLightGrey);
  console.PrintAt(kFirstEntryRow + 8, 10, "leave Quarvel");
  ShowMessage(console, "Press 1, 2, 3 or Esc");
}

const MenuEntry* EntryFor(const std::string& key) {
  for (const MenuEntry& entry : kEntries) {
    // The length is tested first, so that key[0] is not compared for an empty key.
    if (key.size() == 1 && key[0] == entry.key) return &entry;
  }
  return nullptr;
}

}  // namespace

void Run(Console& console) {
  DrawMenu(console);
  for (;;) {
    const std::string key = console.WaitKey();
    if (key == console::kKeyEsc) console.End();
    const MenuEntry* entry = EntryFor(key);
    if (entry && console.CanRunProgram(entry->program)) {
      console.RunProgram(entry->program);
    }
    if (entry) ShowMessage(console, std::string(entry->program) + " is not installed");
    console.Bell();
  }
}

}  // namespace quarvel::hub
