#pragma once
// A sandbox scene (a row of the "Scene" table past the game's own scenes, opened from the menu):
// nothing of the ride runs; Esc, or MainMenu() from a scene control, goes back to the menu through
// the normal scene change, and Reload() loads the same scene again.

#include <string>
#include <string_view>

#include "flow/ProcedureBase.h"

namespace crash {

class ProcedureSandbox final : public ProcedureBase {
 public:
  /// The "Scene" table id of the sandbox scene with that asset name, or 0 when there is none;
  /// `known` gets the sandbox scenes there are, comma separated.
  static int SceneIdOf(std::string_view assetName, std::string* known = nullptr);
  /// The sandbox procedure when it is the current one (a sandbox scene is loaded), else null.
  static ProcedureSandbox* Running();

  int SceneId() const { return m_SceneId; }
  /// Loads this sandbox scene again at the next update.
  void Reload() { m_NextScene = m_SceneId; }
  /// Goes back to the menu at the next update.
  void MainMenu();

 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;

 private:
  int m_SceneId = 0;
  int m_NextScene = 0;  // 0: stay
};

}  // namespace crash
