/*
 * Shows the level's best ride as a translucent copy beside the current one and compares times at
 * check points. The object joins the world as a system, and AfterRoutines drives everything: a new
 * vehicle id leads to StartRide, which loads the track and has Build copy the vehicle; after that
 * Pose and CompareAtCheckPoint run each frame. The ghost's objects are held by id and looked up
 * before use, so one that has gone is skipped.
 */
#include "app/GhostRider.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "app/GhostFile.h"
#include "app/GhostRecorder.h"
#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "flow/SurvivalGame.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/SettingStore.h"
#include "platform/render/MeshRenderer.h"
#include "ui/GameForm.h"

namespace crash {
namespace {

// After the routines and tweens have moved the ride, before the components' LateUpdate skins
// the rider (the ghost's with it).
constexpr int kGhostOrder = 100;

// Takes the materials by value, so the alpha changes on the ghost's copies and the player's
// vehicle stays opaque.
std::vector<Material> Translucent(std::vector<Material> materials) {
  for (Material& m : materials) m.BaseColor.a = GhostRider::kAlpha;
  return materials;
}

// Must walk in the order of GhostRecorder::PartPaths, because m_Parts and a sample's poses are
// matched by index. Build also depends on parents coming before their children.
void CollectParts(const SceneObject& object, std::vector<const SceneObject*>& out) {
  for (const SceneObject* child : object.Children()) {
    out.push_back(child);
    CollectParts(*child, out);
  }
}

int CheckPointNow() { return GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, 0); }

std::string CheckPointName(int index) {
  const LocalizationService& text = GameEntry::Localization();
  std::string name = text.HasRawString("Ghost.CheckPoint") ? text.GetString("Ghost.CheckPoint") : "检查点 {0}";
  // Replaces the 3 characters of the placeholder, so index 2 gives "检查点 2"; a text without it is
  // shown as it is.
  if (const std::size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(index));
  return name;
}

}  // namespace

GhostRider::GhostRider(World& world, std::filesystem::path saveFolder) : m_World(world), m_Folder(std::move(saveFolder)) {
  // The world now refers to this object, so the world must outlive it and the destructor must take
  // it out again.
  world.AddSystem(*this, kGhostOrder);
}

GhostRider::~GhostRider() {
  Drop();
  m_World.RemoveSystem(*this);
}

std::string GhostRider::Difference(float seconds) {
  char text[32];
  // The sign is always printed: -1.234 gives "-1.23 s". Differences below half a hundredth become
  // plain zero, which avoids "-0.00 s".
  std::snprintf(text, sizeof text, "%+.2f s", std::abs(seconds) < 0.005f ? 0.0f : seconds);
  return text;
}

void GhostRider::AfterRoutines(float) {
  if (!GameEntry::IsReady()) return;
  Node* vehicleNode = SurvivalGame::VehicleTrans();
  GameForm* form = m_World.FindObjectOfType<GameForm>();
  if (!vehicleNode || !form) {
    Drop();
    // Forgetting the id makes the next vehicle count as a new ride.
    m_Vehicle = 0;
    m_Track.reset();
    return;
  }
  // The id changes once per vehicle, so the file is read at the start of a ride and not every
  // frame.
  if (vehicleNode->Owner().Id() != m_Vehicle) StartRide(vehicleNode->Owner());
  if (!m_Track) return;
  Pose(form->Timer());
  CompareAtCheckPoint(*form, form->Timer());
}

void GhostRider::StartRide(SceneObject& vehicle) {
  Drop();
  m_Track.reset();
  // Set before the early returns below: a ride without a ghost is then not tried again on the next
  // frame. A changed setting likewise takes effect with the next vehicle.
  m_Vehicle = vehicle.Id();
  m_CheckPoint = CheckPointNow();
  if (!GameEntry::Setting().GetBool(kSettingName, true)) return;
  const PlayerData& player = PlayerData::Instance();
  if (player.CurrnetMode() == "Challenge") return;
  const std::filesystem::path path = GhostRecorder::File(m_Folder, player.CurrentLevel);
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as no
  // ghost.
  if (!std::filesystem::exists(path, ec)) return;
  GhostFileResult loaded = GhostFile::Load(path.string());
  if (!loaded.Track) {
    Log::Warning("Ghost not shown: " + loaded.Error);
    return;
  }
  if (loaded.Track->Level != player.CurrentLevel) {
    Log::Warning("Ghost not shown: " + path.string() + " is a ghost of level " + std::to_string(loaded.Track->Level));
    return;
  }
  m_Track = std::move(loaded.Track);
  // The part paths decide, not the vehicle's name, since poses can only be applied to the same
  // tree. With another tree the track is kept, no ghost is built, and Pose finds nothing to move.
  if (GhostRecorder::PartPaths(vehicle) == m_Track->Parts) {
    Build(vehicle);
    Log::Info("Ghost of level " + std::to_string(m_Track->Level) + "'s best ride rides along (" + m_Track->Vehicle +
              ", " + std::to_string(m_Track->Samples.size()) + " samples)");
  } else {
    Log::Info("Ghost: level " + std::to_string(m_Track->Level) + "'s best ride was on the " + m_Track->Vehicle +
              "; only its check point times ride along");
  }
}

