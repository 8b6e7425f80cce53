#pragma once
// A world with a 1280×720 screen, the pointer dispatcher and a scene object "Receiver" whose
// Inbox records the native messages it is sent, with the frame each arrived in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetRect.h"

namespace crash::test {

/// Answers the messages the native side sends; records "Method(argument)@frame".
class Inbox : public Component {
 public:
  static constexpr const char* kMethods[] = {"OnRewardedVideoAdSuccess", "OnRewardedVideoAdFail", "OnBannerAdSuccess",
                                             "OnFullScreeAdSuccess"};
  std::vector<std::string> Received;
  std::vector<std::int64_t> Frames;

  void Awake() override {
    for (const char* method : kMethods)
      OnMessage(method, [this, method](const std::string& argument) {
        Received.push_back(std::string(method) + "(" + argument + ")");
        Frames.push_back(GetWorld().GetTime().FrameCount());
      });
  }
};

class NativeWorld {
 public:
  NativeWorld() {
    WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
    world.GetInput().SetScreenSize(1280, 720);
    world.AddService(std::make_unique<PointerEvents>(world), PointerEvents::kFrameOrder);
    inbox = world.CreateObject("Receiver").AddComponent<Inbox>();
  }

  /// One frame of 1/60 s of real time.
  void Step() {
    world.GetInput().BeginFrame();
    world.Frame(1.0f / 60.0f);
  }
  /// Frames of 1/60 s until `seconds` of real time have passed.
  void RunSeconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) Step();
  }
  /// Presses and releases the pointer over the middle of `object`'s rectangle, a frame each.
  void Click(SceneObject& object) {
    const Vec2 centre = object.GetComponent<WidgetRect>()->ScreenCenter();
    world.GetInput().BeginFrame();
    world.GetInput().MovePointer(centre);
    world.GetInput().PressPointer(0);
    world.Frame(1.0f / 60.0f);
    world.GetInput().BeginFrame();
    world.GetInput().ReleasePointer(0);
    world.Frame(1.0f / 60.0f);
  }

  World world;
  Inbox* inbox = nullptr;
};

}  // namespace crash::test
