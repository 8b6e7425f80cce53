/*
 * Looks up the scene's MineLevelManager once at the start; with none found, entering the finish
 * does nothing.
 */
#include "ragdoll/MineWin.h"

#include "platform/physics/Collider.h"
#include "ragdoll/MineLevelManager.h"

namespace crash {
namespace {
constexpr int kWinnerLayer = 13;
}

void MineWin::Start() { manager = MineLevelManager::Find(*this); }

void MineWin::OnTriggerEnter(Collider& other) {
  if (other.Object().Layer() == kWinnerLayer && manager) manager->Win();
}

}  // namespace crash
