// The Debian package as a user gets it: its control fields, where it puts its files, and
// its menu run from the unpacked tree, finding the data there without being told.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// What a command wrote to its standard output.
std::string Output(const std::string& command) {
  // The deleter runs pclose on return, which waits for the command to finish. Its exit status is
  // dropped, so a command that fails shows up as missing text in the caller's comparison.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer;
  // With an item size of 1, fread returns the number of bytes read, so a short last block is
  // appended at its true length and 0 ends the loop.
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    text.append(buffer.data(), read);
  }
  return text;
}

// The value comes back with the newline dpkg-deb prints after it, which is why the comparisons
// below end in \n. QUARVEL_DEB has to be a string literal, as the compiler joins it to its
// neighbours.
std::string Field(const std::string& name) {
  return Output("dpkg-deb --field '" QUARVEL_DEB "' " + name);
}

// GoogleTest builds a new fixture for each test, so each one unpacks the package again and cannot
// see files another test left behind.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The -x option extracts the files without installing the package or running its scripts. A
    // fatal failure in SetUp keeps the test body from running on an incomplete tree.
    ASSERT_EQ(std::system(("dpkg-deb -x '" QUARVEL_DEB "' '" + root_.string() + "'").c_str()), 0);
  }

  // PATH names no folder of the unpacked tree, so the menu cannot rely on it to find the programs
  // unpacked beside it.
  TmuxSession StartMenu() {
    return TmuxSession({.command = {(root_ / "usr/games/HUBSTART").string()},
                        .environment = {{"PATH", "/usr/bin:/bin"}},
                        .working_folder = play_.path()});
  }

  // Must stay declared before root_, which refers to the path held in here; members are
  // initialised in order of declaration.
  TempFolder unpacked_;
  const fs::path& root_ = unpacked_.path();
  TempFolder play_;  // an empty current folder: no data file can come from there
};

// The terminal needs only what the package depends on; the window and the audio device's
// library is recommended.
TEST_F(PackageTest, ControlFieldsNameTheVersionAndTheLibrariesTheProgramsUse) {
  EXPECT_EQ(Field("Package"), "quarvel\n");
  EXPECT_EQ(Field("Version"), QUARVEL_VERSION "\n");
  EXPECT_EQ(Field("Section"), "games\n");
  const std::string depends = Field("Depends");
  for (const char* library : {"libc6 (", "libncursesw6 ("}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  EXPECT_EQ(depends.find("libsdl2"), std::string::npos) << depends;
  const std::string recommends = Field("Recommends");
  EXPECT_NE(recommends.find("libsdl2-2.0-0 ("), std::string::npos) << recommends;
  EXPECT_EQ(recommends.find("libc6"), std::string::npos) << recommends;
  EXPECT_NE(Field("Description").find("scntool"), std::string::npos);
}

TEST_F(PackageTest, FilesLieWhereDebianKeepsGames) {
  const char* const expected[] = {
      "usr/games/HUBSTART",
      "usr/games/viewreel",
      "usr/games/tunequiz",
      "usr/games/letmix2",
      "usr/bin/scntool",
      "usr/lib/quarvel/quarvel-sdl.so",
      "usr/lib/quarvel/quarvel-png.so",
      "usr/lib/quarvel/open-show",
      "usr/share/mime/packages/quarvel.xml",
      "usr/share/games/quarvel/viewreel.wnd",
      "usr/share/games/quarvel/tunequiz.i",
      "usr/share/games/quarvel/tunequiz.ii",
      "usr/share/games/quarvel/samples/SAMPLE.shw",
      "usr/share/man/man6/HUBSTART.6.gz",
      "usr/share/man/man6/viewreel.6.gz",
      "usr/share/man/man6/tunequiz.6.gz",
      "usr/share/man/man6/letmix2.6.gz",
      "usr/share/man/man1/scntool.1.gz",
      "usr/share/applications/org.quarvel.menu.desktop",
      "usr/share/applications/org.quarvel.viewreel.desktop",
      "usr/share/applications/org.quarvel.tunequiz.desktop",
      "usr/share/applications/org.quarvel.letmix2.desktop",
      "usr/share/metainfo/org.quarvel.quarvel.metainfo.xml",
      "usr/share/doc/quarvel/copyright",
      "usr/share/doc/quarvel/changelog.gz",
      "usr/share/icons/hicolor/16x16/apps/org.quarvel.menu.png",
      "usr/share/icons/hicolor/32x32/apps/org.quarvel.viewreel.png",
      "usr/share/icons/hicolor/64x64/apps/org.quarvel.tunequiz.png",
      "usr/share/icons/hicolor/256x256/apps/org.quarvel.letmix2.png",
      "usr/share/doc/quarvel/screenshots/menu.png",
      "usr/share/doc/quarvel/screenshots/viewreel.png",
      "usr/share/doc/quarvel/screenshots/tunequiz.png",
      "usr/share/doc/quarvel/screenshots/letmix2.png",
  };
  for (const char* file : expected) EXPECT_TRUE(fs::is_regular_file(root_ / file)) << file;
  for (const char* game : {"HUBSTART", "viewreel", "tunequiz", "letmix2"}) {
    EXPECT_FALSE(fs::exists(root_ / "usr/bin" / game)) << game;
  }
  EXPECT_FALSE(fs::exists(root_ / "usr/share/quarvel"));
}

// The width and height in a PNG file's header, which follows its 8-byte signature.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20, 4 bytes each.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A missing or short file sets the stream's fail state. The result {0, 0} then fails the
  // caller's size comparison, so no separate error is needed.
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  // PNG numbers have the high byte first: 640 is stored as 00 00 02 80, and 2 << 8 | 0x80 gives
  // 512 + 128.
  auto number = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  return {number(16), number(20)};
}

