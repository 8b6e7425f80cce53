#include "platform/widgets/WidgetTexture.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace crash {
namespace {
std::atomic<std::uint64_t> s_NextTextureId{1};
}  // namespace

WidgetTexture::WidgetTexture(int width, int height, TextureFormat format)
    : m_Width(width), m_Height(height), m_Format(format), m_Id(s_NextTextureId++) {
  assert(width > 0 && height > 0);
  m_Pixels.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(), 0);
}

const WidgetTexture& WidgetTexture::White() {
  static const WidgetTexture* white = [] {
    auto* t = new WidgetTexture(1, 1, TextureFormat::Rgba8Premultiplied);
    t->MutablePixels().assign(4, 255);
    return t;
  }();
  return *white;
}

bool WidgetTexture::ClearBlock(int column, int row) const {
  if (m_ClearBlocksRevision != m_Revision) {
    m_ClearBlocks.assign(static_cast<std::size_t>(BlockColumns()) * BlockRows(), true);
    const int bytes = BytesPerPixel();
    // A texel that shows anything keeps its own block and every block whose ring it lies in.
    for (int y = 0; y < m_Height; ++y)
      for (int x = 0; x < m_Width; ++x) {
        const std::uint8_t* texel = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * bytes];
        if (texel[bytes - 1] == 0) continue;
        for (int by = std::max(0, (y - 1) / kBlockSize); by <= std::min(BlockRows() - 1, (y + 1) / kBlockSize); ++by)
          for (int bx = std::max(0, (x - 1) / kBlockSize); bx <= std::min(BlockColumns() - 1, (x + 1) / kBlockSize); ++bx)
            m_ClearBlocks[static_cast<std::size_t>(by) * BlockColumns() + bx] = false;
      }
    m_ClearBlocksRevision = m_Revision;
  }
  return m_ClearBlocks[static_cast<std::size_t>(row) * BlockColumns() + column];
}

}  // namespace crash
