#ifndef QUARVEL_CONSOLE_SOUND_SOUND_SINKS_H_
#define QUARVEL_CONSOLE_SOUND_SOUND_SINKS_H_

#include <filesystem>
#include <memory>

#include "console/devices.h"

namespace quarvel::console {

// Plays nothing.
std::unique_ptr<SoundSink> MakeSilentSink();

// Writes the speaker's output to a 16-bit mono PCM WAV file from the first tone on, every
// tone and gap at its true length; Finish completes the file. A file that cannot be
// created or written is a PlatformError.
std::unique_ptr<SoundSink> MakeWavSink(const std::filesystem::path& path);

// Plays on the audio device (SDL2 audio only, no window); silent when there is none.
std::unique_ptr<SoundSink> MakeAudioDeviceSink();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_SOUND_SOUND_SINKS_H_
