/*
 * Checks how a single JSON value is converted to a field of a given kind, without files,
 * components or a world. Two tables drive it: one of spellings that must give a value, and one of
 * spellings that must be refused with an exact message. References are tested separately, since at
 * this stage they come back as paths and not as objects.
 */
#include "platform/framework/SceneFileValue.h"

#include <gtest/gtest.h>

#include <climits>

namespace crash {
namespace {

using nlohmann::json;

// The position in this list is the stored value, so "Fly" reads as 2 and the numbers accepted are
// 0 to 2.
const std::vector<std::string> kModes = {"Ride", "Crash", "Fly"};

struct AcceptedCase {
  const char* Text;
  FieldKind Kind;
  FieldValue Expected;
};

// Colors may omit alpha, which then becomes 1, and hex digits may be in either case. In
// "#FF000080" the last pair is the alpha: 80 is 128, giving 128 / 255.
const AcceptedCase kAccepted[] = {
    {"3", FieldKind::Int, 3},
    {"3.0", FieldKind::Int, 3},  // integral, as some tools write integers
    {"-2147483648", FieldKind::Int, INT_MIN},
    {"2", FieldKind::Float, 2.0f},
    {"[0.1, 0.2, 0.3, 0.4]", FieldKind::Color, Color(0.1f, 0.2f, 0.3f, 0.4f)},
    {"[0.1, 0.2, 0.3]", FieldKind::Color, Color(0.1f, 0.2f, 0.3f, 1)},
    {"\"#FF000080\"", FieldKind::Color, Color(1, 0, 0, 128 / 255.0f)},
    {"\"#00ff00\"", FieldKind::Color, Color(0, 1, 0, 1)},
    {"\"Fly\"", FieldKind::Enum, 2},
    {"1", FieldKind::Enum, 1},
    {"[]", FieldKind::Vec3List, std::vector<Vec3>{}},
    {"[[1, 2, 3]]", FieldKind::Vec3List, std::vector<Vec3>{{1, 2, 3}}},
    {"[\"\", \"x\"]", FieldKind::StringList, std::vector<std::string>{"", "x"}},
    {"[\"#ff0000\", [0, 0, 1]]", FieldKind::ColorList, std::vector<Color>{Color(1, 0, 0, 1), Color(0, 0, 1, 1)}},
};

TEST(SceneFileValueTest, AcceptedSpellingsGiveTheFieldsValue) {
  for (const AcceptedCase& c : kAccepted) {
    const SceneFileValueRead read = ReadSceneFileValue(json::parse(c.Text), c.Kind, kModes);
    // An empty problem means the value was accepted; it is checked first so that a refusal shows
    // its reason.
    EXPECT_EQ(read.Problem, "") << c.Text;
    EXPECT_EQ(read.Value, c.Expected) << c.Text;
  }
}

// A null reference becomes an empty path and not a missing entry, so ["A", null, "A/B"] still
// gives three paths.
TEST(SceneFileValueTest, ReferencesComeBackAsPathsWithNullAsEmpty) {
  const SceneFileValueRead one = ReadSceneFileValue(json::parse(R"("Root/End")"), FieldKind::ObjectRef);
  EXPECT_EQ(one.ReferencePaths, std::vector<std::string>{"Root/End"});
  const SceneFileValueRead none = ReadSceneFileValue(json(nullptr), FieldKind::ObjectRef);
  EXPECT_EQ(none.ReferencePaths, std::vector<std::string>{""});
  const SceneFileValueRead list = ReadSceneFileValue(json::parse(R"(["A", null, "A/B"])"), FieldKind::ObjectRefList);
  EXPECT_EQ(list.ReferencePaths, (std::vector<std::string>{"A", "", "A/B"}));
  EXPECT_EQ(list.Problem, "");
}

struct RefusedCase {
  const char* Text;
  FieldKind Kind;
  const char* Problem;
};

// The edges matter here: 3000000000 is whole but exceeds the largest int, 2147483647; enum names
// are case-sensitive; and "#12345g" has the right length but a digit that is not hexadecimal. List
// problems name the element, counted from 0.
const RefusedCase kRefused[] = {
    {"true", FieldKind::Int, "expected int, got bool"},
    {"\"3\"", FieldKind::Int, "expected int, got string"},
    {"2.5", FieldKind::Int, "expected int, got 2.5"},
    {"3000000000", FieldKind::Int, "expected int, got 3000000000"},
    {"1", FieldKind::Bool, "expected bool, got number"},
    {"null", FieldKind::Float, "expected number, got null"},
    {"{}", FieldKind::String, "expected string, got object"},
    {"[1, 2, 3]", FieldKind::Vec2, "expected [x, y], got array of 3"},
    {"[1, \"2\", 3]", FieldKind::Vec3, "expected [x, y, z], got string at index 1"},
    {"[1, 2]", FieldKind::Color, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got array of 2"},
    {"\"#12345g\"", FieldKind::Color, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got \"#12345g\""},
    {"\"red\"", FieldKind::Color, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got \"red\""},
    {"\"ride\"", FieldKind::Enum, "unknown value \"ride\" (one of: Ride, Crash, Fly)"},
    {"3", FieldKind::Enum, "value 3 out of range 0..2"},
    {"-1", FieldKind::Enum, "value -1 out of range 0..2"},
    {"true", FieldKind::Enum, "expected enumeration name or number, got bool"},
    {"[1, \"x\"]", FieldKind::FloatList, "element 1: expected number, got string"},
    {"[[1, 2, 3], [1, 2]]", FieldKind::Vec3List, "element 1: expected [x, y, z], got array of 2"},
    {"\"a\"", FieldKind::StringList, "expected list of strings, got string"},
    {"3", FieldKind::ObjectRef, "expected object path, got number"},
    {"[\"A\", 3]", FieldKind::ObjectRefList, "element 1: expected object path, got number"},
};

TEST(SceneFileValueTest, RefusedValuesSayWhatWasExpectedAndWhatCame) {
  for (const RefusedCase& c : kRefused)
    EXPECT_EQ(ReadSceneFileValue(json::parse(c.Text), c.Kind, kModes).Problem, c.Problem) << c.Text;
}

}  // namespace
}  // namespace crash
