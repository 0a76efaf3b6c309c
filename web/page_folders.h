#ifndef QUARVEL_WEB_PAGE_FOLDERS_H_
#define QUARVEL_WEB_PAGE_FOLDERS_H_

#include <filesystem>

namespace quarvel::web {

// The page's folders: the programs' folder lives in the browser's storage (mounted by the
// page); the data, with the sample show in its samples folder, is built into the module.
inline const std::filesystem::path kProgramFolder = "/home/quarvel";
inline const std::filesystem::path kDataFolder = "/quarvel/data";
// Where a file the user brings is read by the programs' readers before it joins the folder.
inline const std::filesystem::path kCheckFolder = "/quarvel/check";

}  // namespace quarvel::web

#endif  // QUARVEL_WEB_PAGE_FOLDERS_H_