void GhostRider::Build(const SceneObject& vehicle) {
  SceneObject& root = m_World.CreateObject(kObjectName);
  m_Ghost = root.Id();
  std::vector<const SceneObject*> sources;
  CollectParts(vehicle, sources);
  // Maps each original to its copy. Entering the vehicle itself first gives its direct children
  // the ghost's root as parent, and at() finds every later parent because the sources list parents
  // first.
  std::unordered_map<const SceneObject*, SceneObject*> ghostOf{{&vehicle, &root}};
  for (const SceneObject* source : sources) {
    SceneObject& part = m_World.CreateObject(source->Name(), ghostOf.at(source->Parent()));
    ghostOf[source] = &part;
    m_Parts.push_back(part.Id());
    part.SetActive(source->ActiveSelf());
  }
  // Looks once every part exists: a skinned body finds its bones among them.
  for (const SceneObject* source : sources) {
    const MeshRenderer* looks = source->GetComponent<MeshRenderer>();
    if (!looks) continue;
    SceneObject& part = *ghostOf.at(source);
    if (const SkinnedMeshRenderer* skin = source->GetComponent<SkinnedMeshRenderer>()) {
      std::vector<SceneObject*> bones;
      // A bone outside the vehicle becomes null instead of being dropped, so the remaining bones
      // keep their positions in the list.
      for (SceneObject* bone : skin->Bones()) bones.push_back(bone && ghostOf.count(bone) ? ghostOf.at(bone) : nullptr);
      SkinnedMeshRenderer& ghostSkin = *part.AddComponent<SkinnedMeshRenderer>();
      ghostSkin.SetBones(bones);
      ghostSkin.SetMesh(skin->Asset());
    } else if (const MeshFilter* mesh = source->GetComponent<MeshFilter>()) {
      part.AddComponent<MeshFilter>()->SharedMesh = mesh->SharedMesh;
    } else {
      continue;
    }
    MeshRenderer& ghostLooks = *part.AddComponent<MeshRenderer>();
    ghostLooks.Materials = Translucent(looks->Materials);
    ghostLooks.CastShadows = false;
  }
}

void GhostRider::Pose(float clock) {
  SceneObject* root = m_World.FindObject(m_Ghost);
  if (!root) return;
  const GhostSample pose = m_Track->PoseAt(clock);
  // The root takes the vehicle's world pose while the parts take local ones, matching how
  // GhostRecorder sampled them.
  root->GetNode().SetPositionAndRotation(pose.Vehicle.Position, pose.Vehicle.Rotation);
  // Bounded by both lists, so a sample with fewer poses leaves the remaining parts as they are.
  for (std::size_t i = 0; i < m_Parts.size() && i < pose.Parts.size(); ++i) {
    if (SceneObject* part = m_World.FindObject(m_Parts[i])) {
      part->GetNode().SetLocalPosition(pose.Parts[i].Position);
      part->GetNode().SetLocalRotation(pose.Parts[i].Rotation);
    }
  }
}

void GhostRider::CompareAtCheckPoint(GameForm& form, float clock) {
  const int checkPoint = CheckPointNow();
  // Check points count from 1, so number 2 is compared with entry 1: a clock of 41.5 against 43.0
  // gives "-1.50 s", and a tie also counts as not behind. A check point the best ride has no time
  // for is passed over. When the index jumps by more than one in a frame, only the last is
  // compared.
  if (checkPoint > m_CheckPoint && checkPoint <= static_cast<int>(m_Track->CheckPoints.size())) {
    const float difference = clock - m_Track->CheckPoints[static_cast<std::size_t>(checkPoint - 1)];
    form.ShowGhostDifference(CheckPointName(checkPoint) + "   " + Difference(difference), difference <= 0);
    Log::Info("Ghost: check point " + std::to_string(checkPoint) + " " + Difference(difference) + " against the best ride");
    m_DifferenceLeft = kDifferenceSeconds;
  } else if (m_DifferenceLeft > 0) {
    // Counts down in unscaled time, so slow motion does not keep the text up longer. The empty
    // text is sent once, when the time runs out.
    m_DifferenceLeft -= m_World.GetTime().UnscaledDeltaTime();
    if (m_DifferenceLeft <= 0) form.ShowGhostDifference("", false);
  }
  // Stored even when the index falls, so check points passed again after a restart are compared
  // again.
  m_CheckPoint = checkPoint;
}

// Works with or without a ghost and may be called repeatedly. It leaves the track alone; callers
// that end a ride reset that themselves.
void GhostRider::Drop() {
  if (SceneObject* ghost = m_World.FindObject(m_Ghost)) m_World.Destroy(*ghost);
  m_Ghost = 0;
  m_Parts.clear();
}

}  // namespace crash
