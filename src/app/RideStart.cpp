/*
 * Waits for the menu procedure, then writes the chosen level and vehicle into the player's data,
 * the settings and the data node tree before asking the menu to start the game.
 */
#include "app/RideStart.h"

#include <string>

#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/SettingStore.h"

namespace crash {

void RideStart::EarlyUpdate(float, float) {
  if (m_Done || !GameEntry::IsReady()) return;
  ProcedureMenu* menu = GameEntry::Procedure().IsCurrent<ProcedureMenu>() ? GameEntry::Procedure().GetProcedure<ProcedureMenu>() : nullptr;
  if (!menu) return;
  // Set before the level check, so a refused level is warned about once and not every frame.
  m_Done = true;
  if (m_Choice.Level < 1 || m_Choice.Level > PlayerData::MAX_LEVEL) {
    Log::Warning("--start: there is no level " + std::to_string(m_Choice.Level) + " (1 to " +
                 std::to_string(PlayerData::MAX_LEVEL) + "); staying in the menu");
    return;
  }
  PlayerData& player = PlayerData::Instance();
  // Progress is only raised: with newest level 5, choosing 3 leaves 5, and choosing 7 makes it 7.
  if (player.NewestLevel() < m_Choice.Level) player.SetNewestLevel(m_Choice.Level);
  player.CurrentLevel = m_Choice.Level;
  // A mode already chosen is kept; this fills in only an empty one.
  if (player.CurrnetMode().empty()) player.SetCurrnetMode("Surival");
  GameEntry::Setting().SetBool(m_Choice.Vehicle, true);
  GameEntry::DataNode().Set(Constant::DataNode::CurrentVehicle, m_Choice.Vehicle);
  Log::Info("--start: level " + std::to_string(m_Choice.Level) + " with the " + m_Choice.Vehicle);
  menu->StartGame();
}

}  // namespace crash
