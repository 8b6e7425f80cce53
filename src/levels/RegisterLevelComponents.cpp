/*
 * Binds the level and hazard components to the type and field names that scene data uses, through
 * the shared ComponentRegistry. Plain members are bound by member pointer with Field. A Property
 * setter does the work where the data's form differs from the member's: object references become
 * pointers to a component on that object, and a colour goes into one part of a material. The
 * quoted strings are the contract with the data, so a C++ member can be renamed freely while its
 * string has to stay.
 */
#include "levels/RegisterLevelComponents.h"

#include <string>
#include <vector>

#include "levels/Bullet.h"
#include "levels/Cannon.h"
#include "levels/CheckPoint.h"
#include "levels/FallZone.h"
#include "levels/Gear.h"
#include "levels/GearSlicer.h"
#include "levels/GenerateSaticMesh.h"
#include "levels/HideByBoundary.h"
#include "levels/Hinge.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "levels/Mine.h"
#include "levels/SetPiece.h"
#include "levels/Slicer.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace crash {

namespace {

using ObjectList = std::vector<SceneObject*>;

/// The component T of each listed object, in order; an entry without one is kept as null, with
/// a warning naming the field and the object.
template <class T>
std::vector<T*> ComponentsOf(const ObjectList& objects, const char* field, const char* type) {
  // One entry comes out for each entry that goes in, so positions stay aligned with the data. For
  // {A, null, C}, where C has no T, the result is {A's T, null, null} and only C is warned about.
  std::vector<T*> out;
  for (SceneObject* object : objects) {
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (object && !component)
      Log::Warning(std::string(field) + ": \"" + object->Path() + "\" has no " + type);
    out.push_back(component);
  }
  return out;
}

}  // namespace

void RegisterLevelComponents() {
  auto& registry = ComponentRegistry::Instance();
  // A listed object without a CheckPoint stays in points as null, so code that walks points has to
  // allow for null entries.
  registry.Register<Level>("Level")
      .Property<ObjectList>("points", [](Level& l, const ObjectList& v) { l.points = ComponentsOf<CheckPoint>(v, "Level.points", "CheckPoint"); })
      .Field("levelID", &Level::levelID);
  registry.Register<LevelController>("LevelController")
      .Property<ObjectList>("levels", [](LevelController& c, const ObjectList& v) { c.levels = ComponentsOf<Level>(v, "LevelController.levels", "Level"); });
  registry.Register<CheckPoint>("CheckPoint").Enum("pointType", &CheckPoint::pointType, {"Start", "Check", "End"});
  registry.Register<Mine>("Mine").Field("power", &Mine::power).Field("radius", &Mine::radius);
  registry.Register<Gear>("Gear").Field("rotateSpeed", &Gear::rotateSpeed);
  registry.Register<GearSlicer>("GearSlicer");
  registry.Register<Cannon>("Cannon")
      .Field("Bullet", &Cannon::Bullet)
      .Field("PaoTong", &Cannon::PaoTong)
      .Field("Fire", &Cannon::Fire)
      .Field("Speed", &Cannon::Speed)
      .Field("timer", &Cannon::timer);
  registry.Register<Bullet>("Bullet")
      .Field("power", &Bullet::power)
      .Field("radius", &Bullet::radius)
      .Field("Explosion", &Bullet::Explosion);
  // Only the base colour comes from the data. The other settings of matCross keep the values given
  // in the class.
  registry.Register<Slicer>("Slicer")
      .Property<Color>("matCross", [](Slicer& s, const Color& c) { s.matCross.BaseColor = c; })
      .Field("Blood", &Slicer::Blood);
  registry.Register<GenerateSaticMesh>("GenerateSaticMesh")
      .Property<SceneObject*>("skinnedMesh", [](GenerateSaticMesh& g, SceneObject* const& o) {
        // The single reference is wrapped in a one-element list to reuse the lookup and its
        // warning. The result then has exactly one element, so front() is valid even for a null
        // reference, which gives null.
        g.skinnedMesh = ComponentsOf<SkinnedMeshRenderer>({o}, "GenerateSaticMesh.skinnedMesh", "SkinnedMeshRenderer").front();
      });
  registry.Register<HideByBoundary>("HideByBoundary");
  registry.Register<FallZone>("FallZone");
  registry.Register<Hinge>("Hinge")
      .Field("pivot", &Hinge::pivot)
      .Field("axis", &Hinge::axis)
      .Field("lowerDegrees", &Hinge::lowerDegrees)
      .Field("upperDegrees", &Hinge::upperDegrees);
  registry.Register<SetPiece>("SetPiece")
      .Field("holdUntilNear", &SetPiece::holdUntilNear)
      .Field("releaseDelay", &SetPiece::releaseDelay);
}

}  // namespace crash
