#ifndef QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_
#define QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_

#include <cstddef>
#include <cstdint>

// The page's side of the browser host, in quarvel_library.js. Times are milliseconds on
// the page's clock (performance.now()).
extern "C" {

// The frame's size and the Unicode character drawn for each of the 256 codes, told before
// the first frame is drawn.
void quarvel_js_display(int width, int height, const uint32_t* characters);
// Copies [left, right) x [top, bottom) of the 640 x 400 frame (0xRRGGBB) onto the canvas.
void quarvel_js_draw(const uint32_t* frame, int left, int top, int right, int bottom);
// The text screen shown: character and attribute bytes row by row, and the cursor.
void quarvel_js_screen(const uint8_t* cells, size_t size, int columns, int rows, int cursor_row,
                       int cursor_column, int cursor_visible);

// The next key pressed, as KeyText encodes it; -1 when none waits.
int quarvel_js_next_key();
// Sleeps until a key is pressed or `milliseconds` have passed (the page goes on meanwhile).
void quarvel_js_wait_for_key(double milliseconds);

// Reads `folder` back from the browser's storage once this tab holds it (another tab may,
// until the user moves Quarvel here); sleeps until done. A folder seen for the first time
// starts with the files of `samples`. Where the browser refuses its storage the folder lives
// in memory only, and every sync of it fails. From then on each fsync in the folder writes
// its changes through, and fails when the storage refuses them.
void quarvel_js_mount_folder(const char* folder, const char* samples);
// Whether the program holds work not saved yet: leaving the page then asks first.
void quarvel_js_unsaved_work(int unsaved);

// A tone of `hertz` (0: silence) on the page's clock, played on the audio clock.
void quarvel_js_tone(double hertz, double start, double length);
}

#endif  // QUARVEL_CONSOLE_WEB_PAGE_BRIDGE_H_
