/*
 * Reads a level's par times.
 */
#include "data/DRMedal.h"

namespace crash {

bool DRMedal::ParseDataRow(DataRowReader& reader) {
  m_Id = reader.ReadId();
  m_Gold = reader.ReadFloat();
  m_Silver = reader.ReadFloat();
  m_Bronze = reader.ReadFloat();
  // Equal times pass; a NaN fails, since comparisons with it are false.
  return reader.Ok() && m_Gold > 0 && m_Gold <= m_Silver && m_Silver <= m_Bronze;
}

}  // namespace crash
