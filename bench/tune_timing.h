#ifndef QUARVEL_BENCH_TUNE_TIMING_H_
#define QUARVEL_BENCH_TUNE_TIMING_H_

#include <filesystem>

namespace quarvel::bench {

struct TuneTiming {
  double wav_seconds;       // length of the WAV file's samples
  double expected_seconds;  // the sum of the tune's notes and gaps
};

// Plays the quiz's built-in tune on the real clock into a WAV file in `folder`; the naive
// baseline starts every tone when it is asked for instead of keeping to the schedule.
TuneTiming MeasureBuiltInTune(const std::filesystem::path& folder, bool naive);

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_TUNE_TIMING_H_
