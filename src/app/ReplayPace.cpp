#include "app/ReplayPace.h"

#include <algorithm>
#include <iterator>

namespace crash {

void ReplayPace::SetSpeed(float speed) {
  if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds)) m_Speed = speed;
}

void ReplayPace::Show(float shownSeconds) {
  m_TakenThisShow = 0;
  if (m_Paused) return;
  m_Lent = std::min(m_Lent + static_cast<double>(shownSeconds) * m_Speed, kMostLentSeconds);
}

bool ReplayPace::Take(float recordedSeconds) {
  if (m_Paused || m_TakenThisShow >= kMostFramesPerShown) return false;
  // Float frame lengths summed in double: a tiny tolerance keeps 1/60 lent from missing 1/60 taken.
  if (m_Lent + 1e-7 < recordedSeconds) return false;
  m_Lent = std::max(0.0, m_Lent - recordedSeconds);
  ++m_TakenThisShow;
  return true;
}

}  // namespace crash
