/*
 * Runs the in-game form for one ride at a time. OnOpen resets the state of the run and shows the
 * current vehicle's controls, OnUpdate advances the clock, arrow, keys and chair tilt, and event
 * handlers end the run as won or lost. Either ending sets m_RunEnded first, which turns a later
 * ending of the same run into a no-op. A hit leads to a loss only through the delayed SendFail,
 * whose event comes back to OnOpenLose. Results go into data nodes, and for a win also the setting
 * store, before the next form opens.
 */
#include "ui/GameForm.h"

#include <cmath>
#include <string>

#include "data/BestMedal.h"
#include "data/Constant.h"
#include "data/Entity.h"
#include "data/Medal.h"
#include "data/PlayerData.h"
#include "data/SoundExtension.h"
#include "data/VehicleTable.h"
#include "flow/EventBulletAttack.h"
#include "flow/EventDeafultSpeed.h"
#include "flow/EventGameOver.h"
#include "flow/EventOnChairCountinue.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "flow/EventUpSpeed.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMain.h"
#include "flow/SurvivalGame.h"
#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SettingStore.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/Tween.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/ControlKeyNames.h"
#include "ui/FormKeys.h"
#include "ui/FormText.h"
#include "ui/GameClock.h"
#include "ui/LocalizedString.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"
#include "vehicles/ChairController.h"

