/*
 * Keeps the figures of a benchmark run and turns them into a summary line and a file. Summarize
 * sorts a copy, so the recorded order survives for Write.
 */
#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/engine/Log.h"

namespace crash {
namespace {

// The nearest-rank percentile of sorted values: the smallest value that `share` of them do not exceed.
double Percentile(const std::vector<double>& sorted, double share) {
  // Ranks count from 1: the median of 5 values has rank ceil(2.5) = 3, index 2. The clamp keeps
  // rounding inside the list, which must not be empty.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Milliseconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", value);
  return text;
}

}  // namespace

FrameTimeLog::Summary FrameTimeLog::Summarize() const {
  // A single frame leaves nothing to rank, and Percentile and back() both need a value.
  if (m_Milliseconds.size() < 2) return {};
  std::vector<double> sorted(m_Milliseconds.begin() + 1, m_Milliseconds.end());
  std::sort(sorted.begin(), sorted.end());
  return {sorted.size(), Percentile(sorted, 0.5), Percentile(sorted, 0.99), sorted.back()};
}

std::string FrameTimeLog::Describe() const {
  const Summary s = Summarize();
  return "Frame times over " + std::to_string(s.Frames) + " frames (the first left out): median " + Milliseconds(s.Median) +
         ", p99 " + Milliseconds(s.P99) + ", worst " + Milliseconds(s.Worst);
}

bool FrameTimeLog::Write(const std::string& path) const {
  std::ofstream out(path);
  for (double ms : m_Milliseconds) {
    char line[32];
    std::snprintf(line, sizeof line, "%.3f\n", ms);
    out << line;
  }
  // Closing flushes the buffer, so the check below also catches a write that fails only then.
  out.close();
  if (!out) {
    Log::Error("Frame times " + path + ": cannot write the file");
    return false;
  }
  return true;
}

}  // namespace crash
