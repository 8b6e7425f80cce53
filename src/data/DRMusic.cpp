/*
 * Reads a music row: the id, then the track's name.
 */
#include "data/DRMusic.h"

namespace crash {

bool DRMusic::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  return reader.Ok();
}

}  // namespace crash
