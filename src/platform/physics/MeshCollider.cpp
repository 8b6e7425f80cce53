/*
 * Turns a triangle mesh into a Bullet shape, either a convex hull or an exact surface, and answers
 * nearest-point and volume questions about it. CreateShape picks the form and records it in
 * m_Hull, which ClosestPointLocal later reads to decide between asking Bullet and walking its own
 * triangle list. The exact shape reads m_ScaledPositions and m_Indices in place, so both must stay
 * put while it is in use. Volume works from the unscaled mesh and needs no built shape.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/detail/BulletConversions.h"

namespace crash {

static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vec3) == 3 * sizeof(float),
              "triangle data is handed to the physics engine as packed floats");

namespace {
// Hulls get a thin skin: the engine's usual 4 cm would visibly inflate small cut pieces.
constexpr float kHullMargin = 0.01f;
}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() { LeaveSimulation(); }

std::shared_ptr<const Mesh> MeshCollider::SharedMesh() const {
  if (m_Mesh) return m_Mesh;
  if (!IsAwake()) return nullptr;
  const auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh : nullptr;
}

// There is no test for an equal pointer, so giving the same mesh again still causes a rebuild.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  m_Mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (m_Convex == convex) return;
  m_Convex = convex;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale, bool enclosesVolume) {
  m_TriangleArray.reset();
  m_ScaledPositions.clear();
  m_Indices.clear();
  // If no mesh is found below, m_Hull stays false and the triangle list empty, and
  // ClosestPointLocal then returns the query point itself.
  m_Hull = false;
  const std::shared_ptr<const Mesh> mesh = SharedMesh();
  if (!mesh || mesh->VertexCount() == 0) {
    Log::Warning("mesh collider has no mesh, not simulated: " + Object().Path());
    return nullptr;
  }
  if (enclosesVolume && !m_Convex)
    Log::Warning("mesh collider must be convex to be a trigger or part of a rigid body; simulated as its convex hull: " +
                 Object().Path());
  m_Hull = m_Convex || enclosesVolume;
  return m_Hull ? CreateHull(*mesh, scale) : CreateTriangleSurface(*mesh, scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(const Mesh& mesh, Vec3 scale) {
  std::vector<Vec3> scaled;
  scaled.reserve(mesh.VertexCount());
  for (const Vec3& p : mesh.Positions) scaled.push_back(Scale(p, scale));
  btConvexHullComputer hull;
  // Taking the address of the first element needs at least one vertex, which CreateShape has
  // checked. The two zeros ask for a hull that is not shrunk.
  hull.compute(&scaled[0].x, sizeof(Vec3), static_cast<int>(scaled.size()), 0, 0);
  auto shape = std::make_unique<btConvexHullShape>();
  // Fewer than four corners cannot enclose a volume. Only corners are kept: a cube's 8 vertices
  // plus one at its middle go in as 9 points and come out as 8.
  if (hull.vertices.size() >= 4) {
    for (int i = 0; i < hull.vertices.size(); ++i) {
      shape->addPoint(hull.vertices[i], false);
      m_ScaledPositions.push_back(ToVec3(hull.vertices[i]));
    }
  } else {
    // Flat or degenerate: the points themselves still bound something usable.
    for (const Vec3& p : scaled) shape->addPoint(ToBullet(p), false);
    m_ScaledPositions = std::move(scaled);
  }
  // The points were added without updating the bounds each time, so this one call has to cover
  // them all.
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  return shape;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateTriangleSurface(const Mesh& mesh, Vec3 scale) {
  for (const Vec3& p : mesh.Positions) m_ScaledPositions.push_back(Scale(p, scale));
  for (std::uint32_t i : mesh.AllIndices())
    if (i < mesh.VertexCount()) m_Indices.push_back(static_cast<int>(i));
  // Cuts off an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6, which is two triangles.
  m_Indices.resize(m_Indices.size() / 3 * 3);
  if (m_Indices.empty()) {
    Log::Warning("mesh collider's mesh has no triangles, not simulated: " + Object().Path());
    return nullptr;
  }
  m_TriangleArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(m_Indices.size() / 3), m_Indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(m_ScaledPositions.size()), &m_ScaledPositions[0].x, static_cast<int>(sizeof(Vec3)));
  return std::make_unique<btBvhTriangleMeshShape>(m_TriangleArray.get(), true);
}

Vec3 MeshCollider::ClosestPointLocal(Vec3 local, Vec3 /*scale*/) const {
  if (m_Hull) {
    const auto* hull = static_cast<const btConvexShape*>(Shape());
    if (!hull) return local;
    // A sphere of radius 0 plays the query point. Distance fails when the two overlap, so a point
    // inside the hull comes back unchanged; otherwise witness 0 is the nearest point on the hull,
    // already in the shape's frame because the hull sits at identity.
    btSphereShape point(0);
    btGjkEpaSolver2::sResults result;
    const btTransform identity = btTransform::getIdentity();
    const btTransform at(btQuaternion::getIdentity(), ToBullet(local));
    if (!btGjkEpaSolver2::Distance(hull, identity, &point, at, ToBullet(local), result)) return local;
    return ToVec3(result.witnesses[0]);
  }
  Vec3 best = local;
  float bestDistance = std::numeric_limits<float>::infinity();
  // Adding 2 to i, rather than taking 2 from the unsigned size, keeps the test right for an empty
  // list.
  for (std::size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
    const Vec3 q = ClosestPointOnTriangle(local, m_ScaledPositions[m_Indices[i]], m_ScaledPositions[m_Indices[i + 1]],
                                          m_ScaledPositions[m_Indices[i + 2]]);
    const float d = (q - local).SqrLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

float MeshCollider::Volume(Vec3 scale) const {
  const std::shared_ptr<const Mesh> mesh = SharedMesh();
  if (!mesh) return 0;
  const Vec3 s = Abs(scale);
  // Volume grows with the product of the three scales: 2 cubic metres at scale (1, 2, 3) become
  // 12. The absolute values keep a mirrored scale or a negative mesh volume from giving a negative
  // result.
  const double enclosed = std::fabs(mesh->Volume()) * s.x * s.y * s.z;
  if (enclosed > 1e-9) return static_cast<float>(enclosed);
  const Vec3 size = Scale(mesh->ComputeBounds().Size(), s);  // an open surface: its box
  return size.x * size.y * size.z;
}

}  // namespace crash
