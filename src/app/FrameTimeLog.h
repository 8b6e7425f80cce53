#pragma once
// The wall time of every frame of a run (input, simulation, drawing and presenting together), for
// the --frame-times benchmark: written one value a line and summed up as median and 99th
// percentile. The first frame uploads the whole scene to the GPU and is left out of the summary
// (it stays in the file).

#include <cstddef>
#include <string>
#include <vector>

namespace crash {

class FrameTimeLog {
 public:
  struct Summary {
    std::size_t Frames = 0;  // counted in the figures below
    double Median = 0;       // milliseconds
    double P99 = 0;          // milliseconds: 99 % of the frames took no longer
    double Worst = 0;        // milliseconds
  };

  /// Adds one frame of `milliseconds`.
  void Add(double milliseconds) { m_Milliseconds.push_back(milliseconds); }
  /// The figures over every frame but the first; all zero without such frames.
  Summary Summarize() const;
  /// The summary as one log line.
  std::string Describe() const;
  /// Writes one frame a line (milliseconds, three decimals); false (and an error naming the file)
  /// when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  std::vector<double> m_Milliseconds;
};

}  // namespace crash
