/*
 * Reads a form sound row, which lacks DRSound's loop, blend and distance columns.
 */
#include "data/DRUISound.h"

namespace crash {

bool DRUISound::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  m_Priority = reader.ReadInt32();
  m_Volume = reader.ReadFloat();
  return reader.Ok();
}

}  // namespace crash
