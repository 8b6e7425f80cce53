/*
 * Builds the ghost track while a ride goes on. Sample finds the current vehicle and the game form,
 * lets Restart begin a new track when the ride is a new one, notes check points, and adds a pose
 * sample when one is due. Part paths are taken once per track and poses at each sample; they
 * belong together by index alone.
 */
#include "app/GhostRecorder.h"

#include "app/GhostFile.h"
#include "app/RideRecorder.h"
#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "flow/SurvivalGame.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"
#include "ui/GameForm.h"

namespace crash {
namespace {

// Lists a parent before its children, as "body" and then "body/wheel". CollectPoses must walk in
// the same order, or poses would land on the wrong parts.
void CollectPaths(const SceneObject& object, const std::string& path, std::vector<std::string>& out) {
  for (const SceneObject* child : object.Children()) {
    const std::string own = path.empty() ? child->Name() : path + "/" + child->Name();
    out.push_back(own);
    CollectPaths(*child, own, out);
  }
}

void CollectPoses(const SceneObject& object, std::vector<GhostPose>& out) {
  for (const SceneObject* child : object.Children()) {
    out.push_back({child->GetNode().LocalPosition(), child->GetNode().LocalRotation()});
    CollectPoses(*child, out);
  }
}

}  // namespace

std::filesystem::path GhostRecorder::File(const std::filesystem::path& saveFolder, int level) {
  return saveFolder / RideRecorder::kFolderName / ("level" + std::to_string(level) + "-best" + GhostFile::kExtension);
}

std::vector<std::string> GhostRecorder::PartPaths(const SceneObject& vehicle) {
  std::vector<std::string> paths;
  CollectPaths(vehicle, "", paths);
  return paths;
}

std::vector<GhostPose> GhostRecorder::PartPoses(const SceneObject& vehicle) {
  std::vector<GhostPose> poses;
  CollectPoses(vehicle, poses);
  return poses;
}

void GhostRecorder::Restart(const SceneObject& vehicle) {
  m_Vehicle = vehicle.Id();
  m_Track = {};
  m_Track.Level = PlayerData::Instance().CurrentLevel;
  m_Track.Vehicle = GameEntry::DataNode().Get<std::string>(Constant::DataNode::CurrentVehicle, "");
  m_Track.Parts = PartPaths(vehicle);
  // Starts from the present index, so a check point reached before this track began is not counted
  // as passed in it.
  m_CheckPoint = GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, 0);
}

void GhostRecorder::Sample(const World& world) {
  if (!GameEntry::IsReady()) return;
  const Node* vehicleNode = SurvivalGame::VehicleTrans();
  const GameForm* form = world.FindObjectOfType<GameForm>();
  if (!vehicleNode || !form) return;
  const SceneObject& vehicle = vehicleNode->Owner();
  const float clock = form->Timer();
  if (vehicle.Id() != m_Vehicle || (!m_Track.Samples.empty() && clock < m_Track.Samples.back().Clock)) Restart(vehicle);
  const int checkPoint = GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, 0);
  // Noted before the interval test below, so the time is that of the frame that saw the check
  // point, even when no sample is due.
  if (checkPoint > m_CheckPoint) m_Track.CheckPoints.push_back(clock);
  m_CheckPoint = checkPoint;
  constexpr float kInterval = 1.0f / GhostTrack::kSamplesPerSecond;
  // The small tolerance accepts a clock that falls just short through float rounding. With an
  // interval of 0.05 s, a frame 0.04995 s after the last sample would count; without it, the
  // sample would slip to the next frame.
  if (!m_Track.Samples.empty() && clock < m_Track.Samples.back().Clock + kInterval * 0.999f) return;
  GhostSample sample{clock, {vehicleNode->Position(), vehicleNode->Rotation()}, PartPoses(vehicle)};
  // Keeps one pose per listed part, which GhostFile relies on when writing.
  if (sample.Parts.size() != m_Track.Parts.size()) return;  // the vehicle changed shape mid-ride
  m_Track.Samples.push_back(std::move(sample));
}

std::optional<GhostTrack> GhostRecorder::WholeRide(int level) const {
  // The empty test must precede front(). A track starting at 0.5 s is still whole; one starting at
  // 12 s is not.
  if (m_Track.Level != level || m_Track.Samples.empty() || m_Track.Samples.front().Clock > kLatestStartSeconds)
    return std::nullopt;
  return m_Track;
}

}  // namespace crash
