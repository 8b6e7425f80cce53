/*
 * Shows two save problems in a row in a game whose time stands still, then checks that one notice
 * remains, with the later problem in the player's language, and that it leaves after its real-time
 * span.
 */
#include "ui/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include "GameFormsWorld.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

constexpr float kFrame = 1.0f / 60;

std::string TextOf(World& world, const std::string& path) {
  // A missing object or text component gives an empty string, so the comparison fails with a
  // message instead of dereferencing null.
  SceneObject* object = world.Find(std::string(SaveFailureNotice::kRootName) + "/Band/" + path);
  const WidgetText* text = object ? object->GetComponent<WidgetText>() : nullptr;
  return text ? text->Text() : std::string();
}

TEST(SaveFailureNoticeTest, ShowsTheProblemOverTheGameAndGoesByItselfInRealTime) {
  test::GameFormsWorld w(Language::Korean);
  World& world = w.World();
  world.GetTime().SetTimeScale(0);  // a paused game does not keep the notice up
  SaveFailureNotice::Show(world, "cannot write settings.json.tmp: No space left on device");
  SaveFailureNotice::Show(world, "cannot create settings.json.tmp: Read-only file system");
  world.Frame(kFrame);
  EXPECT_EQ(world.FindObjectsOfType<SaveFailureNotice>().size(), 1u) << "a second notice replaces the first";
  EXPECT_EQ(TextOf(world, "Title"), "진행 저장 실패") << "in the player's language";
  EXPECT_EQ(TextOf(world, "Body"), "게임은 계속됩니다. 다음에 진행이 바뀔 때 다시 시도해요.");
  EXPECT_EQ(TextOf(world, "Problem"), "cannot create settings.json.tmp: Read-only file system");
  // The two checks stand about ten frames either side of the expiry, which leaves room for
  // rounding in the summed frame times.
  const int frames = static_cast<int>(SaveFailureNotice::kSeconds / kFrame);
  for (int i = 0; i < frames - 10; ++i) world.Frame(kFrame);
  EXPECT_NE(world.Find(SaveFailureNotice::kRootName), nullptr);
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(world.Find(SaveFailureNotice::kRootName), nullptr);
}

}  // namespace
}  // namespace crash
