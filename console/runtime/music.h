#ifndef QUARVEL_CONSOLE_RUNTIME_MUSIC_H_
#define QUARVEL_CONSOLE_RUNTIME_MUSIC_H_

#include <string_view>
#include <vector>

namespace quarvel::console {

// One sound of a music string: a note's sounding part, or a silent gap (kSilentGapHz).
struct MusicTone {
  double hertz;
  double seconds;
};

// The tones of a music string: "O" n octave 0-6 (octave 3 starts at middle C), "L" n
// length 1/n of a whole note, "P" n a rest of 1/n, "A"-"G" notes with an optional "#", "+"
// or "-", an optional length and dots. A note sounds 7/8 of its length, then is silent.
// Tempo: 120 quarter notes a minute. Blanks and anything unknown are skipped.
std::vector<MusicTone> MusicTones(std::string_view music);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_MUSIC_H_
