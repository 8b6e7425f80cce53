/*
 * Builds a clip from JSON in one pass, checking as it goes. Read takes the top-level fields first,
 * then hands each curve and event to its own reader, and these append to the clip being built.
 * Problems do not stop the pass: they collect in the shared error list, so one load can report
 * several of them, and the half-valid clip is dropped at the end. Sampling and event playback rely
 * on the sorted, in-range times enforced here.
 */
#include "platform/anim/AnimationClipFile.h"

#include <set>

#include "platform/anim/AnimJson.h"

namespace crash {
namespace {

using nlohmann::json;

class ClipReader {
 public:
  ClipReader(const std::string& fileName, std::vector<std::string>& errors) : m_Json(fileName, errors) {}

  std::shared_ptr<const AnimationClip> Read(std::string_view text, std::string name) {
    const auto document = m_Json.Parse(text);
    if (!document || !m_Json.CheckObject(*document, "", {"length", "loop", "curves", "events"})) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    // Length has to be read before the curves and events, because their times are checked against
    // it.
    clip->Length = m_Json.Number(*document, "length", "", true, 1);
    if (!(clip->Length > 0)) m_Json.Error("length", "must be above 0");
    clip->Loop = m_Json.Bool(*document, "loop", "", false);
    if (const json* curves = m_Json.Array(*document, "curves", "", true))
      for (std::size_t i = 0; i < curves->size(); ++i) ReadCurve((*curves)[i], AnimJsonReader::Index("curves", i), *clip);
    if (const json* events = m_Json.Array(*document, "events", "", false))
      for (std::size_t i = 0; i < events->size(); ++i) ReadEvent((*events)[i], AnimJsonReader::Index("events", i), *clip);
    // Curves with bad keys may already be in the clip by now, so this check is what keeps them
    // from reaching an Animator.
    if (m_Json.Failed()) return nullptr;
    return clip;
  }

 private:
  void ReadCurve(const json& value, const std::string& where, AnimationClip& clip) {
    if (!m_Json.CheckObject(value, where, {"bone", "rotation", "position"})) return;
    BoneCurve curve;
    curve.Bone = m_Json.String(value, "bone", where, true);
    if (curve.Bone.empty()) m_Json.Error(where, "the bone name is empty");
    else if (!m_Bones.insert(curve.Bone).second) m_Json.Error(where, "bone \"" + curve.Bone + "\" has a second curve");
    const json* rotations = m_Json.Array(value, "rotation", where, false);
    const json* positions = m_Json.Array(value, "position", where, false);
    if (!rotations && !positions) m_Json.Error(where, "needs \"rotation\" or \"position\" keys");
    if (rotations) ReadKeys(*rotations, AnimJsonReader::Member(where, "rotation"), clip, "[t, x, y, z] (seconds, Euler degrees)",
                            [&](float t, Vec3 v) { curve.Rotations.push_back({t, Quat::Euler(v)}); });
    if (positions) ReadKeys(*positions, AnimJsonReader::Member(where, "position"), clip, "[t, x, y, z] (seconds, metres)",
                            [&](float t, Vec3 v) { curve.Positions.push_back({t, v}); });
    clip.Curves.push_back(std::move(curve));
  }

  template <class Add>
  void ReadKeys(const json& keys, const std::string& where, const AnimationClip& clip, std::string_view shape, Add add) {
    if (keys.empty()) m_Json.Error(where, "has no keys");
    // Starts below zero so that a first key at time 0 counts as later than the previous one.
    float previous = -1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string at = AnimJsonReader::Index(where, i);
      const auto n = m_Json.Numbers(keys[i], 4, at, shape);
      if (!n) continue;
      const float t = (*n)[0];
      if (t < 0 || t > clip.Length) m_Json.Error(at, "time " + std::to_string(t) + " is outside 0..length");
      else if (t <= previous) m_Json.Error(at, "time " + std::to_string(t) + " does not come after the previous key");
      // Moves on even after a bad key, so each key is compared with its direct neighbour: times 0,
      // 2, 1, 1.5 give one order error, at 1.
      previous = t;
      add(t, Vec3{(*n)[1], (*n)[2], (*n)[3]});
    }
  }

  void ReadEvent(const json& value, const std::string& where, AnimationClip& clip) {
    if (!m_Json.CheckObject(value, where, {"time", "function", "argument"})) return;
    AnimationEvent event;
    event.Time = m_Json.Number(value, "time", where, true);
    event.Function = m_Json.String(value, "function", where, true);
    event.Argument = m_Json.String(value, "argument", where, false);
    if (event.Time < 0 || event.Time > clip.Length) m_Json.Error(where, "time is outside 0..length");
    if (event.Function.empty()) m_Json.Error(where, "the function name is empty");
    // Equal times pass, so several events may share one moment; only a step backwards is an error.
    if (!clip.Events.empty() && event.Time < clip.Events.back().Time) m_Json.Error(where, "events must be in time order");
    clip.Events.push_back(std::move(event));
  }

  AnimJsonReader m_Json;
  std::set<std::string> m_Bones;
};

}  // namespace

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, std::string name, const std::string& fileName,
                                                        std::vector<std::string>& errors) {
  return ClipReader(fileName, errors).Read(text, std::move(name));
}

}  // namespace crash
