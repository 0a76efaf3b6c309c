#include "tunequiz/tunes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tunequiz/furniture.h"

namespace quarvel::tunequiz {
namespace {

constexpr double kPitchDividend = 15840;
constexpr double kTempoDivisor = 16;
constexpr double kGapShare = 0.25;  // each note is followed by a gap of a quarter its length

// A tone can last up to an hour; one longer than this is listened through for a key, so
// that a tune of absurd lengths cannot hold the quiz.
constexpr double kLongestUnheededTicks = console::kTicksPerSecond;

// The note, then a silent gap of a quarter of its length.
void SoundNote(console::Console& console, int pitch_code, double ticks) {
  console.Tone(NoteHertz(pitch_code), ticks);
  console.Tone(console::kSilentGapHz, ticks * kGapShare);
}

// A tone sounded a tick at a time until it has lasted its length or a key is pressed;
// whether a key (taken away) ended it.
bool ToneUntilKey(console::Console& console, double hertz, double ticks) {
  for (double left = std::min(ticks, console::kLongestToneTicks); left > 0; left -= 1) {
    console.Tone(hertz, std::min(left, 1.0));
    if (!console.InKey().empty()) return true;
  }
  return false;
}

// A file tune's note and its gap; whether a key was pressed during them (taken away). A
// short note plays whole, a long one ends within a tick of the key.
bool SoundFileNote(console::Console& console, int pitch_code, double ticks) {
  if (!(ticks > kLongestUnheededTicks)) {
    SoundNote(console, pitch_code, ticks);
    return !console.InKey().empty();
  }
  return ToneUntilKey(console, NoteHertz(pitch_code), ticks) ||
         ToneUntilKey(console, console::kSilentGapHz, ticks * kGapShare);
}

}  // namespace

std::vector<TunePair> BuiltInTunePairs() {
  std::vector<int> numbers;
  for (std::string_view line : kBuiltInTuneLines) {
    for (size_t start = 0; start <= line.size();) {
      size_t end = line.find(',', start);
      if (end == std::string_view::npos) end = line.size();
      int number = 0;
      std::from_chars(line.data() + start, line.data() + end, number);
      numbers.push_back(number);
      start = end + 1;
    }
  }
  std::vector<TunePair> pairs;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) pairs.push_back({numbers[i], numbers[i + 1]});
  return pairs;
}

double NoteHertz(int pitch_code) { return std::round(kPitchDividend / pitch_code); }

void PlayBuiltInTune(console::Console& console) {
  ClearPlayArea(console);
  CentreTextOnRow(console, 16, "Try to Remember!");
  for (const TunePair& pair : BuiltInTunePairs()) {
    // The key is taken away at the closing pair too, so it cannot reach the menu.
    const bool key_pressed = !console.InKey().empty();
    if (key_pressed || (pair.pitch_code == 0 && pair.length_code == 0)) return;
    SoundNote(console, pair.pitch_code, pair.length_code / kTempoDivisor);
  }
}

void PlayFileTune(console::Console& console, const QuestionSet& set) {
  const double length_scale = set.tune_header[2];
  for (int i = 1; i <= set.note_count; ++i) {
    const double ticks = set.length_codes[i] * length_scale / kTempoDivisor;
    if (SoundFileNote(console, set.pitch_codes[i], ticks)) return;
  }
}

void Warble(console::Console& console) {
  for (int i = 0; i < 10; ++i) {
    const int step = static_cast<int>(console.Rnd() * 10);
    console.Tone(step * 25 + 87, 1);
  }
}

void WrongBuzz(console::Console& console) {
  for (int j = 1; j <= 10; ++j) console.Tone(60 - j, 1);
}

}  // namespace quarvel::tunequiz
