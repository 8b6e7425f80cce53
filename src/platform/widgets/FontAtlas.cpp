/*
 * Packs bitmaps left to right on shelves, going down the last page; earlier pages are not
 * revisited.
 */
#include "platform/widgets/FontAtlas.h"

#include <algorithm>

namespace crash {

void FontAtlas::AddPage() {
  m_Pages.push_back(std::make_unique<WidgetTexture>(kPageSize, kPageSize, TextureFormat::Alpha8));
  m_X = kPadding;
  m_ShelfY = kPadding;
  m_ShelfHeight = 0;
}

std::optional<FontAtlas::Slot> FontAtlas::Reserve(int width, int height) {
  if (width <= 0 || height <= 0 || width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize)
    return std::nullopt;
  if (m_Pages.empty()) AddPage();
  // With one pixel of padding, an 80 wide bitmap at column 950 would need 1031 columns, so it
  // starts the next shelf.
  if (m_X + width + kPadding > kPageSize) {  // next shelf
    m_ShelfY += m_ShelfHeight + kPadding;
    m_X = kPadding;
    m_ShelfHeight = 0;
  }
  if (m_ShelfY + height + kPadding > kPageSize) AddPage();
  const Slot slot{m_Pages.back().get(), m_X, m_ShelfY};
  m_X += width + kPadding;
  m_ShelfHeight = std::max(m_ShelfHeight, height);
  return slot;
}

}  // namespace crash
