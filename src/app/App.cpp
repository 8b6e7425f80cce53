#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "app/InputScriptRunner.h"
#include "app/ReplaySession.h"
#include "app/StateHashLog.h"
#include "data/VehicleTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/gamepad/Gamepads.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/HeadlessDisplay.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/Window.h"
#include "platform/render/WindowDisplay.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/gl/WidgetRenderer.h"

namespace crash {
namespace {

// Keeps the log sink installed for exactly the run.
class ScopedSink {
 public:
  explicit ScopedSink(LogSink& sink) : m_Sink(sink) { Log::AddSink(&m_Sink); }
  ~ScopedSink() { Log::RemoveSink(&m_Sink); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  LogSink& m_Sink;
};

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One line a second of what the frames are doing, so a headless log shows the run progressing.
void LogSummary(const World& world) {
  int bodies = 0, awake = 0;
  for (const RigidBody* body : world.FindObjectsOfType<RigidBody>()) {
    if (!body->IsInSimulation()) continue;
    ++bodies;
    if (!body->IsSleeping()) ++awake;
  }
  const Time& time = world.GetTime();
  Log::Info("Frame " + std::to_string(time.FrameCount()) + ": " + Fixed(time.GameTime(), 2) + " s, " +
            std::to_string(world.ObjectCount()) + " objects, " + std::to_string(bodies) + " bodies (" +
            std::to_string(awake) + " moving)");
}

}  // namespace

App::App(CommandLineOptions options, std::unique_ptr<GameHost> host)
    : m_Options(std::move(options)), m_Host(std::move(host)) {}

App::~App() = default;

void App::PlayBack(std::unique_ptr<ReplaySession> replay) { m_Replay = std::move(replay); }

const char* App::ModeName(Mode mode) {
  switch (mode) {
    case Mode::Windowed: return "windowed";
    case Mode::Offscreen: return "offscreen";
    case Mode::Headless: return "headless";
  }
  return "headless";
}

int App::Run() {
  FileLogSink sink(m_Options.LogFile);
  if (!sink.IsOpen()) {
    std::fprintf(stderr, "crashline: cannot open the log file '%s' for writing\n", m_Options.LogFile.c_str());
    return 2;
  }
  ScopedSink installed(sink);
  m_LogToStdout = m_Options.LogFile == "-";

  std::unique_ptr<Display> display = OpenDisplay();
  if (!m_Options.Script.empty()) m_Script = std::make_unique<InputScriptRunner>(InputScript::Load(m_Options.Script));
  int exitCode = 0;
  long frames = 0;
  double seconds = 0;
  for (bool first = true;; first = false) {
    const CommandLineOptions options = m_Replay ? m_Replay->RunOptions(m_Options) : m_Options;
    const std::uint32_t seed = options.Seed ? *options.Seed : std::random_device{}();
    if (!m_Replay) m_Options.Seed = seed;  // the host records the seed the run really has
    Random::InitState(seed);
    Log::Info(std::string(first ? "Crashline started" : m_Replay ? "Replay started" : "Back from the replay") +
              " (seed " + std::to_string(seed) + ", " + ModeName(m_Mode) + ", " + m_Host->Name() + ")");
    World world;
    AddWidgets(world);
    const std::unique_ptr<StateHashLog> hashes = m_Options.StateHash ? std::make_unique<StateHashLog>(world) : nullptr;
    m_Host->Start(world, m_Replay ? options : m_Options);
    if (m_Replay) m_Replay->Attach(world);
    const LoopEnd end = Loop(world, *display, m_Replay ? ReplayFrameLimit() : FrameLimit());
    exitCode = end.ExitCode;
    if (m_Replay) exitCode = std::max(exitCode, ReportReplay());
    const std::optional<GameHost::ReplayWish> wish = m_Host->ReplayWanted();
    m_Host->Stop(world);
    frames += world.GetTime().FrameCount();
    seconds += world.GetTime().UnscaledTime();
    if (end.Why == LoopEnd::Reason::Replay && wish) {
      OpenAskedReplay(*wish);
      continue;
    }
    const bool backToGame = end.Why == LoopEnd::Reason::ReplayOver && m_Replay &&
                            m_Replay->From() == ReplaySession::Origin::ResultForm;
    m_Replay.reset();
    if (!backToGame) break;
    // Back to the game, at the menu: the ride shortcut has been taken already.
    m_Options.Start.reset();
    m_Options.Seed.reset();
  }
  if (!m_Options.FrameTimes.empty()) {
    Log::Info(m_FrameTimes.Describe());
    if (!m_FrameTimes.Write(m_Options.FrameTimes)) exitCode = 1;
  }
  Log::Info("Crashline exiting after " + std::to_string(frames) + " frames (" + Fixed(seconds, 2) + " s), exit code " +
            std::to_string(exitCode));
  return exitCode;
}

void App::OpenAskedReplay(const GameHost::ReplayWish& wish) {
  std::string error;
  m_Replay = ReplaySession::Open(wish.File, wish.SaveFolder, ReplaySession::Origin::ResultForm, error);
  if (!m_Replay) Log::Warning("Cannot replay the ride: " + error);
  m_Options.Start.reset();
  m_Options.Seed.reset();
}

std::unique_ptr<Display> App::OpenDisplay() {
  if (m_Options.Headless) {
    m_Mode = Mode::Headless;
    return std::make_unique<HeadlessDisplay>();
  }
  std::string error;
  WindowOptions windowOptions;
  if (m_Options.Gles) windowOptions.Dialect = GlDialect::Es;
  std::unique_ptr<Window> window = Window::Open(windowOptions, error);
  if (!window) {
    m_Mode = Mode::Headless;
    const std::string line = "Cannot show a window: " + error + "; running the headless demo instead";
    if (!m_LogToStdout) std::puts(line.c_str());
    Log::Info(line);
    if (!m_Options.Start && m_Options.Script.empty() && !m_Replay) {
      // The demo is a ride: the autopilot takes the motorbike through level 1 and the run ends
      // with it, so the play command shows the game working even without a screen.
      m_Options.Start = StartChoice{1, std::string(Vehicles::MotorBike.Name)};
      m_Options.Autopilot = true;
    }
    return std::make_unique<HeadlessDisplay>();
  }
  m_Mode = window->IsOffscreen() ? Mode::Offscreen : Mode::Windowed;
  TextureLibrary::SetAssetsRoot(m_Options.AssetsDir);
  return std::make_unique<WindowDisplay>(std::move(window));
}

void App::AddWidgets(World& world) const {
  if (!m_Options.AssetsDir.empty()) WidgetAssets::SetAssetsRoot(m_Options.AssetsDir);
  PointerEvents& pointer = world.AddService(std::make_unique<PointerEvents>(world), PointerEvents::kFrameOrder);
  // Fingers need targets of a size in millimetres, not pixels: a phone packs many more per inch.
  if (m_Mode != Mode::Headless)
    if (const std::optional<float> density = Window::ScreenDensity()) pointer.SetScreenDensity(*density);
}

long App::FrameLimit() const {
  long limit = m_Options.Frames ? *m_Options.Frames : 0;
  if (m_Mode == Mode::Windowed) return limit;
  if (m_Options.Seconds) {
    const long bySeconds = std::max(1L, std::lround(*m_Options.Seconds / kHeadlessFrameSeconds));
    limit = limit ? std::min(limit, bySeconds) : bySeconds;
  }
  // Nobody can close a run without a window, so it ends after the demo.
  if (!limit) limit = std::lround((m_Options.Autopilot ? kLongestRideSeconds : kDemoSeconds) / kHeadlessFrameSeconds);
  return limit;
}

long App::ReplayFrameLimit() const {
  // A replay ends with its recording, or with the ride taken over; headless, a taken-over ride
  // that never ends stops after the longest ride.
  if (m_Options.Frames) return *m_Options.Frames;
  return m_Mode == Mode::Windowed ? 0 : std::lround(kLongestRideSeconds / kHeadlessFrameSeconds);
}

App::LoopEnd App::Loop(World& world, Display& display, long limit) {
  using Clock = std::chrono::steady_clock;
  const bool realClock = m_Mode == Mode::Windowed;
  Input& input = world.GetInput();
  // Drawn over the scene; it needs the display's GL context, so it lives no longer than this loop.
  const std::unique_ptr<WidgetRenderer> widgets = display.Draws() ? std::make_unique<WidgetRenderer>() : nullptr;
  world.SetDrawsFrames(display.Draws());
  Gamepads gamepads;
  const auto draw = [&] {
    display.Draw(world);
    if (widgets) widgets->Render(world, input.ScreenWidth(), input.ScreenHeight());
  };
  auto previous = Clock::now();
  LoopEnd end;
  for (long frame = 1;; ++frame) {
    const auto frameStart = Clock::now();
    // While a replay plays, the player's hands have an input layer of their own; the game's
    // gets the recording, and the window's focus is no part of it.
    const bool replaying = m_Replay && !m_Replay->TakenOver();
    if (!replaying) m_Host->BetweenFrames(world);
    input.BeginFrame();
    if (replaying) m_Replay->BeginShown();
    const DisplayEvents events = display.PumpEvents(replaying ? m_Replay->Hands() : input);
    gamepads.Pump(replaying ? m_Replay->Hands() : input);
    if (events.FocusLost && !m_Replay) m_Host->FocusLost(world);
    if (events.FocusGained && !m_Replay) m_Host->FocusGained(world);
    float delta = static_cast<float>(kHeadlessFrameSeconds);
    if (realClock) {
      const auto now = Clock::now();
      if (frame > 1) delta = std::chrono::duration<float>(now - previous).count();
      previous = now;
    }
    if (replaying && m_Script) {
      // A script's hands are the player's: its keys and pointer steer the replay, or take it over.
      m_Script->Feed(m_Replay->Overlay(), m_ScriptSeconds);
      if (m_Script->QuitRequested()) end.Why = LoopEnd::Reason::Quit;
    }
    m_ShownSeconds += delta;
    if (m_Replay) m_Replay->Steer(world, delta);  // after a take-over only its notice's time
    if (replaying && !m_Replay->TakenOver()) {
      PlayRecordedFrames(world, [&] { m_Replay->DrawFrom(world, draw); });
    } else {
      if (replaying) m_Host->BetweenFrames(world);  // taken over in this very frame
      if (m_Script && !replaying) {
        m_Script->Feed(world, m_ScriptSeconds);
        if (m_Script->QuitRequested()) end.Why = LoopEnd::Reason::Quit;
      }
      world.Frame(delta, draw);
    }
    m_ScriptSeconds += delta;
    if (events.Quit || m_Host->QuitRequested()) end.Why = LoopEnd::Reason::Quit;
    if (m_Host->ReplayWanted()) end.Why = LoopEnd::Reason::Replay;
    if (m_Replay && m_Replay->Over(world, realClock)) end.Why = LoopEnd::Reason::ReplayOver;
    if ((limit && frame >= limit) || (!m_Replay && realClock && m_Options.Seconds && m_ShownSeconds >= *m_Options.Seconds))
      end.Why = LoopEnd::Reason::Limit;
    const bool last = end.Why != LoopEnd::Reason::None;
    if (m_Replay && widgets) widgets->Render(m_Replay->Overlay(), input.ScreenWidth(), input.ScreenHeight());
    WriteTimedScreenshot(display, m_ShownSeconds);
    if (last && !m_Options.Screenshot.empty() && !WriteScreenshot(display, m_Options.Screenshot)) end.ExitCode = 1;
    display.Present();
    m_FrameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    if (m_Mode == Mode::Headless && frame % 60 == 0) LogSummary(world);
    if (const std::optional<std::string> failure = m_Host->Failure()) {
      ReportFailure(*failure);
      end.ExitCode = 1;
      end.Why = LoopEnd::Reason::Quit;
      return end;
    }
    if (last) return end;
  }
}

void App::PlayRecordedFrames(World& world, const std::function<void()>& draw) {
  Input& input = world.GetInput();
  const int due = m_Replay->TakeDueFrames();
  // Nothing moves this time (slow or paused): the same moment is drawn again.
  if (due == 0) return draw();
  // As the recorded run went: the host's turn, the input layer's new frame, its input, the frame;
  // the picture is drawn in the last one, where the recorded run drew it.
  for (int i = 1; i <= due; ++i) {
    m_Host->BetweenFrames(world);
    input.BeginFrame();
    const float length = m_Replay->FeedFrame(input);
    world.Frame(length, i == due ? draw : std::function<void()>());
  }
}

int App::ReportReplay() {
  const std::string report = m_Replay->Report();
  m_Replay->Detach();
  Log::Info(report);
  if (!m_LogToStdout) std::puts(report.c_str());
  return m_Replay->Matched() ? 0 : 1;
}

void App::ReportFailure(const std::string& message) const {
  std::fprintf(stderr, "crashline: %s\n", message.c_str());
  if (m_Mode == Mode::Windowed)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crashline cannot go on", message.c_str(), nullptr);
}

void App::WriteTimedScreenshot(Display& display, double elapsed) {
  if (!m_Options.ScreenshotEvery || m_Options.Screenshot.empty()) return;
  if (elapsed + 1e-9 < *m_Options.ScreenshotEvery * (m_TimedShots + 1)) return;
  ++m_TimedShots;
  const std::filesystem::path file(m_Options.Screenshot);
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", m_TimedShots);
  WriteScreenshot(display, (file.parent_path() / (file.stem().string() + number + file.extension().string())).string());
}

bool App::WriteScreenshot(Display& display, const std::string& path) const {
  const std::optional<Image> image = display.Capture();
  if (!image) {
    Log::Error("Screenshot " + path + ": a headless run draws nothing (run with a display or SDL_VIDEODRIVER=offscreen)");
    return false;
  }
  if (!Screenshot::WritePng(path, *image)) return false;
  Log::Info("Screenshot " + path + " written (" + std::to_string(image->Width) + "x" + std::to_string(image->Height) + ")");
  return true;
}

}  // namespace crash
