/*
 * Runs the hub's menu on scripted keys in a headless console and checks how the run ends, what the
 * screen shows and how many tones sounded. The menu leaves by an exception, which RunWith turns
 * into a short text for the tests to compare. Install decides beforehand which programs the menu
 * can find. One console serves all runs of a test, so its screen and tone log can be read after a
 * run has ended.
 */
#include "hub/hub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"
#include "tests/temp_folder.h"

namespace quarvel::hub {
namespace {

namespace fs = std::filesystem;
using console::HeadlessConsole;

// The menu in a headless console whose own folder holds only the given programs; the
// search path finds nothing.
class HubTest : public ::testing::Test {
 protected:
  // The owner's execute right makes the script count as a program; it is not run, since the
  // headless console reports a start by throwing ProgramReplaced.
  void Install(const std::string& program) {
    fs::permissions(folder_.Write(program, "#!/bin/sh\n"), fs::perms::owner_all);
  }

  // Runs the menu on the keys; what it ended with.
  std::string RunWith(const std::vector<std::string>& keys) {
    hub_.AddKeys(keys);
    try {
      hub::Run(hub_.console());
    } catch (const console::ProgramEnded&) {
      return "ended";
    } catch (const console::ProgramReplaced& replaced) {
      return "replaced by " + replaced.name;
    } catch (const console::ScriptExhausted&) {
      // The keys ran out while the menu asked for another, so it had neither left nor started a
      // program.
      return "still waiting";
    }
    return "returned";
  }

  // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased and the
  // result is empty.
  std::string Row(int row) const {
    std::string text = hub_.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // Declared before the console, whose setup takes this folder's path; members are initialised in
  // the order of declaration.
  TempFolder folder_;
  HeadlessConsole hub_{{.executable_folder = folder_.path(),
                        .program_search_path = (folder_.path() / "empty").string()}};
};

TEST_F(HubTest, ShowsTheMenuOnFortyColumns) {
  EXPECT_EQ(RunWith({}), "still waiting");
  EXPECT_EQ(hub_.console().columns(), 40);
  EXPECT_EQ(Row(2), "                Quarvel");
  EXPECT_EQ(Row(9), "     1   viewreel  show editor");
  EXPECT_EQ(Row(11), "     2   tunequiz  music quiz");
  EXPECT_EQ(Row(13), "     3   letmix2   word puzzle");
  EXPECT_EQ(Row(17), "     Esc leave Quarvel");
  // The high digit is the background and the low one the foreground: the band and the title share
  // background 6, and the title's foreground is 15.
  EXPECT_EQ(hub_.Attribute(1, 1), 0x69);   // the title band
  EXPECT_EQ(hub_.Attribute(2, 17), 0x6F);  // the title on it
  EXPECT_EQ(hub_.Attribute(9, 6), 0x0E);
  EXPECT_FALSE(hub_.CursorVisible());
  EXPECT_TRUE(hub_.tones().empty());
}

TEST_F(HubTest, DigitStartsAnInstalledProgram) {
  Install("viewreel");
  Install("tunequiz");
  Install("letmix2");
  EXPECT_EQ(RunWith({"1"}), "replaced by viewreel");
  EXPECT_EQ(RunWith({"2"}), "replaced by tunequiz");
  EXPECT_EQ(RunWith({"3"}), "replaced by letmix2");
}

TEST_F(HubTest, MissingProgramIsRefusedAndTheMenuStays) {
  Install("tunequiz");
  // Both keys belong to one run: the 2 is still obeyed after the 3 was refused.
  EXPECT_EQ(RunWith({"3", "2"}), "replaced by tunequiz");
  EXPECT_EQ(Row(21), "        letmix2 is not installed");
  ASSERT_EQ(hub_.tones().size(), 1u);  // the bell
  EXPECT_EQ(Row(2), "                Quarvel");
}

TEST_F(HubTest, OtherKeysOnlyRing) {
  // 4 and 0 lie just outside the menu's digits; six refused keys give six tones.
  EXPECT_EQ(RunWith({"4", "0", "a", console::kKeyEnter, console::kKeyUp, console::FunctionKey(1)}),
            "still waiting");
  EXPECT_EQ(hub_.tones().size(), 6u);
  EXPECT_EQ(Row(21), "          Press 1, 2, 3 or Esc");
}

TEST_F(HubTest, EscLeaves) { EXPECT_EQ(RunWith({"x", console::kKeyEsc}), "ended"); }

}  // namespace
}  // namespace quarvel::hub
