#ifndef QUARVEL_CONSOLE_DOS_DOS_NAMES_H_
#define QUARVEL_CONSOLE_DOS_DOS_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel::console {

// DOS error numbers that the name mapping and the handle services report.
inline constexpr uint16_t kDosFileNotFound = 2;
inline constexpr uint16_t kDosPathNotFound = 3;
inline constexpr uint16_t kDosTooManyOpenFiles = 4;
inline constexpr uint16_t kDosAccessDenied = 5;
inline constexpr uint16_t kDosInvalidHandle = 6;

// The longest name DOS keeps: 8 characters, then a full stop and 3 more.
inline constexpr std::size_t kDosBaseLength = 8;
inline constexpr std::size_t kDosExtensionLength = 3;

// The DOS wording of an error number, for the platform's error report.
std::string_view DosErrorText(uint16_t error);

// Whether two names (in PC characters) are one to DOS, which sees no letter case: neither of
// a to z nor of the accented letters the PC character set has in both cases.
bool SameDosName(std::string_view a, std::string_view b);
// Whether `name` is more than `extension` (".SCN") and ends in it, as DOS sees names.
bool HasDosExtension(std::string_view name, std::string_view extension);
// Whether a file under `name` is reached by a DOS program as it is: at most 8 characters, a
// full stop and 3 more, each one DOS takes (and plain ASCII, which a program can type).
bool IsShortDosName(std::string_view name);

struct MappedName {
  std::filesystem::path path;  // the host path (empty when error is set)
  uint16_t error = 0;          // DOS error number, 0 on success
  bool refused = false;        // DOS refuses the name itself (error is then path not found)
};

// Maps DOS names onto the host, the one place that does so. A drive prefix ("A:") is
// dropped; "\" and "/" both separate folders; each component is matched
// case-insensitively against what is on disk (an exact match first), and only when nothing
// has the name, a name longer than 8.3 also in the form DOS cut it to ("LONGSHOWNAME.shw"
// finds "LONGSHOW.SHW"); a new file keeps the name and case it was given; a component that
// DOS refuses fails as DOS would.
class DosNames {
 public:
  DosNames(std::filesystem::path current_folder, std::filesystem::path data_folder,
           std::vector<std::string> data_file_names);

  // An existing file; the data file names fall back to the data folder.
  MappedName ForReading(std::string_view dos_name) const;
  // An existing file to change or delete: never one in the data folder.
  MappedName ForUpdating(std::string_view dos_name) const;
  // A file to create: its folder must exist; the last component may be new.
  MappedName ForCreating(std::string_view dos_name) const;

 private:
  std::filesystem::path current_folder_;
  std::filesystem::path data_folder_;
  std::vector<std::string> data_file_names_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_DOS_NAMES_H_
