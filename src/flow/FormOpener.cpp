/*
 * Resolves a form id through the data table and hands the row's values to the form service. A
 * missing row and a blocked duplicate both come back as 0.
 */
#include "flow/FormOpener.h"

#include <string>

#include "data/AssetUtility.h"
#include "data/Constant.h"
#include "data/DRUIForm.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/UIFormService.h"

namespace crash {

int FormOpener::OpenUIForm(int uiFormId, FormContext context) {
  const DataTable<DRUIForm>* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
  const DRUIForm* row = table ? table->GetDataRow(uiFormId) : nullptr;
  if (!row) {
    Log::Warning("Can not load UI form '" + std::to_string(uiFormId) + "' from data table.");
    return 0;
  }
  UIFormService& ui = GameEntry::UI();
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  // Loading counts as open here; otherwise a second call made before the first load finished would
  // open the form twice.
  if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(assetName) || ui.HasUIForm(assetName))) return 0;
  return ui.OpenUIForm(assetName, row->UIGroupName(), Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(),
                       context);
}

}  // namespace crash
