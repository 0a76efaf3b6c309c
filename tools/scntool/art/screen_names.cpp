/*
 * Makes screen names and page file names from an art file's name; both take the width of a page
 * number from PageNumber.
 */
#include "tools/scntool/art/screen_names.h"

#include <filesystem>

namespace quarvel::scntool {
namespace {

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string ScreenNameFor(std::string_view art_file, int pages, std::size_t longest_name) {
  // Room for the two digits is set aside first: at 8 characters and 3 pages, "my-great-art.ans"
  // gives MYGREA, and page 2 becomes MYGREA02.SCN.
  const std::size_t longest = longest_name - (pages > 1 ? PageNumber(1).size() : 0);
  std::string name;
  for (const char c : std::filesystem::path(art_file).stem().string()) {
    if (!IsLetterOrDigit(c) || name.size() == longest) continue;
    name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return name;
}

std::string PageNumber(int page) { return (page < 10 ? "0" : "") + std::to_string(page); }

std::string ScreenFileName(std::string_view screen_name, int page, int pages) {
  return std::string(screen_name) + (pages > 1 ? PageNumber(page) : "") + ".SCN";
}

}  // namespace quarvel::scntool
