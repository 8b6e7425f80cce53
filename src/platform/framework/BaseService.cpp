/*
 * Keeps the game speed and passes it to the time-scale sink, and forwards shutdown requests to a
 * handler. Pausing is just speed 0, with the earlier speed saved for resuming.
 */
#include "platform/framework/BaseService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace crash {

BaseService::BaseService(TimeScaleSink timeScale, ShutdownHandler shutdown)
    : m_TimeScale(std::move(timeScale)), m_Shutdown(std::move(shutdown)) {}

void BaseService::SetTimeScaleSink(TimeScaleSink timeScale) {
  m_TimeScale = std::move(timeScale);
  if (m_TimeScale) m_TimeScale(m_GameSpeed);
}

void BaseService::SetGameSpeed(float speed) {
  if (std::isnan(speed)) {
    Log::Warning("BaseService: a game speed that is not a number was refused");
    return;
  }
  m_GameSpeed = std::max(speed, 0.0f);
  if (m_TimeScale) m_TimeScale(m_GameSpeed);
}

void BaseService::PauseGame() {
  // Without this check a second pause would save 0 as the speed to resume.
  if (IsGamePaused()) return;
  m_GameSpeedBeforePause = m_GameSpeed;
  SetGameSpeed(0.0f);
}

void BaseService::ResumeGame() {
  // A speed set to 0 directly also counts as paused; resuming then restores the last saved speed,
  // initially 1.
  if (!IsGamePaused()) return;
  SetGameSpeed(m_GameSpeedBeforePause);
}

void BaseService::RequestShutdown(ShutdownType type) {
  const char* what = type == ShutdownType::Restart ? "restart" : "quit";
  if (!m_Shutdown) {
    Log::Error(std::string("BaseService: ") + what + " requested, but nothing handles it");
    return;
  }
  Log::Info(std::string("BaseService: ") + what + " requested");
  m_Shutdown(type);
}

}  // namespace crash
