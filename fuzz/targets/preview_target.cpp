// A screen file of arbitrary bytes previewed from the list: after the key, the editor's
// screen is back exactly as it was, and the preview left no file open.

#include <cstring>
#include <optional>
#include <vector>

#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "viewreel/editor_state.h"
#include "viewreel/list_screen.h"
#include "viewreel/preview.h"
#include "viewreel/startup.h"

namespace quarvel::fuzz {
namespace {

constexpr std::string_view kScreenName = "FUZZ";
constexpr std::string_view kScreenFile = "FUZZ.SCN";
constexpr uint32_t kSegmentBytes = 1u << 16;

console::ScriptedSetup EditorSetup() {
  console::ScriptedSetup setup = ScratchSetup("viewreel");
  setup.command_text = "PREVIEW";
  setup.data_folder = QUARVEL_DATA_FOLDER;
  setup.data_file_names = {"viewreel.wnd"};
  return setup;
}

// The editor on its list screen, the first entry naming the fuzzed screen file.
struct Editor {
  Editor() : scripted(EditorSetup()), v(scripted.console()) {
    viewreel::StartUp(v);
    viewreel::OpenListScreen(v);
    v.table.entries[1].name = kScreenName;
  }

  std::vector<uint8_t> VideoSegment() {
    const uint8_t* start =
        scripted.console().memory().data() + console::Memory::Linear(v.video_segment, 0);
    return {start, start + kSegmentBytes};
  }

  // The handle the next open gets: the same every time unless a file was left open.
  uint32_t NextHandle() {
    const console::DosResult opened = v.console.dos().Open(kScreenFile, 0);
    Require(opened.ok(), "the screen file opens");
    v.console.dos().Close(static_cast<uint16_t>(opened.value));
    return opened.value;
  }

  console::ScriptedConsole scripted;
  viewreel::Viewreel v;
  std::optional<uint32_t> first_handle;
};

}  // namespace

void PreviewInput(Input input) {
  static Editor editor;
  WriteBytes(ScratchFolder() / kScreenFile, input);
  const std::vector<uint8_t> before = editor.VideoSegment();
  editor.scripted.AddKeys({" "});
  viewreel::PreviewScreen(editor.v);
  Require(editor.VideoSegment() == before, "the list screen comes back exactly");
  const uint32_t handle = editor.NextHandle();
  if (!editor.first_handle) editor.first_handle = handle;
  Require(handle == *editor.first_handle, "the preview leaves no file open");
}

}  // namespace quarvel::fuzz
