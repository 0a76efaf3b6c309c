#include "console/dos/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <optional>
#include <set>
#include <string_view>

namespace quarvel::console {
namespace {

constexpr std::string_view kStart = ".quarvel-";
constexpr std::string_view kUniqueSuffix = "-XXXXXX";

// The host's name with only characters that are safe in a file name and cannot be taken for
// the separators around it.
std::string HostName() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0) return "unknown";
  std::string host(name.data());
  for (char& c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
  }
  return host.empty() ? "unknown" : host;
}

// The writer's process id, from a name that CreateTemporaryFile made on this host.
std::optional<pid_t> WriterOnThisHost(std::string_view name, const std::string& host) {
  if (!name.starts_with(kStart) || name.size() < kStart.size() + kUniqueSuffix.size()) {
    return std::nullopt;
  }
  name.remove_prefix(kStart.size());
  name.remove_suffix(kUniqueSuffix.size() - 1);
  if (!name.ends_with("-")) return std::nullopt;
  name.remove_suffix(1);
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || name.substr(dash + 1) != host) {
    return std::nullopt;
  }
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || pid > 99'999'999) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// The temporary files this process has made and not yet renamed or removed.
std::set<std::string>& OwnFiles() {
  static std::set<std::string> files;
  return files;
}

bool IsStale(pid_t writer, const std::string& path) {
  if (writer == ::getpid()) return !OwnFiles().contains(path);
  return ::kill(writer, 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const std::string host = HostName();
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<pid_t> writer = WriterOnThisHost(entry->d_name, host);
    // A folder of that name stays: unlinkat refuses it.
    if (writer && IsStale(*writer, (folder / entry->d_name).string())) {
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

}  // namespace

std::string TemporaryFilePrefix(pid_t pid) {
  return std::string(kStart) + std::to_string(pid) + "-" + HostName() + "-";
}

TemporaryFile CreateTemporaryFile(const std::filesystem::path& folder) {
  RemoveStaleTemporaryFiles(folder);
  TemporaryFile file{.path = (folder / (TemporaryFilePrefix(::getpid()) + "XXXXXX")).string()};
  file.fd = ::mkstemp(file.path.data());
  if (file.fd >= 0) OwnFiles().insert(file.path);
  return file;
}

void ReleaseTemporaryFile(const std::string& path) { OwnFiles().erase(path); }

}  // namespace quarvel::console
