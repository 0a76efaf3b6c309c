/*
 * Turns terminal input, curses key codes or Unicode characters, into key texts. KeyFor takes one
 * input: anything but Esc goes straight to KeyTextFor, while after Esc it reads on from the source
 * to tell the Esc key, Alt with a key and an escape sequence apart. An input right behind the Esc
 * that does not belong to it is put back for the next call. BindCommonKeySequences works
 * beforehand, teaching curses sequences so that they arrive as one key code.
 */
#include "console/terminal/key_translation.h"

#include <curses.h>

#include <algorithm>

#include "console/pc/cp437.h"
#include "console/runtime/keys.h"

namespace quarvel::console {
namespace {

constexpr unsigned kDelete = 127;
constexpr unsigned kEscape = 27;
constexpr unsigned kLineFeed = 10;

struct KeySequence {
  const char* sequence;
  int code;
};

// xterm and its kin in either cursor mode (and the keypad's Enter), the VT220 editing keys, the
// Linux console and rxvt.
constexpr KeySequence kCommonKeySequences[] = {
    {"\x1b[A", KEY_UP},     {"\x1bOA", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1bOB", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},  {"\x1bOC", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},    {"\x1bOD", KEY_LEFT},
    {"\x1b[H", KEY_HOME},   {"\x1bOH", KEY_HOME},   {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},
    {"\x1b[F", KEY_END},    {"\x1bOF", KEY_END},    {"\x1b[4~", KEY_END},    {"\x1b[8~", KEY_END},
    {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},    {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
    {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},   {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
    {"\x1b[[A", KEY_F(1)},  {"\x1b[[B", KEY_F(2)},  {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},
    {"\x1b[[E", KEY_F(5)},  {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1bOM", KEY_ENTER},
};

std::optional<std::string> FunctionKeyText(unsigned code) {
  // KEY_F codes are consecutive: KEY_F(3) - KEY_F(1) + 1 is 3. F11 and up match nothing below and
  // give nullopt.
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
    return FunctionKey(static_cast<int>(code - KEY_F(1)) + 1);
  }
  switch (code) {
    case KEY_UP:
      return kKeyUp;
    case KEY_DOWN:
      return kKeyDown;
    case KEY_LEFT:
      return kKeyLeft;
    case KEY_RIGHT:
      return kKeyRight;
    case KEY_HOME:
    // A1, A3, C1 and C3 are the corners of the keypad.
    case KEY_A1:
      return kKeyHome;
    case KEY_END:
    case KEY_C1:
      return kKeyEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return kKeyPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return kKeyPgDn;
    case KEY_IC:
      return kKeyIns;
    case KEY_DC:
      return kKeyDel;
    case KEY_ENTER:
      return kKeyEnter;
    case KEY_BACKSPACE:
      return kKeyBackspace;
    default:
      return std::nullopt;
  }
}

bool IsFinalByte(char32_t character) { return character >= 0x40 && character <= 0x7E; }

}  // namespace

void BindCommonKeySequences() {
  for (const KeySequence& key : kCommonKeySequences) {
    // Only a sequence that curses does not know, whole or as the start of a longer one, is added,
    // so the definitions it already has win.
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
  }
}

std::optional<std::string> AltKeyAfterEscape(char32_t character) {
  if (character >= 128) return std::nullopt;
  if (std::optional<std::string> alt = AltKey(static_cast<char>(character))) return alt;
  // Punctuation without an Alt key gives "", which uses it up together with the Esc; nullopt makes
  // KeyFor put the character back and report Esc alone.
  const bool punctuation = character > U' ' && character < kDelete;
  return punctuation ? std::optional<std::string>("") : std::nullopt;
}

EscapeSequence ReadEscapeSequence(std::u32string_view after_escape) {
  if (after_escape.empty() || (after_escape[0] != U'[' && after_escape[0] != U'O')) {
    return EscapeSequence::kNone;
  }
  // The Linux console's F1 to F5 put a second "[" before their final letter.
  const size_t parameters = after_escape.starts_with(U"[[") ? 2 : 1;
  // The opening characters are skipped because "[" and "O" are themselves in the final byte's
  // range. "[15~" ends at "~", "[[" is still incomplete and "[[A" is complete.
  const bool ended = std::any_of(after_escape.begin() + std::min(parameters, after_escape.size()),
                                 after_escape.end(), IsFinalByte);
  return ended ? EscapeSequence::kComplete : EscapeSequence::kIncomplete;
}

std::string KeyFor(TerminalInput first, TerminalInputSource& rest) {
  if (first.function_key || first.value != kEscape) return KeyTextFor(first).value_or("");
  const std::optional<TerminalInput> next = rest.Next();
  if (!next) return kKeyEsc;
  if (next->function_key) {
    rest.PutBack(*next);
    return kKeyEsc;
  }
  std::u32string after_escape(1, static_cast<char32_t>(next->value));
  if (ReadEscapeSequence(after_escape) == EscapeSequence::kNone) {
    if (std::optional<std::string> alt = AltKeyAfterEscape(after_escape[0])) return *alt;
    rest.PutBack(*next);
    return kKeyEsc;
  }
  // The sequence ends at its final byte; a function key cuts it short and goes with it.
  while (ReadEscapeSequence(after_escape) == EscapeSequence::kIncomplete) {
    const std::optional<TerminalInput> more = rest.Next();
    if (!more || more->function_key) break;
    after_escape.push_back(static_cast<char32_t>(more->value));
  }
  // Alt+Shift+O sends what starts a sequence, with nothing after it.
  if (after_escape == U"O") return *AltKey('O');
  // A sequence that got this far is no key; its characters are dropped rather than put back, or
  // "[9~" would be read as three typed keys.
  return "";
}

std::optional<std::string> KeyTextFor(TerminalInput input) {
  if (input.function_key) return FunctionKeyText(input.value);
  const unsigned character = input.value;
  if (character == 0) return std::nullopt;  // would read as the start of an extended key
  if (character == kLineFeed) return kKeyEnter;
  if (character == kDelete) return kKeyBackspace;
  if (character < 128) return std::string(1, static_cast<char>(character));
  // An e with an acute accent, U+00E9, comes out as the single byte 0x82; a character outside code
  // page 437 gives no key.
  const std::optional<uint8_t> code = UnicodeToCp437(static_cast<char32_t>(character));
  if (!code) return std::nullopt;
  return std::string(1, static_cast<char>(*code));
}

}  // namespace quarvel::console
