/*
 * Turns the program's arguments into CommandLineOptions or a single error text, and prints the
 * usage from the same data. Flags() is the table behind both: Parse looks each argument up there
 * through FindFlag, settles whether it has a value and hands that to the entry's handler, which
 * checks it and writes the option. Rules between flags are checked after the walk, so the order of
 * the arguments doesn't matter to them. Parsing stops at the first error, and options read before
 * it stay in the result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>

#include "data/PlayerData.h"
#include "data/VehicleTable.h"

namespace crash {
namespace {

// A flag's handler gets its value (empty for switches) and returns an error, or "" when fine.
struct Flag {
  const char* Name;
  // Parse also goes by this: with nullptr a given value is an error, otherwise a missing one is,
  // and the message quotes the placeholder.
  const char* Value;  // placeholder shown in the help, or nullptr for a switch
  const char* Help;
  std::function<std::string(CommandLineOptions&, const std::string&)> Apply;
};

// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it can't use, so "12x" leaves ptr short of the end, and a value too large for T sets
// ec. Leading spaces and a plus sign are refused too. Don't use out after a failure: for "12x" it
// already holds 12.
template <class T> bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Stores a text option. Empty text, as in "--log=", is refused because several of these options
// use an empty string for "not given".
std::string SetText(std::string& target, const std::string& flag, const std::string& value) {
  if (value.empty()) return flag + " needs a non-empty value";
  target = value;
  return "";
}

bool IsLevel(int level) { return level >= 1 && level <= PlayerData::MAX_LEVEL; }

// Splits at the first colon: "3:Bike" gives level 3 and vehicle "Bike". The choice is built aside
// and reaches o.Start only after both halves pass, so a failed parse leaves the option untouched.
std::string ParseStart(CommandLineOptions& o, const std::string& value) {
  const std::size_t colon = value.find(':');
  StartChoice choice;
  // The missing colon is tested first, as substr(0, npos) would otherwise read "3" as a complete
  // level.
  if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), choice.Level) || !IsLevel(choice.Level))
    return "--start wants LEVEL:VEHICLE with a level number from 1 to " + std::to_string(PlayerData::MAX_LEVEL) +
           ", got '" + value + "'";
  choice.Vehicle = value.substr(colon + 1);
  if (!Vehicles::Find(choice.Vehicle))
    return "--start: unknown vehicle '" + choice.Vehicle + "' (" + Vehicles::NameList() + ")";
  o.Start = choice;
  return "";
}

// Built on the first call and kept for the whole run, so pointers into it stay valid. The order
// here is the order of the help. Handlers that can fail end in std::string() rather than "",
// because a lambda without a declared return type needs the same type from each return.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags{
      {"--headless", nullptr, "no window, no sound device; each frame advances 1/60 s as fast as possible",
       [](CommandLineOptions& o, const std::string&) { o.Headless = true; return std::string(); }},
      {"--frames", "N", "stop after N frames and exit 0",
       [](CommandLineOptions& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--frames wants a whole number of frames from 1, got '" + v + "'";
         o.Frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of unscaled time (headless: S x 60 frames) and exit 0",
       [](CommandLineOptions& o, const std::string& v) {
         double s = 0;
         // from_chars also reads "inf" and "nan". The isfinite test is needed for both, since nan
         // <= 0 is false and infinity is positive.
         if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0) return "--seconds wants a positive number, got '" + v + "'";
         o.Seconds = s;
         return std::string();
       }},
      {"--seed", "N", "seed of the game's random draws (0 to 4294967295), so a run repeats",
       [](CommandLineOptions& o, const std::string& v) {
         // The type does the range check: "4294967296" overflows and "-1" is no unsigned number,
         // so ParseNumber refuses both.
         std::uint32_t n = 0;
         if (!ParseNumber(v, n)) return "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
         o.Seed = n;
         return std::string();
       }},
      {"--save-dir", "DIR", "where progress and settings are stored (default: the user's data folder)",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.SaveDir, "--save-dir", v); }},
      {"--assets", "DIR", "the folder that holds GameMain/ (default: the game's own assets)",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.AssetsDir, "--assets", v); }},
      {"--log", "FILE", "write the debug log to FILE, one line per entry ('-' = stdout, the default)",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.LogFile, "--log", v); }},
      {"--script", "FILE", "feed timed input (keys, pointer, clicks on named widgets) from FILE",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.Script, "--script", v); }},
      {"--autopilot", nullptr, "let a driver ride the current vehicle towards the next checkpoint",
       [](CommandLineOptions& o, const std::string&) { o.Autopilot = true; return std::string(); }},
      {"--start", "LEVEL:VEHICLE", "pick that level and vehicle (Bike, Car, FlyChair, MotorBike) and start the ride",
       ParseStart},
      {"--sandbox", "SCENE", "from the menu, open that sandbox scene (CharacterMine or ShootingRange)",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.Sandbox, "--sandbox", v); }},
      {"--native-video", "ANSWER", "how the desktop native layer answers advertisements: watch (default), skip, fail, throw",
       [](CommandLineOptions& o, const std::string& v) {
         const std::optional<NativeVideoBehaviour> behaviour = ParseNativeVideoBehaviour(v);
         if (!behaviour) return "--native-video wants watch, skip, fail or throw, got '" + v + "'";
         o.NativeVideo = *behaviour;
         return std::string();
       }},
      {"--ad-overlays", nullptr, "show interstitial, banner and full-screen advertisements as overlays, as the phone does",
       [](CommandLineOptions& o, const std::string&) { o.AdOverlays = true; return std::string(); }},
      {"--screenshot", "FILE", "write the last frame as PNG (needs a window or SDL_VIDEODRIVER=offscreen)",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.Screenshot, "--screenshot", v); }},
      {"--screenshot-every", "S", "with --screenshot FILE, also write FILE-0001.png, FILE-0002.png ... every S seconds",
       [](CommandLineOptions& o, const std::string& v) {
         double s = 0;
         if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0) return "--screenshot-every wants a positive number, got '" + v + "'";
         o.ScreenshotEvery = s;
         return std::string();
       }},
      {"--gles", nullptr, "draw through an OpenGL ES 3.0 context, as a phone does, instead of OpenGL 3.3 core",
       [](CommandLineOptions& o, const std::string&) { o.Gles = true; return std::string(); }},
      {"--playground", nullptr, "run the physics playground (ramp, crates, ball) instead of the game",
       [](CommandLineOptions& o, const std::string&) { o.Playground = true; return std::string(); }},
      {"--frame-times", "FILE", "write each frame's wall time (ms) to FILE; the median and 99th percentile go to the log",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.FrameTimes, "--frame-times", v); }},
      {"--fly-level", "N", "benchmark: the camera follows a rider along level N's course in the game scene",
       [](CommandLineOptions& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || !IsLevel(n))
           return "--fly-level wants a level number from 1 to " + std::to_string(PlayerData::MAX_LEVEL) + ", got '" + v + "'";
         o.FlyLevel = n;
         return std::string();
       }},
      {"--state-hash", nullptr, "log a hash of every body's pose and velocity and the game's state once a second of game time",
       [](CommandLineOptions& o, const std::string&) { o.StateHash = true; return std::string(); }},
      {"--replay", "FILE", "play back a recorded ride (.ride); at its end, print how it ended and its final hash",
       [](CommandLineOptions& o, const std::string& v) { return SetText(o.Replay, "--replay", v); }},
      {"--replay-speed", "X", "with --replay: play it at 0.25, 1 (the default) or 2 times its speed",
       [](CommandLineOptions& o, const std::string& v) {
         double x = 0;
         // Exact comparison works because 0.25, 1 and 2 have exact binary forms. "0.250" passes as
         // well, and the cast to float loses nothing.
         if (!ParseNumber(v, x) || (x != 0.25 && x != 1 && x != 2)) return "--replay-speed wants 0.25, 1 or 2, got '" + v + "'";
         o.ReplaySpeed = static_cast<float>(x);
         return std::string();
       }},
      {"--take-over", "N", "with --replay: at check point N the autopilot takes the ride over and finishes it live",
       [](CommandLineOptions& o, const std::string& v) {
         long n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--take-over wants a check point number from 1, got '" + v + "'";
         o.TakeOverAt = static_cast<int>(n);
         return std::string();
       }},
      {"--help", nullptr, "show this list and exit",
       [](CommandLineOptions& o, const std::string&) { o.Help = true; return std::string(); }},
  };
  return flags;
}

// Exact match only, no abbreviations: "--head" finds nothing. The pointer leads into the static
// table, so callers needn't copy the entry.
const Flag* FindFlag(const std::string& name) {
  for (const Flag& f : Flags())
    if (name == f.Name) return &f;
  return nullptr;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLineResult result;
  // Names of the flags given so far. Besides catching repeats, it lets the checks after the loop
  // see a flag whose value equals the default, such as "--replay-speed 1", which the options alone
  // can't show.
  std::set<std::string> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // Splits at the first '=' only, so "--save-dir=a=b" yields the value "a=b". An argument
    // without the leading dashes is left whole.
    if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const Flag* flag = FindFlag(name);
    if (!flag) {
      result.Error = name.rfind("-", 0) == 0 ? "unknown flag '" + name + "'" : "unexpected argument '" + name + "'";
      return result;
    }
    // Runs after the split, so "--seed=1 --seed 2" counts as a repeat.
    if (!seen.insert(name).second) {
      result.Error = name + " is given twice";
      return result;
    }
    // Tests that a value was given, not that it has text: "--headless=" is refused too.
    if (!flag->Value && value) {
      result.Error = name + " takes no value";
      return result;
    }
    if (flag->Value && !value) {
      // A following flag is not a value: "--log --headless" has forgotten the file.
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
        result.Error = name + " needs a value (" + flag->Value + ")";
        return result;
      }
      // Steps i past the value, so the loop doesn't look it up as a flag.
      value = arguments[++i];
    }
    if (std::string error = flag->Apply(result.Options, value.value_or("")); !error.empty()) {
      result.Error = error;
      return result;
    }
  }
  // A replay starts as its recording did, in a save folder of its own (--save-dir only says where
  // a ride taken over is recorded); these would make it another run.
  for (const char* decided : {"--script", "--start", "--autopilot", "--seed", "--native-video", "--playground", "--fly-level"})
    if (!result.Options.Replay.empty() && seen.count(decided)) {
      result.Error = std::string(decided) + " cannot be combined with --replay (the recording decides it)";
      return result;
    }
  for (const char* replayOnly : {"--replay-speed", "--take-over"})
    if (result.Options.Replay.empty() && seen.count(replayOnly)) {
      result.Error = std::string(replayOnly) + " needs --replay";
      return result;
    }
  if (result.Options.Headless && !result.Options.Screenshot.empty())
    result.Error = "--screenshot needs a GL context and cannot be combined with --headless (use SDL_VIDEODRIVER=offscreen)";
  return result;
}

std::string CommandLine::HelpText() {
  std::string text = "Usage: crashline [flags]\n"
                     "Without flags the game opens a window and plays; without a display it runs a short\n"
                     "headless demo instead.\n\nFlags:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.Name + (f.Value ? std::string(" ") + f.Value : "");
    // Pads the left column to 27 characters, or by a single space when the flag text is longer. "
    // --frames N" has 12 characters and gets 15 spaces.
    left.resize(std::max<std::size_t>(left.size() + 1, 27), ' ');
    text += left + f.Help + "\n";
  }
  return text;
}

}  // namespace crash
