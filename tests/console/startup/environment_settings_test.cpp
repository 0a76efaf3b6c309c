/*
 * Checks how environment variables, program arguments and the program's folder become
 * StartupSettings. The variable lookup is passed in as a function, so the tests supply a map and
 * the environment of the test process plays no part. Read returns the settings, and ErrorOf makes
 * the same call for values that must be refused and returns the text of the error.
 */
#include "console/startup/environment_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace quarvel::console {
namespace {

const ProgramInfo kInfo{.name = "tunequiz", .data_file_names = {"tunequiz.i"}};

StartupSettings Read(const std::map<std::string, std::string>& environment,
                     const std::vector<std::string>& arguments = {"tunequiz"},
                     const std::filesystem::path& executable_folder = "/opt/q/bin") {
  // The lookup answers as getenv does, with null for a variable that is not set. Its pointers lead
  // into the map, which outlives the call.
  return ReadStartupSettings(arguments, kInfo, executable_folder, [&](const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

std::string ErrorOf(const std::map<std::string, std::string>& environment) {
  try {
    Read(environment);
  } catch (const PlatformError& error) {
    return error.message;
  }
  // Cannot match the opening that the tests look for, so a value wrongly accepted fails the check
  // and shows this text.
  return "no error";
}

TEST(EnvironmentSettings, Defaults) {
  const StartupSettings settings = Read({});
  EXPECT_EQ(settings.display, DisplayChoice::kTerminal);
  EXPECT_EQ(settings.sound, SoundChoice::kAuto);
  EXPECT_EQ(settings.console.data_folder, "/opt/q/share/quarvel");
  EXPECT_EQ(settings.console.executable_folder, "/opt/q/bin");
  EXPECT_EQ(settings.console.program_name, "tunequiz");
  EXPECT_EQ(settings.console.data_file_names, kInfo.data_file_names);
  // No seed is kept apart from a seed of 0.
  EXPECT_EQ(settings.console.seed, std::nullopt);
  EXPECT_EQ(settings.console.command_text, "");
}

TEST(EnvironmentSettings, ValuesTaken) {
  const StartupSettings settings = Read({{"QUARVEL_DISPLAY", "headless"},
                                         {"QUARVEL_SOUND", "wav:/tmp/out.wav"},
                                         {"QUARVEL_SEED", "4294967295"},
                                         {"QUARVEL_DATA", "/data"},
                                         {"PATH", "/usr/games:/bin"}},
                                        {"viewreel", "my", "show"});
  EXPECT_EQ(settings.display, DisplayChoice::kStdinKeys);
  EXPECT_EQ(settings.sound, SoundChoice::kWav);
  EXPECT_EQ(settings.wav_path, "/tmp/out.wav");
  // The largest seed, 2^32 - 1; one more is refused, as BadValuesNameTheVariable checks.
  EXPECT_EQ(settings.console.seed, 4294967295u);
  EXPECT_EQ(settings.console.data_folder, "/data");
  // The arguments after the program's name, joined by single spaces.
  EXPECT_EQ(settings.console.command_text, "my show");
  EXPECT_EQ(settings.console.program_search_path, "/usr/games:/bin");
  EXPECT_EQ(Read({{"QUARVEL_DISPLAY", "window"}, {"QUARVEL_SOUND", "off"}}).sound,
            SoundChoice::kOff);
}

TEST(EnvironmentSettings, DataFolderFollowsTheLayoutOfTheProgramsFolder) {
  // A folder that ends in usr/games has its data in usr/share/games, whatever stands before it.
  // The others use the share folder next to their own, and /srv/games/bin shows that a games
  // folder higher up makes no difference.
  const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
      {"/usr/local/bin", "/usr/local/share/quarvel"},
      {"/usr/games", "/usr/share/games/quarvel"},
      {"/tmp/unpacked/usr/games", "/tmp/unpacked/usr/share/games/quarvel"},
      {"/home/me/build/bin", "/home/me/build/share/quarvel"},
      {"/srv/games/bin", "/srv/games/share/quarvel"},
  };
  for (const auto& [executable_folder, data_folder] : cases) {
    EXPECT_EQ(Read({}, {"tunequiz"}, executable_folder).console.data_folder, data_folder)
        << executable_folder;
  }
  // The variable wins over the layout, even for a program in /usr/games.
  EXPECT_EQ(Read({{"QUARVEL_DATA", "/data"}}, {"tunequiz"}, "/usr/games").console.data_folder,
            "/data");
}

TEST(EnvironmentSettings, TheWindowDumpAndTheBenchmarkBaselines) {
  const StartupSettings plain = Read({});
  EXPECT_TRUE(plain.window_dump_folder.empty());
  EXPECT_FALSE(plain.terminal.full_redraw);
  EXPECT_GT(plain.console.idle_key_poll_wait, Nanoseconds{0});
  const StartupSettings naive = Read({{"QUARVEL_WINDOW_DUMP", "/tmp/frames"},
                                      {"QUARVEL_TERMINAL_FULL_REDRAW", "1"},
                                      {"QUARVEL_KEY_POLL_SPIN", "1"}});
  EXPECT_EQ(naive.window_dump_folder, "/tmp/frames");
  EXPECT_TRUE(naive.terminal.full_redraw);
  // Spinning has no switch of its own in the settings: it is a wait of zero, where the default is
  // above zero.
  EXPECT_EQ(naive.console.idle_key_poll_wait, Nanoseconds{0});
}

TEST(EnvironmentSettings, BadValuesNameTheVariable) {
  // Each case is wrong in one way: an unknown word, a WAV file without a path, a seed below 0, one
  // past the 32-bit range, or letters after the digits.
  const std::map<std::string, std::string> cases[] = {
      {{"QUARVEL_DISPLAY", "tv"}}, {{"QUARVEL_SOUND", "loud"}},      {{"QUARVEL_SOUND", "wav:"}},
      {{"QUARVEL_SEED", "-1"}},    {{"QUARVEL_SEED", "4294967296"}}, {{"QUARVEL_SEED", "12abc"}},
  };
  for (const auto& environment : cases) {
    // Each map holds exactly one variable, so its first entry is the one that the message must
    // name.
    const auto& [name, value] = *environment.begin();
    // Searching backwards from position 0 can match only at the start, so 0 means that the message
    // begins with this text, such as QUARVEL_SEED: "12abc" is not. The rest of the message is left
    // open.
    EXPECT_EQ(ErrorOf(environment).rfind(name + ": \"" + value + "\" is not ", 0), 0u)
        << ErrorOf(environment);
  }
}

}  // namespace
}  // namespace quarvel::console
