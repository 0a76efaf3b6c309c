#include "hub/hub.h"

#include <array>
#include <string>
#include <string_view>

#include "console/clear_window.h"
#include "console/keys.h"
#include "console/startup/program_path.h"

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
constexpr int kBrown = 6;
constexpr int kCyan = 3;
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kLightCyan = 11;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

void PrintCentred(Console& console, int row, std::string_view text) {
  console.Locate(row, (kColumns - static_cast<int>(text.size())) / 2 + 1);
  console.Print(text, false);
}

void ShowMessage(Console& console, std::string_view text) {
  console::ClearWindow(console, kMessageRow - 1, 0, kMessageRow - 1, kColumns - 1,
                       kMessageAttribute, 0, 6);
  console.SetColours(kBlack, kCyan);
  PrintCentred(console, kMessageRow, text);
}

void DrawEntry(Console& console, int row, const MenuEntry& entry) {
  console.Locate(row, 6);
  console.SetColours(kYellow, kBlack);
  console.Print(std::string(1, entry.key), false);
  console.Locate(row, 10);
  console.SetColours(kWhite);
  console.Print(entry.program, false);
  console.Locate(row, 20);
  console.SetColours(kLightGrey);
  console.Print(entry.description, false);
}

void DrawMenu(Console& console) {
  console.SetTextMode(kColumns);
  console.SetColours(kLightGrey, kBlack);
  console.ClearScreen();
  console.Locate(std::nullopt, std::nullopt, false);
  console::ClearWindow(console, 0, 0, 2, kColumns - 1, kBandAttribute, 0, 6);
  console::ClearWindow(console, kMessageRow - 2, 0, kMessageRow, kColumns - 1, kMessageAttribute, 0,
                       6);
  console.SetColours(kWhite, kBrown);
  PrintCentred(console, 2, "Quarvel");
  console.SetColours(kLightCyan, kBlack);
  PrintCentred(console, 6, "Choose a program");
  for (size_t i = 0; i < kEntries.size(); ++i) {
    DrawEntry(console, kFirstEntryRow + 2 * static_cast<int>(i), kEntries[i]);
  }
  console.Locate(kFirstEntryRow + 8, 6);
  console.SetColours(kYellow, kBlack);
  console.Print("Esc", false);
  console.Locate(std::nullopt, 10);
  console.SetColours(kLightGrey);
  console.Print("leave Quarvel", false);
  ShowMessage(console, "Press 1, 2, 3 or Esc");
}

const MenuEntry* EntryFor(const std::string& key) {
  for (const MenuEntry& entry : kEntries) {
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
    if (entry &&
        !console::FindProgram(entry->program, console.settings().executable_folder).path.empty()) {
      console.RunProgram(entry->program);
    }
    if (entry) ShowMessage(console, std::string(entry->program) + " is not installed");
    console.Bell();
  }
}

}  // namespace quarvel::hub
