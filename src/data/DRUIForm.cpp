/*
 * Reads a form row; the last two columns are both booleans, so their order matters.
 */
#include "data/DRUIForm.h"

namespace crash {

bool DRUIForm::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  m_UIGroupName = reader.ReadString();
  m_AllowMultiInstance = reader.ReadBool();
  m_PauseCoveredUIForm = reader.ReadBool();
  return reader.Ok();
}

}  // namespace crash
