/*
 * Turns script text into a list of timed actions, line by line. A line is split into tokens, then
 * a LineParser reads the timing and after it the action with its arguments, writing straight into
 * the ScriptAction it was given. A problem found at any depth is thrown as a LineError and caught
 * in the loop of InputScript::Parse, which records it and goes on. Names of keys, pad buttons,
 * vehicles and controls are checked here; names of forms, handlers and sticks are taken as
 * written, to be looked up when the action runs.
 */
#include "app/InputScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>

#include "data/VehicleTable.h"
#include "flow/ControlBindings.h"
#include "platform/engine/GamepadKeys.h"
#include "platform/render/WindowEvents.h"

namespace crash {
namespace {

constexpr double kDefaultLogDelay = 0.5;

struct Token {
  std::string Text;
  // Only the timing looks at this: a quoted "after" is no keyword and a quoted "+1" no delay.
  // Elsewhere a word counts the same with or without quotes.
  bool Quoted = false;
};

/// A problem with the line being read.
struct LineError {
  std::string Message;
};

/// Splits a line into words and double-quoted texts (\" and \\ escape inside quotes); a `#`
/// outside quotes ends the line.
std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", true};
      for (++i;; ++i) {
        if (i >= line.size()) throw LineError{"the quoted text is not closed"};
        if (line[i] == '"') break;
        // Steps over the backslash so that the escaped character is added as it stands and a \"
        // does not close the text. A backslash before any other character stays in the text.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        token.Text += line[i];
      }
      ++i;
      tokens.push_back(std::move(token));
    } else {
      // A quote or # ends a word even without a blank before it: after"x" gives two tokens, and
      // N#note gives just N. The character at i is none of these, so the word is never empty and
      // the loop moves on.
      const std::size_t end = line.find_first_of(" \t\r#\"", i);
      tokens.push_back({std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i)), false});
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

/// A finite number; "nan" and "inf" are none (a time of nan would hold back every later line).
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "3x" is refused, and a number too large for a double is
  // refused through ec. from_chars takes no leading plus, which is why callers cut the sign of
  // "+2" off first.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

double ParseSeconds(std::string_view text, std::string_view what) {
  const std::optional<double> seconds = ParseNumber(text);
  if (!seconds || *seconds < 0) throw LineError{std::string(what) + " \"" + std::string(text) + "\" is not a number of seconds"};
  return *seconds;
}

/// The input layer's name of an SDL key name, in any case; punctuation keys go by their word.
std::string KeyName(const std::string& name) {
  // SDL's key code is turned into the input layer's own name, so the action holds one spelling
  // however the script wrote the key.
  if (const SDL_Keycode key = SDL_GetKeyFromName(name.c_str()); key != SDLK_UNKNOWN) return WindowEvents::KeyName(key);
  // SDL names a punctuation key by its character, so a word such as Slash is not found above. Each
  // printable code is asked for its word instead, and the first match without regard to case wins.
  for (SDL_Keycode key = ' '; key <= '~'; ++key) {
    const std::string word = WindowEvents::KeyName(key);
    if (!word.empty() && strcasecmp(word.c_str(), name.c_str()) == 0) return word;
  }
  throw LineError{"\"" + name + "\" is not a key name"};
}

// Reads one line's tokens from left to right, with m_Next as the cursor. The action is filled in
// on the way, so after a LineError it is half written and must be dropped. It is held by reference
// and has to outlive the parser.
class LineParser {
 public:
  LineParser(std::vector<Token> tokens, ScriptAction& action) : m_Tokens(std::move(tokens)), m_Action(action) {}

  void Parse() {
    ParseTiming();
    ParseAction();
    // Tokens left over are an error, so `click twice` is reported instead of running as a plain
    // click.
    if (m_Next < m_Tokens.size()) throw LineError{"unexpected \"" + m_Tokens[m_Next].Text + "\" after the action"};
  }

 private:
  const Token* Peek() const { return m_Next < m_Tokens.size() ? &m_Tokens[m_Next] : nullptr; }
  const Token& Take(std::string_view what) {
    if (m_Next >= m_Tokens.size()) throw LineError{"missing " + std::string(what)};
    return m_Tokens[m_Next++];
  }
  std::string TakeWord(std::string_view what) { return Take(what).Text; }
  /// One of `choices`, as written in the grammar.
  template <std::size_t N> std::size_t TakeChoice(std::string_view what, const std::array<std::string_view, N>& choices) {
    // The match is case-sensitive. Callers use the returned index to pick or cast to an enum
    // value, so the order of `choices` matters as much as the words.
    const std::string word = TakeWord(what);
    for (std::size_t i = 0; i < N; ++i)
      if (word == choices[i]) return i;
    std::string list;
    for (std::string_view choice : choices) list += (list.empty() ? "" : "|") + std::string(choice);
    throw LineError{"\"" + word + "\" is not " + std::string(what) + " (" + list + ")"};
  }