namespace crash {
namespace {

constexpr const char* kMainCameraName = "MainGameCamera";
constexpr const char* kCameraRigName = "CamMain";
constexpr const char* kDeadCameraName = "DeadCam";
constexpr const char* kUpperHullName = "Upper_Hull";
constexpr const char* kChairTag = "FlyChair";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kChallengeMode = "Challenge";
constexpr const char* kSpeedUpKey = "Left Shift";

// The chair's tilt from its stick's knob, in the knob's units and degrees.
constexpr float kTiltDeadZoneY = 30;
// Sideways the knob must travel five times as far as up or down (150 against 30) before the chair
// reacts.
constexpr float kTiltDeadZoneX = 150;
constexpr float kPitchDegrees = 30;
constexpr float kRollDegrees = 10;
constexpr float kTiltSeconds = 1;

std::string CurrentVehicle() { return GameEntry::DataNode().Get<std::string>(Constant::DataNode::CurrentVehicle, ""); }

// Accepts null for a widget that is not there and calls SetActive only on a real change, so it can
// be called every frame, as UpdateArrow does.
void SetShown(SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void GameForm::Register() {
  FormBinding::Register<GameForm>("GameForm")
      .Widget("arrow", &GameForm::arrow)
      .Widget("CarControl", &GameForm::CarControl)
      .Widget("BikeControl", &GameForm::BikeControl)
      .Widget("FlyChairControl", &GameForm::FlyChairControl)
      .Widget("MotorBikeControl", &GameForm::MotorBikeControl)
      .Widget("joystick", &GameForm::joystick)
      .Widget("FlyButton", &GameForm::FlyButton)
      .Widget("FlyDownButton", &GameForm::FlyDownButton)
      .Widget("m_ClockText", &GameForm::m_ClockText)
      .Widget("keysHint", &GameForm::keysHint)
      .Widget("ghostPanel", &GameForm::ghostPanel)
      .Widget("ghostDiff", &GameForm::ghostDiff)
      .Widget("MotorControlBall", &GameForm::MotorControlBall)
      .Widget("ControlBall", &GameForm::ControlBall)
      .Handler("Pause", &GameForm::Pause)
      .Handler("OnSkillJump", &GameForm::OnSkillJump)
      .Handler("OnSkillDown", &GameForm::OnSkillDown);
}

void GameForm::ShowGhostDifference(const std::string& text, bool ahead) {
  // An empty text hides the panel.
  if (ghostPanel) ghostPanel->SetActive(!text.empty());
  if (!ghostDiff) return;
  ghostDiff->SetText(text);
  ghostDiff->SetColor(ahead ? Color{0.45f, 1.0f, 0.55f, 1} : Color{1.0f, 0.45f, 0.45f, 1});
}

// Must name the same type that OnOpen asks the context for.
const std::type_info* GameForm::ContextType() const { return &typeid(ProcedureMain); }

void GameForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  procedureMain = context.Get<ProcedureMain>();
  Subscribe();
  Log::Info("GameForm:" + CurrentVehicle());
  // The chair may be absent when the form opens. The id is then 0, and TiltChair looks for the
  // chair again once the player's chair is flying.
  SceneObject* chair = GetWorld().FindWithTag(kChairTag);
  FlyChair = chair ? chair->Id() : 0;
  SetShown(FlyDownButton, false);
  isFailCount = 0;
  isChangheCamera = false;
  m_RunEnded = false;
  // With no id TiltChair does nothing until UseChairButton has found the player's chair in this
  // run.
  m_ChairController = 0;
  ResetCamera();
  FormAds::ShowInterstitialAd();
  StartClock();
  ShowVehiclePanel();
  ShowKeysHint();
}

void GameForm::OnClose(bool isShutdown, const void* userData) {
  // A pooled instance reopened for the next run must not end that run with this one's delays.
  CancelInvoke();
  UGuiForm::OnClose(isShutdown, userData);
  // OnOpen subscribes anew each time, so subscriptions left here would make a reopened form handle
  // each event twice.
  m_Subscriptions.Clear();
}

void GameForm::Subscribe() {
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, EventOpenResult::EventId(), EventHandler(this, &GameForm::OnEventOpenResult));
  m_Subscriptions.Add(bus, EventGameOver::EventId(), EventHandler(this, &GameForm::OnOpenLose));
  m_Subscriptions.Add(bus, EventBulletAttack::EventId(), EventHandler(this, &GameForm::OnAttack));
  m_Subscriptions.Add(bus, EventOnChairCountinue::EventId(), EventHandler(this, &GameForm::OnChairCountinue));
  m_Subscriptions.Add(bus, EventReStart::EventId(), EventHandler(this, &GameForm::OnChairCountinue));
  m_Subscriptions.Add(bus, EventReLife::EventId(), EventHandler(this, &GameForm::OnReLifeGame));
}

void GameForm::ResetCamera() {
  World& world = GetWorld();
  SceneObject* camera = world.Find(kMainCameraName);
  MainCamera = camera ? camera->Id() : 0;
  SceneObject* rig = world.Find(kCameraRigName);
  // MainCamera is stored before this check, so ShakeCamera and ChangeCamera can still find the
  // camera when the rig is missing.
  if (!camera || !rig) return;
  camera->SetParent(rig, false);
  camera->GetNode().SetLocalPosition({0, 0, 0});
  camera->GetNode().SetLocalRotation(Quat::Identity());
  // The crash view of the last run ends here; the next vehicle shown points the camera again.
  if (FollowCamera* follow = camera->GetComponent<FollowCamera>()) {
    follow->SetLookAtTarget(nullptr);
    SceneObject* target = follow->Target();
    // Only the crash stand is dropped as a target; one that already points at a vehicle is kept.
    if (target && target->Name() == kDeadCameraName) follow->SetTarget(nullptr);
  }
}

void GameForm::StartClock() {
  DataNodeTree& nodes = GameEntry::DataNode();
  m_Timer = 0;
  // After a revive the clock goes on from the time OnOpenLose stored, for example 42.5 s;
  // otherwise it starts at 0. The flag is set back to false below, so it serves one opening only.
  if (nodes.Find<bool>(Constant::DataNode::IsReLife).value_or(false)) {
    m_Timer = nodes.Get<float>(Constant::DataNode::ReLifeTimer, 0.0f);
    Log::Info("当前时间为：" + FormText::Number(m_Timer));
  }
  nodes.Set(Constant::DataNode::IsReLife, false);
  Log::Info(std::string("复活状态为：") + FormText::Bool(nodes.Get<bool>(Constant::DataNode::IsReLife, false)));
  Clock(m_Timer);
}

void GameForm::ShowVehiclePanel() {
  struct Panel {
    std::string_view Vehicle;
    SceneObject* GameForm::*Object;
    const char* Line;
  };
  // Member pointers let one static table serve whichever instance is open. A vehicle that is not
  // listed hides all the panels and logs no line.
  static constexpr Panel kPanels[] = {
      {Vehicles::Bike.Name, &GameForm::BikeControl, "自行车操控UI"},
      {Vehicles::Car.Name, &GameForm::CarControl, "汽车操控UI"},
      {Vehicles::FlyChair.Name, &GameForm::FlyChairControl, "飞椅操控UI"},
      {Vehicles::MotorBike.Name, &GameForm::MotorBikeControl, "摩托车操控UI"},
  };
  const std::string vehicle = CurrentVehicle();
  // A reused instance still shows the panel of its last run; only this run's vehicle keeps one.
  for (const Panel& panel : kPanels) {
    const bool current = vehicle == panel.Vehicle;
    SetShown(this->*panel.Object, current);
    if (current) Log::Info(panel.Line);
  }
}

void GameForm::ShowKeysHint() {
  struct Keys {
    std::string_view Vehicle;
    SceneObject* GameForm::*Panel;
    const char* TextKey;
  };
  static constexpr Keys kKeys[] = {
      {Vehicles::Bike.Name, &GameForm::BikeControl, "Game.BikeKeys"},
      {Vehicles::Car.Name, &GameForm::CarControl, "Game.CarKeys"},
      {Vehicles::FlyChair.Name, &GameForm::FlyChairControl, "Game.FlyChairKeys"},
      {Vehicles::MotorBike.Name, &GameForm::MotorBikeControl, "Game.MotorBikeKeys"},
  };
  const bool keyboard = !GetWorld().GetInput().HasTouchScreen();
  const std::string vehicle = CurrentVehicle();
  const char* textKey = nullptr;
  for (const Keys& keys : kKeys) {
    SceneObject* panel = this->*keys.Panel;
    // Set on each panel, not just the current one, so a panel shown later already has the right
    // hint state.
    if (SceneObject* touchHint = panel ? panel->FindChild("Hint") : nullptr) touchHint->SetActive(!keyboard);
    if (vehicle == keys.Vehicle) textKey = keys.TextKey;
  }
  if (!keysHint) return;
  keysHint->SetText(textKey ? ControlKeyNames::Fill(LocalizedString::Get(textKey), GetWorld().GetInput()) : "");
  // The parent is switched rather than the text itself, so whatever surrounds the text goes with
  // it. A vehicle without a text key hides it too.
  SetShown(keysHint->Object().Parent(), keyboard && textKey);
}

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // BackPressed stands first in the condition, so Esc is used up even after the run has ended,
  // when it no longer pauses.
  if (FormKeys::BackPressed(*this) && !m_RunEnded) Pause();
  const LevelController* controller = LevelController::Instance();
  if (controller && controller->activeLevel) {
    // ClockRuns holds back only the counting; the text and the arrow are still refreshed while a
    // level is active.
    if (ClockRuns()) m_Timer += elapseSeconds;
    Clock(m_Timer);
    UpdateArrow();
  }
  ChairKeys();
  SpeedUpKey();
  TiltChair();
}

