#ifndef QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_
#define QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_

#include <cstddef>
#include <cstdint>

// The page's side of the browser host, in quarvel_library.js. Times are milliseconds on
// the page's clock (performance.now()).
extern "C" {

// Copies [left, right) x [top, bottom) of the 640 x 400 picture (0xRRGGBB) onto the canvas.
void quarvel_js_draw(const uint32_t* picture, int left, int top, int right, int bottom);
// The text screen shown: character and attribute bytes row by row, and the cursor.
void quarvel_js_screen(const uint8_t* cells, size_t size, int columns, int rows, int cursor_row,
                       int cursor_column, int cursor_visible);
// Whether the program holds work not saved yet: leaving the page then asks first.
void quarvel_js_unsaved_work(int unsaved);
// The Unicode character drawn for each of the 256 codes, once at start.
void quarvel_js_charset(const uint32_t* characters);

// The next key pressed, as KeyText encodes it; -1 when none waits.
int quarvel_js_next_key();
// Sleeps until a key is pressed or `milliseconds` have passed (the page goes on meanwhile).
void quarvel_js_wait_for_key(double milliseconds);

// A tone of `hertz` (0: silence) on the page's clock, played on the audio clock.
void quarvel_js_tone(double hertz, double start, double length);

// The program the page opens with, and its command text (the show); written into `out`.
void quarvel_js_start_program(char* out, int size);
void quarvel_js_start_command(char* out, int size);
// Which program runs now.
void quarvel_js_program_started(const char* name);
// The program ended for good (an error report, or "" for a plain end); sleeps until the
// user asks to start again.
void quarvel_js_program_ended(const char* report);
}

#endif  // QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_
