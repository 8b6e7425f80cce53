#pragma once
// The framework's base settings: game speed (the engine's time scale), pause and resume, the
// editor-resource flag and the request to shut the application down. Main thread only.
//
// The engine is reached through two functions given at wiring time, so the service runs (and is
// tested) without one.

#include <functional>

namespace crash {

enum class ShutdownType {
  Quit,     // end the application
  Restart,  // end the framework and start it again from its first procedure
};

class BaseService {
 public:
  /// Receives the new time scale (0 = paused, 1 = normal) each time the game speed changes.
  using TimeScaleSink = std::function<void(float timeScale)>;
  using ShutdownHandler = std::function<void(ShutdownType type)>;

  explicit BaseService(TimeScaleSink timeScale = {}, ShutdownHandler shutdown = {});

  /// Sets the sink and hands it the current speed.
  void SetTimeScaleSink(TimeScaleSink timeScale);
  void SetShutdownHandler(ShutdownHandler shutdown) { m_Shutdown = std::move(shutdown); }

  /// The multiplier of game time: 1 normal, 0.2 the slow motion after a hit, 0 paused.
  float GameSpeed() const { return m_GameSpeed; }
  /// A negative speed becomes 0; a speed that is not a number is refused with a warning.
  void SetGameSpeed(float speed);
  bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
  bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }
  /// Stops game time, remembering the speed; nothing when already paused.
  void PauseGame();
  /// Back to the speed before PauseGame(); nothing when not paused.
  void ResumeGame();
  void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

  /// True when assets are read from the editor's own folders rather than packed resources.
  bool EditorResourceMode() const { return m_EditorResourceMode; }
  void SetEditorResourceMode(bool editorResourceMode) { m_EditorResourceMode = editorResourceMode; }

  /// Asks the application to quit or restart. Logs an error when nobody handles it.
  void RequestShutdown(ShutdownType type);

 private:
  TimeScaleSink m_TimeScale;
  ShutdownHandler m_Shutdown;
  float m_GameSpeed = 1.0f;
  float m_GameSpeedBeforePause = 1.0f;
  bool m_EditorResourceMode = false;
};

}  // namespace crash
