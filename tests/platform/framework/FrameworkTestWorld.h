#pragma once
// A world with a running framework over a temporary assets folder, for the tests of the
// framework's managers; recording doubles for events, entity logics and forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkRoot.h"
#include "support/TempDirectory.h"
#include "platform/framework/UIFormLogic.h"

namespace crash::test {

/// Keeps a copy of every event of class E that the bus dispatches, in dispatch order.
template <class E>
class EventRecorder {
 public:
  explicit EventRecorder(EventBus& bus) : m_Bus(bus) { m_Bus.Subscribe(E::EventId(), Handler()); }
  ~EventRecorder() {
    if (m_Bus.IsSubscribed(E::EventId(), Handler())) m_Bus.Unsubscribe(E::EventId(), Handler());
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  std::vector<E> Events;

 private:
  EventHandler Handler() { return EventHandler(this, &EventRecorder::On); }
  void On(EventSender /*sender*/, const GameEventArgs& e) {
    if (const auto* typed = dynamic_cast<const E*>(&e)) Events.push_back(*typed);
  }
  EventBus& m_Bus;
};

/// Counts its lifecycle calls: the stand-in for any component of an entity or form template.
class LifecycleCounter : public Component {
 public:
  int Awakes = 0;
  int Enables = 0;
  int Disables = 0;
  void Awake() override { ++Awakes; }
  void OnEnable() override { ++Enables; }
  void OnDisable() override { ++Disables; }
};

/// An entity logic that writes down every callback ("Init", "Show", ...) but the frame update,
/// which it counts, with the user data.
class RecordingVehicle : public EntityLogic {
 public:
  std::vector<std::string> Calls;
  int Updates = 0;
  const void* LastUserData = nullptr;
  bool LastHideWasShutdown = false;
  /// Where OnUpdate notes "entity" (frame-order tests).
  std::vector<std::string>* FrameLog = nullptr;
  /// Hides the entity with this id from OnUpdate (0: none).
  int HideOnUpdate = 0;
  EntityService* Service = nullptr;

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
  }

  void OnInit(const void* userData) override {
    EntityLogic::OnInit(userData);
    Note("Init", userData);
  }
  void OnRecycle() override { Calls.push_back("Recycle"); }
  void OnShow(const void* userData) override {
    EntityLogic::OnShow(userData);
    Note("Show", userData);
  }
  void OnHide(bool isShutdown, const void* userData) override {
    EntityLogic::OnHide(isShutdown, userData);
    LastHideWasShutdown = isShutdown;
    Note("Hide", userData);
  }
  void OnAttached(EntityLogic& child, Node& node, const void* userData) override {
    EntityLogic::OnAttached(child, node, userData);
    Note("Attached", userData);
  }
  void OnDetached(EntityLogic& child, const void* userData) override {
    EntityLogic::OnDetached(child, userData);
    Note("Detached", userData);
  }
  void OnAttachTo(EntityLogic& parent, Node& node, const void* userData) override {
    EntityLogic::OnAttachTo(parent, node, userData);
    Note("AttachTo", userData);
  }
  void OnDetachFrom(EntityLogic& parent, const void* userData) override {
    EntityLogic::OnDetachFrom(parent, userData);
    Note("DetachFrom", userData);
  }
  void OnUpdate(float, float) override {
    ++Updates;
    if (FrameLog) FrameLog->push_back("entity");
    if (HideOnUpdate != 0 && Service) Service->HideEntity(HideOnUpdate);
  }

 private:
  void Note(const char* call, const void* userData) {
    Calls.push_back(call);
    LastUserData = userData;
  }
};

/// A second logic class, to show that pooling keeps logic classes apart.
class RecordingCar : public RecordingVehicle {};

/// A form logic that writes down every callback and builds the drawing order a form base
/// builds from its depth: group depth × 10000 + depth in group × 100 + its own layer's order.
class RecordingForm : public UIFormLogic {
 public:
  static constexpr int kOriginalDepth = 5;

  std::vector<std::string> Calls;
  const void* LastUserData = nullptr;
  FormContext LastContext;
  bool LastCloseWasShutdown = false;
  int SortOrder = kOriginalDepth;
  std::vector<std::string>* FrameLog = nullptr;
  /// Runs at the end of OnReveal.
  std::function<void(RecordingForm&)> AtReveal;

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
  }
  void ClearCalls() { Calls.clear(); }

  /// Opened with an int (or nothing).
  const std::type_info* ContextType() const override { return &typeid(int); }
  void OnInit(const FormContext& context) override {
    UIFormLogic::OnInit(context);
    Note("Init", context.Identity());
  }
  void OnRecycle() override { Calls.push_back("Recycle"); }
  void OnOpen(const FormContext& context) override {
    UIFormLogic::OnOpen(context);
    LastContext = context;
    Note("Open", context.Identity());
  }
  void OnClose(bool isShutdown, const void* userData) override {
    UIFormLogic::OnClose(isShutdown, userData);
    LastCloseWasShutdown = isShutdown;
    Note("Close", userData);
  }
  void OnPause() override {
    UIFormLogic::OnPause();
    Calls.push_back("Pause");
  }
  void OnResume() override {
    UIFormLogic::OnResume();
    Calls.push_back("Resume");
  }
  void OnCover() override { Calls.push_back("Cover"); }
  void OnReveal() override {
    Calls.push_back("Reveal");
    if (AtReveal) AtReveal(*this);
  }
  void OnRefocus(const void* userData) override { Note("Refocus", userData); }
  void OnUpdate(float, float) override {
    if (FrameLog) FrameLog->push_back("form");
  }
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
    Calls.push_back("Depth " + std::to_string(uiGroupDepth) + " " + std::to_string(depthInUIGroup));
    SortOrder = uiGroupDepth * 10000 + depthInUIGroup * 100 + kOriginalDepth;
  }

 private:
  void Note(const char* call, const void* userData) {
    Calls.push_back(call);
    LastUserData = userData;
  }
};

inline void RegisterTestComponents() {
  ComponentRegistry::Instance().Register<LifecycleCounter>("TestLifecycleCounter");
  ComponentRegistry::Instance().Register<RecordingForm>("TestRecordingForm");
}

/// A world whose frame loop runs a FrameworkRoot over an empty temporary GameMain folder, with
/// the silent audio back end. Frames are 1/60 s.
class FrameworkTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  FrameworkTestWorld() {
    RegisterTestComponents();
    std::filesystem::create_directories(m_Assets.Path() / "GameMain");
    FrameworkSettings settings;
    settings.AssetsRoot = m_Assets.Path();
    settings.SaveDirectory = m_Save.Path();
    m_Framework = std::make_unique<FrameworkRoot>(m_World, std::move(settings));
  }

  /// Writes `text` to the file `name` below GameMain/ ("Entities/Bike.tmpl").
  void WriteAsset(const std::string& name, const std::string& text) {
    const std::filesystem::path file = m_Assets.Path() / "GameMain" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) m_World.Frame(kFrameSeconds);
  }

  FrameworkRoot& Framework() { return *m_Framework; }
  EventBus& Bus() { return m_Framework->Event(); }
  SilentAudioBackend& Audio() { return static_cast<SilentAudioBackend&>(m_Framework->Audio()); }

  TempDirectory m_Assets;
  TempDirectory m_Save;
  LogCapture m_Log;
  World m_World;
  std::unique_ptr<FrameworkRoot> m_Framework;
};

}  // namespace crash::test
