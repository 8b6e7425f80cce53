#pragma once
// Makes live scene objects from a parsed scene or template file. Building cannot fail: the
// parser has checked everything.
//
// Order, so that Awake and OnEnable see a complete tree:
//   1. every object is created, each file root held inactive, with its tag, layer, local pose
//      and own active flag, and its components attached (none is woken: nothing is active yet)
//   2. every field is set, object references mapped to the new objects
//   3. each file root gets its own active flag, in file order: Awake and OnEnable run then, as
//      for any activation (parent first), only on what is active in hierarchy

#include <vector>

#include "platform/framework/SceneFileDefinition.h"

namespace crash {

class Scene;
class SceneObject;
class World;

/// Builds a scene file's objects as roots of `scene`; returns them in file order.
std::vector<SceneObject*> BuildSceneFileObjects(const SceneFileDefinition& definition, World& world, Scene& scene);

/// Builds one instance of a template (a definition with one root) below `parent`, or as a root
/// of the world's active scene when `parent` is null; returns the instance's root. The local pose
/// of the root is the template's, relative to `parent`.
SceneObject& BuildTemplateInstance(const SceneFileDefinition& definition, World& world, SceneObject* parent);

}  // namespace crash