void GameForm::Clock(float timer) {
  const ClockParts parts = GameClock::Split(timer);
  // Only m_Timer restarts here; the parts already split are still shown. At 86400 s they are 24, 0
  // and 0, which makes 1440 minutes, so this call writes 24:00:00 and the next one counts from 0.
  if (parts.Hour * 60 + parts.Minute >= GameClock::kMinutesPerCycle) m_Timer = 0;
  m_Hour = parts.Hour;
  m_Minute = parts.Minute;
  m_Second = parts.Second;
  if (m_ClockText) m_ClockText->SetText(GameClock::Format(parts));
}

void GameForm::UpdateArrow() {
  if (!arrow) return;
  const Level* level = Level::Instance();
  const CheckPoint* target = level ? level->GetPoint(level->targetPointIndex) : nullptr;
  SetShown(&arrow->Object(), target != nullptr);
  if (target) arrow->GetNode().SetLocalRotation(Quat::AngleAxis(GetAngle(target->GetNode()), {0, 0, 1}));
}

// Returns the signed angle in degrees, on the ground plane, from the vehicle's forward to the
// target; height is ignored. The cross and dot products go into atan2 as they are, since their
// common scale cancels out. With forward {0, 1} in x and z and the target at offset {10, 0}, the
// cross product is -10 and the dot product 0, which gives -90.
float GameForm::GetAngle(const Node& target) {
  const Node* vehicle = SurvivalGame::VehicleTrans();
  if (!vehicle) return 0;
  const Vec3 forward = vehicle->Forward();
  const Vec3 from = vehicle->Position();
  const Vec3 to = target.Position();
  const float fx = forward.x, fz = forward.z;
  const float ox = to.x - from.x, oz = to.z - from.z;
  // A vehicle pointing straight up or down, or one exactly above or below the target, has no
  // ground direction to measure, so the arrow stays unturned.
  if ((fx == 0 && fz == 0) || (ox == 0 && oz == 0)) return 0;
  return std::atan2(fx * oz - fz * ox, fx * ox + fz * oz) * kRad2Deg;
}

