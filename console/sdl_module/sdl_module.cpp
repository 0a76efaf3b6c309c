/*
 * Wraps the window and audio factories in functions with C linkage, whose unmangled names can be
 * looked up at run time. release() gives up the unique_ptr's ownership, so the caller must delete
 * the object.
 */
#include "console/sdl_module/sdl_module.h"

#include "console/sound/sound_sinks.h"
#ifdef QUARVEL_HAVE_WINDOW
#include "console/window/window_frontend.h"
#endif

using quarvel::console::Frontend;
using quarvel::console::SoundSink;

extern "C" {

#ifdef QUARVEL_HAVE_WINDOW
Frontend* quarvel_make_window_frontend(const std::filesystem::path& dump_folder,
                                       quarvel::console::EncodePngFunction encode_png) {
  return quarvel::console::MakeWindowFrontend(dump_folder, encode_png).release();
}
#endif

SoundSink* quarvel_make_audio_device_sink() {
  return quarvel::console::MakeAudioDeviceSink().release();
}

}  // extern "C"
