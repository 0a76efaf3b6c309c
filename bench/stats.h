#ifndef QUARVEL_BENCH_STATS_H_
#define QUARVEL_BENCH_STATS_H_

#include <algorithm>
#include <string>
#include <vector>

namespace quarvel::bench {

// Several runs of one figure: the median with its minimum and maximum.
struct Figure {
  std::vector<double> samples;

  bool empty() const { return samples.empty(); }
  double Median() const {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  double Min() const { return *std::min_element(samples.begin(), samples.end()); }
  double Max() const { return *std::max_element(samples.begin(), samples.end()); }
};

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_STATS_H_
