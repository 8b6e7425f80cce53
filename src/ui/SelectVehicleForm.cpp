/*
 * Builds a list of vehicle entries, keeps one of them highlighted and turns a choice into a game
 * start. OnOpen stores the menu procedure and then fills the list; each entry holds a callback
 * into OnVehicleClick, which moves the highlight in curItem before it looks at the lock. Starting
 * a game and going back both close the form without a fade.
 */
#include "ui/SelectVehicleForm.h"

#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/SceneObject.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/ListItems.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"
#include "ui/VehicleItem.h"

namespace crash {

void SelectVehicleForm::Register() {
  FormBinding::Register<SelectVehicleForm>("SelectVehicleForm")
      .Widget("content", &SelectVehicleForm::content)
      .Value("vehicleItemTemplate", &SelectVehicleForm::vehicleItemTemplate)
      .Value("cellSize", &SelectVehicleForm::cellSize)
      .Value("cellSpacing", &SelectVehicleForm::cellSpacing)
      .Handler("OnBackButtonClick", &SelectVehicleForm::OnBackButtonClick);
}

const std::type_info* SelectVehicleForm::ContextType() const { return &typeid(ProcedureMenu); }

void SelectVehicleForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  m_ProcedureMenu = context.Get<ProcedureMenu>();
  Init();
}

void SelectVehicleForm::Init() {
  // A reopened instance that still has its full set of entries returns here, so curItem and the
  // highlight stay as the last visit left them.
  if (!content || content->Children().size() == VehicleItem::kVehicleCount) return;
  const ItemGrid grid{VehicleItem::kVehicleCount, cellSize, cellSpacing};
  for (int i = 0; i < VehicleItem::kVehicleCount; ++i) {
    SceneObject* object = ListItems::Instantiate(vehicleItemTemplate, *content);
    VehicleItem* item = object ? object->GetComponent<VehicleItem>() : nullptr;
    if (!item) return;
    ListItems::Place(*object, i, VehicleItem::kVehicleCount, grid);
    item->Init(i, this);
    item->action = [this](VehicleItem& chosen) { OnVehicleClick(chosen); };
    if (i == 0) {
      curItem = item;
      item->SetSelected();
    } else {
      item->SetUnselected();
    }
  }
}

void SelectVehicleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Enter is tested first, so it wins when both keys are pressed in one frame; with no current
  // entry the back key is still tested.
  if (FormKeys::ConfirmPressed(*this) && curItem) curItem->OnClicked();
  else if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

void SelectVehicleForm::Highlight(VehicleItem& item) {
  // Unselecting comes first so that choosing the entry already highlighted leaves it selected.
  if (curItem) curItem->SetUnselected();
  curItem = &item;
  item.SetSelected();
}

void SelectVehicleForm::OnVehicleClick(VehicleItem& item) {
  Highlight(item);
  FormSounds::Play(FormSounds::kButtonClick);
  // A locked entry keeps the highlight it just got, but the form stays open and no game starts.
  if (item.IsLocked) return;
  if (m_ProcedureMenu) m_ProcedureMenu->StartGame();
  Close(true);
}

void SelectVehicleForm::OnBackButtonClick() {
  FormSounds::Play(FormSounds::kButtonClick);
  const UIFormId back = PlayerData::Instance().CurrnetMode() == "Surival" ? UIFormId::SelectLevelForm : UIFormId::MenuForm;
  // The menu procedure is handed on as the context of the next form.
  UIExtension::OpenUIForm(GameEntry::UI(), back, m_ProcedureMenu);
  Close(true);
}

}  // namespace crash
