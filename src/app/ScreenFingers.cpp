/*
 * Builds SDL finger events from pixel positions and applies them to the input layer, remembering
 * where each finger is until it is lifted.
 */
#include "app/ScreenFingers.h"

#include <SDL.h>

#include "platform/engine/Input.h"
#include "platform/render/WindowEvents.h"

namespace crash {
namespace {
/// The touch device the fingers are on; any id a real device would not have.
constexpr SDL_TouchID kScriptedTouchDevice = 0x5c41;
}  // namespace

int ScreenFingers::Down(Input& input, Vec2 screenPoint) {
  const int finger = m_NextId++;
  Send(input, SDL_FINGERDOWN, finger, screenPoint);
  return finger;
}

void ScreenFingers::Move(Input& input, int finger, Vec2 screenPoint) { Send(input, SDL_FINGERMOTION, finger, screenPoint); }

// The lift happens at the finger's last position, and an unknown finger is ignored. The erase must
// follow Send, which stores the position again.
void ScreenFingers::Up(Input& input, int finger) {
  const auto it = m_Down.find(finger);
  if (it == m_Down.end()) return;
  Send(input, SDL_FINGERUP, finger, it->second);
  m_Down.erase(finger);
}

void ScreenFingers::Send(Input& input, unsigned type, int finger, Vec2 screenPoint) {
  const float width = static_cast<float>(input.ScreenWidth()), height = static_cast<float>(input.ScreenHeight());
  const auto it = m_Down.find(finger);
  // A new finger has no earlier position, so its delta is zero.
  const Vec2 from = it != m_Down.end() ? it->second : screenPoint;
  m_Down[finger] = screenPoint;
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = kScriptedTouchDevice;
  event.tfinger.fingerId = finger;
  event.tfinger.x = screenPoint.x / width;
  // Flips y: on a 1000-pixel-high screen, 250 from the bottom becomes 0.75, and moving up to 350
  // gives a dy of -0.1.
  event.tfinger.y = 1 - screenPoint.y / height;
  event.tfinger.dx = (screenPoint.x - from.x) / width;
  event.tfinger.dy = -(screenPoint.y - from.y) / height;
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  WindowEvents::Apply(event, input, input.ScreenWidth(), input.ScreenHeight());
}

}  // namespace crash
