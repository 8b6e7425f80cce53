/*
 * Shows the survival levels and leads on to the vehicle list or back to the menu. The constructor
 * collects the level texts as "title|description"; each open then runs FillList, which adds
 * missing entries and splits the texts into them. An entry's action calls OnLevelClick, and both
 * ways out pass the menu procedure to the next form.
 */
#include "ui/SelectLevelForm.h"

#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/SceneObject.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/LevelItem.h"
#include "ui/LocalizedString.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace crash {
namespace {

/// Entries are made for a pre-built level with this vehicle level (kept, not used further).
constexpr int kVehicleLevel = 3;
constexpr int kLevelCount = 8;

/// Each level's title, a vertical bar and its description, in the player's language
/// ("新 天 地|你来到了一个新的学校，……").
std::vector<std::string> LevelInfo() {
  std::vector<std::string> info;
  // Levels count from 1, so the keys run from "Level.1.Title" to "Level.8.Content".
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string key = "Level." + std::to_string(level);
    info.push_back(LocalizedString::Get(key + ".Title") + "|" + LocalizedString::Get(key + ".Content"));
  }
  return info;
}

}  // namespace

SelectLevelForm::SelectLevelForm() : levelInfo(LevelInfo()) {}

void SelectLevelForm::Register() {
  FormBinding::Register<SelectLevelForm>("SelectLevelForm")
      .Widget("content", &SelectLevelForm::content)
      .Value("levelItemTemplate", &SelectLevelForm::levelItemTemplate)
      .Value("gridColumns", &SelectLevelForm::gridColumns)
      .Value("cellSize", &SelectLevelForm::cellSize)
      .Value("cellSpacing", &SelectLevelForm::cellSpacing)
      .Handler("OnLevelClick", &SelectLevelForm::OnLevelClick)
      .Handler("OnBackButtonClick", &SelectLevelForm::OnBackButtonClick);
}

const std::type_info* SelectLevelForm::ContextType() const { return &typeid(ProcedureMenu); }

void SelectLevelForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  FormAds::ShowInterstitialAd();
  m_ProcedureMenu = context.Get<ProcedureMenu>();
  FillList();
}

void SelectLevelForm::FillList() {
  if (!content || levelInfo.empty()) return;
  const int count = static_cast<int>(levelInfo.size());
  // Starts at the number of children already there: an empty container gets eight entries at the
  // first open, and a later open adds none.
  for (int i = static_cast<int>(content->Children().size()); i < count; ++i) {
    SceneObject* item = ListItems::Instantiate(levelItemTemplate, *content);
    // Without a template nothing is filled, as the loop below relies on a child for every index.
    if (!item) return;
    // The action holds a plain pointer to this form, so it must not be called after the form is
    // gone.
    if (LevelItem* entry = item->GetComponent<LevelItem>()) entry->action = [this] { OnLevelClick(); };
  }
  for (int i = 0; i < count; ++i) {
    SceneObject* item = content->Child(static_cast<std::size_t>(i));
    LevelItem* entry = item ? item->GetComponent<LevelItem>() : nullptr;
    if (!entry) continue;
    ListItems::Place(*item, i, count, {gridColumns, cellSize, cellSpacing});
    const std::string& info = levelInfo[static_cast<std::size_t>(i)];
    const std::size_t bar = info.find('|');
    // Splits at the first bar: "A|B" gives "A" and "B", and further bars stay in the description.
    // Without a bar the whole text is the title. The level number is i + 1, as the list counts
    // from 0.
    entry->Init(info.substr(0, bar), bar == std::string::npos ? "" : info.substr(bar + 1), "", kVehicleLevel, i + 1);
  }
}

std::vector<LevelItem*> SelectLevelForm::Items() const {
  std::vector<LevelItem*> items;
  if (!content) return items;
  // Children without a LevelItem are left out, so a position in the result matches the level only
  // when all children are entries.
  for (SceneObject* child : content->Children())
    if (LevelItem* entry = child->GetComponent<LevelItem>()) items.push_back(entry);
  return items;
}

void SelectLevelForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

void SelectLevelForm::OnLevelClick() {
  // No level number is passed on here; this step only changes forms, and it plays no click sound
  // itself.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectVehicleForm, m_ProcedureMenu);
  Close(true);
}

void SelectLevelForm::OnBackButtonClick() {
  FormSounds::Play(FormSounds::kButtonClick);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, m_ProcedureMenu);
  Close(true);
}

}  // namespace crash
