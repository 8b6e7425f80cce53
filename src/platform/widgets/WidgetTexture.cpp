#include "platform/widgets/WidgetTexture.h"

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

}  // namespace crash
