#ifndef QUARVEL_BENCH_TABLE_H_
#define QUARVEL_BENCH_TABLE_H_

#include <chrono>
#include <functional>
#include <iosfwd>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "bench/stats.h"

namespace quarvel::bench {

enum class Side { kOurs, kNaive };

// One figure of one subject (a program, or the DOS emulator) on one display: ours, and the
// naive baseline built from the same programs where there is one.
struct Row {
  std::string subject{};
  std::string display{};
  std::string figure{};
  std::string unit{};
  std::string budget{};
  std::function<bool(double)> within{};  // empty: no budget
  int ours_runs = 0;                     // samples to come on each side
  int naive_runs = 0;
  Figure ours{};
  Figure naive{};
};

// The benchmark's results. Measurements run on several threads: samples are added under a
// lock, and each figure reports itself on the progress stream once all its runs are in.
class Table {
 public:
  explicit Table(std::ostream& progress) : progress_(progress) {}

  // Makes the row of a figure before its runs start. A budget of "" has no check.
  void Declare(Row row);
  void Add(const std::string& subject, const std::string& display, const std::string& figure,
           Side side, double sample);

  void Print(std::ostream& out) const;
  // The row with the highest median of our side among those of `display` and `figure`
  // whose subject is not `excluded`; nullptr when there is none.
  const Row* Highest(const std::string& display, const std::string& figure_prefix,
                     const std::string& excluded) const;
  const Row* Find(const std::string& subject, const std::string& figure_prefix) const;
  // A line for each row with a budget that it misses or that was not measured.
  std::vector<std::string> Misses() const;

 private:
  Row* At(const std::string& subject, const std::string& display, const std::string& figure);
  void ReportIfComplete(const Row& row);

  mutable std::mutex mutex_;
  std::list<Row> rows_;  // a list: a row stays where it is while others are added
  std::ostream& progress_;
  int completed_ = 0;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

std::string Format(double value, int decimals);
// "median (min–max)", or "n/a" without samples.
std::string Describe(const Figure& figure, int decimals);
int DecimalsFor(const std::string& unit);

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_TABLE_H_
