/*
 * Checks that game speed, pause and shutdown requests pass from BaseService to the callbacks it is
 * given. The fixture's callbacks append to two lists, so a test sees each call and its order, not
 * just the final state. Services built without callbacks cover late wiring and the case where
 * nobody listens.
 */
#include "platform/framework/BaseService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

namespace crash {
namespace {

class BaseServiceTest : public ::testing::Test {
 protected:
  // Both lists are declared before m_Base, so they exist for as long as the callbacks that write
  // to them.
  std::vector<float> m_TimeScales;
  std::vector<ShutdownType> m_Shutdowns;
  BaseService m_Base{[this](float scale) { m_TimeScales.push_back(scale); },
                     [this](ShutdownType type) { m_Shutdowns.push_back(type); }};
  LogCapture m_Log;
};

TEST_F(BaseServiceTest, GameSpeedGoesToTheEngineTimeScale) {
  EXPECT_TRUE(m_Base.IsNormalGameSpeed());
  m_Base.SetGameSpeed(0.2f);
  EXPECT_FLOAT_EQ(m_Base.GameSpeed(), 0.2f);
  EXPECT_FALSE(m_Base.IsNormalGameSpeed());
  m_Base.ResetNormalGameSpeed();
  EXPECT_EQ(m_TimeScales, (std::vector<float>{0.2f, 1.0f}));
}

TEST_F(BaseServiceTest, PauseStopsTimeAndResumeRestoresTheSpeedBeforeIt) {
  m_Base.SetGameSpeed(0.2f);  // slow motion after a hit, then the pause form opens
  m_Base.PauseGame();
  EXPECT_TRUE(m_Base.IsGamePaused());
  m_Base.PauseGame();  // a second pause must not remember 0 as the speed to resume to
  m_Base.ResumeGame();
  EXPECT_FALSE(m_Base.IsGamePaused());
  EXPECT_FLOAT_EQ(m_Base.GameSpeed(), 0.2f);
  m_Base.ResumeGame();  // not paused: nothing
  // Three entries for five calls: the repeated pause and the repeated resume send nothing to the
  // engine.
  EXPECT_EQ(m_TimeScales, (std::vector<float>{0.2f, 0.0f, 0.2f}));
}

TEST_F(BaseServiceTest, ImpossibleSpeedsAreClampedOrRefused) {
  m_Base.SetGameSpeed(-3.0f);
  EXPECT_EQ(m_Base.GameSpeed(), 0.0f);
  // NaN compares false with everything, so a plain range clamp may not catch it. The speed was
  // already 0, so the warning is what proves the refusal.
  m_Base.SetGameSpeed(std::nanf(""));
  EXPECT_EQ(m_Base.GameSpeed(), 0.0f);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "not a number"));
}

TEST_F(BaseServiceTest, ASinkWiredLaterGetsTheCurrentSpeedAtOnce) {
  BaseService base;
  base.SetGameSpeed(0.5f);
  // Speeds are clamped at 0, so -1 can remain here just if the sink was not called.
  float seen = -1.0f;
  base.SetTimeScaleSink([&](float scale) { seen = scale; });
  EXPECT_FLOAT_EQ(seen, 0.5f);
}

TEST_F(BaseServiceTest, ShutdownRequestsReachTheHandlerOrAreReportedWhenNobodyListens) {
  m_Base.RequestShutdown(ShutdownType::Restart);
  EXPECT_EQ(m_Shutdowns, (std::vector<ShutdownType>{ShutdownType::Restart}));
  BaseService unwired;
  unwired.RequestShutdown(ShutdownType::Quit);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "quit requested, but nothing handles it"));
}

}  // namespace
}  // namespace crash