  void ParseTiming() {
    const Token& first = Take("a time");
    if (!first.Quoted && first.Text == "after") {
      const Token& text = Take("the log text after \"after\"");
      if (!text.Quoted) throw LineError{"the log text after \"after\" must be in double quotes"};
      // Every log message contains the empty text, so such an action would be set off by whichever
      // line came next.
      if (text.Text.empty()) throw LineError{"the log text after \"after\" is empty"};
      m_Action.Timing = ScriptTiming::AfterLogLine;
      m_Action.LogText = text.Text;
      m_Action.Seconds = kDefaultLogDelay;
      // The delay is optional: the token is only peeked at, and stays for ParseAction unless it is
      // an unquoted word starting with a plus.
      if (const Token* delay = Peek(); delay && !delay->Quoted && delay->Text.starts_with('+')) {
        m_Action.Seconds = ParseSeconds(std::string_view(delay->Text).substr(1), "the delay");
        ++m_Next;
      }
    } else if (!first.Quoted && first.Text.starts_with('+')) {
      m_Action.Timing = ScriptTiming::AfterPrevious;
      m_Action.Seconds = ParseSeconds(std::string_view(first.Text).substr(1), "the delay");
    } else {
      m_Action.Timing = ScriptTiming::At;
      m_Action.Seconds = ParseSeconds(first.Text, "the time");
    }
  }

  void ParseAction() {
    const std::string verb = TakeWord("an action");
    if (verb == "key") return ParseKey();
    if (verb == "press") return ParsePress();
    if (verb == "stick") return ParseStick();
    if (verb == "autopilot") {
      m_Action.Kind = ScriptActionKind::Autopilot;
      const std::size_t choice = TakeChoice("autopilot's switch", std::array<std::string_view, 4>{"off", "on", "touch", "pad"});
      // Index 0 is the only one that switches off; touch and pad switch on and also choose the
      // hands. So "pad" gives index 3, On = true and Hands = Pad.
      m_Action.On = choice != 0;
      m_Action.Hands = choice == 2 ? AutopilotHands::Touch : choice == 3 ? AutopilotHands::Pad : AutopilotHands::Keys;
      return;
    }
    if (verb == "pad") return ParsePad();
    if (verb == "touch") {
      m_Action.Kind = ScriptActionKind::Touch;
      m_Action.On = TakeChoice("touch's switch", std::array<std::string_view, 2>{"off", "on"}) == 1;
      return;
    }
    if (verb == "video") {
      m_Action.Kind = ScriptActionKind::Video;
      // The index is cast to the enum, so these words must stay in the order of VideoAnswer.
      m_Action.Answer = static_cast<VideoAnswer>(TakeChoice("a video answer", std::array<std::string_view, 3>{"watch", "skip", "fail"}));
      return;
    }
    if (verb == "app") {
      m_Action.Kind = ScriptActionKind::App;
      // These words must follow the order of AppChange, for the same cast.
      m_Action.Change = static_cast<AppChange>(TakeChoice(
          "an app change", std::array<std::string_view, 4>{"focus-lost", "focus-gained", "background", "foreground"}));
      return;
    }
    if (verb == "quit") {
      m_Action.Kind = ScriptActionKind::Quit;
      return;
    }
    if (verb == "pointer") return ParsePointer();
    if (verb == "click") {
      m_Action.Kind = ScriptActionKind::Click;
      return;
    }
    throw LineError{"unknown action \"" + verb + "\""};
  }

  void ParseKey() {
    static constexpr std::array<std::string_view, 3> kModes = {"down", "up", "tap"};
    // Runs parallel to kModes: "tap" is index 2 in both. A mode added to one needs its partner at
    // the same place in the other.
    static constexpr std::array<ScriptActionKind, 3> kKinds = {ScriptActionKind::KeyDown, ScriptActionKind::KeyUp, ScriptActionKind::KeyTap};
    m_Action.Kind = kKinds[TakeChoice("a key action", kModes)];
    m_Action.Name = KeyName(TakeWord("the key"));
  }

  void ParsePad() {
    static constexpr std::array<std::string_view, 3> kModes = {"down", "up", "tap"};
    static constexpr std::array<ScriptActionKind, 3> kKinds = {ScriptActionKind::PadDown, ScriptActionKind::PadUp, ScriptActionKind::PadTap};
    m_Action.Kind = kKinds[TakeChoice("a pad action", kModes)];
    m_Action.Name = TakeWord("the pad button");
    // The name is kept as text and parsed again when the action runs, where the result is used
    // without a check. This test is what makes that possible.
    if (!GamepadKeys::ParseButton(m_Action.Name)) throw LineError{"\"" + m_Action.Name + "\" is not a pad button (A, B, X, Y, Back, Start, DPadUp ...)"};
  }

