// Saves that do not simply go through: one that fails, one over a show that someone else
// changed, one over a damaged show. The editor stays, the list comes back with the edits,
// and no file is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/runtime/keys.h"
#include "tests/file_size_limit.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using namespace console;  // the key names
using namespace testing;  // the editor session helpers
namespace fs = std::filesystem;

const std::vector<std::string> kSave = {kKeyEsc, "s", "s"};
// On an empty show: the first entry gets the screen name NEW, kept though no screen has it.
const std::vector<std::string> kAddEntry = {kKeyEnter, "n", "e", "w", kKeyEnter, "y"};

// An 80-column row as the notices centre a text on it.
std::string Centred(const std::string& text, int column) {
  std::string row = std::string(column - 1, ' ') + text;
  row.resize(80, ' ');
  return row;
}

bool WasShown(Session& s, int row, const std::string& text) {
  for (const std::string& shown : s.headless().PresentedRowHistory(row)) {
    if (shown == text) return true;
  }
  return false;
}

std::string Earlier() { return ComposeShowFile(CompleteEntries(3), '1'); }

class SavingTest : public SessionTest {
 protected:
  void SetUp() override { folder_.Write("SHOW.shw", Earlier()); }
};

TEST_F(SavingTest, AFailedSaveIsReportedAndTheListComesBackWithTheEdits) {
  const std::vector<uint8_t> edited = Start({kKeyDel}).Page();
  const std::string edits = ComposeShowFile(session_->table(), '0');
  {
    const FileSizeLimit full_disk(40);
    Start(Keys({{kKeyDel}, kSave, {"x"}}));
  }
  EXPECT_EQ(outcome_, Outcome::kKeysUsedUp) << session_->failure();
  EXPECT_TRUE(WasShown(*session_, 12, Centred("SHOW.shw: File too large", 28)));
  EXPECT_TRUE(WasShown(*session_, 14, Centred(" Show not saved -- press any key to continue", 18)));
  EXPECT_EQ(session_->Page(), edited);
  EXPECT_EQ(ComposeShowFile(session_->table(), '0'), edits);
  EXPECT_EQ(folder_.Read("SHOW.shw"), Earlier());
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SHOW.shw"});
  // The cause gone, the same edits save.
  EXPECT_EQ(session_->Resume(kSave), Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw"), edits);
}

// What another writer does to the show file while the editor has it open.
struct ChangeCase {
  const char* what;
  std::function<void(const TempFolder& folder)> change;
  std::string left;  // the show file's bytes afterwards, "" for none
};

std::string Theirs() {
  ShowTable table = CompleteEntries(3);
  table.entries[2].letter = "I";
  return ComposeShowFile(table, '1');
}

const std::string kQuestion = "Changed on disk... Replace (Y/N)?  _";

class ChangedShowTest : public SavingTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedShowTest, IsReplacedOnlyWhenTheUserSaysSo) {
  const std::vector<uint8_t> list = Start({}).Page();
  GetParam().change(folder_);
  EXPECT_EQ(session_->Resume(Keys({kSave, {"x", "n"}})), Outcome::kKeysUsedUp);
  EXPECT_TRUE(WasShown(*session_, 14, Centred(kQuestion, 18)));
  EXPECT_EQ(session_->Page(), list);
  EXPECT_EQ(folder_.Read("SHOW.shw"), GetParam().left);
  EXPECT_EQ(session_->Resume(Keys({kSave, {"Y"}})), Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw"), ComposeShowFile(CompleteEntries(3), '0'));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ChangedShowTest,
    ::testing::Values(
        ChangeCase{"another_editor_saved",
                   [](const TempFolder& folder) {
                     folder.Write("SHOW.new", Theirs());
                     fs::rename(folder.path() / "SHOW.new", folder.path() / "SHOW.shw");
                   },
                   Theirs()},
        ChangeCase{"copied_over",
                   [](const TempFolder& folder) { folder.Write("SHOW.shw", Theirs()); }, Theirs()},
        // Same length and the old modification time: only the status change tells.
        ChangeCase{"restored_with_its_old_time",
                   [](const TempFolder& folder) {
                     struct stat before {};
                     ::stat((folder.path() / "SHOW.shw").c_str(), &before);
                     folder.Write("SHOW.shw", Theirs());
                     const timespec times[2] = {before.st_atim, before.st_mtim};
                     ::utimensat(AT_FDCWD, (folder.path() / "SHOW.shw").c_str(), times, 0);
                   },
                   Theirs()},
        ChangeCase{"deleted",
                   [](const TempFolder& folder) { fs::remove(folder.path() / "SHOW.shw"); }, ""}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(SavingTest, TheQuestionNamesTheShowFileInTheEditorsStyle) {
  Start({});
  folder_.Write("SHOW.shw", Theirs());
  session_->Resume(kSave);
  EXPECT_EQ(session_->Text(12, 36, 8), "SHOW.shw");
  EXPECT_EQ(session_->Attribute(12, 36), 14);
  EXPECT_EQ(session_->Text(14, 18, 36), kQuestion);
  EXPECT_EQ(session_->Attribute(14, 18), 12);
  EXPECT_EQ(session_->Attribute(14, 53), 0x1C);
  EXPECT_EQ(folder_.Read("SHOW.shw"), Theirs());
}

TEST_F(SavingTest, ANewShowThatAppearedMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  Start(kAddEntry, "NEWSHOW");
  folder_.Write("NEWSHOW.shw", Theirs());
  EXPECT_EQ(session_->Resume(Keys({kSave, {"n"}})), Outcome::kKeysUsedUp);
  EXPECT_TRUE(WasShown(*session_, 14, Centred(kQuestion, 18)));
  EXPECT_EQ(folder_.Read("NEWSHOW.shw"), Theirs());
  EXPECT_EQ(session_->Resume(Keys({kSave, {"y"}})), Outcome::kEnded);
  EXPECT_EQ(session_->table().entries[1].name, "NEW");
  EXPECT_EQ(folder_.Read("NEWSHOW.shw").substr(0, 3), "NEW");
}

// The user chose to replace the changed show; a failure then does not make them choose again.
TEST_F(SavingTest, AfterAFailedSaveTheNextAsksNothingMore) {
  Start({kKeyDel});
  folder_.Write("SHOW.shw", Theirs());
  {
    const FileSizeLimit full_disk(40);
    EXPECT_EQ(session_->Resume(Keys({kSave, {"y", "x"}})), Outcome::kKeysUsedUp);
  }
  EXPECT_EQ(folder_.Read("SHOW.shw"), Theirs());
  EXPECT_EQ(session_->Resume(kSave), Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw"), ComposeShowFile(session_->table(), '0'));
}

// A show file that fails the checks opens as an empty show; the save keeps its bytes.
struct BackupCase {
  const char* what;
  std::string show;           // the show file's bytes
  std::string backup_before;  // SHOW.BAK's bytes before the save, "" for none
  std::string backup_after;   // "" for none
};

class BackupTest : public SessionTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupTest, KeepsADamagedShowBesideTheNewOne) {
  folder_.Write("SHOW.shw", GetParam().show);
  if (!GetParam().backup_before.empty()) folder_.Write("SHOW.BAK", GetParam().backup_before);
  EXPECT_EQ(Start(Keys({kAddEntry, kSave})).table().count, 1);
  EXPECT_EQ(outcome_, Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw").substr(0, 3), "NEW");
  EXPECT_EQ(folder_.Exists("SHOW.BAK"), !GetParam().backup_after.empty());
  EXPECT_EQ(folder_.Read("SHOW.BAK"), GetParam().backup_after);
}

std::string WrongCountCheck() {
  std::string show = Earlier();
  show[90] = static_cast<char>(131);  // 3 records give 130
  return show;
}

INSTANTIATE_TEST_SUITE_P(
    Shows, BackupTest,
    ::testing::Values(BackupCase{"too_short", "not a show\r\n", "", "not a show\r\n"},
                      BackupCase{"wrong_count_check", WrongCountCheck(), "", WrongCountCheck()},
                      BackupCase{"over_an_older_backup", "damaged\r\nand more", "older",
                                 "damaged\r\nand more"},
                      BackupCase{"empty_file_has_nothing_to_keep", "", "", ""}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(SessionTest, ADamagedShowThatCannotBeKeptIsNotReplaced) {
  folder_.Write("SHOW.shw", "damaged\r\n");
  fs::create_directory(folder_.path() / "SHOW.BAK");
  Start(Keys({kAddEntry, kSave, {"x"}}));
  EXPECT_EQ(outcome_, Outcome::kKeysUsedUp);
  EXPECT_TRUE(WasShown(*session_, 12, Centred("SHOW.BAK: access denied", 28)));
  EXPECT_EQ(folder_.Read("SHOW.shw"), "damaged\r\n");
  EXPECT_EQ(session_->table().entries[1].name, "NEW");
}

}  // namespace
}  // namespace quarvel::viewreel
