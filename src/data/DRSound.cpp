/*
 * Reads a sound row in column order; the one Ok() at the end answers for all the reads.
 */
#include "data/DRSound.h"

namespace crash {

bool DRSound::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  m_Priority = reader.ReadInt32();
  m_Loop = reader.ReadBool();
  m_Volume = reader.ReadFloat();
  m_SpatialBlend = reader.ReadFloat();
  m_MaxDistance = reader.ReadFloat();
  return reader.Ok();
}

}  // namespace crash
