/*
 * Paints text, filled areas and frames on the screen of a scripted console, and writes blocks of
 * its memory to files. The constructor selects the colour video segment and fetches the work
 * buffer's segment, which Frame later passes to the window store. Clear, Fill, Repeat and Centred
 * all end in Text.
 */
#include "viewreel/windows/painter.h"

namespace quarvel::viewreel::windows {

Painter::Painter() : scripted_(console::ScriptedSetup{}), screen_(scripted_.console()) {
  screen_.SetVideoSegment(console::kColourVideoSegment);
  uint16_t size = 0;
  screen_.GetWorkBuffer(work_segment_, size);
}

void Painter::Clear(uint16_t attribute) { Fill(kFullScreen, ' ', attribute); }

void Painter::Text(int row, int column, std::string_view text, uint16_t attribute) {
  screen_.PrintAt(text, 0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute);
}

void Painter::Centred(int row, int left, int right, std::string_view text, uint16_t attribute) {
  // An odd spare cell goes to the right: 10 characters in columns 20 to 60 leave 31 cells, so the
  // text starts at 20 + 15 = 35.
  const int column = left + (right - left + 1 - static_cast<int>(text.size())) / 2;
  Text(row, column, text, attribute);
}

void Painter::Repeat(int row, int column, int count, char character, uint16_t attribute) {
  // The count must not be negative, as the cast would make it a huge length.
  Text(row, column, std::string(static_cast<std::size_t>(count), character), attribute);
}

void Painter::Fill(const Region& region, char character, uint16_t attribute) {
  for (int row = region.top; row <= region.bottom; ++row) {
    Repeat(row, region.left, region.right - region.left + 1, character, attribute);
  }
}

void Painter::Frame(const Region& region, uint16_t attribute, uint16_t style,
                    std::string_view title, std::string_view note) {
  constexpr uint16_t kFrameOnly = 4;
  uint16_t status = 0;
  // Slot 0 is accepted because the frame-only function returns before the slot checks.
  screen_.WindowStore(attribute, work_segment_, kFrameOnly, 0, region.top, region.left,
                      region.bottom, region.right, 0, style, status);
  // Title and note come after the frame because they overwrite cells of its top and bottom lines.
  if (!title.empty()) Centred(region.top, region.left, region.right, title, attribute);
  if (!note.empty()) Centred(region.bottom, region.left, region.right, note, attribute);
}

bool Painter::WriteBlock(std::string_view name, uint16_t function, uint16_t segment,
                         uint16_t count) {
  constexpr uint16_t kCreate = 1;
  uint16_t handle = 0;
  uint16_t status = 0;
  screen_.FileOpen(kCreate, std::string(name) + '\0', 1, 0, handle, status);
  if (status != 0) return false;
  const uint16_t wanted = count;
  // Kept apart from status so that the closing call cannot hide a failed write.
  uint16_t write_status = 0;
  screen_.FileBlockIO(handle, function, 0, segment, 0, count, write_status);
  screen_.FileOpen(kCreate, "", 0, 0, handle, status);
  return write_status == 0 && status == 0 && count == wanted;
}

}  // namespace quarvel::viewreel::windows
