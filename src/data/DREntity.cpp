/*
 * Reads an entity row: the id, then the template's name.
 */
#include "data/DREntity.h"

namespace crash {

bool DREntity::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  return reader.Ok();
}

}  // namespace crash
