#pragma once
// A parsed scene or template file: the plain record the builder makes live objects from. It is
// complete and checked (types known, values converted, references resolved, included templates
// flattened in), so building from it cannot fail and costs no parsing: a template is parsed once
// and instanced as often as needed.
//
// The objects are kept in one list in depth-first order (every parent before its children), and
// object references are indices into that list, so an instance maps them with one lookup each.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Math.h"

namespace crash {

/// One field a file sets on a component, already converted to the field's kind.
struct SceneFileField {
  std::string Name;
  FieldKind Kind = FieldKind::Float;
  /// The value; for ObjectRef and ObjectRefList fields it is unused and References holds the targets.
  FieldValue Value;
  /// ObjectRef: one entry; ObjectRefList: one per element. Each is an index into
  /// SceneFileDefinition::Objects, or -1 for "no object".
  std::vector<int> References;
  /// Copied from the registry, so a definition outlives a re-registration of its type.
  std::function<void(Component&, const FieldValue&)> Set;
};

struct SceneFileComponent {
  std::string Type;
  bool Enabled = true;
  std::function<std::unique_ptr<Component>()> Create;  // copied from the registry, as Set above
  ComponentPhases Phases = kEveryPhase;                // of what Create makes
  std::vector<SceneFileField> Fields;                  // in file order
};

struct SceneFileObject {
  std::string Name;
  std::string Tag = "Untagged";
  int Layer = 0;
  bool Active = true;
  Vec3 Position;          // local, metres
  Quat Rotation;          // local
  Vec3 Scale = Vec3::One();
  int Parent = -1;        // index into SceneFileDefinition::Objects; -1 for a root of the file
  std::vector<SceneFileComponent> Components;
};

struct SceneFileDefinition {
  /// The file's name relative to the GameMain folder ("Scenes/Game.scene", "Entities/Mine.tmpl").
  std::string FileName;
  /// Depth first; a template has exactly one root (index 0), a scene any number.
  std::vector<SceneFileObject> Objects;
};

}  // namespace crash
