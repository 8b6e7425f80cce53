#pragma once
// What a widget tells when it is used (a button's click, a toggle's or slider's new value).
// Two kinds of handlers hear it, layout calls first, then callbacks in the order added:
//   - layout calls, bound in a layout file: a target object and a message name; the message is
//     sent to the target (SceneObject::SendMessage) with the value as text ("True"/"False" for
//     bools, the shortest decimal for numbers, "" for clicks). A target that has gone or that
//     no component answers is reported as a warning naming the widget and the message;
//   - callbacks added in code (WidgetCallback), each at most once.
// The handler list is copied before the calls, so a handler may add or remove handlers.

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetCallback.h"

namespace crash {

struct LayoutCall {
  SceneObject* Target;  // nullptr when the target has gone
  std::string Message;
};

namespace detail {
inline std::string LayoutArgument() { return {}; }
inline std::string LayoutArgument(bool v) { return v ? "True" : "False"; }
inline std::string LayoutArgument(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}
}  // namespace detail

template <class... Args> class WidgetEvent {
 public:
  using Callback = WidgetCallback<Args...>;

  /// False (and nothing added) when the callback is already there.
  bool AddListener(Callback callback) {
    if (std::find(m_Callbacks.begin(), m_Callbacks.end(), callback) != m_Callbacks.end()) return false;
    m_Callbacks.push_back(callback);
    return true;
  }
  /// False when the callback was not there.
  bool RemoveListener(const Callback& callback) {
    const auto it = std::find(m_Callbacks.begin(), m_Callbacks.end(), callback);
    if (it == m_Callbacks.end()) return false;
    m_Callbacks.erase(it);
    return true;
  }
  /// Removes the callbacks added in code; layout calls stay.
  void RemoveAllListeners() { m_Callbacks.clear(); }
  std::size_t ListenerCount() const { return m_Callbacks.size(); }

  /// The layout's targets and messages, pairwise (the file loader sets both lists).
  void SetLayoutTargets(const std::vector<SceneObject*>& targets) {
    m_Targets.clear();
    for (SceneObject* t : targets) m_Targets.push_back(t ? t->Id() : 0);
  }
  void SetLayoutMessages(std::vector<std::string> messages) { m_Messages = std::move(messages); }
  void AddLayoutCall(SceneObject& target, std::string message) {
    m_Targets.resize(m_Messages.size());
    m_Targets.push_back(target.Id());
    m_Messages.push_back(std::move(message));
  }
  /// The layout calls as bound; `owner` is the widget's object (it resolves the targets).
  std::vector<LayoutCall> LayoutCalls(const SceneObject& owner) const {
    std::vector<LayoutCall> out;
    for (std::size_t i = 0; i < m_Messages.size(); ++i)
      out.push_back({i < m_Targets.size() ? owner.GetWorld().FindObject(m_Targets[i]) : nullptr, m_Messages[i]});
    return out;
  }

  /// Runs every handler; `owner` is the widget's object, named in warnings.
  void Invoke(const SceneObject& owner, Args... args) {
    const std::string argument = detail::LayoutArgument(args...);
    for (const LayoutCall& call : LayoutCalls(owner)) {
      if (!call.Target) {
        Log::Warning("widget " + owner.Path() + ": the target of \"" + call.Message + "\" is missing");
      } else if (!call.Target->SendMessage(call.Message, argument)) {
        Log::Warning("widget " + owner.Path() + ": no component of " + call.Target->Path() + " answers \"" +
                     call.Message + "\"");
      }
    }
    const std::vector<Callback> callbacks = m_Callbacks;
    for (const Callback& c : callbacks) c(args...);
  }

 private:
  std::vector<ObjectId> m_Targets;
  std::vector<std::string> m_Messages;
  std::vector<Callback> m_Callbacks;
};

}  // namespace crash