void GameForm::Pause() {
  FormAds::ShowInterstitialAd();
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PauseForm, procedureMain);
  // ChairKeys and SpeedUpKey recognise the pause by this zero, so their presses are ignored until
  // the scale is raised again.
  GetWorld().GetTime().SetTimeScale(0);
}

void GameForm::OnEventOpenResult(EventSender, const GameEventArgs&) {
  if (m_RunEnded) return;
  m_RunEnded = true;
  // A hit shortly before the finish may have left a SendFail waiting. OnOpenLose would ignore it,
  // but other subscribers to the event would hear of a loss after the win.
  CancelInvoke("SendFail");
  FormAds::ShowInterstitialAd();
  PlayerData& player = PlayerData::Instance();
  const int level = player.CurrentLevel;
  Log::Info("本关为：" + std::to_string(level));
  ThisTimedic[level] = m_Timer;
  // A challenge run records neither a best time nor a medal, and its record flag is false. Its
  // time and medal still go into the data nodes.
  const bool survival = player.CurrnetMode() != kChallengeMode;
  const bool record = survival && RecordBestTime(level, m_Timer);
  const Medal medal = Medals::ForTime(GameEntry::DataTable(), level, m_Timer);
  if (survival) BestMedal::Record(GameEntry::Setting(), level, medal);
  Log::Info("本关用时：" + FormText::Number(ThisTimedic[level]));
  DataNodeTree& nodes = GameEntry::DataNode();
  nodes.Set(Constant::DataNode::GamePlayTime, GameClock::Format(m_Timer));
  nodes.Set(Constant::DataNode::GameMedal, static_cast<int>(medal));
  nodes.Set(Constant::DataNode::NewRecord, record);
  // The whole win (unlock, level record, best time) is on disk before its form shows.
  GameEntry::Setting().SaveChanges();
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::WinForm, procedureMain);
}

bool GameForm::RecordBestTime(int level, float seconds) {
  PlayerData& player = PlayerData::Instance();
  SettingStore& settings = GameEntry::Setting();
  // The store's key uses level - 1 while the map uses the level itself: level 3 is kept under the
  // suffix 2.
  const std::string key = std::string(Constant::Data::HeighScoreKey) + std::to_string(level - 1);
  std::map<int, float> best = player.Timedic();
  // The best of earlier launches lives in the store only; a slower first win must not replace it.
  if (!best.contains(level) && settings.Has(key)) {
    const float stored = settings.GetFloat(key);
    // A stored value that is not finite and positive counts as no record, so this win replaces it.
    if (std::isfinite(stored) && stored > 0) best[level] = stored;
  }
  const auto found = best.find(level);
  // An equal time is not a record. Against a best of 60, a run of 58 returns true and stores 58,
  // while one of 65 returns false and writes 60 back.
  const bool beaten = found == best.end() || seconds < found->second;
  if (beaten) best[level] = seconds;
  // Read before the map is moved into the player data, after which its contents can no longer be
  // relied on.
  const float record = best[level];
  player.SetTimedic(std::move(best));
  // This only sets the value; OnEventOpenResult calls SaveChanges afterwards, together with the
  // medal.
  settings.SetFloat(key, record);
  return beaten;
}

void GameForm::OnOpenLose(EventSender, const GameEventArgs&) {
  if (m_RunEnded) return;
  m_RunEnded = true;
  FormAds::ShowInterstitialAd();
  DataNodeTree& nodes = GameEntry::DataNode();
  // StartClock reads this back when the run is revived.
  nodes.Set(Constant::DataNode::ReLifeTimer, m_Timer);
  ReLifeTimer = nodes.Get<float>(Constant::DataNode::ReLifeTimer, 0.0f);
  Log::Info("存储时间为：" + FormText::Number(ReLifeTimer));
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoseForm, procedureMain);
  MarkChairFailSent();
}

