// Linked into every program of the browser build and every build tool it runs under node.
// Emscripten's process starts with a umask of 0777, so that a file made with the user's
// permissions (a save keeps them) could never be read or written again; this sets the usual
// 022 before main().

#include <sys/stat.h>

namespace {

__attribute__((constructor)) void SetUsualUmask() { ::umask(022); }

}  // namespace
