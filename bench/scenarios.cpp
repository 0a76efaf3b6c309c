/*
 * Builds the scripts by which the benchmark drives each program in a terminal: how it starts, the
 * text that proves its first screen is up, and the keys to measure. Building them runs no program,
 * though it does read the quiz's question file; the lambdas stored in them act on a program later.
 * Lead-ins go from screen to screen by sending a key and waiting for a text, and throw when it
 * does not come. Texts of 40-column screens pass through Doubled, since the terminal shows each of
 * their characters two columns wide.
 */
#include "bench/scenarios.h"

#include <fstream>
#include <stdexcept>

#include "tunequiz/tunequiz.h"

namespace quarvel::bench {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr auto kScreenTimeout = 10s;

// The lambda holds its own copy of the text, because a scenario keeps the predicate after the
// argument is gone.
std::function<bool(const VtScreen&)> Shows(std::string text) {
  return [text](const VtScreen& screen) { return screen.Contains(text); };
}

void Expect(PtyProgram& program, const std::string& text) {
  if (!program.WaitFor(Shows(text), kScreenTimeout)) {
    throw std::runtime_error("the screen never showed \"" + text + "\"");
  }
}

// Sends a key and waits until the screen shows what it leads to.
void Step(PtyProgram& program, const std::string& key, const std::string& then_shown) {
  // The check asks only whether the text is on the screen, not whether it is new, so then_shown
  // should be a text that the screen before lacks.
  program.Send(key);
  Expect(program, then_shown);
}

// --- viewreel: a show of 40 complete entries ----------------------------------------

void WriteBenchShow(const std::filesystem::path& folder) {
  constexpr int kEntries = 40;
  std::string line;
  for (int k = 1; k <= kEntries; ++k) {
    std::string name = "SCREEN" + std::to_string(k);
    // Padding the name to 26 characters gives each entry 30 bytes: entry 12 is "SCREEN12", 18
    // spaces and "B2 4".
    name.resize(26, ' ');
    line += name + "B" + std::to_string(k % 10) + " " + std::to_string(k % 8);
  }
  // The number of entries follows as one byte raised by 127, here 167, so it can be at most 128.
  line += static_cast<char>(kEntries + 127);
  line += "0\r\n";
  std::ofstream(folder / "BENCH.shw", std::ios::binary) << line;
}

Scenario Viewreel() {
  return {
      .program = "viewreel",
      .arguments = {"BENCH"},
      .prepare = WriteBenchShow,
      .first_screen_shown = Shows(" BENCH.SHW "),
      .idle_note = "list screen",
      .probes =
          {
              {"Down in the page", nullptr, [](PtyProgram&) { return kDown; }},
              {"Down that scrolls",
               [](PtyProgram& program) {
                 // Fourteen Downs go ahead of the measured one, and the wait after them keeps
                 // their output apart from its own.
                 for (int line = 2; line < 16; ++line) program.Send(kDown);
                 program.Settle(300ms, 5s);
               },
               [](PtyProgram&) { return kDown; }},
              {"PgDn", nullptr, [](PtyProgram&) { return kPgDn; }},
          },
  };
}

// --- tunequiz: from the title to a wrong choice --------------------------------------

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Binary mode leaves the \r of a DOS line end in place, and with it no line would equal "END".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The question file's question and answer pairs.
std::vector<std::pair<std::string, std::string>> QuestionPairs(
    const std::vector<std::string>& lines) {
  // Stops one past the third "END" line. With fewer than three it reaches the end of the file, and
  // no pairs come back.
  size_t index = 0;
  for (int terminators = 0; index < lines.size() && terminators < 3; ++index) {
    terminators += lines[index] == "END";
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // Only two "END" lines in a row stop the pairs, and an odd last line is left out. The test adds
  // 1 to index because size() - 1 would wrap round for an empty file.
  for (; index + 1 < lines.size(); index += 2) {
    if (lines[index] == "END" && lines[index + 1] == "END") break;
    pairs.emplace_back(lines[index], lines[index + 1]);
  }
  return pairs;
}

// The 40-column text of a row: the first of every two terminal columns.
std::string SingleWidthRow(const VtScreen& screen, int row) {
  std::string text;
  const auto& cells = screen.cells();
  for (int column = 0; column < 80; column += 2) {
    // Rows count from 1 and cells from 0, so row 9 starts at cell 640.
    const char32_t c = cells[(row - 1) * 80 + column].character;
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return text;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  // A blank text needs its own answer, since substr throws when it starts at npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A choice digit whose answer is not the question's answer.
std::string WrongChoice(PtyProgram& program,
                        const std::vector<std::pair<std::string, std::string>>& pairs) {
  // The whole question screen first: the question and the last choice.
  program.WaitFor(
      [](const VtScreen& screen) {
        return !Trimmed(SingleWidthRow(screen, 9)).empty() && screen.Contains(Doubled("5) "));
      },
      kScreenTimeout);
  const std::string question = Trimmed(SingleWidthRow(program.screen(), 9));
  // Stays empty when the question is not among the pairs. Every row contains the empty string, so
  // no choice is then returned and the function ends in the error that quotes the screen.
  std::string answer;
  for (const auto& [q, a] : pairs) {
    if (q == question) answer = a;
  }
  for (int choice = 1; choice <= 5; ++choice) {
    // The choices stand on every second row below the question: 11, 13, 15, 17 and 19.
    const std::string row = SingleWidthRow(program.screen(), 9 + 2 * choice);
    if (row.find(answer) == std::string::npos) return std::to_string(choice);
  }
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += program.screen().RowText(row) + "\n";
  throw std::runtime_error("no wrong choice found for \"" + question + "\" on\n" + shown);
}

Scenario Tunequiz(const std::filesystem::path& data_folder) {
  const std::vector<std::string> lines = FileLines(data_folder / tunequiz::kFirstQuestionFile);
  const auto pairs = QuestionPairs(lines);
  // A file that cannot be opened gives no lines, and at(0) then throws while the scenarios are
  // being built.
  const std::string intro = Doubled(Trimmed(lines.at(0)));
  return {
      .program = "tunequiz",
      .prepare = nullptr,
      .first_screen_shown = Shows(Doubled("press a key")),
      .idle_note = "title, press-a-key box",
      .probes = {{"wrong choice",
                  [intro](PtyProgram& program) {
                    Step(program, " ", Doubled("Welcome to an interesting"));
                    Step(program, " ", Doubled("Please note that each time"));
                    Step(program, " ", Doubled("Also... you can quit"));
                    Step(program, " ", Doubled("Try to Remember!"));
                    Step(program, " ", Doubled("Please select (A/B/Q)"));
                    Step(program, "A", intro);
                    Step(program, " ", Doubled("press a key"));
                    Step(program, " ", Doubled("Select (number)"));
                    program.Settle(300ms, 5s);
                  },
                  [pairs](PtyProgram& program) { return WrongChoice(program, pairs); }}},
  };
}

// --- letmix2 and the menu -------------------------------------------------------------

Scenario Letmix2() {
  return {
      .program = "letmix2",
      .first_screen_shown = Shows(Doubled("OR ESC TO RETURN TO QUARVEL.")),
      .idle_note = "title",
      .probes = {{"one shift",
                  [](PtyProgram& program) {
                    Step(program, "1", Doubled("Title Screen"));
                    program.Settle(300ms, 5s);
                  },
                  [](PtyProgram&) { return kDown; }}},
  };
}

Scenario Hub() {
  return {
      .program = "HUBSTART",
      .first_screen_shown = Shows(Doubled("Press 1, 2, 3 or Esc")),
      .idle_note = "menu",
  };
}

}  // namespace

// "5)" becomes "5 )". The last space is dropped so that a match does not depend on the column
// after the text. The text needs at least one character for that.
std::string Doubled(std::string_view text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    doubled += ' ';
  }
  doubled.pop_back();
  return doubled;
}

std::vector<Scenario> Scenarios(const std::filesystem::path& data_folder) {
  return {Hub(), Viewreel(), Tunequiz(data_folder), Letmix2()};
}

}  // namespace quarvel::bench
