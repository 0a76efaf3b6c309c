/*
 * Collects the samples of the benchmark's figures and turns them into progress lines, a Markdown
 * table and a list of missed budgets. A row must be declared with its run counts before its
 * samples arrive, as Add throws for a row it cannot find. The public methods take the mutex and
 * the private helpers rely on it being held. Budgets are judged on the median of our side alone.
 */
#include "bench/table.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace quarvel::bench {

std::string Format(double value, int decimals) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << value;
  return out.str();
}

std::string Describe(const Figure& figure, int decimals) {
  // Must come first, because the median, minimum and maximum of no samples cannot be read.
  if (figure.empty()) return "n/a";
  return Format(figure.Median(), decimals) + " (" + Format(figure.Min(), decimals) + "–" +
         Format(figure.Max(), decimals) + ")";
}

int DecimalsFor(const std::string& unit) {
  return unit == "%" || unit == "ms" || unit == "×" ? 2 : 1;
}

void Table::Declare(Row row) {
  std::lock_guard lock(mutex_);
  rows_.push_back(std::move(row));
}

// Call it with mutex_ held; locking here too would deadlock, since Add already has the lock. The
// first declared match wins.
Row* Table::At(const std::string& subject, const std::string& display, const std::string& figure) {
  for (Row& row : rows_) {
    if (row.subject == subject && row.display == display && row.figure == figure) return &row;
  }
  return nullptr;
}

void Table::Add(const std::string& subject, const std::string& display, const std::string& figure,
                Side side, double sample) {
  std::lock_guard lock(mutex_);
  Row* row = At(subject, display, figure);
  if (row == nullptr) throw std::logic_error("no row for " + subject + ", " + figure);
  (side == Side::kOurs ? row->ours : row->naive).samples.push_back(sample);
  ReportIfComplete(*row);
}

void Table::ReportIfComplete(const Row& row) {
  // Tests for equality on both sides, so the line appears with the last expected sample and not
  // again if more follow. A row with naive_runs of 0 needs only ours.
  if (static_cast<int>(row.ours.samples.size()) != row.ours_runs ||
      static_cast<int>(row.naive.samples.size()) != row.naive_runs) {
    return;
  }
  ++completed_;
  // Time since the table was made: 125 seconds print as 2:05.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
          .count();
  const int decimals = DecimalsFor(row.unit);
  progress_ << "bench " << seconds / 60 << ":" << (seconds % 60 < 10 ? "0" : "") << seconds % 60
            << " [" << completed_ << "/" << rows_.size() << "] " << row.subject << ", "
            << row.display << ", " << row.figure << " (" << row.unit
            << "): " << Describe(row.ours, decimals);
  if (row.naive_runs > 0) progress_ << ", naive " << Describe(row.naive, decimals);
  progress_ << std::endl;
}

void Table::Print(std::ostream& out) const {
  std::lock_guard lock(mutex_);
  out << "| subject | display | figure | ours: median (min–max) | naive baseline | "
         "baseline / ours | budget | within |\n";
  out << "|---|---|---|---|---|---|---|---|\n";
  for (const Row& row : rows_) {
    const int decimals = DecimalsFor(row.unit);
    // A median of 0 on our side gives "n/a" rather than a division by zero. Medians of 2 for ours
    // and 5 for naive print as 2.5×.
    const bool has_both = !row.ours.empty() && !row.naive.empty() && row.ours.Median() > 0;
    // An empty budget function must not be called, as that throws, so it is tested before the
    // median is judged.
    const std::string within =
        row.ours.empty() || !row.within ? "n/a" : (row.within(row.ours.Median()) ? "yes" : "NO");
    out << "| " << row.subject << " | " << row.display << " | " << row.figure << " (" << row.unit
        << ") | " << Describe(row.ours, decimals) << " | " << Describe(row.naive, decimals) << " | "
        << (has_both ? Format(row.naive.Median() / row.ours.Median(), 1) + "×" : "n/a") << " | "
        << row.budget << " | " << within << " |\n";
  }
}

const Row* Table::Highest(const std::string& display, const std::string& figure_prefix,
                          const std::string& excluded) const {
  std::lock_guard lock(mutex_);
  const Row* highest = nullptr;
  for (const Row& row : rows_) {
    if (row.display != display || !row.figure.starts_with(figure_prefix) ||
        row.subject == excluded || row.ours.empty()) {
      continue;
    }
    // The strict comparison keeps the row declared first when medians are equal. The pointer stays
    // good while rows are added, but the lock ends with the call, so read the row once its samples
    // are in.
    if (highest == nullptr || row.ours.Median() > highest->ours.Median()) highest = &row;
  }
  return highest;
}

const Row* Table::Find(const std::string& subject, const std::string& figure_prefix) const {
  std::lock_guard lock(mutex_);
  // Looks across all displays and returns the first declared match, which may still have no
  // samples.
  for (const Row& row : rows_) {
    if (row.subject == subject && row.figure.starts_with(figure_prefix)) return &row;
  }
  return nullptr;
}

std::vector<std::string> Table::Misses() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> misses;
  for (const Row& row : rows_) {
    if (!row.within) continue;
    const std::string name = row.subject + ", " + row.display + ", " + row.figure;
    // A row with a budget but no samples counts as a miss, so a measurement that never ran cannot
    // pass unnoticed.
    if (row.ours.empty()) {
      misses.push_back(name + ": not measured");
    } else if (!row.within(row.ours.Median())) {
      misses.push_back(name + ": " + Describe(row.ours, DecimalsFor(row.unit)) + " " + row.unit +
                       ", goal " + row.budget);
    }
  }
  return misses;
}

}  // namespace quarvel::bench
