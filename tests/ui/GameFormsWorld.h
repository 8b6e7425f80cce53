#pragma once
// The game's forms over the game's own assets and tables: the services, the UI groups "Main",
// "Popup" and "Top", the pointer events on a 1280×720 screen, the animation assets (for the
// result character), the built-in dictionary in one language (Simplified Chinese unless told,
// the language the tests' expected texts are written in), and helpers that open forms by id and press their widgets through the real
// input layer, a frame at a time, as a player's finger would.
//
// A scene of its own can be added piece by piece: a level controller with one active level (so
// the in-game clock runs), the result character, the fireworks, a crashed rider.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/GameServicesFixture.h"
#include "data/PlayerData.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/GameEntry.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/UIFormService.h"
#include "platform/kits/KitComponents.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RegisterWidgetComponents.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/FormBinding.h"
#include "ui/PressableItems.h"
#include "ui/RegisterUIComponents.h"
#include "ui/UGuiForm.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"
#include "vehicles/RegisterVehicleComponents.h"

namespace crash::test {

class GameFormsWorld {
 public:
  explicit GameFormsWorld(Language language = Language::ChineseSimplified) {
    RegisterWidgetComponents();
    RegisterAnimComponents();
    RegisterKitComponents();
    RegisterVehicleComponents();
    RegisterUIComponents();
    WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
    Services.LoadTables();
    UGuiGroupHelper::InstallIn(UI());
    UI().AddUIGroup("Main", 0);
    UI().AddUIGroup("Popup", 1);
    UI().AddUIGroup("Top", 2);
    World().GetInput().SetScreenSize(1280, 720);
    World().AddService(std::make_unique<PointerEvents>(World()), PointerEvents::kFrameOrder);
    World().AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 10);
    UseLanguage(language);
  }

  /// Makes `language` the current one and takes its strings from the built-in dictionary.
  void UseLanguage(Language language) {
    GameEntry::Localization().SetCurrentLanguage(language);
    Services.BuiltinData->LoadBuiltinTexts(CRASHLINE_ASSETS_DIR);
    GameEntry::BuiltinData().InitDefaultDictionary();
  }

  crash::World& World() { return Services.World; }
  UIFormService& UI() { return Services.Framework->UI(); }
  SettingStore& Settings() { return Services.Framework->Setting(); }
  DataNodeTree& Nodes() { return GameEntry::DataNode(); }
  PlayerData& Player() { return PlayerData::Instance(); }

  /// Asks for the form and runs the frame in which it opens; null when it did not open.
  template <class F> F* Open(UIFormId id, FormContext context = {}) {
    const std::optional<int> serialId = UIExtension::OpenUIForm(UI(), id, context);
    if (!serialId) return nullptr;
    Step();
    return dynamic_cast<F*>(UI().GetUIForm(*serialId));
  }
  /// The open form of that id (the topmost), or null.
  template <class F> F* Find(UIFormId id) { return dynamic_cast<F*>(UIExtension::GetUIForm(UI(), id)); }
  bool IsOpen(UIFormId id) { return UIExtension::HasUIForm(UI(), id); }

  /// One frame of 1/60 s of real time whose input is fed by `feed`.
  void Step(const std::function<void(Input&)>& feed = {}) {
    World().GetInput().BeginFrame();
    if (feed) feed(World().GetInput());
    World().Frame(1.0f / 60.0f);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  /// Frames until `done` holds, at most `limit`; the number run, or -1.
  int StepsUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (done()) return frame;
      Step();
    }
    return -1;
  }

  /// Presses and releases the pointer on the centre of `widget`, as a tap.
  void Tap(SceneObject& widget) {
    const Vec2 centre = widget.GetComponent<WidgetRect>()->ScreenCenter();
    Step([&](Input& in) {
      in.MovePointer(centre);
      in.PressPointer(0);
    });
    Step([&](Input& in) { in.ReleasePointer(0); });
  }
  /// Taps the widget of `form` bound to `handler`; fails the test when there is none.
  void Press(const UGuiForm& form, std::string_view handler) {
    SceneObject* widget = FormBinding::WidgetBoundTo(form, handler);
    ASSERT_NE(widget, nullptr) << "no widget calls " << handler;
    Tap(*widget);
  }
  /// Taps a list entry ("LevelItem" "3", "VehicleItem" "Bike"); fails the test when it is not shown.
  void PressItem(std::string_view kind, std::string_view key) {
    SceneObject* item = PressableItems::Find(World(), kind, key);
    ASSERT_NE(item, nullptr) << "no " << kind << " " << key << " on the screen";
    Tap(*item);
  }
  /// A key held for one frame.
  void TapKey(std::string_view key) {
    Step([&](Input& in) { in.PressKey(key); });
    Step([&](Input& in) { in.ReleaseKey(key); });
  }

  /// A level controller with one level (number PlayerData::CurrentLevel) and no points, opened,
  /// so the in-game clock runs.
  Level& AddActiveLevel() {
    SceneObject& root = World().CreateObject("LevelController");
    auto* controller = root.AddComponent<LevelController>();
    SceneObject& levelObject = World().CreateObject("Level", &root);
    levelObject.SetActive(false);
    auto* level = levelObject.AddComponent<Level>();
    level->levelID = Player().CurrentLevel;
    controller->levels.assign(static_cast<std::size_t>(Player().CurrentLevel), level);
    controller->Open();
    return *level;
  }
  /// The result character with the game's controller (bool parameters "Win" and "Lose").
  Animator& AddResultMan() {
    SceneObject& man = World().CreateObject("ResultMan");
    man.SetActive(false);
    auto* anim = man.AddComponent<Animator>();
    anim->ControllerName = "ResultMan";
    man.SetActive(true);
    return *anim;
  }
  SceneObject& AddTagged(const std::string& name, const std::string& tag, SceneObject* parent = nullptr) {
    SceneObject& object = World().CreateObject(name, parent);
    object.SetTag(tag);
    return object;
  }

  /// Counts how often an event of class E is dispatched while the counter lives.
  template <class E> class Counter {
   public:
    Counter() { GameEntry::Event().Subscribe(E::EventId(), EventHandler(this, &Counter::Count)); }
    ~Counter() { GameEntry::Event().Unsubscribe(E::EventId(), EventHandler(this, &Counter::Count)); }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int Fired = 0;

   private:
    void Count(EventSender, const GameEventArgs&) { ++Fired; }
  };

  template <class E> void FireNow() { GameEntry::Event().FireNow(this, ReferencePool::Acquire<E>()); }

  GameServices Services;
};

}  // namespace crash::test