// The metainfo names no screenshots until the project has an address to publish them at.
TEST_F(PackageTest, ScreenshotsAreTheWindowsPicturesInTheDocumentation) {
  const fs::path folder = root_ / "usr/share/doc/quarvel/screenshots";
  for (const char* name : {"menu", "viewreel", "tunequiz", "letmix2"}) {
    EXPECT_EQ(PngSize(folder / (std::string(name) + ".png")), std::make_pair(640, 400)) << name;
  }
  std::ifstream metainfo(root_ / "usr/share/metainfo/org.quarvel.quarvel.metainfo.xml");
  const std::string text(std::istreambuf_iterator<char>(metainfo), {});
  EXPECT_EQ(text.find("<screenshot"), std::string::npos);
  EXPECT_NE(text.find("<release version=\"" QUARVEL_VERSION "\""), std::string::npos);
}

// A show file opened from the file manager: the editor in the show's folder, on that show.
TEST_F(PackageTest, ShowOpenerStartsTheEditorInTheShowsFolder) {
  TempFolder shows;
  const fs::path samples = root_ / "usr/share/games/quarvel/samples";
  fs::copy(samples, shows.path() / "My shows");
  TmuxSession editor({.command = {(root_ / "usr/lib/quarvel/open-show").string(),
                                  (root_ / "usr/games/viewreel").string(),
                                  (shows.path() / "My shows/SAMPLE.shw").string()},
                      .working_folder = play_.path()});
  ASSERT_TRUE(editor.WaitForText(" SAMPLE.SHW ")) << editor.Capture();
  EXPECT_NE(editor.Row(7).find("WELCOME"), std::string::npos) << editor.Capture();
  // The preview finds the screen beside the show.
  editor.SendKeys({"Left", "Enter"});
  ASSERT_TRUE(editor.WaitForText("A sample show")) << editor.Capture();
}

TEST_F(PackageTest, UnpackedMenuStartsTheEditorWithItsWindowFile) {
  TmuxSession menu = StartMenu();
  // Each key is sent after the screen that expects it has appeared, so keep every wait ahead of
  // its key. The captured screen is printed when a wait fails.
  ASSERT_TRUE(menu.WaitForText(Doubled("Press 1, 2, 3 or Esc"))) << menu.Capture();
  menu.SendKeys({"1"});
  ASSERT_TRUE(menu.WaitForText("Enter the name of the file to edit")) << menu.Capture();
  menu.SendText("NEWSHOW");
  menu.SendKeys({"Enter"});
  ASSERT_TRUE(menu.WaitForText("Quarvel show sequence editor")) << menu.Capture();
  // The name was typed without an extension; the editor's top row shows it with .SHW added.
  EXPECT_NE(menu.Row(1).find("NEWSHOW.SHW"), std::string::npos) << menu.Row(1);
  // Esc and a letter that arrive together are Alt with the letter: the menu first.
  menu.SendKeys({"Escape"});
  ASSERT_TRUE(menu.WaitForText("Save and leave")) << menu.Capture();
  menu.SendKeys({"e"});
  // Leaving the editor ends the whole session, unlike the quiz in the next test, which comes back
  // to the menu.
  ASSERT_TRUE(menu.WaitForExit());
  EXPECT_EQ(menu.ExitStatus(), 0);
}

