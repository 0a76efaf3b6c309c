#ifndef QUARVEL_TESTS_VIEWREEL_SESSION_H_
#define QUARVEL_TESTS_VIEWREEL_SESSION_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"
#include "tests/temp_folder.h"
#include "viewreel/editor_state.h"
#include "viewreel/show_file.h"

namespace quarvel::viewreel::testing {

// The data folder of the build, holding the built viewreel.wnd.
std::filesystem::path DataFolder();

// A fresh folder for one test's files, removed with everything in it afterwards.
// n complete entries: screen name S<k>, letter A-I in turn, number k, colour k mod 8.
ShowTable CompleteEntries(int n);

enum class Outcome { kKeysUsedUp, kEnded, kFailed };

// The editor on a headless console in a folder of its own, fed a key script.
class Session {
 public:
  Session(const TempFolder& folder, std::string command_text, std::vector<std::string> keys,
          std::filesystem::path data_folder = DataFolder());

  // Runs start-up, the list screen and the key loop until the program ends or the keys
  // are used up.
  Outcome Run();
  // Goes on with more keys where the list's key loop used up the last ones (on a field other
  // than the number column, whose bar is a window over the list).
  Outcome Resume(const std::vector<std::string>& keys);

  Viewreel& editor() { return editor_; }
  const ShowTable& table() const { return editor_.table; }
  console::HeadlessConsole& headless() { return headless_; }
  // Text of a row from a column on, length cells long.
  std::string Text(int row, int column, int length) const;
  uint8_t Attribute(int row, int column) const { return headless_.Attribute(row, column); }
  // The cells of the 80 x 25 page, character and attribute.
  std::vector<uint8_t> Page();
  // The page as it looks: a blank cell counts only by its background colour.
  std::vector<uint8_t> Looks();
  int Buzzes() const;  // refusal buzzes sounded
  int Bells() const;
  const std::string& failure() const { return failure_; }

 private:
  Outcome Until(const std::function<void()>& run);

  console::HeadlessConsole headless_;
  Viewreel editor_;
  std::string failure_;
};

// A test's folder and the editor session last started in it.
class SessionTest : public ::testing::Test {
 protected:
  // The editor on the show SHOW, written first with n complete entries when n is above 0,
  // fed the keys until they are used up.
  Session& Open(int entries, std::vector<std::string> keys);
  // The editor on the named show, fed the keys until it ends or they are used up.
  Session& Start(std::vector<std::string> keys, const std::string& show = "SHOW");

  TempFolder folder_;
  std::unique_ptr<Session> session_;
  Outcome outcome_ = Outcome::kFailed;
};

std::vector<std::string> Times(int count, const std::string& key);
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts);
// Letters and digits typed one key each.
std::vector<std::string> Typed(const std::string& text);

}  // namespace quarvel::viewreel::testing

#endif  // QUARVEL_TESTS_VIEWREEL_SESSION_H_
