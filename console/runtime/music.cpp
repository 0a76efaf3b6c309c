/*
 * Reads a music string from left to right in one pass and turns it into a flat list of tones with
 * their pitch and length in seconds. The position, octave and current length are shared by the
 * helpers: each one consumes the characters it understands and leaves the position on the next. A
 * note therefore takes its accidental, number and dots in that order.
 */
#include "console/runtime/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "console/console.h"

namespace quarvel::console {
namespace {

constexpr double kWholeNoteSeconds = 2.0;
constexpr double kSoundingPart = 7.0 / 8.0;
constexpr int kDefaultOctave = 4;
constexpr int kDefaultLength = 4;
constexpr int kLongestLength = 64;
// Semitones above C of the notes A to G.
constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};

class MusicReader {
 public:
  explicit MusicReader(std::string_view music) : music_(music) {}

  std::vector<MusicTone> Read() {
    while (pos_ < music_.size()) {
      const char command = Upper(music_[pos_++]);
      if (command == 'O') {
        // Without digits the octave stays as it was; O9 becomes 6.
        if (auto octave = Number()) octave_ = std::clamp(*octave, 0, 6);
      } else if (command == 'L') {
        if (auto length = Number()) length_ = std::clamp(*length, 1, kLongestLength);
      } else if (command == 'P') {
        tones_.push_back({kSilentGapHz, Seconds(Number())});
      } else if (command >= 'A' && command <= 'G') {
        Note(kSemitones[command - 'A']);
      }
    }
    return tones_;
  }

 private:
  static char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  std::optional<int> Number() {
    if (pos_ >= music_.size() || !std::isdigit(static_cast<unsigned char>(music_[pos_]))) {
      return std::nullopt;
    }
    int value = 0;
    while (pos_ < music_.size() && std::isdigit(static_cast<unsigned char>(music_[pos_]))) {
      // The cap keeps a long run of digits from overflowing, while the loop still consumes them
      // all.
      value = std::min(value * 10 + (music_[pos_++] - '0'), 1000);
    }
    return value;
  }

  // The length of 1/n of a whole note (the current length without n), dots included.
  double Seconds(std::optional<int> n) {
    // With length 4 this is 2.0 / 4 = 0.5 seconds, and one dot makes it 0.75. A 0 counts as 1, a
    // whole note.
    double seconds = kWholeNoteSeconds / std::clamp(n.value_or(length_), 1, kLongestLength);
    while (pos_ < music_.size() && music_[pos_] == '.') {
      seconds *= 1.5;
      ++pos_;
    }
    return seconds;
  }

  void Note(int semitone) {
    if (pos_ < music_.size() && (music_[pos_] == '#' || music_[pos_] == '+')) {
      // The semitone may leave 0 to 11: C- gives -1, and the formula below then lands on the B of
      // the octave beneath.
      ++semitone;
      ++pos_;
    } else if (pos_ < music_.size() && music_[pos_] == '-') {
      --semitone;
      ++pos_;
    }
    // Octave 3's A is 440 Hz.
    const double hertz = 440.0 * std::pow(2.0, (octave_ - 3) + (semitone - 9) / 12.0);
    const double seconds = Seconds(Number());
    tones_.push_back({hertz, seconds * kSoundingPart});
    // The gap completes the note's length: 0.5 seconds become 0.4375 of sound and 0.0625 of
    // silence.
    tones_.push_back({kSilentGapHz, seconds * (1 - kSoundingPart)});
  }

  std::string_view music_;
  size_t pos_ = 0;
  int octave_ = kDefaultOctave;
  int length_ = kDefaultLength;
  std::vector<MusicTone> tones_;
};

}  // namespace

std::vector<MusicTone> MusicTones(std::string_view music) { return MusicReader(music).Read(); }

}  // namespace quarvel::console
