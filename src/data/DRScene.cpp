/*
 * Reads a scene row: id, asset name, then music row id.
 */
#include "data/DRScene.h"

namespace crash {

bool DRScene::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_AssetName = reader.ReadString();
  m_BackgroundMusicId = reader.ReadInt32();
  return reader.Ok();
}

}  // namespace crash
