#include "ui/SelectLevelForm.h"

#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/SceneObject.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/LevelItem.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace crash {
namespace {

/// Entries are made for a pre-built level with this vehicle level (kept, not used further).
constexpr int kVehicleLevel = 3;

}  // namespace

SelectLevelForm::SelectLevelForm()
    : levelInfo{
          "新 天 地|你来到了一个新的学校，看看他吧！这是你以后生活的地方。",
          "欢 迎|这个学校对新生有独特的欢迎仪式。请尽情享受！",
          "飞 檐 走 壁|有时候你可以从房顶浏览这座城市的美好风光。",
          "游 乐 园|老师们精心布置了一个游乐场，在这里尽情疯狂吧！",
          "新 的 挑 战|在这里会有越来越多的挑战你要时刻准备好，等待即将到来的挑战。",
          "地 火|在这里你要小心地面，这些坏心眼的人时刻想让路人飞起来。",
          "电 锯 人|这里的锯片太多了，就像一个疯狂的怪物，吞噬着在里面的每个人。",
          "冒 险 人|冒险人，冒险魂，冒险人都是最快乐的人！",
      } {}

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

void SelectLevelForm::OnOpen(const void* userData) {
  UGuiForm::OnOpen(userData);
  FormAds::ShowInterstitialAd();
  m_ProcedureMenu = const_cast<ProcedureMenu*>(static_cast<const ProcedureMenu*>(userData));
  FillList();
}

void SelectLevelForm::FillList() {
  if (!content || levelInfo.empty()) return;
  const int count = static_cast<int>(levelInfo.size());
  for (int i = static_cast<int>(content->Children().size()); i < count; ++i) {
    SceneObject* item = ListItems::Instantiate(levelItemTemplate, *content);
    if (!item) return;
    if (LevelItem* entry = item->GetComponent<LevelItem>()) entry->action = [this] { OnLevelClick(); };
  }
  for (int i = 0; i < count; ++i) {
    SceneObject* item = content->Child(static_cast<std::size_t>(i));
    LevelItem* entry = item ? item->GetComponent<LevelItem>() : nullptr;
    if (!entry) continue;
    ListItems::Place(*item, i, count, {gridColumns, cellSize, cellSpacing});
    const std::string& info = levelInfo[static_cast<std::size_t>(i)];
    const std::size_t bar = info.find('|');
    entry->Init(info.substr(0, bar), bar == std::string::npos ? "" : info.substr(bar + 1), "", kVehicleLevel, i + 1);
  }
}

std::vector<LevelItem*> SelectLevelForm::Items() const {
  std::vector<LevelItem*> items;
  if (!content) return items;
  for (SceneObject* child : content->Children())
    if (LevelItem* entry = child->GetComponent<LevelItem>()) items.push_back(entry);
  return items;
}

void SelectLevelForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

void SelectLevelForm::OnLevelClick() {
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectVehicleForm, m_ProcedureMenu);
  Close(true);
}

void SelectLevelForm::OnBackButtonClick() {
  FormSounds::Play(FormSounds::kButtonClick);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, m_ProcedureMenu);
  Close(true);
}

}  // namespace crash
