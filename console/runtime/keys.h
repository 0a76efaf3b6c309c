#ifndef QUARVEL_CONSOLE_RUNTIME_KEYS_H_
#define QUARVEL_CONSOLE_RUNTIME_KEYS_H_

#include <optional>
#include <string>
#include <string_view>

namespace quarvel::console {

// Keys are texts: "" (none), one character, or two for an extended key (code 0, then the
// key's scan code).
inline std::string ExtendedKey(char scan_code) { return std::string{'\0', scan_code}; }

inline constexpr char kScanHome = 71;
inline constexpr char kScanUp = 72;
inline constexpr char kScanPgUp = 73;
inline constexpr char kScanLeft = 75;
inline constexpr char kScanRight = 77;
inline constexpr char kScanEnd = 79;
inline constexpr char kScanDown = 80;
inline constexpr char kScanPgDn = 81;
inline constexpr char kScanIns = 82;
inline constexpr char kScanDel = 83;
inline constexpr char kScanF1 = 59;  // F1 to F10 are 59 to 68

inline const std::string kKeyEsc = "\x1b";
inline const std::string kKeyEnter = "\r";
inline const std::string kKeyBackspace = "\b";
inline const std::string kKeyTab = "\t";
inline const std::string kKeyHome = ExtendedKey(kScanHome);
inline const std::string kKeyUp = ExtendedKey(kScanUp);
inline const std::string kKeyPgUp = ExtendedKey(kScanPgUp);
inline const std::string kKeyLeft = ExtendedKey(kScanLeft);
inline const std::string kKeyRight = ExtendedKey(kScanRight);
inline const std::string kKeyEnd = ExtendedKey(kScanEnd);
inline const std::string kKeyDown = ExtendedKey(kScanDown);
inline const std::string kKeyPgDn = ExtendedKey(kScanPgDn);
inline const std::string kKeyIns = ExtendedKey(kScanIns);
inline const std::string kKeyDel = ExtendedKey(kScanDel);
inline std::string FunctionKey(int n) { return ExtendedKey(static_cast<char>(kScanF1 + n - 1)); }

// Alt with a letter (either case), a digit, "-" or "=" is an extended key of the key's scan
// code: Alt+Q 16 to Alt+M 50 by the keyboard's rows, Alt+1 120 to Alt+0 129, Alt+- 130 and
// Alt+= 131 on along the top row. nullopt for any other character: the PC gives no key for
// Alt with the other punctuation keys, and Alt leaves the rest (Space, Esc) as they are.
std::optional<std::string> AltKey(char key_cap);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_KEYS_H_
