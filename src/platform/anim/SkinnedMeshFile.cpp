/*
 * Reads a skinned model from JSON text and checks it against itself, so that code using the result
 * can index bones and vertices without further tests. Read runs the steps in the order of their
 * needs: bones and positions first, then the skin and submeshes that refer to them, and the
 * materials last. The steps report to one shared AnimJsonReader and mostly carry on after a
 * problem, so a single run can list several. Only when that reader has not failed are the parts
 * joined into an asset.
 */
#include "platform/anim/SkinnedMeshFile.h"

#include <cmath>

#include "platform/anim/AnimJson.h"

namespace crash {
namespace {

using nlohmann::json;

/// Bone weights a file may give per vertex.
constexpr std::size_t kInfluences = 4;

class MeshReader {
 public:
  MeshReader(const std::string& fileName, std::vector<std::string>& errors) : m_Json(fileName, errors) {}

  std::shared_ptr<const SkinnedMeshAsset> Read(std::string_view text, std::string name) {
    const auto document = m_Json.Parse(text);
    if (!document || !m_Json.CheckObject(*document, "", {"bones", "materials", "positions", "normals", "skin", "submeshes"}))
      return nullptr;
    auto asset = std::make_shared<SkinnedMeshAsset>();
    // Copied, because `name` is moved into the mesh two lines on.
    asset->Name = name;
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = std::move(name);
    const std::vector<SkeletonBone> bones = ReadBones(*document);
    mesh->Positions = ReadVectors(*document, "positions", true);
    mesh->Normals = ReadVectors(*document, "normals", false);
    // Normals may be left out altogether, but a partial list is refused: normal v belongs to
    // position v.
    if (!mesh->Normals.empty() && mesh->Normals.size() != mesh->Positions.size())
      m_Json.Error("normals", "has " + std::to_string(mesh->Normals.size()) + " normals for " +
                                  std::to_string(mesh->Positions.size()) + " positions");
    ReadSkin(*document, bones.size(), *mesh);
    ReadSubmeshes(*document, *mesh);
    ReadMaterials(*document, mesh->Submeshes.size(), *asset);
    // After a problem the lists may be short or out of step with each other, so nothing built so
    // far may leave here. The Skeleton is made only past this point, because its constructor
    // asserts the parent order that ReadBones checks.
    if (m_Json.Failed()) return nullptr;
    asset->Bones = Skeleton(bones);
    asset->BindMesh = std::move(mesh);
    return asset;
  }

 private:
  std::vector<SkeletonBone> ReadBones(const json& document) {
    std::vector<SkeletonBone> bones;
    const json* list = m_Json.Array(document, "bones", "", true);
    if (!list) return bones;
    // With at most 256 bones the highest index is 255, which just fits the 8-bit bone index stored
    // by ReadSkin.
    if (list->empty() || list->size() > 256) m_Json.Error("bones", "needs 1 to 256 bones");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = AnimJsonReader::Index("bones", i);
      const json& value = (*list)[i];
      if (!m_Json.CheckObject(value, where, {"name", "parent", "position", "rotation"})) continue;
      SkeletonBone bone;
      bone.Name = m_Json.String(value, "name", where, true);
      for (const SkeletonBone& b : bones)
        if (b.Name == bone.Name) m_Json.Error(where, "bone \"" + bone.Name + "\" is declared twice");
      const std::string parent = m_Json.String(value, "parent", where, false);
      if (!parent.empty()) {
        // Only bones already read are searched, and the current one is pushed at the end of the
        // loop. A forward reference or a bone naming itself is therefore not found, which keeps
        // every parent index below its child's.
        for (std::size_t p = 0; p < bones.size(); ++p)
          if (bones[p].Name == parent) bone.Parent = static_cast<int>(p);
        if (bone.Parent < 0) m_Json.Error(where, "parent \"" + parent + "\" is not a bone declared before it");
      }
      // Position and rotation are optional and keep the SkeletonBone defaults when absent. The
      // rotation comes as three Euler angles, not as a quaternion.
      if (const auto p = value.find("position"); p != value.end())
        bone.Position = m_Json.ReadVec3(*p, AnimJsonReader::Member(where, "position")).value_or(Vec3{});
      if (const auto r = value.find("rotation"); r != value.end())
        bone.Rotation = Quat::Euler(m_Json.ReadVec3(*r, AnimJsonReader::Member(where, "rotation")).value_or(Vec3{}));
      bones.push_back(std::move(bone));
    }
    return bones;
  }

  /// A flat list of numbers, three per vector.
  std::vector<Vec3> ReadVectors(const json& document, const char* key, bool required) {
    std::vector<Vec3> out;
    const json* list = m_Json.Array(document, key, "", required);
    if (!list) return out;
    if (list->size() % 3 != 0) {
      m_Json.Error(key, "needs three numbers per vector, has " + std::to_string(list->size()));
      return out;
    }
    for (std::size_t i = 0; i < list->size(); i += 3) {
      const std::optional<float> x = AnimJsonReader::FloatOf((*list)[i]);
      const std::optional<float> y = AnimJsonReader::FloatOf((*list)[i + 1]);
      const std::optional<float> z = AnimJsonReader::FloatOf((*list)[i + 2]);
      if (!x || !y || !z) {
        // Names the vector, not the number: a bad entry 7 lies in the group starting at 6 and is
        // reported as index 2.
        m_Json.Error(AnimJsonReader::Index(key, i / 3), "expected numbers within a float's range");
        // Drops what was read so far, since a list with a gap would shift every later vector to
        // the wrong vertex.
        return {};
      }
      out.push_back({*x, *y, *z});
    }
    return out;
  }

