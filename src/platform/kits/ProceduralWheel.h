#pragma once
// A wheel model built from a few numbers and put in its object's MeshFilter (added when missing):
// a round tyre, a rim inside it, spokes from the rim to a hub, all turning about the local X axis
// (the axle) and centred on the object's origin. Submeshes, for the MeshRenderer's colours:
// 0 tyre, 1 rim, 2 spokes, 3 hub. Built when the component wakes; call Rebuild after changing the
// fields. Metres.

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace crash {

struct WheelShape {
  float Radius = 0.34f;        // outside of the tyre
  float TyreWidth = 0.05f;     // across, along the axle
  float TyreDepth = 0.05f;     // from the tread to the rim
  float RimDepth = 0.025f;     // radial thickness of the rim
  float RimWidth = 0.03f;
  int Spokes = 16;
  float SpokeWidth = 0.008f;
  float HubRadius = 0.03f;
  float HubWidth = 0.1f;
  int Segments = 32;           // around the wheel
};

class ProceduralWheel : public Component, public WheelShape {
 public:
  void Awake() override { Rebuild(); }
  void Rebuild();

  static Mesh Build(const WheelShape& shape);
};

}  // namespace crash
