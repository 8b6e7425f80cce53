#include "platform/widgets/WidgetQuadPieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace crash {
namespace {

// Half a step of an 8-bit channel: below what the framebuffer can show.
constexpr float kTolerance = 0.5f / 255;

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance && std::fabs(a.b - b.b) <= kTolerance &&
         std::fabs(a.a - b.a) <= kTolerance;
}

/// The quad in texel space: x and y of its Min corner and its Max corner (y = 0 the top row).
struct TexelSpan {
  float X0, X1, Y0, Y1;
  float Left() const { return std::min(X0, X1); }
  float Right() const { return std::max(X0, X1); }
  float Upper() const { return std::min(Y0, Y1); }
  float Lower() const { return std::max(Y0, Y1); }
};

// Linear filtering of a pixel at texel coordinate t reads texels floor(t - 0.5) and the next one.
int FirstRead(float lo, int size) { return Clamp(static_cast<int>(std::floor(lo - 0.5f)), 0, size - 1); }
int LastRead(float hi, int size) { return Clamp(static_cast<int>(std::floor(hi - 0.5f)) + 1, 0, size - 1); }

class QuadSplitter {
 public:
  QuadSplitter(const WidgetQuad& quad, bool axisAligned, std::vector<WidgetQuadPiece>& out)
      : m_Quad(quad), m_Texture(*quad.Texture), m_AxisAligned(axisAligned), m_Out(out),
        m_Span{quad.Uv.U0 * m_Texture.Width(), quad.Uv.U1 * m_Texture.Width(), quad.Uv.V0 * m_Texture.Height(),
               quad.Uv.V1 * m_Texture.Height()} {}

  void Split() {
    // Glyph pages change with every new glyph and their quads are small: drawn as they are.
    if (m_Texture.Format() != TextureFormat::Rgba8Premultiplied || m_Span.X0 == m_Span.X1 || m_Span.Y0 == m_Span.Y1)
      return Whole();
    if (std::optional<std::vector<Color>> rows = UniformRows()) return Strips(*rows);
    if (!m_AxisAligned) return Whole();
    ByBlocks();
  }

 private:
  void Whole() { m_Out.push_back({&m_Texture, m_Quad.Min, m_Quad.Max, m_Quad.Uv, {1, 1, 1, 1}, {1, 1, 1, 1}}); }

  const std::uint8_t* Texel(int x, int y) const {
    return &m_Texture.Pixels()[(static_cast<std::size_t>(y) * m_Texture.Width() + x) * 4];
  }