  void ReadSkin(const json& document, std::size_t boneCount, Mesh& mesh) {
    const json* list = m_Json.Array(document, "skin", "", true);
    if (!list) return;
    // Each vertex takes 8 numbers, indices before weights: vertex 3 has its bones at entries 24 to
    // 27 and its weights at 28 to 31. The exact count is what keeps the indexing below in bounds.
    if (list->size() != mesh.Positions.size() * 2 * kInfluences) {
      m_Json.Error("skin", "needs 8 numbers per vertex (4 bone indices, 4 weights) for " +
                               std::to_string(mesh.Positions.size()) + " vertices, has " + std::to_string(list->size()));
      return;
    }
    for (std::size_t v = 0; v < mesh.Positions.size(); ++v) {
      const std::string where = AnimJsonReader::Index("skin", v);
      BoneWeights w;
      float sum = 0;
      for (std::size_t k = 0; k < kInfluences; ++k) {
        const json& bone = (*list)[v * 8 + k];
        const std::optional<float> weight = AnimJsonReader::FloatOf((*list)[v * 8 + kInfluences + k]);
        // The index is compared as a 64-bit number before it is narrowed, because 256 cast to 8
        // bits would pass for bone 0. The weight test is negated so that a NaN fails it too.
        if (!bone.is_number_integer() || bone.get<long long>() < 0 || bone.get<long long>() >= static_cast<long long>(boneCount) ||
            !weight || !(*weight >= 0)) {
          m_Json.Error(where, "influence " + std::to_string(k) + ": needs a bone index below " + std::to_string(boneCount) +
                                  " and a weight of 0 or more");
          return;
        }
        w.Bone[k] = static_cast<std::uint8_t>(bone.get<int>());
        w.Weight[k] = *weight;
        sum += w.Weight[k];
      }
      // Guards the division below. Weights that are each finite can still overflow together: four
      // of 1e38 exceed a float's largest value of about 3.4e38.
      if (!(sum > 1e-6f) || !std::isfinite(sum)) {
        m_Json.Error(where, "the weights add up to nothing");
        return;
      }
      // Files may use any scale: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0. The sum must be 1 because
      // the weights blend whole matrices, and another sum would scale the vertex as well.
      for (float& weight : w.Weight) weight /= sum;
      mesh.Skin.push_back(w);
    }
  }

  void ReadSubmeshes(const json& document, Mesh& mesh) {
    const json* list = m_Json.Array(document, "submeshes", "", true);
    if (!list) return;
    if (list->empty()) m_Json.Error("submeshes", "needs at least one submesh");
    for (std::size_t s = 0; s < list->size(); ++s) {
      const std::string where = AnimJsonReader::Index("submeshes", s);
      const json& indices = (*list)[s];
      // An empty list passes, as 0 is a multiple of 3, and gives a submesh without triangles.
      if (!indices.is_array() || indices.size() % 3 != 0) {
        m_Json.Error(where, "expected a triangle list (a multiple of 3 indices), got " + AnimJsonReader::Describe(indices));
        continue;
      }
      std::vector<std::uint32_t> triangles;
      for (const json& i : indices) {
        if (!i.is_number_integer() || i.get<long long>() < 0 || i.get<long long>() >= static_cast<long long>(mesh.Positions.size())) {
          m_Json.Error(where, "index " + i.dump() + " is not a vertex (0.." + std::to_string(mesh.Positions.size()) + ")");
          // One bad index ends this list, so a broken submesh gives one message and not hundreds.
          // The shortened list is still pushed, which keeps the submesh count right for the check
          // in ReadMaterials.
          break;
        }
        triangles.push_back(i.get<std::uint32_t>());
      }
      mesh.Submeshes.push_back(std::move(triangles));
    }
  }

  void ReadMaterials(const json& document, std::size_t submeshCount, SkinnedMeshAsset& asset) {
    const json* list = m_Json.Array(document, "materials", "", false);
    // Materials are optional: without the key the asset's list stays empty, however many submeshes
    // there are.
    if (!list) return;
    if (list->size() != submeshCount)
      m_Json.Error("materials", "has " + std::to_string(list->size()) + " materials for " + std::to_string(submeshCount) + " submeshes");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = AnimJsonReader::Index("materials", i);
      const json& value = (*list)[i];
      if (!m_Json.CheckObject(value, where, {"name", "color"})) continue;
      SkinnedMeshMaterial material;
      material.Name = m_Json.String(value, "name", where, false);
      if (const auto c = value.find("color"); c != value.end())
        if (const auto rgb = m_Json.Numbers(*c, 3, AnimJsonReader::Member(where, "color"), "[r, g, b]"))
          material.BaseColor = {(*rgb)[0], (*rgb)[1], (*rgb)[2]};
      asset.Materials.push_back(std::move(material));
    }
  }

  AnimJsonReader m_Json;
};

}  // namespace

std::shared_ptr<const SkinnedMeshAsset> ParseSkinnedMesh(std::string_view text, std::string name, const std::string& fileName,
                                                         std::vector<std::string>& errors) {
  return MeshReader(fileName, errors).Read(text, std::move(name));
}

}  // namespace crash
