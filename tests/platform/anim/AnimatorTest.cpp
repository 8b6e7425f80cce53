/*
 * Tests the animator as a state machine and as the thing that poses bones, then the error messages
 * of the controller parser. The fixture builds a rider with an arm and a leg, and a two-layer
 * controller whose clips turn those bones by round angles, so a bone's local rotation tells which
 * state, time and blend weight were applied. Tests set parameters and then call Advance, which
 * takes transitions, moves time and writes the pose; the last fixture test goes through
 * World::Frame instead. A step that takes a transition adds no time to the new state or its fade,
 * and many expected values depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "AnimTestClips.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

using test::MakeClip;
using test::MakeController;

// The turn of a rotation about one axis (the rotation must be about that axis only), degrees.
float TurnAbout(const Quat& q, int axis) {
  const float v = axis == 0 ? q.x : (axis == 1 ? q.y : q.z);
  return 2 * std::atan2(v, q.w) * kRad2Deg;
}

// Speed has two uses here: it scales the playback of Ride and, below 0.05, sends Ride to Idle. Hop
// and Death ignore the animator's own speed, so they can play while the ride is frozen. The hop
// transition also demands that IsDead is false, which keeps a dead rider from hopping. The Lean
// layer adds to the base pose on the arm alone, and its empty state None lets death switch the
// lean off.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "IsDead", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 1},
    {"name": "Lean", "type": "float"},
    {"name": "hop", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Ride",
     "states": [
       {"name": "Ride", "clip": "Pedal", "speedParameter": "Speed"},
       {"name": "Idle", "clip": "Idle"},
       {"name": "Hop", "clip": "Hop", "useAnimatorSpeed": false},
       {"name": "Death", "clip": "Die", "useAnimatorSpeed": false}],
     "transitions": [
       {"from": "*", "to": "Death", "conditions": [{"parameter": "IsDead", "mode": "if"}], "duration": 0.2},
       {"from": "*", "to": "Hop", "conditions": [{"parameter": "hop", "mode": "if"}, {"parameter": "IsDead", "mode": "ifNot"}],
        "duration": 0},
       {"from": "Hop", "to": "Ride", "exitTime": 1, "duration": 0},
       {"from": "Ride", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.05}], "duration": 0.5}]},
    {"name": "Lean", "blending": "additive", "mask": ["Arm"],
     "states": [
       {"name": "Lean", "blend": {"parameter": "Lean", "motions": [{"clip": "LeanLeft", "threshold": -1}, {"clip": null, "threshold": 0}]}},
       {"name": "None"}],
     "transitions": [{"from": "*", "to": "None", "conditions": [{"parameter": "IsDead", "mode": "if"}], "duration": 0}]}
  ]})";

// Answers one message by counting it.
struct MessageCounter : Component {
  int Count = 0;
  // The handler captures this and counts calls, ignoring the message's text.
  void Awake() override { OnMessage("Step", [this](const std::string&) { ++Count; }); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The body runs after the member initializers, so the arm and leg already exist under the rider
  // when the animator gets its controller. Their object names match the bone names in the clips.
  AnimatorTest() {
    // The last key is at 1 s in a looping clip of 2 s, so the leg goes from 0 to 90 in the first
    // second and back to 0 in the second.
    auto pedal = MakeClip("Pedal", 2, true, {{"Leg", {{0, {0, 0, 0}}, {1, {90, 0, 0}}}}});
    pedal->Events.push_back({0.5f, "Step", ""});
    clips = {
        {"Pedal", pedal},
        {"Idle", MakeClip("Idle", 1, true, {{"Leg", {{0, {10, 0, 0}}}}})},
        {"Hop", MakeClip("Hop", 1, false, {{"Arm", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}}})},
        {"Die", MakeClip("Die", 0.5f, false, {{"Arm", {{0, {0, -90, 0}}}}, {"Leg", {{0, {60, 0, 0}}}}})},
        {"LeanLeft", MakeClip("LeanLeft", 1, false, {{"Arm", {{0, {0, 0, 20}}}}, {"Leg", {{0, {0, 0, 20}}}}})},
    };
    animator = rider.AddComponent<Animator>();
    animator->SetController(MakeController(kController, clips));
  }

  // Local rotations are read, so the arm's turn does not leak into the leg, which is its child.
  float LegPitch() const { return TurnAbout(leg.GetNode().LocalRotation(), 0); }
  float ArmYaw() const { return TurnAbout(arm.GetNode().LocalRotation(), 1); }

  // Declaration order matters: the world must come before the objects created in it, and each
  // parent before its child.
  World world;
  SceneObject& rider = world.CreateObject("Rider");
  SceneObject& arm = world.CreateObject("Arm", &rider);
  SceneObject& leg = world.CreateObject("Leg", &arm);
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsIt) {
  EXPECT_TRUE(animator->IsInState("Ride"));
  EXPECT_FALSE(animator->IsInState("Idle"));
  const AnimatorStateInfo info = animator->GetCurrentStateInfo();
  EXPECT_TRUE(info.IsName("Ride"));
  EXPECT_TRUE(info.Loop);
  EXPECT_FLOAT_EQ(info.Length, 2);
  // The Lean layer names no default state and starts in its first one. Layer 7 does not exist, and
  // asking for it gives an empty name.
  EXPECT_EQ(animator->CurrentStateName(1), "Lean");
  EXPECT_EQ(animator->CurrentStateName(7), "");
  animator->Advance(0.5f);
  EXPECT_NEAR(LegPitch(), 45, 0.01f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().NormalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsUsedUp) {
  animator->SetTrigger("hop");
  EXPECT_TRUE(animator->GetBool("hop"));
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Hop"));
  EXPECT_FALSE(animator->GetBool("hop"));
  animator->Advance(0.5f);
  // The step of 0.01 s that entered Hop is not counted: half of the 1 s clip gives 45 degrees,
  // while 0.51 s would give 45.9 and miss the tolerance.
  EXPECT_NEAR(ArmYaw(), 45, 0.01f);
  animator->Advance(0.6f);  // past the exit time
  EXPECT_TRUE(animator->IsInState("Ride"));
  // A further second of steps would show a second hop if the trigger were still set.
  for (int i = 0; i < 10; ++i) animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Ride"));
}

TEST_F(AnimatorTest, TriggerStaysSetWhileTheRestOfItsConditionFails) {
  animator->SetBool("IsDead", true);
  animator->Advance(0.01f);
  // The rider is already dead, so the IsDead condition blocks the hop. A trigger is used up only
  // when its transition is taken, hence it stays set until it is reset by hand.
  animator->SetTrigger("hop");
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Death"));
  EXPECT_TRUE(animator->GetBool("hop"));
  animator->ResetTrigger("hop");
  EXPECT_FALSE(animator->GetBool("hop"));
}

TEST_F(AnimatorTest, AnyStateGoesToDeathOnIsDeadAndDoesNotRestartIt) {
  animator->SetTrigger("hop");
  animator->Advance(0.1f);
  ASSERT_TRUE(animator->IsInState("Hop"));
  animator->SetBool("IsDead", true);
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Death"));
  EXPECT_TRUE(animator->IsInTransition());
  // IsDead stays true, so the any-state transition keeps matching while Death is current. Had it
  // restarted the state, the time would not reach the end of the clip after these five steps.
  for (int i = 0; i < 5; ++i) animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(animator->GetCurrentStateInfo().NormalizedTime, 1.0f, 1e-4f);  // 0.5 s of a 0.5 s clip
  EXPECT_NEAR(ArmYaw(), -90, 0.01f);
}

TEST_F(AnimatorTest, CrossFadeBlendsByElapsedFadeTimeAndFinishesWhileFrozen) {
  // Speed 0 freezes the ride at its first frame (leg at 0); the death fade still runs.
  animator->Speed = 0;
  animator->SetBool("IsDead", true);
  // A zero step takes the transition without using up any of the fade, so the steps below start
  // from progress 0.
  animator->Advance(0);
  EXPECT_NEAR(LegPitch(), 0, 0.01f);
  const struct {
    float Step, Pitch, Progress;
  } steps[] = {{0.05f, 15, 0.25f}, {0.05f, 30, 0.5f}, {0.1f, 60, 1}, {0.5f, 60, 1}};
  for (const auto& s : steps) {
    animator->Advance(s.Step);
    EXPECT_NEAR(LegPitch(), s.Pitch, 0.01f);
    EXPECT_NEAR(animator->TransitionProgress(), s.Progress, 1e-4f);
  }
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndSpeedsMultiply) {
  animator->Advance(0.5f);
  animator->Speed = 0;
  for (int i = 0; i < 5; ++i) animator->Advance(0.2f);
  EXPECT_NEAR(LegPitch(), 45, 0.01f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().NormalizedTime, 0.25f, 1e-5f);
  animator->Speed = 2;
  animator->SetFloat("Speed", 0.25f);  // the state's speed parameter: 2 × 0.25 = half speed
  // Half speed for 0.5 s adds 0.25 s to the 0.5 s already played, and 0.75 s of the 90 degrees per
  // second is 67.5. The parameter is above 0.05, so Ride does not give way to Idle.
  animator->Advance(0.5f);
  EXPECT_NEAR(LegPitch(), 67.5f, 0.01f);
}

TEST_F(AnimatorTest, FloatConditionTakesTheFadeToIdle) {
  animator->SetFloat("Speed", 0.01f);
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_TRUE(animator->IsInTransition());
  animator->Advance(0.5f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(LegPitch(), 10, 0.01f);
}

TEST_F(AnimatorTest, InterruptingAFadeStartsFromThePoseShown) {
  animator->SetFloat("Speed", 0.01f);
  animator->Advance(0.5f);   // ride leg at ~0.25 deg, fading to idle's 10
  animator->Advance(0.25f);  // half way
  // The pose is a mix of two states here. The new fade must start from this mix and not from
  // either state's own pose, or the leg would jump when death begins.
  const Quat shown = leg.GetNode().LocalRotation();
  animator->SetBool("IsDead", true);
  animator->Advance(0);
  EXPECT_TRUE(animator->IsInState("Death"));
  EXPECT_LT(Angle(leg.GetNode().LocalRotation(), shown), 0.01f);
  animator->Advance(0.2f);
  EXPECT_NEAR(LegPitch(), 60, 0.01f);
}

TEST_F(AnimatorTest, AdditiveLayerAddsItsBlendWithinItsMask) {
  const struct {
    float Lean, ArmRoll;
  } cases[] = {{0, 0}, {-1, 20}, {-0.5f, 10}, {-3, 20}, {2, 0}};
  for (const auto& c : cases) {
    animator->SetFloat("Lean", c.Lean);
    // A zero step still writes the pose, so a changed parameter shows without time passing.
    animator->Advance(0);
    EXPECT_NEAR(TurnAbout(arm.GetNode().LocalRotation(), 2), c.ArmRoll, 0.01f) << "Lean " << c.Lean;
    EXPECT_NEAR(LegPitch(), 0, 0.01f) << "the leg is outside the mask";
  }
}

TEST_F(AnimatorTest, DeathSilencesTheLeanLayer) {
  animator->SetFloat("Lean", -1);
  animator->SetBool("IsDead", true);
  animator->Advance(0.01f);
  // Long enough to finish the 0.2 s fade into Death.
  animator->Advance(1);
  EXPECT_TRUE(animator->IsInState("None", 1));
  // Compares the whole rotation, because a leftover 20 degree roll from the lean would not fit a
  // reading about one axis.
  EXPECT_LT(Angle(arm.GetNode().LocalRotation(), Quat::Euler(0, -90, 0)), 0.01f);
}

TEST_F(AnimatorTest, ClipEventsReachTheObjectOncePerLap) {
  auto* counter = rider.AddComponent<MessageCounter>();
  // The event sits at 0.5 s and falls exactly on a step boundary, at 0.5 s and again at 2.5 s. It
  // must be counted in one of the two steps that touch it, not in both.
  for (int i = 0; i < 16; ++i) animator->Advance(0.25f);  // 4 s: two laps of the 2 s pedal clip
  EXPECT_EQ(counter->Count, 2);
  animator->Speed = 0;
  for (int i = 0; i < 16; ++i) animator->Advance(0.25f);
  EXPECT_EQ(counter->Count, 2);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreWarnedOnceAndIgnored) {
  LogCapture log;
  animator->SetBool("Missing", true);
  animator->SetBool("Missing", true);
  animator->SetFloat("IsDead", 1);
  animator->Play("Nowhere");
  // Two identical calls, one warning: otherwise a misspelled name set on every frame would flood
  // the log.
  EXPECT_EQ(log.Count("there is no parameter \"Missing\""), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"Rider\": SetFloat: parameter \"IsDead\" is of another type"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "there is no state \"Nowhere\""));
  EXPECT_FALSE(animator->GetBool("IsDead"));
  EXPECT_TRUE(animator->IsInState("Ride"));
}

TEST_F(AnimatorTest, PlayJumpsAndCrossFadeFades) {
  // The arguments after the name are the layer and the normalized start time; half of Hop's 1 s
  // clip puts the arm at 45 degrees.
  animator->Play("Hop", 0, 0.5f);
  EXPECT_TRUE(animator->IsInState("Hop"));
  animator->Advance(0);
  EXPECT_NEAR(ArmYaw(), 45, 0.01f);
  animator->CrossFade("Death", 0.4f);
  // This fade was started by the call itself and not by a transition found during a step, so the
  // whole 0.2 s counts: half of 0.4 s.
  animator->Advance(0.2f);
  EXPECT_TRUE(animator->IsInState("Death"));
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(LegPitch(), 30, 0.01f);  // half way from the hop's rest leg to death's 60
}

TEST_F(AnimatorTest, EnablingAgainStartsAfreshUnlessKeptOnDisable) {
  // Without keeping, the animator returns to Ride and IsDead to its default of false; with
  // keeping, both survive. That is why keep itself is the expected value of both checks.
  for (bool keep : {false, true}) {
    animator->KeepStateOnDisable = keep;
    animator->Play("Ride");
    animator->SetBool("IsDead", true);
    animator->Advance(0.3f);
    rider.SetActive(false);
    rider.SetActive(true);
    EXPECT_EQ(animator->IsInState("Death"), keep);
    EXPECT_EQ(animator->GetBool("IsDead"), keep);
    // Clears what the keeping round leaves behind, so the death transition would not fire again in
    // a later round.
    animator->SetBool("IsDead", false);
  }
}

TEST_F(AnimatorTest, UpdateRunsOnScaledFrameTime) {
  world.GetTime().SetTimeScale(0);
  world.Frame(0.25f);
  EXPECT_NEAR(LegPitch(), 0, 0.01f);
  world.GetTime().SetTimeScale(1);
  // A quarter second at 90 degrees per second gives 22.5. The frame at time scale 0 must have
  // added nothing.
  world.Frame(0.25f);
  EXPECT_NEAR(LegPitch(), 22.5f, 0.01f);
}

TEST(AnimatorControllerFileTest, ReportsEachProblemWithFileAndPlace) {
  const std::map<std::string, std::shared_ptr<const AnimationClip>> clips{{"A", MakeClip("A", 1, false, {})}};
  // The resolver gives only the reason; the parser is expected to put the place and the clip name
  // in front of it.
  const ClipResolver resolve = [&](const std::string& name, std::string& problem) -> std::shared_ptr<const AnimationClip> {
    const auto it = clips.find(name);
    if (it == clips.end()) problem = "file not found";
    return it == clips.end() ? nullptr : it->second;
  };
  // Wraps states and transitions in an otherwise valid controller with one parameter of each kind
  // used below, so a case spells out only the part that is wrong.
  const auto layer = [](const std::string& states, const std::string& transitions = "[]") {
    return R"({"parameters": [{"name": "b", "type": "bool"}, {"name": "f", "type": "float"}, {"name": "t", "type": "trigger"}],
               "layers": [{"name": "Base", "states": )" + states + R"(, "transitions": )" + transitions + "}]}";
  };
  const std::string one = R"([{"name": "S", "clip": "A"}])";
  const struct {
    std::string Text;
    const char* Problem;
  } cases[] = {
      {R"({"layers": []})", "Animations/Bad.controller.json: layers: needs at least one layer"},
      {R"({"parameters": [{"name": "x", "type": "vector"}], "layers": []})", "parameters[0].type: unknown type \"vector\""},
      {R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "float"}], "layers": []})",
       "parameters[1]: parameter \"x\" is declared twice"},
      {layer(R"([{"name": "S", "clip": "Gone"}])"), "layers[0].states[0].clip: clip \"Gone\": file not found"},
      {layer(R"([{"name": "S"}, {"name": "S"}])"), "layers[0].states[1]: state \"S\" is declared twice"},
      {layer(one, R"([{"from": "S", "to": "T", "exitTime": 1}])"), "layers[0].transitions[0].to: unknown state \"T\""},
      {layer(one, R"([{"from": "S", "to": "S"}])"), "layers[0].transitions[0]: needs conditions or an exit time"},
      {layer(one, R"([{"from": "*", "to": "S", "conditions": [{"parameter": "q", "mode": "if"}]}])"),
       "conditions[0].parameter: unknown parameter \"q\""},
      {layer(one, R"([{"from": "*", "to": "S", "conditions": [{"parameter": "f", "mode": "if"}]}])"),
       "conditions[0].mode: \"if\" does not apply to parameter \"f\""},
      {layer(one, R"([{"from": "*", "to": "S", "conditions": [{"parameter": "b", "mode": "above"}]}])"),
       "conditions[0].mode: unknown mode \"above\""},
      {layer(one, R"([{"from": "*", "to": "S", "exitTime": 1, "conditions": [{"parameter": "t", "mode": "if"}]}])"),
       "an any-state transition has no exit time"},
      {layer(R"([{"name": "S", "blend": {"parameter": "b", "motions": [{"clip": "A", "threshold": 0}]}}])"),
       "blend.parameter: parameter \"b\" is not a float"},
      {layer(R"([{"name": "S", "blend": {"parameter": "f", "motions": [{"clip": "A", "threshold": 1}, {"clip": null, "threshold": 0}]}}])"),
       "motions[1]: thresholds must rise from motion to motion"},
      {layer(R"([{"name": "S", "clip": "A", "speedParameter": "t"}])"), "speedParameter: parameter \"t\" is not a float"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseAnimatorController(c.Text, "Bad", "Animations/Bad.controller.json", resolve, errors)) << c.Text;
    bool found = false;
    for (const std::string& e : errors) found = found || e.find(c.Problem) != std::string::npos;
    EXPECT_TRUE(found) << c.Text << "\n  wanted: " << c.Problem << "\n  got: " << (errors.empty() ? "(none)" : errors.front());
  }
}

}  // namespace
}  // namespace crash
