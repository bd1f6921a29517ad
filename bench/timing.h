// Wall-clock timing of repeated measurements.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace quorvik::bench {

// The times of every repetition, in seconds.
struct Samples {
  std::vector<double> seconds;

  double Best() const { return *std::min_element(seconds.begin(), seconds.end()); }
  double Median() const {
    std::vector<double> sorted(seconds);
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

template <class Work>
double TimeOnce(Work&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// Runs the work `repetitions` times (at least once) and keeps every time.
template <class Work>
Samples TimeRepeated(int repetitions, Work&& work) {
  Samples samples;
  for (int i = 0; i < std::max(repetitions, 1); ++i) samples.seconds.push_back(TimeOnce(work));
  return samples;
}

}  // namespace quorvik::bench
