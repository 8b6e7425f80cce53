#pragma once
// A texture's pixels on the CPU side: sprites and font atlas pages. The renderer uploads it to
// the GPU the first time it is drawn and again whenever its revision changes; tests read the
// pixels directly. Rows are stored top row first.

#include <cstdint>
#include <optional>
#include <vector>

namespace crash {

enum class TextureFormat {
  Rgba8Premultiplied,  // 4 bytes a pixel, colour already multiplied by alpha
  Alpha8,              // 1 byte a pixel: coverage of white (font glyphs)
};

class WidgetTexture {
 public:
  WidgetTexture(int width, int height, TextureFormat format);
  WidgetTexture(const WidgetTexture&) = delete;
  WidgetTexture& operator=(const WidgetTexture&) = delete;

  /// A 1×1 opaque white texture: what plain coloured rectangles sample.
  static const WidgetTexture& White();

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  TextureFormat Format() const { return m_Format; }
  int BytesPerPixel() const { return m_Format == TextureFormat::Alpha8 ? 1 : 4; }
  /// Unique for the life of the process, so a GPU copy is never mistaken for another texture's.
  std::uint64_t Id() const { return m_Id; }
  std::uint32_t Revision() const { return m_Revision; }

  const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
  /// Write access; call MarkChanged afterwards.
  std::vector<std::uint8_t>& MutablePixels() { return m_Pixels; }
  void MarkChanged() { ++m_Revision; }

  /// Side of the square blocks BlockColour tells about, in texels.
  static constexpr int kBlockSize = 8;
  int BlockColumns() const { return (m_Width + kBlockSize - 1) / kBlockSize; }
  int BlockRows() const { return (m_Height + kBlockSize - 1) / kBlockSize; }
  /// The one colour (a pixel's bytes, 0 when clear) of block (column, row) and the ring of
  /// texels around it, so that filtered samples anywhere inside the block read that colour; none
  /// when its texels differ. Four-byte textures only; worked out once a revision.
  std::optional<std::uint32_t> BlockColour(int column, int row) const;

 private:
  int m_Width;
  int m_Height;
  TextureFormat m_Format;
  std::uint64_t m_Id;
  std::uint32_t m_Revision = 1;
  std::vector<std::uint8_t> m_Pixels;
  mutable std::vector<std::optional<std::uint32_t>> m_BlockColours;
  mutable std::uint32_t m_BlockColoursRevision = 0;
};

/// Texture coordinates of a quad: (U0, V0) at its corner with the smallest local coordinates
/// (bottom-left), (U1, V1) at the opposite one. V = 0 is the texture's top row.
struct UvRect {
  float U0 = 0, V0 = 1, U1 = 1, V1 = 0;
};

}  // namespace crash
