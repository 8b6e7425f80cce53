/*
 * Turns controller JSON into the index-based description that an Animator runs, so that no names
 * need resolving during playback. The order of reading carries the design: parameters come before
 * layers, and within a layer states come before the default state and transitions, because each
 * name is looked up in what has already been read. Errors are collected while reading goes on, and
 * a single check at the end discards the controller if there were any. Checks here also protect
 * later arithmetic and indexing in the Animator, such as blend spans and state numbers.
 */
#include "platform/anim/AnimatorControllerFile.h"

#include <cmath>
#include <set>

#include "platform/anim/AnimJson.h"

namespace crash {
namespace {

using nlohmann::json;

struct ModeSpelling {
  const char* Name;
  AnimatorConditionMode Mode;
};
// The accepted spellings. ReadCondition searches this table, but its error text lists the modes
// separately, so a new mode has to be added in both places and in ModeFits.
constexpr ModeSpelling kModes[] = {
    {"if", AnimatorConditionMode::If},         {"ifNot", AnimatorConditionMode::IfNot},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
};

// Says which conditions make sense for a parameter type. Triggers allow only "if", and exact
// comparison is kept to ints, so "equals" on a float is rejected.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (mode) {
    case M::If: return type == T::Bool || type == T::Trigger;
    case M::IfNot: return type == T::Bool;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual: return type == T::Int;
  }
  // Reached only for a value outside the enum; without it such a call would have no return value.
  return false;
}

class ControllerReader {
 public:
  ControllerReader(const std::string& fileName, const ClipResolver& clips, std::vector<std::string>& errors)
      : m_Json(fileName, errors), m_Clips(clips) {}

