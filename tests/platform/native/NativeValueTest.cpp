// The Java type descriptors that name a native method's overload.

#include "platform/native/NativeValue.h"

#include <gtest/gtest.h>

#include "platform/native/NativeActivity.h"
#include "platform/native/NativeCallError.h"

namespace crash {
namespace {

TEST(NativeValueTest, SignatureFollowsTheParametersInOrderAndTheReturn) {
  struct Case {
    NativeArguments Arguments;
    NativeType Returns;
    const char* Signature;
  };
  const Case cases[] = {
      {{}, NativeType::Void, "()V"},
      {{}, NativeType::String, "()Ljava/lang/String;"},
      {{}, NativeType::Int, "()I"},
      {{std::string("Revive")}, NativeType::Void, "(Ljava/lang/String;)V"},
      {{std::int32_t{14}}, NativeType::Void, "(I)V"},
      {{std::int32_t{1}, std::string("a"), std::int32_t{2}}, NativeType::Bool, "(ILjava/lang/String;I)Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(NativeSignature(c.Arguments, c.Returns), c.Signature);
}

// An activity whose every method answers with the same result, whatever return was asked for:
// the typed calls must not hand a string out as a number.
class FixedAnswerActivity final : public NativeActivity {
 public:
  explicit FixedAnswerActivity(NativeResult answer) : m_Answer(std::move(answer)) {}
  NativeResult Call(const std::string&, const NativeArguments&, NativeType) override { return m_Answer; }

 private:
  NativeResult m_Answer;
};

TEST(NativeValueTest, TypedCallsRefuseAResultOfAnotherKind) {
  FixedAnswerActivity answersText(std::string("7"));
  EXPECT_EQ(answersText.CallString("GetAppType", {}), "7");
  try {
    answersText.CallInt("GetAppType", {});
    FAIL() << "a string result was taken for an int";
  } catch (const NativeCallError& error) {
    EXPECT_STREQ(error.what(), "GetAppType()I returned String");
  }
  FixedAnswerActivity answersNothing{NativeResult()};
  EXPECT_THROW(answersNothing.CallBool("IsReady", {std::int32_t{1}}), NativeCallError);
  EXPECT_NO_THROW(answersNothing.CallVoid("ShowInterstitialAd", {}));
}

}  // namespace
}  // namespace crash