void GameForm::MarkChairFailSent() {
  if (CurrentVehicle() != Vehicles::FlyChair.Name) return;
  if (ChairController* controller = CurrentChairController()) controller->IsSendFail = true;
}

void GameForm::OnAttack(EventSender, const GameEventArgs&) {
  ++isFailCount;
  const std::string vehicle = CurrentVehicle();
  if (vehicle == Vehicles::FlyChair.Name) {
    SetShown(FlyDownButton, false);
    SetShown(FlyButton, false);
  }
  GameEntry::Base().SetGameSpeed(kHitGameSpeed);
  ShakeCamera();
  // Each further hit slows the game, shakes the camera and asks for the normal speed again.
  Invoke("RestoreSpeed", kRestoreSpeedDelay, [this] { RestoreSpeed(); });
  if (!isChangheCamera) Invoke("ChangeCamera", kChangeCameraDelay, [this] { ChangeCamera(); });
  // Only the first hit of a run starts the countdown to the loss. The count goes back to 0 in
  // OnOpen alone, so later hits cannot schedule a second one.
  if (isFailCount == 1 && !m_RunEnded)
    Invoke("SendFail", vehicle == Vehicles::Car.Name ? kCarSendFailDelay : kSendFailDelay, [this] { SendFail(); });
}

void GameForm::ShakeCamera() {
  SceneObject* camera = GetWorld().FindObject(MainCamera);
  if (FollowCamera* follow = camera ? camera->GetComponent<FollowCamera>() : nullptr)
    follow->Shake(kHitShakeSeconds, kHitShakeMetres);
}

void GameForm::RestoreSpeed() { GameEntry::Base().SetGameSpeed(1); }

// This form subscribes to the event as well: OnOpenLose does the actual ending.
void GameForm::SendFail() { GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventGameOver>()); }

void GameForm::ChangeCamera() {
  World& world = GetWorld();
  SceneObject* camera = world.FindObject(MainCamera);
  SceneObject* upper = world.Find(kUpperHullName);
  if (camera && upper) {
    SceneObject* stand = world.Find(kDeadCameraName);
    camera->SetParent(stand);
    if (FollowCamera* follow = camera->GetComponent<FollowCamera>()) {
      // The follow camera places its own object: it is taken off the vehicle to the crash
      // camera's stand, or it would keep chasing the thrown vehicle.
      if (stand) follow->SetTarget(stand);
      follow->SetLookAtTarget(upper);
    }
  }
  // Set even when the camera or the hull was not found, so later hits in this run do not schedule
  // the change again.
  isChangheCamera = true;
}

void GameForm::OnChairCountinue(EventSender, const GameEventArgs&) {
  // These events concern other vehicles too, but the two buttons belong to the chair.
  if (CurrentVehicle() != Vehicles::FlyChair.Name) return;
  SetShown(FlyButton, true);
  SetShown(FlyDownButton, false);
}

void GameForm::OnReLifeGame(EventSender, const GameEventArgs&) {
  DataNodeTree& nodes = GameEntry::DataNode();
  // Only the flag is set here; the clock takes up the stored time when the form next opens.
  nodes.Set(Constant::DataNode::IsReLife, true);
  Log::Info(std::string("事件复活为：") + FormText::Bool(nodes.Get<bool>(Constant::DataNode::IsReLife, false)));
}

void GameForm::OnSkillJump() { UseChairButton(true); }

void GameForm::OnSkillDown() { UseChairButton(false); }

void GameForm::ChairKeys() {
  // Not under the pause form (the game stands still) nor once the run has ended.
  if (m_RunEnded || GetWorld().GetTime().TimeScale() == 0) return;
  if (!GetWorld().GetInput().GetKeyDown("Space") || CurrentVehicle() != Vehicles::FlyChair.Name) return;
  // The visible button decides what Space does, and UseChairButton swaps the two, so presses
  // alternate between taking off and coming down. After a hit both are hidden and Space does
  // nothing.
  if (FlyButton && FlyButton->ActiveSelf()) OnSkillJump();
  else if (FlyDownButton && FlyDownButton->ActiveSelf()) OnSkillDown();
}