TEST_F(PackageTest, UnpackedQuizReadsItsQuestionsAndReturnsToTheMenu) {
  TmuxSession menu = StartMenu();
  ASSERT_TRUE(menu.WaitForText(Doubled("Press 1, 2, 3 or Esc"))) << menu.Capture();
  menu.SendKeys({"2"});
  const std::string press_a_key = Doubled("press a key");
  ASSERT_TRUE(menu.WaitForText(press_a_key)) << menu.Capture();
  menu.SendKeys({"Space"});
  for (const char* page : {"Welcome to an", "Please note that", "Also... you can"}) {
    // The page's own words are awaited before the key prompt. The prompt is the same on each page,
    // so on its own it could be the previous page's and the key would come too early.
    ASSERT_TRUE(menu.WaitForText(Doubled(page))) << page;
    ASSERT_TRUE(menu.WaitForText(press_a_key));
    menu.SendKeys({"Space"});
  }
  ASSERT_TRUE(menu.WaitForText(Doubled("Try to Remember!"))) << menu.Capture();
  menu.SendKeys({"Space"});
  ASSERT_TRUE(menu.WaitForText(Doubled("Please select (A/B/Q)..."))) << menu.Capture();
  menu.SendKeys({"a"});
  ASSERT_TRUE(menu.WaitForText(Doubled("PLATTERAMA I: POP AND ROCK"))) << menu.Capture();
  menu.SendKeys({"Space"});
  ASSERT_TRUE(menu.WaitForText(press_a_key));
  menu.SendKeys({"Space"});
  ASSERT_TRUE(menu.WaitForText(Doubled("Select (number) or <ESC> to quit"))) << menu.Capture();
  menu.SendKeys({"Escape"});
  ASSERT_TRUE(menu.WaitForText(press_a_key));
  menu.SendKeys({"Space"});
  ASSERT_TRUE(menu.WaitForText(Doubled("Would you like to play again?")));
  menu.SendKeys({"n"});
  ASSERT_TRUE(menu.WaitForText(Doubled("Choose a program"), 15000ms)) << menu.Capture();
  // The session must still be running, which shows that the menu text belongs to a live menu.
  EXPECT_FALSE(menu.Ended());
}

}  // namespace
}  // namespace quarvel::e2e

namespace quarvel::e2e {
namespace {

// Each desktop entry's command, run from the unpacked tree under a private X server, opens
// the window display (so the programs find their display module from /usr/games too).
class DesktopEntryTest : public PackageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopEntryTest, CommandOpensTheWindow) {
  const fs::path entry = root_ / "usr/share/applications" / (std::string(GetParam()) + ".desktop");
  std::ifstream in(entry);
  std::string line;
  std::string command;
  while (std::getline(in, line)) {
    if (line.starts_with("Exec=")) command = line.substr(5);
  }
  ASSERT_FALSE(command.empty()) << entry;
  // The entry names the installed files; here they are in the unpacked tree, and a show is
  // in the current folder.
  for (size_t at = 0; (at = command.find(" /usr/", at)) != std::string::npos;) {
    command.insert(at + 1, root_.string());
    at += 1 + root_.string().size();
  }
  fs::copy(root_ / "usr/share/games/quarvel/samples", play_.path());
  if (const size_t file = command.find(" %f"); file != std::string::npos) {
    command.replace(file, 3, " " + (play_.path() / "SAMPLE.shw").string());
  }
  const fs::path picture = play_.path() / "window.png";
  const std::string run = "PATH='" + (root_ / "usr/games").string() + ":/usr/bin:/bin' '" +
                          QUARVEL_SOURCE_DIR "/packaging/screenshots/take-screenshot' '" +
                          picture.string() + "' '" + play_.path().string() + "' " + command;
  ASSERT_EQ(std::system(run.c_str()), 0) << run;
  EXPECT_EQ(PngSize(picture), std::make_pair(640, 400));
}

// Each value is a desktop file's name without its extension, and each gets its own unpacked tree
// through PackageTest.
INSTANTIATE_TEST_SUITE_P(Entries, DesktopEntryTest,
                         ::testing::Values("org.quarvel.menu", "org.quarvel.viewreel",
                                           "org.quarvel.tunequiz", "org.quarvel.letmix2"));

}  // namespace
}  // namespace quarvel::e2e
