#pragma once
// The replay's controls on the screen, over every form: a panel low in the middle saying what plays and
// how fast, buttons for 0.25x, 1x, 2x, pause, the camera and back, the keys that do the same, and
// the notice that the player has taken the ride over ("Replay.TakeOver", shown for
// kTakeOverSeconds of real time). The widgets catch no pointer: the replay finds its buttons
// under the player's own pointer (ButtonAt), since the game's pointer is the recording's. Texts
// come from the game's dictionary once it is loaded.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ReplayControls.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class World;
class WidgetRect;
class WidgetText;

class ReplayBar {
 public:
  static constexpr int kSortOrder = 30050;
  static constexpr const char* kRootName = "ReplayBar";
  static constexpr float kTakeOverSeconds = 3.0f;

  /// What the band says.
  struct State {
    float Speed = 1;
    bool Paused = false;
    bool Orbiting = false;
    bool Ended = false;     // the recording has run out
    bool TakenOver = false;
  };

  /// Puts the controls in `world` (the replay's overlay).
  explicit ReplayBar(World& world);
  ReplayBar(const ReplayBar&) = delete;
  ReplayBar& operator=(const ReplayBar&) = delete;

  /// Once a shown frame: the band's texts, and the take-over notice's time.
  void Show(const State& state, float realSeconds);
  /// The button under a screen point, while the band is up.
  std::optional<ReplayCommand> ButtonAt(Vec2 screenPoint) const;
  /// The band goes; the take-over notice stays its time.
  void TakeOver();

 private:
  struct Button {
    ObjectId Object = 0;
    ReplayCommand Command;
  };
  SceneObject& AddButton(SceneObject& band, const char* name, float x, ReplayCommand command);
  void SetText(ObjectId object, const std::string& text) const;

  World& m_World;
  ObjectId m_Band = 0;
  ObjectId m_Title = 0;
  ObjectId m_Hint = 0;
  ObjectId m_PauseCaption = 0;
  ObjectId m_CameraCaption = 0;
  ObjectId m_Notice = 0;
  ObjectId m_NoticeText = 0;
  std::vector<Button> m_Buttons;
  float m_NoticeLeft = 0;
};

}  // namespace crash
