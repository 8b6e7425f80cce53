#pragma once
// What the desktop native layer draws over the game: a dark panel on a canvas of its own above
// every form, with a small label, a title, a body text, a countdown and one button (skip, or
// close). It is modal, as the phone's advertisement that covers the game: the panel catches the
// pointer, the keys are captured and game time is held (clock, physics, tweens, slow motion)
// from Show to Hide, so the game goes on exactly where it stood once it is gone.
//
// The widgets are scene objects of the world's persistent scene, made by Show and destroyed by
// Hide (deferred, like every destroy); they go with the world otherwise. Main thread only.

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/widgets/WidgetCallback.h"

namespace crash {

class World;
class WidgetText;

class DesktopOverlay {
 public:
  /// Above every form's canvas.
  static constexpr int kSortOrder = 30000;
  static constexpr const char* kRootName = "NativeOverlay";

  struct Content {
    std::string Label;   // top left ("广告")
    std::string Title;
    std::string Body;
    std::string Button;  // the button's text ("跳过", "关闭")
  };

  explicit DesktopOverlay(World& world) : m_World(world) {}

  /// Shows `content` (replacing what is shown); `onButton` runs when the button is clicked.
  void Show(const Content& content, WidgetCallback<> onButton);
  void Hide();
  bool IsShown() const { return Root() != nullptr; }
  /// The whole seconds left, shown top right.
  void SetCountdown(int seconds);

  // The objects while shown, else null (tests and input scripts press the button).
  SceneObject* Root() const;
  SceneObject* Button() const;
  /// The text of the part called `name` ("Label", "Title", "Body", "Countdown", "Button/Text"),
  /// empty when hidden.
  std::string Text(const std::string& name) const;

 private:
  WidgetText* TextOf(const std::string& name) const;
  /// Holds game time and captures the keys, or lets both go.
  void SetModal(bool modal);

  World& m_World;
  ObjectId m_Root = 0;
};

}  // namespace crash
