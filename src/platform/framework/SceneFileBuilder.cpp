/*
 * Turns a parsed definition into live objects in three passes over the same object list: create,
 * set fields, activate the roots. Build does the work for both public functions, which differ in
 * where the roots go and what they return. The passes rely on parents coming before their children
 * in the definition.
 */
#include "platform/framework/SceneFileBuilder.h"

#include <cassert>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

void SetField(const SceneFileField& field, Component& component, const std::vector<SceneObject*>& built) {
  // One object is added to built per entry, in order, so an index in the definition is also a
  // position in built; -1 gives null.
  auto target = [&](int index) { return index >= 0 ? built[index] : nullptr; };
  if (field.Kind == FieldKind::ObjectRef) {
    field.Set(component, FieldValue(target(field.References.front())));
  } else if (field.Kind == FieldKind::ObjectRefList) {
    std::vector<SceneObject*> targets;
    targets.reserve(field.References.size());
    for (int index : field.References) targets.push_back(target(index));
    field.Set(component, FieldValue(std::move(targets)));
  } else {
    field.Set(component, field.Value);
  }
}

/// The steps of SceneFileBuilder.h; roots go below `parent`, or into `scene` when it is null.
std::vector<SceneObject*> Build(const SceneFileDefinition& definition, World& world, Scene& scene, SceneObject* parent) {
  const std::vector<SceneFileObject>& objects = definition.Objects;
  std::vector<SceneObject*> built;
  built.reserve(objects.size());
  std::vector<Component*> components;
  std::vector<SceneObject*> roots;

  for (const SceneFileObject& source : objects) {
    SceneObject* attachTo = source.Parent >= 0 ? built[source.Parent] : parent;
    SceneObject& object = attachTo ? world.CreateObject(source.Name, attachTo) : world.CreateObjectInScene(source.Name, scene);
    if (source.Parent < 0) {
      object.SetActive(false);  // held back until every field below it is set
      roots.push_back(&object);
    } else {
      // A child can take its own flag at once, because the inactive root above it keeps it
      // inactive in the hierarchy.
      object.SetActive(source.Active);
    }
    object.SetTag(source.Tag);
    object.SetLayer(source.Layer);
    Node& node = object.GetNode();
    node.SetLocalPosition(source.Position);
    node.SetLocalRotation(source.Rotation);
    node.SetLocalScale(source.Scale);
    for (const SceneFileComponent& c : source.Components) {
      Component* component = object.AttachComponent(c.Create(), c.Phases);
      if (!c.Enabled) component->SetEnabled(false);
      components.push_back(component);
    }
    built.push_back(&object);
  }

  // Walks the components in the order they were attached, so a running counter finds each one:
  // with 2 on the first object and 1 on the second, the second object's component is number 2.
  // This needs a pass of its own because a field may refer to an object created after its own.
  std::size_t next = 0;
  for (const SceneFileObject& source : objects)
    for (const SceneFileComponent& c : source.Components) {
      Component& component = *components[next++];
      for (const SceneFileField& field : c.Fields) SetField(field, component, built);
    }

  // Only roots have an entry in roots: parents -1, 0, -1 give roots[0] for object 0 and roots[1]
  // for object 2.
  std::size_t rootIndex = 0;
  for (const SceneFileObject& source : objects)
    if (source.Parent < 0) roots[rootIndex++]->SetActive(source.Active);
  return roots;
}

}  // namespace

std::vector<SceneObject*> BuildSceneFileObjects(const SceneFileDefinition& definition, World& world, Scene& scene) {
  return Build(definition, world, scene, nullptr);
}

SceneObject& BuildTemplateInstance(const SceneFileDefinition& definition, World& world, SceneObject* parent) {
  assert(!definition.Objects.empty() && definition.Objects.front().Parent < 0);
  return *Build(definition, world, parent ? parent->GetScene() : world.ActiveScene(), parent).front();
}

}  // namespace crash
