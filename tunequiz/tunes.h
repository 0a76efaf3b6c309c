#ifndef QUARVEL_TUNEQUIZ_TUNES_H_
#define QUARVEL_TUNEQUIZ_TUNES_H_

#include <array>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "tunequiz/quiz_state.h"

namespace quarvel::tunequiz {

// A note as the tunes store it: frequency 15840 / pitch code Hz, length code / 16 ticks.
// The pair 0,0 ends a tune.
struct TunePair {
  int pitch_code = 0;
  int length_code = 0;
};

// The start-up tune as its table of comma-separated numbers, read pair by pair.
inline constexpr std::array<std::string_view, 5> kBuiltInTuneLines = {
    "64,64,64,64,60,64,54,64,54,64,60,64,64,64,72,64,80,64,80,64,72,64,64,64",
    "64,96,72,32,72,127,64,64,64,64,60,64,54,64,54,64,60,64,64,64,72,64,80,64,80,64,72,64,64,"
    "64,72,96,80,32,80,156,72,64,72,64",
    "64,64,80,64,72,64,64,32,60,32,64,64,80,64,72,64,64,32,60,32,64,64,72,64,80,64,72,64,108,"
    "127,64,64,64,64,60,64,54,64,54,64",
    "60,64,64,64,72,64,80,64,80,64,72,64,64,64,72,96,80,32,80,156,1,64,80,64,64,64,54,64,64,64,"
    "60,64,72,64,86,64,72,64,80,64,108,64,127,64",
    "108,64,120,64,96,64,80,64,96,64,108,64,86,64,72,64,60,64,64,64,80,64,108,64,127,64,120,64,"
    "108,64,86,64,72,64,80,96,108,32,127,64,80,159,0,0",
};

// The pairs of the built-in tune's table in order, its 0,0 pair included.
std::vector<TunePair> BuiltInTunePairs();

// 15840 / pitch code, rounded to a whole number of hertz.
double NoteHertz(int pitch_code);

// Clears the play area, shows "Try to Remember!" and plays the built-in tune; a waiting
// key (taken away) stops it before the next note.
void PlayBuiltInTune(console::Console& console);

// Plays the loaded set's tune; a key pressed during a note stops it after that note.
void PlayFileTune(console::Console& console, const QuestionSet& set);

// Ten one-tick tones at random pitches.
void Warble(console::Console& console);

// A falling buzz from 59 Hz to 50 Hz.
void WrongBuzz(console::Console& console);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_TUNES_H_
