#include "console/dos/dos_names.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "console/pc/cp437.h"

namespace quarvel::console {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRefusedCharacters = " \"*+,/:;<=>?[\\]|";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The small letter of a PC character: a to z, and the accented letters that the PC character
// set has in both cases (Ç ç, Ü ü, É é, Ä ä, Å å, Æ æ, Ö ö, Ñ ñ), which DOS took for the same
// letter in a file name.
char PcLower(char c) {
  constexpr std::pair<char, char> kAccentedPairs[] = {
      {'\x80', '\x87'}, {'\x9A', '\x81'}, {'\x90', '\x82'}, {'\x8E', '\x84'},
      {'\x8F', '\x86'}, {'\x92', '\x91'}, {'\x99', '\x94'}, {'\xA5', '\xA4'},
  };
  for (const auto& [capital, small] : kAccentedPairs) {
    if (c == capital) return small;
  }
  return AsciiLower(c);
}

std::string_view WithoutDrive(std::string_view dos_name) {
  const bool has_drive = dos_name.size() >= 2 && dos_name[1] == ':' &&
                         (AsciiLower(dos_name[0]) >= 'a' && AsciiLower(dos_name[0]) <= 'z');
  return has_drive ? dos_name.substr(2) : dos_name;
}

// A name DOS accepts: a base name, at most one full stop, no character DOS refuses.
bool IsAcceptedComponent(std::string_view component) {
  if (component.empty() || component.front() == '.') return false;
  if (std::count(component.begin(), component.end(), '.') > 1) return false;
  return std::none_of(component.begin(), component.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           kRefusedCharacters.find(c) != std::string_view::npos;
  });
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> components;
  size_t start = 0;
  // A leading separator names the drive's root, which is the base folder here.
  if (!path.empty() && IsSeparator(path.front())) start = 1;
  for (size_t i = start; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      components.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

// The entry of `folder` that `component` (PC characters) names, as the disk spells it in
// UTF-8: the exact name if present, else the first (in sorted order, so the choice is stable)
// that differs only in letter case. A name on disk with a character the PC lacks reads with
// "?" there, which no accepted component holds, so nothing names it.
std::optional<std::string> FindSpelling(const fs::path& folder, std::string_view component) {
  std::error_code error;
  std::string spelling = Cp437ToUtf8(component);
  if (fs::exists(folder / spelling, error)) return spelling;
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (SameDosName(Utf8ToCp437(name), component) && (!found || name < *found)) {
      found = std::move(name);
    }
  }
  return found;
}

// The name DOS cut `component` to: base name to 8 characters, extension to 3; nullopt when
// the name fits already.
std::optional<std::string> ShortForm(std::string_view component) {
  const size_t dot = component.find('.');
  const std::string_view base = component.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (base.size() <= kDosBaseLength && extension.size() <= kDosExtensionLength) {
    return std::nullopt;
  }
  std::string short_form(base.substr(0, kDosBaseLength));
  if (dot != std::string_view::npos) {
    short_form += "." + std::string(extension.substr(0, kDosExtensionLength));
  }
  return short_form;
}

// The entry that `component` names; a file made on DOS under the name cut to 8.3 counts when
// no file has the name itself.
std::optional<std::string> FindEntry(const fs::path& folder, std::string_view component) {
  if (std::optional<std::string> entry = FindSpelling(folder, component)) return entry;
  const std::optional<std::string> short_form = ShortForm(component);
  return short_form ? FindSpelling(folder, *short_form) : std::nullopt;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

MappedName Failure(uint16_t error, bool refused = false) {
  return MappedName{.path = {}, .error = error, .refused = refused};
}

// Maps a DOS path below `base`; "." and ".." move within it but never above it.
MappedName Resolve(const fs::path& base, std::string_view dos_name, bool last_may_be_new) {
  const std::vector<std::string_view> components = SplitComponents(WithoutDrive(dos_name));
  std::vector<std::string> folders;
  auto folder_path = [&] {
    fs::path path = base;
    for (const std::string& folder : folders) path /= folder;
    return path;
  };
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    const std::string_view component = components[i];
    if (component == ".") continue;
    if (component == "..") {
      if (folders.empty()) return Failure(kDosPathNotFound);
      folders.pop_back();
      continue;
    }
    if (!IsAcceptedComponent(component)) return Failure(kDosPathNotFound, true);
    std::optional<std::string> entry = FindEntry(folder_path(), component);
    if (!entry || !IsFolder(folder_path() / *entry)) return Failure(kDosPathNotFound);
    folders.push_back(std::move(*entry));
  }
  const std::string_view last = components.back();
  if (last.empty()) return Failure(last_may_be_new ? kDosPathNotFound : kDosFileNotFound);
  if (last == "." || last == "..") return Failure(kDosAccessDenied);
  if (!IsAcceptedComponent(last)) return Failure(kDosPathNotFound, true);
  const fs::path folder = folder_path();
  const std::optional<std::string> entry = FindEntry(folder, last);
  if (!entry) {
    if (!last_may_be_new) return Failure(kDosFileNotFound);
    return MappedName{.path = folder / Cp437ToUtf8(last)};
  }
  if (IsFolder(folder / *entry)) return Failure(kDosAccessDenied);
  return MappedName{.path = folder / *entry};
}

}  // namespace

bool SameDosName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return PcLower(x) == PcLower(y); });
}

bool HasDosExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() &&
         SameDosName(name.substr(name.size() - extension.size()), extension);
}

bool IsShortDosName(std::string_view name) {
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x7F; });
  return ascii && IsAcceptedComponent(name) && !ShortForm(name);
}

std::string_view DosErrorText(uint16_t error) {
  switch (error) {
    case kDosFileNotFound:
      return "file not found";
    case kDosPathNotFound:
      return "path not found";
    case kDosTooManyOpenFiles:
      return "too many open files";
    case kDosAccessDenied:
      return "access denied";
    case kDosInvalidHandle:
      return "invalid handle";
    default:
      return "DOS error";
  }
}

DosNames::DosNames(fs::path current_folder, fs::path data_folder,
                   std::vector<std::string> data_file_names)
    : current_folder_(std::move(current_folder)),
      data_folder_(std::move(data_folder)),
      data_file_names_(std::move(data_file_names)) {}

MappedName DosNames::ForReading(std::string_view dos_name) const {
  MappedName mapped = ForUpdating(dos_name);
  const std::string_view bare_name = WithoutDrive(dos_name);
  const bool is_data_file =
      std::any_of(data_file_names_.begin(), data_file_names_.end(),
                  [&](const std::string& name) { return SameDosName(name, bare_name); });
  if (mapped.error == kDosFileNotFound && is_data_file && !data_folder_.empty()) {
    MappedName in_data_folder = Resolve(data_folder_, bare_name, false);
    if (in_data_folder.error == 0) return in_data_folder;
  }
  return mapped;
}

MappedName DosNames::ForUpdating(std::string_view dos_name) const {
  return Resolve(current_folder_, dos_name, false);
}

MappedName DosNames::ForCreating(std::string_view dos_name) const {
  return Resolve(current_folder_, dos_name, true);
}

}  // namespace quarvel::console
