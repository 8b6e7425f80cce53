/*
 * Deforms a model's bind-pose vertices by the world poses its bones have now. Awake, or SetMesh on
 * a component already awake, ties the skeleton to scene objects and skins once; LateUpdate then
 * repeats only the skinning. Bones are kept as object ids and looked up for each skinning, so one
 * destroyed in between comes back as null, not as a dangling pointer. Skin does the work for both
 * users: UpdateSkin asks for the object's local space, BakeMesh for a frame without scale.
 */
#include "platform/anim/SkinnedMeshRenderer.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

/// out += m · s, entry by entry.
void AddScaled(Mat4& out, const Mat4& m, float s) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) out.m[c][r] += m.m[c][r] * s;
}

}  // namespace

std::string SkinnedMeshRenderer::Owner() const { return "SkinnedMeshRenderer on \"" + Object().Path() + "\""; }

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<const SkinnedMeshAsset> asset) {
  m_Asset = std::move(asset);
  // Set even for a null asset, so that Awake does not load MeshName over the caller's choice.
  m_AssetGiven = true;
  // Before waking, the MeshFilter may not exist and bones may still be handed in; Awake does both
  // steps then.
  if (IsAwake()) {
    ResolveBones();
    UpdateSkin();
  }
}

void SkinnedMeshRenderer::SetBones(const std::vector<SceneObject*>& bones) {
  m_Bones.clear();
  // Id 0 stands for a missing bone and holds its place, so that later bones keep their skeleton
  // index.
  for (SceneObject* bone : bones) m_Bones.push_back(bone ? bone->Id() : 0);
  m_BonesGiven = true;
}

// Read only by ResolveBones, so it takes effect when set before waking or before the next SetMesh,
// and only while no bones were given.
void SkinnedMeshRenderer::SetRootBone(SceneObject* rootBone) { m_RootBone = rootBone ? rootBone->Id() : 0; }

std::vector<SceneObject*> SkinnedMeshRenderer::Bones() const {
  std::vector<SceneObject*> out;
  for (ObjectId id : m_Bones) {
    SceneObject* bone = id ? GetWorld().FindObject(id) : nullptr;
    // An object marked for destruction can still be found by its id; it counts as gone already.
    out.push_back(bone && !bone->IsDestroyRequested() ? bone : nullptr);
  }
  return out;
}

void SkinnedMeshRenderer::Awake() {
  if (!GetComponent<MeshFilter>()) Object().AddComponent<MeshFilter>();
  if (!m_AssetGiven && !MeshName.empty()) {
    if (AnimationAssets* assets = AnimationAssets::Find(GetWorld()))
      m_Asset = assets->SkinnedMesh(MeshName);
    else
      Log::Error(Owner() + ": model \"" + MeshName + "\" cannot be loaded: the world has no AnimationAssets");
  }
  ResolveBones();
  UpdateSkin();
}

// Nothing looks at the deformed pose between draws (a bake skins on its own), so a world that
// draws no frames keeps the pose skinned when woken.
void SkinnedMeshRenderer::LateUpdate() {
  if (GetWorld().DrawsFrames()) UpdateSkin();
}

void SkinnedMeshRenderer::ResolveBones() {
  if (!m_Asset) return;
  const Skeleton& skeleton = m_Asset->Bones;
  if (m_BonesGiven && m_Bones.size() != skeleton.BoneCount()) {
    Log::Error(Owner() + ": " + std::to_string(m_Bones.size()) + " bones given for model \"" + m_Asset->Name + "\" of " +
               std::to_string(skeleton.BoneCount()) + "; looking them up by name instead");
    // Dropping the flag lets the lookup by name below run, now and for later models.
    m_BonesGiven = false;
  }
  if (m_BonesGiven) return;
  const SceneObject* root = m_RootBone ? GetWorld().FindObject(m_RootBone) : Object().Parent();
  // Reached when this object has no parent or the chosen root bone no longer exists.
  if (!root) root = &Object();
  m_Bones.clear();
  const std::vector<SceneObject*> found = skeleton.FindBoneObjects(*root);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const SceneObject* bone = found[i];
    if (!bone) Log::Warning(Owner() + ": bone \"" + skeleton.Bones()[i].Name + "\" is not below \"" + root->Name() + "\"");
    m_Bones.push_back(bone ? bone->Id() : 0);
  }
}

Mesh SkinnedMeshRenderer::Skin(const Mat4& meshFromWorld) const {
  const Mesh& bind = *m_Asset->BindMesh;
  const Skeleton& skeleton = m_Asset->Bones;
  const Mat4 worldFromMesh = GetNode().LocalToWorld();
  const std::vector<SceneObject*> bones = Bones();
  std::vector<Mat4> skinning(skeleton.BoneCount());
  for (std::size_t i = 0; i < skinning.size(); ++i) {
    // A missing bone stands where the bind pose puts it relative to this object.
    const Mat4 boneToWorld = i < bones.size() && bones[i] ? bones[i]->GetNode().LocalToWorld() : worldFromMesh * skeleton.BindMatrix(i);
    // Read from right to left: mesh space to bone space at the bind pose, out to the world with
    // the bone's present pose, then into the target space. For a bone still at its bind pose the
    // last two factors cancel, and with UpdateSkin's matrix the product is the identity, so the
    // vertex stays where it was.
    skinning[i] = meshFromWorld * boneToWorld * skeleton.InverseBindMatrix(i);
  }
  Mesh out;
  out.Name = bind.Name;
  out.Uvs = bind.Uvs;
  out.Submeshes = bind.Submeshes;
  out.Positions.resize(bind.Positions.size());
  const bool hasNormals = bind.Normals.size() == bind.Positions.size();
  if (hasNormals) out.Normals.resize(bind.Normals.size());
  for (std::size_t v = 0; v < bind.Positions.size(); ++v) {
    Mat4 blended;
    // Only the diagonal is cleared, which relies on a new Mat4 being the identity. The weighted
    // sum must start from zero in every entry.
    blended.m[0][0] = blended.m[1][1] = blended.m[2][2] = blended.m[3][3] = 0;
    // Needs one Skin entry per position, which ParseSkinnedMesh ensures; an asset built in code
    // has to keep the same rule.
    const BoneWeights& w = bind.Skin[v];
    for (int k = 0; k < 4; ++k)
      if (w.Weight[k] > 0) AddScaled(blended, skinning[w.Bone[k]], w.Weight[k]);
    out.Positions[v] = blended.TransformPoint(bind.Positions[v]);
    // Blending and scale change a normal's length, hence the renormalizing.
    if (hasNormals) out.Normals[v] = blended.TransformVector(bind.Normals[v]).Normalized();
  }
  return out;
}

void SkinnedMeshRenderer::UpdateSkin() {
  if (!m_Asset) return;
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) return;
  filter->SharedMesh = std::make_shared<const Mesh>(Skin(GetNode().WorldToLocal()));
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::BakeMesh() const {
  if (!m_Asset) return nullptr;
  const Node& node = GetNode();
  // Scale is left out of the frame and so ends up in the vertices: at scale 2, a vertex 1 m from
  // the origin is baked at 2 m.
  const Mat4 frame = Mat4::TRS(node.Position(), node.Rotation(), Vec3::One());
  auto baked = std::make_shared<Mesh>(Skin(frame.Inverse()));
  baked->Name = m_Asset->Name + " (baked)";
  return baked;
}

}  // namespace crash
