#pragma once
// A small world with a 1280×720 screen, a root canvas at the same reference size (one reference
// pixel is one screen pixel unless a test changes the screen) with a hit tester, the pointer
// dispatcher, and helpers that feed the pointer through the real input layer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"

namespace crash::test {

class WidgetWorld {
 public:
  WidgetWorld() {
    WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
    world.GetInput().SetScreenSize(1280, 720);
    pointer = &world.AddService(std::make_unique<PointerEvents>(world), PointerEvents::kFrameOrder);
    root = &AddCanvas("Canvas", nullptr, 0);
  }

  /// A canvas object with a rectangle, a canvas and a hit tester; nested under `parent` it
  /// covers the parent and overrides sorting with `sortOrder`.
  SceneObject& AddCanvas(const std::string& name, SceneObject* parent, int sortOrder) {
    SceneObject& o = world.CreateObject(name, parent);
    WidgetRect& rect = WidgetRect::Ensure(o);
    WidgetCanvas* canvas = o.AddComponent<WidgetCanvas>();
    canvas->SortOrder = sortOrder;
    canvas->OverrideSorting = parent != nullptr;
    o.AddComponent<WidgetHitTester>();
    if (parent) rect.StretchOverParent();
    return o;
  }

  /// A widget object centred at `position` (from the parent's centre) of `size`.
  SceneObject& AddRect(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject& o = world.CreateObject(name, &parent);
    WidgetRect& rect = WidgetRect::Ensure(o);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
  }

  WidgetImage& AddImage(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    return *AddRect(name, parent, position, size).AddComponent<WidgetImage>();
  }

  /// Screen point of a position given from the screen's centre.
  static Vec2 FromCentre(Vec2 offset) { return Vec2{640, 360} + offset; }

  /// One frame of 1/60 s whose input is fed by `feed`.
  void Step(const std::function<void(Input&)>& feed = {}) {
    world.GetInput().BeginFrame();
    if (feed) feed(world.GetInput());
    world.Frame(1.0f / 60.0f);
  }
  void MoveTo(Vec2 p) { Step([&](Input& in) { in.MovePointer(p); }); }
  void Press(int button = 0) { Step([&](Input& in) { in.PressPointer(button); }); }
  void Release(int button = 0) { Step([&](Input& in) { in.ReleasePointer(button); }); }
  /// Moves to `p`, presses and releases, a frame each.
  void ClickAt(Vec2 p, int button = 0) {
    MoveTo(p);
    Press(button);
    Release(button);
  }

  World world;
  PointerEvents* pointer = nullptr;
  SceneObject* root = nullptr;
};

}  // namespace crash::test
