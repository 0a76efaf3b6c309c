#ifndef QUARVEL_CONSOLE_PNG_PNG_MODULE_H_
#define QUARVEL_CONSOLE_PNG_PNG_MODULE_H_

// The PNG writer in a module of its own, loaded only by a window that writes out its pictures:
// any other window never maps libpng and zlib. The loader finds the entry by this C name; the
// boundary it crosses, and why this module is worth its own, are explained with the SDL
// module's in console/sdl_module/sdl_module.h.
namespace quarvel::console {

inline constexpr const char* kPngModuleFile = "quarvel-png.so";
inline constexpr const char* kEncodePngEntry = "quarvel_encode_png";  // an EncodePngFunction

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PNG_PNG_MODULE_H_
