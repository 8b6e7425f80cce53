#pragma once
// The level list of the survival mode: one entry per level (LevelItem) with its title,
// description, lock and best time, built from the entry template below `content` at the first
// open and filled again at every open, so a level unlocked or a time bettered since shows at
// once. Choosing an unlocked level opens the vehicle list; back (or Esc) returns to the menu.
// Opened with the menu procedure as user data.

#include <string>
#include <vector>

#include "ui/ListItems.h"
#include "ui/UGuiForm.h"

namespace crash {

class LevelItem;
class ProcedureMenu;

class SelectLevelForm : public UGuiForm {
 public:
  /// The list's container (layout).
  SceneObject* content = nullptr;
  /// The entry template's layout name (layout), a LevelItem at its root.
  std::string levelItemTemplate = "LevelItem";
  /// How the entries are laid out in the container (layout): entries per row, an entry's size
  /// and the gaps between entries, in reference pixels.
  int gridColumns = 4;
  Vec2 cellSize{280, 250};
  Vec2 cellSpacing{20, 20};
  /// Per level: its title, "|", its description.
  std::vector<std::string> levelInfo;

  SelectLevelForm();

  static void Register();

  void OnLevelClick();
  void OnBackButtonClick();

  /// The entries as built, in level order.
  std::vector<LevelItem*> Items() const;

 protected:
  /// Opened with the ProcedureMenu.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// Builds the entries that are missing, then fills every entry.
  void FillList();

  ProcedureMenu* m_ProcedureMenu = nullptr;
};

}  // namespace crash