void GameForm::SpeedUpKey() {
  const Input& input = GetWorld().GetInput();
  const bool down = input.GetKeyDown(kSpeedUpKey);
  if ((!down && !input.GetKeyUp(kSpeedUpKey)) || CurrentVehicle() != "Car") return;
  // Only the press is held back here. The release still goes out, so a car sped up before a pause
  // or the end of the run does not miss its return to default speed.
  if (down && (m_RunEnded || GetWorld().GetTime().TimeScale() == 0)) return;
  EventBus& bus = GameEntry::Event();
  if (down) {
    bus.FireNow(this, ReferencePool::Acquire<EventUpSpeed>());
  } else {
    bus.FireNow(this, ReferencePool::Acquire<EventDeafultSpeed>());
  }
}

ChairController* GameForm::PlayerChairController(World& world) {
  SceneObject* player = world.FindWithTag(kPlayerTag);
  return player ? player->GetComponent<ChairController>() : nullptr;
}

// Null until UseChairButton has found a chair in this run, and again once that object is gone, so
// callers must check.
ChairController* GameForm::CurrentChairController() const {
  SceneObject* object = m_ChairController ? GetWorld().FindObject(m_ChairController) : nullptr;
  return object ? object->GetComponent<ChairController>() : nullptr;
}

void GameForm::UseChairButton(bool takeOff) {
  ChairController* found = PlayerChairController(GetWorld());
  // Looked up afresh at each press, and the id is kept for TiltChair and MarkChairFailSent.
  m_ChairController = found ? found->Object().Id() : 0;
  // When the chair is already in the wanted state there is no sound, no second click and no change
  // of buttons.
  if (!found || found->IsFly == takeOff) return;
  SoundExtension::PlaySound(GameEntry::Sound(), kChairJetSoundId, nullptr, nullptr);
  Entity* chair = SurvivalGame::Chair();
  if (ChairController* controller = chair ? chair->GetComponent<ChairController>() : nullptr)
    takeOff ? controller->OnFlyButtonClick() : controller->OnFlyDownButtonClick();
  SetShown(FlyDownButton, takeOff);
  SetShown(FlyButton, !takeOff);
}

void GameForm::TiltChair() {
  const ChairController* controller = CurrentChairController();
  if (!controller) return;
  World& world = GetWorld();
  SceneObject* chair = FlyChair ? world.FindObject(FlyChair) : nullptr;
  // The form's own rotation, its components taken as angles (all 0 for an unturned form).
  const Quat r = GetNode().Rotation();
  // On the ground the stick is ignored and the chair is brought level, keeping only the form's y
  // component.
  if (!controller->IsFly) {
    if (chair) Tween::LocalRotation(chair->GetNode(), {0, r.y, 0}, kTiltSeconds);
    return;
  }
  if (!chair) {
    SceneObject* found = world.FindWithTag(kChairTag);
    // A chair found now is tilted from the next update on.
    FlyChair = found ? found->Id() : 0;
    return;
  }
  // Without a control ball the knob reads as centred, which levels the chair.
  const Vec3 k = ControlBall ? ControlBall->GetNode().LocalPosition() : Vec3{};
  Node& node = chair->GetNode();
  // Both axes must be inside their dead zones to level the chair. The comparisons are strict, so a
  // knob at exactly {0, 30} matches no branch and sets no new target.
  if (k.y > -kTiltDeadZoneY && k.y < kTiltDeadZoneY && k.x > -kTiltDeadZoneX && k.x < kTiltDeadZoneX)
    Tween::LocalRotation(node, {0, r.y, 0}, kTiltSeconds);
  // Pitch and roll are tested independently, roll last. A knob at {0, 40} asks for a pitch of 30
  // degrees and one at {160, 0} for a roll of -10; at {160, 40} both calls are made, in that
  // order.
  if (k.y > kTiltDeadZoneY) Tween::LocalRotation(node, {kPitchDegrees, r.y, r.z}, kTiltSeconds);
  if (k.y < -kTiltDeadZoneY) Tween::LocalRotation(node, {-kPitchDegrees, r.y, r.z}, kTiltSeconds);
  if (k.x > kTiltDeadZoneX) Tween::LocalRotation(node, {r.x, r.y, -kRollDegrees}, kTiltSeconds);
  if (k.x < -kTiltDeadZoneX) Tween::LocalRotation(node, {r.x, r.y, kRollDegrees}, kTiltSeconds);
}

}  // namespace crash
