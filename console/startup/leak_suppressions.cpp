// Built into every program and test executable of a sanitizer build (see cmake/Quarvel.cmake).
// The message bus library that SDL's video opens keeps a little memory until the process ends;
// the leak checker is told, so that it reports only our own. The checker asks the executable
// itself, never a module loaded later, which is why this is not in the window's module.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
