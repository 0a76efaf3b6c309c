// Apart from the rest of the display: term.h defines macros (lines, columns) that clash
// with ordinary names.
#include "console/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quarvel::console {
namespace {

// Without its delays ("$<5>", "$<2/>"): they were for terminals on slow lines, and the
// sequences are sent as they are, not through tputs.
std::string WithoutPadding(std::string sequence) {
  // After an erase the search resumes at the same position, which now holds the text that
  // followed, so two delays in a row are both removed.
  for (size_t at = sequence.find("$<"); at != std::string::npos; at = sequence.find("$<", at)) {
    const size_t end = sequence.find('>', at);
    // A delay only if the first character outside the permitted set is the closing ">" itself. For
    // "$<5>" at 0 that is position 3, and four characters go.
    const bool delay =
        end != std::string::npos && sequence.find_first_not_of("0123456789.*/", at + 2) == end;
    if (delay) {
      sequence.erase(at, end + 1 - at);
    } else {
      // Not a delay: step past this "$<", or the loop would find it forever.
      at += 2;
    }
  }
  return sequence;
}

// The loaded description's string capability `name`; "" where it has none.
std::string StringCapability(const char* name) {
  const char* sequence = tigetstr(name);
  // tigetstr answers null for a capability the terminal lacks and -1 for a name that is not a
  // string capability.
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return "";
  return WithoutPadding(sequence);
}

}  // namespace

// The pointer leads into the environment, not to a copy: the caller must not free it, and changing
// TERM may invalidate it.
const char* TerminalName() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw PlatformError{"terminal: TERM is not set"};
  return term;
}

PlatformError UnusableTerminal(std::string_view reason) {
  const char* term = std::getenv("TERM");
  return PlatformError{std::string("terminal \"") + (term ? term : "") +
                       "\": " + std::string(reason)};
}

// Loads the description again only to learn the reason. Passing `found` matters: with a null
// pointer there, setupterm would print a message and exit the program itself.
PlatformError TerminalSetupFailure(const char* term) {
  int found = 0;
  if (setupterm(term, STDOUT_FILENO, &found) == OK) {
    // The description loads after all, so something else failed; this copy is released again.
    del_curterm(cur_term);
    return UnusableTerminal("cannot be used");
  }
  if (found == 0)
    return PlatformError{std::string("terminal: no terminal description for ") + term};
  return UnusableTerminal("cannot be used: no terminal descriptions are installed");
}

// Reads the current description, so one must have been loaded first, by newterm or setupterm.
bool TerminalCanMoveTheCursor() { return !StringCapability("cup").empty(); }

// The strings are copies and stay valid after the description is released. A missing colour count
// arrives as a negative number, which DepthForColourCount takes as no colours.
TerminalCapabilities LoadedTerminalCapabilities() {
  return {.move_cursor = StringCapability("cup"),
          .plain = StringCapability("sgr0"),
          .bold = StringCapability("bold"),
          .blink = StringCapability("blink"),
          .reverse = StringCapability("rev"),
          .foreground = StringCapability("setaf"),
          .background = StringCapability("setab"),
          .hide_cursor = StringCapability("civis"),
          .show_cursor = StringCapability("cnorm"),
          .clear = StringCapability("clear"),
          .cursor_shape = StringCapability("Ss"),
          .scroll_region = StringCapability("csr"),
          .scroll_up = StringCapability("ind"),
          .scroll_down = StringCapability("ri"),
          .enter_screen = StringCapability("smcup"),
          .leave_screen = StringCapability("rmcup"),
          .keypad_on = StringCapability("smkx"),
          .keypad_off = StringCapability("rmkx"),
          .colours = tigetnum("colors")};
}

// Both setters are required: a terminal with only a foreground one is treated as having no
// colours.
ColourDepth DepthFor(const TerminalCapabilities& capabilities) {
  if (capabilities.foreground.empty() || capabilities.background.empty()) return ColourDepth::kNone;
  return DepthForColourCount(capabilities.colours);
}

ColourDepth DescribeTerminalForOutput() {
  const char* term = TerminalName();
  int error = 0;
  // A description loaded before is let go, not lost, when a second is loaded.
  TERMINAL* const earlier = cur_term;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) throw TerminalSetupFailure(term);
  // Released only once the new one has loaded, and only if it is a different one, so the
  // description in use is never freed.
  if (earlier && earlier != cur_term) del_curterm(earlier);
  if (!TerminalCanMoveTheCursor()) {
    throw UnusableTerminal("cannot be used: it cannot move the cursor");
  }
  return DepthForColourCount(tigetnum("colors"));
}

}  // namespace quarvel::console