  /// The colour of every texel row the quad reads, when each of them is one colour across the
  /// columns it reads.
  std::optional<std::vector<Color>> UniformRows() const {
    const int x0 = FirstRead(m_Span.Left(), m_Texture.Width()), x1 = LastRead(m_Span.Right(), m_Texture.Width());
    std::vector<Color> rows(m_Texture.Height());
    for (int y = FirstRead(m_Span.Upper(), m_Texture.Height()); y <= LastRead(m_Span.Lower(), m_Texture.Height()); ++y) {
      const std::uint8_t* first = Texel(x0, y);
      for (int x = x0 + 1; x <= x1; ++x)
        if (std::memcmp(Texel(x, y), first, 4) != 0) return std::nullopt;
      rows[y] = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f};
    }
    return rows;
  }

  /// What linear filtering gives at texel row coordinate t, from the row colours.
  static Color Filtered(const std::vector<Color>& rows, float t) {
    const float s = t - 0.5f;
    const int r = static_cast<int>(std::floor(s));
    const int last = static_cast<int>(rows.size()) - 1;
    return Lerp(rows[Clamp(r, 0, last)], rows[Clamp(r + 1, 0, last)], s - static_cast<float>(r));
  }

  float LocalY(float t) const {
    return m_Quad.Min.y + (t - m_Span.Y0) / (m_Span.Y1 - m_Span.Y0) * (m_Quad.Max.y - m_Quad.Min.y);
  }
  float LocalX(float t) const {
    return m_Quad.Min.x + (t - m_Span.X0) / (m_Span.X1 - m_Span.X0) * (m_Quad.Max.x - m_Quad.Min.x);
  }

  /// Colour strips between the texel rows' centres, neighbours merged where a straight blend
  /// between them stays within the tolerance.
  void Strips(const std::vector<Color>& rows) {
    struct Stop {
      float T;
      Color C;
    };
    std::vector<Stop> stops{{m_Span.Upper(), Filtered(rows, m_Span.Upper())}};
    for (int r = 0; r < m_Texture.Height(); ++r) {
      const float centre = static_cast<float>(r) + 0.5f;
      if (centre > m_Span.Upper() && centre < m_Span.Lower()) stops.push_back({centre, rows[r]});
    }
    stops.push_back({m_Span.Lower(), Filtered(rows, m_Span.Lower())});
    for (std::size_t from = 0; from + 1 < stops.size();) {
      std::size_t to = from + 1;
      while (to + 1 < stops.size() && BlendsStraight(stops, from, to + 1)) ++to;
      AddStrip(stops[from].T, stops[from].C, stops[to].T, stops[to].C);
      from = to;
    }
  }

  /// Whether a straight blend from stop `a` to stop `b` passes every stop between them.
  template <class Stop> static bool BlendsStraight(const std::vector<Stop>& stops, std::size_t a, std::size_t b) {
    for (std::size_t i = a + 1; i < b; ++i)
      if (!Near(stops[i].C, Lerp(stops[a].C, stops[b].C, (stops[i].T - stops[a].T) / (stops[b].T - stops[a].T)))) return false;
    return true;
  }

  void AddStrip(float ta, Color ca, float tb, Color cb) {
    float ya = LocalY(ta), yb = LocalY(tb);
    if (ya > yb) std::swap(ya, yb), std::swap(ca, cb);
    m_Out.push_back({nullptr, {m_Quad.Min.x, ya}, {m_Quad.Max.x, yb}, {}, ca, cb});
  }

  /// The quad block by block: runs of blocks of one colour drawn as plain colour (clear ones
  /// not at all), the other runs textured; block rows with the same runs drawn as one band.
  void ByBlocks() {
    const int size = WidgetTexture::kBlockSize;
    const auto block = [&](float t, int count) { return Clamp(static_cast<int>(std::floor(t / size)), 0, count - 1); };
    const int cols = m_Texture.BlockColumns(), rowsOfBlocks = m_Texture.BlockRows();
    const int bx0 = block(m_Span.Left(), cols), bx1 = block(std::nextafter(m_Span.Right(), 0.0f), cols);
    const int by0 = block(m_Span.Upper(), rowsOfBlocks), by1 = block(std::nextafter(m_Span.Lower(), 0.0f), rowsOfBlocks);
    struct Run {
      int First, Last;
      std::optional<std::uint32_t> Colour;  // none: textured
      bool operator==(const Run&) const = default;
    };
    const auto runsOf = [&](int by) {
      std::vector<Run> runs;
      for (int bx = bx0; bx <= bx1; ++bx) {
        const std::optional<std::uint32_t> colour = m_Texture.BlockColour(bx, by);
        if (!runs.empty() && runs.back().Colour == colour) runs.back().Last = bx;
        else runs.push_back({bx, bx, colour});
      }
      return runs;
    };
    std::vector<std::pair<std::vector<Run>, std::pair<int, int>>> bands;  // runs and the block rows they hold for
    for (int by = by0; by <= by1; ++by) {
      std::vector<Run> runs = runsOf(by);
      if (!bands.empty() && bands.back().first == runs) bands.back().second.second = by;
      else bands.push_back({std::move(runs), {by, by}});
    }
    if (bands.size() == 1 && bands[0].first.size() == 1 && !bands[0].first[0].Colour) return Whole();
    for (const auto& [runs, blockRows] : bands)
      for (const Run& run : runs) {
        if (run.Colour == 0u) continue;  // clear
        AddPart(std::max(m_Span.Left(), static_cast<float>(run.First * size)), std::min(m_Span.Right(), static_cast<float>((run.Last + 1) * size)),
                std::max(m_Span.Upper(), static_cast<float>(blockRows.first * size)),
                std::min(m_Span.Lower(), static_cast<float>((blockRows.second + 1) * size)), run.Colour);
      }
  }

  /// A part of the quad between texel coordinates, textured or in `colour` (a texel's bytes).
  void AddPart(float left, float right, float upper, float lower, std::optional<std::uint32_t> colour) {
    const float xa = LocalX(left), xb = LocalX(right), ya = LocalY(upper), yb = LocalY(lower);
    const Vec2 min{std::min(xa, xb), std::min(ya, yb)}, max{std::max(xa, xb), std::max(ya, yb)};
    const auto u = [&](float x) { return m_Quad.Uv.U0 + (x - m_Quad.Min.x) / (m_Quad.Max.x - m_Quad.Min.x) * (m_Quad.Uv.U1 - m_Quad.Uv.U0); };
    const auto v = [&](float y) { return m_Quad.Uv.V0 + (y - m_Quad.Min.y) / (m_Quad.Max.y - m_Quad.Min.y) * (m_Quad.Uv.V1 - m_Quad.Uv.V0); };
    if (colour) {
      std::uint8_t b[4];
      std::memcpy(b, &*colour, sizeof b);
      const Color c{b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
      m_Out.push_back({nullptr, min, max, {}, c, c});
      return;
    }
    m_Out.push_back({&m_Texture, min, max, UvRect{u(min.x), v(min.y), u(max.x), v(max.y)}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  }

  const WidgetQuad& m_Quad;
  const WidgetTexture& m_Texture;
  bool m_AxisAligned;
  std::vector<WidgetQuadPiece>& m_Out;
  TexelSpan m_Span;
};

}  // namespace

void SplitIntoPieces(const WidgetQuad& quad, bool axisAligned, std::vector<WidgetQuadPiece>& out) {
  if (quad.Max.x == quad.Min.x || quad.Max.y == quad.Min.y) return;  // covers no pixel
  QuadSplitter(quad, axisAligned, out).Split();
}

}  // namespace crash
