/*
 * Owns pixel storage under a process-wide id and answers, from a lazily built cache, which blocks
 * are one flat colour. The cache is tied to the revision, so writes through MutablePixels reach
 * BlockColour only after MarkChanged.
 */
#include "platform/widgets/WidgetTexture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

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
  // Never deleted, so the reference stays valid even while other statics are destroyed at exit.
  static const WidgetTexture* white = [] {
    auto* t = new WidgetTexture(1, 1, TextureFormat::Rgba8Premultiplied);
    t->MutablePixels().assign(4, 255);
    return t;
  }();
  return *white;
}

std::optional<std::uint32_t> WidgetTexture::BlockColour(int column, int row) const {
  // Revisions start at 1 and the cache's at 0, so the first call builds it.
  if (m_BlockColoursRevision != m_Revision) {
    m_BlockColours.assign(static_cast<std::size_t>(BlockColumns()) * BlockRows(), std::nullopt);
    const auto texel = [&](int x, int y) {
      std::uint32_t bytes;
      std::memcpy(&bytes, &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4], sizeof bytes);
      return bytes;
    };
    for (int by = 0; by < BlockRows(); ++by)
      for (int bx = 0; bx < BlockColumns(); ++bx) {
        // One texel beyond each side, clamped to the texture: at width 20, block 1 holds texels 8
        // to 15 and is tested over 7 to 16, block 2 over 15 to 19.
        const int x0 = std::max(0, bx * kBlockSize - 1), x1 = std::min(m_Width - 1, (bx + 1) * kBlockSize);
        const int y0 = std::max(0, by * kBlockSize - 1), y1 = std::min(m_Height - 1, (by + 1) * kBlockSize);
        const std::uint32_t first = texel(x0, y0);
        bool uniform = true;
        for (int y = y0; y <= y1 && uniform; ++y)
          for (int x = x0; x <= x1 && uniform; ++x) uniform = texel(x, y) == first;
        if (uniform) m_BlockColours[static_cast<std::size_t>(by) * BlockColumns() + bx] = first;
      }
    m_BlockColoursRevision = m_Revision;
  }
  return m_BlockColours[static_cast<std::size_t>(row) * BlockColumns() + column];
}

}  // namespace crash