  void ParsePress() {
    const std::string target = TakeWord("what to press");
    if (target == "LevelItem") {
      const std::string number = TakeWord("the level number");
      const std::optional<double> level = ParseNumber(number);
      // The number is read as a double, so "3.0" and "1e2" pass as levels 3 and 100, while 2.5 and
      // 0 are refused. The upper limit keeps the cast to int in range.
      if (!level || *level < 1 || *level > std::numeric_limits<int>::max() || *level != std::floor(*level))
        throw LineError{"\"" + number + "\" is not a level number"};
      m_Action.Kind = ScriptActionKind::PressLevelItem;
      m_Action.Level = static_cast<int>(*level);
    } else if (target == "VehicleItem") {
      m_Action.Kind = ScriptActionKind::PressVehicleItem;
      m_Action.Name = TakeWord("the vehicle name");
      if (!Vehicles::Find(m_Action.Name))
        throw LineError{"\"" + m_Action.Name + "\" is not a vehicle (" + Vehicles::NameList() + ")"};
    } else if (target == "ControlKey") {
      m_Action.Kind = ScriptActionKind::PressControlKey;
      m_Action.Name = TakeWord("the control's name");
      const auto actions = ControlBindings::Actions();
      if (std::none_of(actions.begin(), actions.end(), [&](const ControlAction& a) { return a.Name == m_Action.Name; }))
        throw LineError{"\"" + m_Action.Name + "\" is not a control (Forward, Back, Jump ...)"};
    } else {
      const std::size_t dot = target.find('.');
      // Demands exactly one dot with text on both sides: Menu.OnPlay gives form Menu and handler
      // OnPlay, while .OnPlay, Menu. and A.B.C are refused.
      if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() || target.find('.', dot + 1) != std::string::npos)
        throw LineError{"\"" + target + "\" is not FORM.HANDLER, LevelItem N, VehicleItem NAME or ControlKey NAME"};
      m_Action.Kind = ScriptActionKind::PressHandler;
      m_Action.Name = target.substr(0, dot);
      m_Action.Handler = target.substr(dot + 1);
    }
  }

  void ParsePointer() {
    // The declarators are evaluated in order, so x gets the first token and y the second.
    const std::string x = TakeWord("the pointer's x"), y = TakeWord("the pointer's y");
    const std::optional<double> px = ParseNumber(x), py = ParseNumber(y);
    // Negative coordinates pass too; only the size is limited, to a million pixels either way.
    const auto fits = [](std::optional<double> v) { return v && std::fabs(*v) <= 1e6; };
    if (!fits(px) || !fits(py)) throw LineError{"\"" + x + " " + y + "\" is not a screen point X Y"};
    m_Action.Kind = ScriptActionKind::Pointer;
    m_Action.Offset = {static_cast<float>(*px), static_cast<float>(*py)};
  }

  void ParseStick() {
    m_Action.Name = TakeWord("the stick's name");
    // This token is either the x offset or the word release, so y is asked for only after that is
    // settled. Anything after release is then refused by Parse as left over.
    const std::string x = TakeWord("the stick's offset or \"release\"");
    if (x == "release") {
      m_Action.Kind = ScriptActionKind::StickRelease;
      return;
    }
    const std::string y = TakeWord("the stick's y offset");
    const std::optional<double> dx = ParseNumber(x), dy = ParseNumber(y);
    // A finite double can still be too large for a float, and converting it would be undefined;
    // 1e300 is refused here.
    const auto fits = [](std::optional<double> v) { return v && std::fabs(*v) <= std::numeric_limits<float>::max(); };
    if (!fits(dx) || !fits(dy)) throw LineError{"\"" + x + " " + y + "\" is not an offset X Y of finite numbers"};
    m_Action.Kind = ScriptActionKind::Stick;
    m_Action.Offset = {static_cast<float>(*dx), static_cast<float>(*dy)};
  }

  std::vector<Token> m_Tokens;
  std::size_t m_Next = 0;
  ScriptAction& m_Action;
};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string name) {
  InputScript script;
  script.Name = std::move(name);
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    ScriptAction action;
    action.Line = number;
    try {
      std::vector<Token> tokens = Tokenize(line);
      // Blank and comment-only lines give no tokens. They are still counted, since continue runs
      // the loop's ++number, so messages name the right line.
      if (tokens.empty()) continue;
      // Taken from the line rather than the tokens, so quotes and a trailing comment are kept for
      // messages.
      action.Text = std::string(Trimmed(line));
      LineParser(std::move(tokens), action).Parse();
      // Reached only when the whole line parsed, so a half-filled action never gets into the list.
      script.Actions.push_back(std::move(action));
    } catch (const LineError& error) {
      script.Errors.push_back(script.Name + " line " + std::to_string(number) + ": " + error.Message);
    }
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  // Binary mode leaves carriage returns in place; the tokenizer skips them as blanks, so files
  // with Windows line ends parse alike.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // An unreadable file gives a script with one error and no actions, in the same form as bad
    // lines, so the caller needs no separate failure path.
    InputScript script;
    script.Name = file.filename().string();
    script.Errors.push_back(script.Name + ": cannot be read");
    return script;
  }
  std::ostringstream text;
  // An empty file only sets the fail bit of `text`; str() is then empty and the script has neither
  // actions nor errors.
  text << in.rdbuf();
  return Parse(text.str(), file.filename().string());
}

}  // namespace crash
