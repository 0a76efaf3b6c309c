#ifndef QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_
#define QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_

#include <optional>
#include <string>
#include <string_view>

namespace quarvel::console {

// What ncurses' get_wch delivered: a character, or a function key's code.
struct TerminalInput {
  bool function_key = false;  // get_wch answered KEY_CODE_YES
  unsigned value = 0;         // the character, or the KEY_ code
};

// The key text a PC keyboard would have given; nullopt for input that has no PC key.
std::optional<std::string> KeyTextFor(TerminalInput input);

// What Esc followed at once by `character` reads as, when not as the start of a key sequence:
// Alt with that key (an extended key) for a letter, a digit, "-" or "="; "" (no key at all, as
// on the PC) for Alt with any other punctuation; nullopt for anything else, which stays Esc
// and the character.
std::optional<std::string> AltKeyAfterEscape(char32_t character);

// Binds, for the current ncurses screen, the sequences that the common terminal families send
// for the PC's keys where the terminal's description leaves them unbound: a terminal that runs
// under another's name (TERM=xterm inside a multiplexer, a console set to TERM=linux) then
// still delivers Home, End, Ins, Del and the function keys.
void BindCommonKeySequences();

// Where the terminal's input comes from, one piece at a time: ncurses on the terminal, a
// plain string in tests and the fuzzer.
class TerminalInputSource {
 public:
  virtual ~TerminalInputSource() = default;
  // The next piece that has already arrived; nullopt when none has.
  virtual std::optional<TerminalInput> Next() = 0;
  // Gives back the piece Next gave last, to be read again next.
  virtual void PutBack(TerminalInput input) = 0;
};

// The key text of `first` and, for an Esc, of what arrived right behind it: an Alt key as
// AltKeyAfterEscape reads it (the terminal sends Esc and the key), "" for a sequence ncurses
// does not know (Ctrl+Up, say: dropped whole, so that it is not read as Esc and letters), or
// Esc itself, the key typed after it staying for the next read. "" too for input without a
// PC key.
std::string KeyFor(TerminalInput first, TerminalInputSource& rest);

// How the input that arrived right behind an Esc reads: typed after it (kNone), or the start
// (kIncomplete) or the whole (kComplete) of a CSI or SS3 sequence ("[" or "O", parameters, a
// final byte), that is, a key that ncurses did not recognise.
enum class EscapeSequence { kNone, kIncomplete, kComplete };
EscapeSequence ReadEscapeSequence(std::u32string_view after_escape);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_KEY_TRANSLATION_H_