  std::shared_ptr<const AnimatorController> Read(std::string_view text, std::string name) {
    const auto document = m_Json.Parse(text);
    if (!document || !m_Json.CheckObject(*document, "", {"parameters", "layers"})) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = std::move(name);
    // The read helpers look up parameters through this pointer and append to the same object, so
    // it has to be set before the first of them runs. The shared pointer in Read keeps the object
    // alive meanwhile.
    m_Controller = controller.get();
    // Must precede the layers: conditions, blends and speed parameters resolve their names against
    // this list.
    if (const json* parameters = m_Json.Array(*document, "parameters", "", false))
      for (std::size_t i = 0; i < parameters->size(); ++i)
        ReadParameter((*parameters)[i], AnimJsonReader::Index("parameters", i));
    if (const json* layers = m_Json.Array(*document, "layers", "", true)) {
      if (layers->empty()) m_Json.Error("layers", "needs at least one layer");
      // The first layer is the base and gets an extra check on its blending.
      for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], AnimJsonReader::Index("layers", i), i == 0);
    }
    if (m_Json.Failed()) return nullptr;
    return controller;
  }

 private:
  void ReadParameter(const json& value, const std::string& where) {
    if (!m_Json.CheckObject(value, where, {"name", "type", "default"})) return;
    AnimatorParameter p;
    p.Name = m_Json.String(value, "name", where, true);
    const std::string type = m_Json.String(value, "type", where, true);
    if (p.Name.empty()) m_Json.Error(where, "the parameter name is empty");
    else if (m_Controller->FindParameter(p.Name) >= 0) m_Json.Error(where, "parameter \"" + p.Name + "\" is declared twice");
    if (type == "float" || type == "int") {
      p.Type = type == "float" ? AnimatorParameterType::Float : AnimatorParameterType::Int;
      p.Default = m_Json.Number(value, "default", where, false);
      // Defaults are stored as floats for every type. For an int, 2.5 differs from its floor of 2
      // and is reported, while 2 and -3 pass.
      if (p.Type == AnimatorParameterType::Int && p.Default != std::floor(p.Default))
        m_Json.Error(AnimJsonReader::Member(where, "default"), "expected a whole number");
    } else if (type == "bool") {
      p.Type = AnimatorParameterType::Bool;
      p.Default = m_Json.Bool(value, "default", where, false) ? 1.0f : 0.0f;
    } else if (type == "trigger") {
      p.Type = AnimatorParameterType::Trigger;
      // Refused rather than ignored, so a file cannot appear to start with a trigger already set.
      if (value.contains("default")) m_Json.Error(where, "a trigger has no default");
    } else if (!type.empty()) {
      m_Json.Error(AnimJsonReader::Member(where, "type"), "unknown type \"" + type + "\" (float, int, bool or trigger)");
    }
    // Added even when something above was wrong, so that later uses of the name do not also report
    // an unknown parameter. The position in this list is the index that conditions and states
    // store.
    m_Controller->Parameters.push_back(std::move(p));
  }

  /// The index of the parameter `name` of one of `types`, or -1 (reported).
  int Parameter(const std::string& name, const std::string& where, std::initializer_list<AnimatorParameterType> types,
                const char* wanted) {
    const int index = m_Controller->FindParameter(name);
    if (index < 0) {
      m_Json.Error(where, "unknown parameter \"" + name + "\"");
      return -1;
    }
    for (AnimatorParameterType t : types)
      if (m_Controller->Parameters[index].Type == t) return index;
    m_Json.Error(where, "parameter \"" + name + "\" is not a " + wanted);
    return -1;
  }

  std::shared_ptr<const AnimationClip> Clip(const std::string& name, const std::string& where) {
    std::string problem;
    // An empty resolver is treated like a failed lookup, so every clip name is then reported
    // instead of being called through nothing.
    auto clip = m_Clips ? m_Clips(name, problem) : nullptr;
    // Uses the resolver's own explanation when it gave one, and a general message otherwise.
    if (!clip) m_Json.Error(where, "clip \"" + name + "\": " + (problem.empty() ? "cannot be loaded" : problem));
    return clip;
  }

  void ReadLayer(const json& value, const std::string& where, bool base) {
    if (!m_Json.CheckObject(value, where, {"name", "weight", "blending", "mask", "defaultState", "states", "transitions"}))
      return;
    AnimatorLayer layer;
    layer.Name = m_Json.String(value, "name", where, true);
    // An out-of-range weight is clamped without an error: 1.5 becomes 1. SetLayerWeight applies
    // the same limits at run time.
    layer.Weight = Clamp01(m_Json.Number(value, "weight", where, false, 1));
    const std::string blending = m_Json.String(value, "blending", where, false, "override");
    if (blending == "additive") layer.Blending = AnimatorLayerBlending::Additive;
    else if (blending != "override")
      m_Json.Error(AnimJsonReader::Member(where, "blending"), "unknown blending \"" + blending + "\" (override or additive)");
    // The Animator starts from the rest pose and applies layer 0 first, so there is no lower layer
    // for it to add to.
    if (base && layer.Blending != AnimatorLayerBlending::Override)
      m_Json.Error(AnimJsonReader::Member(where, "blending"), "the base layer must override");
    if (const json* mask = m_Json.Array(value, "mask", where, false))
      for (std::size_t i = 0; i < mask->size(); ++i) {
        // Bone names are not checked here, since no skeleton is known while parsing; the Animator
        // warns about missing ones when it binds.
        if ((*mask)[i].is_string()) layer.Mask.push_back((*mask)[i].get<std::string>());
        else m_Json.Error(AnimJsonReader::Index(AnimJsonReader::Member(where, "mask"), i),
                          "expected bone name, got " + AnimJsonReader::Describe((*mask)[i]));
      }
    // States have to be complete before the default state and the transitions are read, because
    // both refer to them by name. This also lets a transition point to a state listed later than
    // its source.
    if (const json* states = m_Json.Array(value, "states", where, true)) {
      if (states->empty()) m_Json.Error(AnimJsonReader::Member(where, "states"), "needs at least one state");
      for (std::size_t i = 0; i < states->size(); ++i)
        ReadState((*states)[i], AnimJsonReader::Index(AnimJsonReader::Member(where, "states"), i), layer);
    }
    // Without a "defaultState" the index keeps its initial 0, so the first state listed is where
    // the layer starts.
    const std::string defaultState = m_Json.String(value, "defaultState", where, false);
    if (!defaultState.empty()) {
      layer.DefaultState = layer.FindState(defaultState);
      if (layer.DefaultState < 0) {
        m_Json.Error(AnimJsonReader::Member(where, "defaultState"), "unknown state \"" + defaultState + "\"");
        // Puts a valid index back in place of FindState's -1; the error already recorded still
        // fails the load.
        layer.DefaultState = 0;
      }
    }
    if (const json* transitions = m_Json.Array(value, "transitions", where, false))
      for (std::size_t i = 0; i < transitions->size(); ++i)
        ReadTransition((*transitions)[i], AnimJsonReader::Index(AnimJsonReader::Member(where, "transitions"), i), layer);
    // The layer is moved away here, so everything that looks up its states must come before this
    // step.
    m_Controller->Layers.push_back(std::move(layer));
  }

  void ReadState(const json& value, const std::string& where, AnimatorLayer& layer) {
    if (!m_Json.CheckObject(value, where, {"name", "clip", "blend", "speed", "speedParameter", "useAnimatorSpeed"})) return;
    AnimatorState state;
    state.Name = m_Json.String(value, "name", where, true);
    // "*" is what a transition writes in "from" to mean any state, so a state with that name could
    // not be told apart from it.
    if (state.Name.empty() || state.Name == "*") m_Json.Error(where, "a state needs a name other than \"\" and \"*\"");
    else if (layer.FindState(state.Name) >= 0) m_Json.Error(where, "state \"" + state.Name + "\" is declared twice");
    const std::string clip = m_Json.String(value, "clip", where, false);
    if (!clip.empty()) state.Clip = Clip(clip, AnimJsonReader::Member(where, "clip"));
    if (const auto blend = value.find("blend"); blend != value.end()) {
      // SampleState looks at Clip first and would never reach the blend, so a file giving both is
      // an error.
      if (!clip.empty()) m_Json.Error(where, "has both \"clip\" and \"blend\"");
      ReadBlend(*blend, AnimJsonReader::Member(where, "blend"), state);
    }
    state.Speed = m_Json.Number(value, "speed", where, false, 1);
    const std::string speedParameter = m_Json.String(value, "speedParameter", where, false);
    if (!speedParameter.empty())
      state.SpeedParameter = Parameter(speedParameter, AnimJsonReader::Member(where, "speedParameter"),
                                       {AnimatorParameterType::Float}, "float");
    state.UseAnimatorSpeed = m_Json.Bool(value, "useAnimatorSpeed", where, false, true);
    // States are appended in file order, and that position is the number stored by transitions,
    // the default state and the Animator's cursors.
    layer.States.push_back(std::move(state));
  }

  // Fills the state's Blend list, which FindSpan later searches. That search needs at least one
  // motion, a valid parameter index and rising thresholds, and all three are checked here.
  void ReadBlend(const json& value, const std::string& where, AnimatorState& state) {
    if (!m_Json.CheckObject(value, where, {"parameter", "motions"})) return;
    state.BlendParameter = Parameter(m_Json.String(value, "parameter", where, true), AnimJsonReader::Member(where, "parameter"),
                                     {AnimatorParameterType::Float}, "float");
    const json* motions = m_Json.Array(value, "motions", where, true);
    if (!motions) return;
    if (motions->empty()) m_Json.Error(AnimJsonReader::Member(where, "motions"), "needs at least one motion");
    for (std::size_t i = 0; i < motions->size(); ++i) {
      const std::string at = AnimJsonReader::Index(AnimJsonReader::Member(where, "motions"), i);
      const json& m = (*motions)[i];
      // A malformed motion is left out, and the next one is compared with the last motion that was
      // kept.
      if (!m_Json.CheckObject(m, at, {"clip", "threshold"})) continue;
      BlendMotion motion;
      motion.Threshold = m_Json.Number(m, "threshold", at, true);
      // A null clip stands for the rest pose (the neutral of an additive lean).
      if (const auto c = m.find("clip"); c == m.end()) m_Json.Error(at, "missing \"clip\" (null for the rest pose)");
      else if (c->is_string()) motion.Clip = Clip(c->get<std::string>(), AnimJsonReader::Member(at, "clip"));
      else if (!c->is_null()) m_Json.Error(AnimJsonReader::Member(at, "clip"), "expected clip name or null, got " + AnimJsonReader::Describe(*c));
      // Equal thresholds are refused as well as falling ones, because FindSpan divides by the gap
      // between neighbours. Thresholds 0, 0.5, 0.5 are reported at the third motion; 0, 0.5, 1
      // pass.
      if (!state.Blend.empty() && motion.Threshold <= state.Blend.back().Threshold)
        m_Json.Error(at, "thresholds must rise from motion to motion");
      state.Blend.push_back(std::move(motion));
    }
  }

  // Turns both state names into indices within the same layer, so transitions cannot cross layers.
  // Transitions keep their file order, which is the priority in which the Animator tries them.
  void ReadTransition(const json& value, const std::string& where, AnimatorLayer& layer) {
    if (!m_Json.CheckObject(value, where, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"})) return;
    AnimatorTransition t;
    const std::string from = m_Json.String(value, "from", where, true);
    const std::string to = m_Json.String(value, "to", where, true);
    // For "*" From keeps its initial -1, the mark of an any-state transition.
    if (from != "*") {
      t.From = layer.FindState(from);
      // An unknown name leaves the same -1 as "*", so it has to be reported here or the transition
      // would apply to every state.
      if (t.From < 0 && !from.empty()) m_Json.Error(AnimJsonReader::Member(where, "from"), "unknown state \"" + from + "\"");
    }
    t.To = layer.FindState(to);
    if (t.To < 0 && !to.empty()) m_Json.Error(AnimJsonReader::Member(where, "to"), "unknown state \"" + to + "\"");
    if (const json* conditions = m_Json.Array(value, "conditions", where, false))
      for (std::size_t i = 0; i < conditions->size(); ++i)
        ReadCondition((*conditions)[i], AnimJsonReader::Index(AnimJsonReader::Member(where, "conditions"), i), t);
    // Tested for presence instead of read with a default, because an exit time of 0 and no exit
    // time mean different things to TakeTransition.
    if (value.contains("exitTime")) {
      t.ExitTime = m_Json.Number(value, "exitTime", where, true);
      // Values above 1 are allowed. The cursor counts whole laps, so for a state that does not
      // loop 1.5 means half a length after its end.
      if (*t.ExitTime < 0) m_Json.Error(AnimJsonReader::Member(where, "exitTime"), "must not be negative");
    }
    t.Duration = m_Json.Number(value, "duration", where, false, 0.1f);
    if (t.Duration < 0) m_Json.Error(AnimJsonReader::Member(where, "duration"), "must not be negative");
    t.CanTransitionToSelf = m_Json.Bool(value, "canTransitionToSelf", where, false);
    // With neither, nothing would hold the transition back and it would fire at the first chance
    // after entering the state.
    if (t.Conditions.empty() && !t.ExitTime) m_Json.Error(where, "needs conditions or an exit time");
    // The any-state pass in TakeTransition does not look at ExitTime, so one given here would have
    // no effect.
    if (t.From < 0 && t.ExitTime) m_Json.Error(where, "an any-state transition has no exit time");
    layer.Transitions.push_back(std::move(t));
  }

  // Appends one condition to the transition. A condition whose parameter is unknown is not
  // appended, so it can add a second error to the transition when it was the only one.
  void ReadCondition(const json& value, const std::string& where, AnimatorTransition& t) {
    if (!m_Json.CheckObject(value, where, {"parameter", "mode", "threshold"})) return;
    AnimatorCondition c;
    const std::string parameter = m_Json.String(value, "parameter", where, true);
    const std::string mode = m_Json.String(value, "mode", where, true);
    c.Threshold = m_Json.Number(value, "threshold", where, false);
    // Needed because c.Mode starts as If, which on its own cannot show whether the spelling was
    // recognised.
    bool known = false;
    for (const ModeSpelling& m : kModes)
      if (mode == m.Name) { c.Mode = m.Mode; known = true; }
    if (!known && !mode.empty())
      m_Json.Error(AnimJsonReader::Member(where, "mode"), "unknown mode \"" + mode + "\" (if, ifNot, greater, less, equals, notEqual)");
    c.Parameter = m_Controller->FindParameter(parameter);
    if (c.Parameter < 0) {
      if (!parameter.empty()) m_Json.Error(AnimJsonReader::Member(where, "parameter"), "unknown parameter \"" + parameter + "\"");
      // Stops before the type check below, which would otherwise index Parameters with -1.
      return;
    }
    // Skipped for an unknown mode, as c.Mode would then be the default and the message would blame
    // the wrong thing.
    if (known && !ModeFits(c.Mode, m_Controller->Parameters[c.Parameter].Type))
      m_Json.Error(AnimJsonReader::Member(where, "mode"), "\"" + mode + "\" does not apply to parameter \"" + parameter + "\"");
    t.Conditions.push_back(c);
  }

  AnimJsonReader m_Json;
  // Held by reference, so the caller's resolver has to outlive the reader.
  const ClipResolver& m_Clips;
  AnimatorController* m_Controller = nullptr;
};

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text, std::string name,
                                                                  const std::string& fileName, const ClipResolver& clips,
                                                                  std::vector<std::string>& errors) {
  // The reader is a temporary that lives for this one call, which keeps both of its borrowed
  // references, resolver and error list, valid throughout.
  return ControllerReader(fileName, clips, errors).Read(text, std::move(name));
}

}  // namespace crash
