#ifndef QUARVEL_WEB_PROGRAM_BRIDGE_H_
#define QUARVEL_WEB_PROGRAM_BRIDGE_H_

// The page's side of the programs' run, in program_library.js: which program to start, and
// each program's start and end.
extern "C" {

// The program the page opens with, and its command text (the show); written into `out`.
void quarvel_js_start_program(char* out, int size);
void quarvel_js_start_command(char* out, int size);
// Which program runs now.
void quarvel_js_program_started(const char* name);
// The program ended for good (an error report, or "" for a plain end); sleeps until the
// user chooses the way on: kStartAgain or kToMenu.
int quarvel_js_program_ended(const char* report);
inline constexpr int kStartAgain = 0;  // the program the page opened with, as it opened
inline constexpr int kToMenu = 1;
}

#endif  // QUARVEL_WEB_PROGRAM_BRIDGE_H_
