/*
 * Runs one level with nothing but a moving camera target in it. Start brings up the services, then
 * OpenLevel loads the game scene, opens the level and puts a RouteRider on the object the camera
 * follows. From then on the rider moves itself in each Update along points read from the level. If
 * OpenLevel can't finish, its text is kept in m_Failure for the caller to ask for.
 */
#include "app/CourseFlight.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameComposition.h"
#include "data/DataTableExtension.h"
#include "data/PlayerData.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/GameEntry.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/kits/FollowCamera.h"

namespace crash {
namespace {

constexpr const char* kGameScene = "Assets/GameMain/Scenes/Game.scene";
constexpr int kGameSceneId = 4;
// The object the game camera follows in the game scene.
constexpr const char* kRiderObject = "Back";
// The rider faces the point this far ahead on the route, so corners turn smoothly, metres.
constexpr float kLookAhead = 5;
// The followed point rides this high over the route, as a vehicle's back does, metres.
constexpr float kRideHeight = 1;

// Rides its object along a polyline of points at CourseFlight::kSpeed, facing the way ahead,
// and starts over at the first point after the last.
class RouteRider : public Component {
 public:
  // Needs at least one point, since At falls back to m_Route.back(); OpenLevel insists on two.
  explicit RouteRider(std::vector<Vec3> route) : m_Route(std::move(route)) {
    for (std::size_t i = 1; i < m_Route.size(); ++i) m_Length += Distance(m_Route[i - 1], m_Route[i]);
  }

  void Awake() override { Place(); }
  void Update() override {
    m_Travelled += CourseFlight::kSpeed * GetWorld().GetTime().DeltaTime();
    // The overshoot is dropped, so each lap begins exactly at the first point.
    if (m_Travelled > m_Length) m_Travelled = 0;
    Place();
  }

 private:
  // Walks the legs, taking each one's length off the distance until the rest fits: with legs of 10
  // and 5 metres, 12 leaves 2, which is 0.4 of the second leg. Past the end it stays at the last
  // point. The leg > 0 test keeps repeated points from causing a division by zero.
  Vec3 At(float distance) const {
    for (std::size_t i = 1; i < m_Route.size(); ++i) {
      const float leg = Distance(m_Route[i - 1], m_Route[i]);
      if (distance <= leg && leg > 0) return Lerp(m_Route[i - 1], m_Route[i], distance / leg);
      distance -= leg;
    }
    return m_Route.back();
  }

  void Place() {
    Node& node = GetNode();
    const Vec3 here = At(m_Travelled);
    Vec3 ahead = At(m_Travelled + kLookAhead) - here;
    // At the last point the look-ahead lands on the same place and gives no direction, so the
    // rider keeps its heading.
    if (ahead.Length() < 1e-3f) ahead = node.Forward();
    node.SetPosition(here + Vec3{0, kRideHeight, 0});
    node.LookAt(here + Vec3{ahead.x, 0, ahead.z});
  }

  std::vector<Vec3> m_Route;
  float m_Length = 0;
  float m_Travelled = 0;
};

// mkdtemp writes the final name over the X's, so it gets the string's own buffer. An empty path
// means it failed.
std::filesystem::path MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "crashline-flight-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

CourseFlight::CourseFlight(int level) : m_Level(level) {}
// Defined here because the header only declares FrameworkRoot, and unique_ptr needs the full type
// to delete it.
CourseFlight::~CourseFlight() = default;

void CourseFlight::StartServices(World& world, const CommandLineOptions& options) {
  RegisterGameComponents();
  AddGameServices(world, options.AssetsDir);
  m_SaveFolder = MakeScratchFolder();
  FrameworkSettings settings;
  settings.AssetsRoot = options.AssetsDir;
  // Without a scratch folder the working folder is used; m_SaveFolder stays empty, so Stop doesn't
  // delete it.
  settings.SaveDirectory = m_SaveFolder.empty() ? std::filesystem::path(".") : m_SaveFolder;
  m_Framework = std::make_unique<FrameworkRoot>(world, std::move(settings));
  SceneObject& root = world.CreateObjectInScene("Crashline", world.PersistentScene());
  auto* builtin = root.AddComponent<BuiltinDataComponent>();
  GameEntry::InitBuiltinComponents(*m_Framework);
  GameEntry::InitCustomComponents(*builtin, nullptr);
  DataTableExtension::LoadDataTable(m_Framework->DataTable(), "Sound", false, nullptr);
  m_Framework->DataTable().Update();
}

std::optional<std::string> CourseFlight::OpenLevel(World& world) {
  Scene& scene = world.CreateScene("Game", kGameSceneId);
  world.SetActiveScene(scene);
  const SceneFileResult loaded = m_Framework->Loader().LoadScene(kGameScene, world, scene);
  for (const std::string& error : loaded.Errors) Log::Error(error);
  if (!loaded) return std::string("the game scene ") + kGameScene + " did not load";
  LevelController* controller = LevelController::Instance();
  // Level numbers start at 1, slots at 0. The size is tested before the slot is read, and an empty
  // slot counts as no level.
  if (!controller || m_Level > static_cast<int>(controller->levels.size()) || !controller->levels[m_Level - 1])
    return "the game scene has no level " + std::to_string(m_Level);
  PlayerData::Instance().CurrentLevel = m_Level;
  controller->Open();
  const Level& level = *controller->levels[m_Level - 1];
  std::vector<Vec3> route;
  if (const SceneObject* points = level.Object().FindChild("Route"))
    for (const SceneObject* point : points->Children()) route.push_back(point->GetNode().Position());
  SceneObject* rider = world.Find(kRiderObject);
  if (route.size() < 2 || !rider) return "level " + std::to_string(m_Level) + " has no route to ride";
  rider->AddComponent<RouteRider>(std::move(route));
  for (FollowCamera* camera : world.FindObjectsOfType<FollowCamera>()) camera->SnapToTarget();
  return std::nullopt;
}

void CourseFlight::Start(World& world, const CommandLineOptions& options) {
  StartServices(world, options);
  m_Failure = OpenLevel(world);
  if (m_Failure) return;
  Log::Info("Course flight: level " + std::to_string(m_Level) + " open, " + std::to_string(world.ObjectCount()) + " objects");
}

// The scratch folder goes last, once the framework that was given it is gone. Passing an
// error_code keeps a failed removal from throwing.
void CourseFlight::Stop(World&) {
  if (m_Framework) m_Framework->Shutdown();
  GameEntry::Clear();
  m_Framework.reset();
  std::error_code ignored;
  if (!m_SaveFolder.empty()) std::filesystem::remove_all(m_SaveFolder, ignored);
}

}  // namespace crash
