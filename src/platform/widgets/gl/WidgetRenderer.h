#pragma once
// Draws the widgets of a world over the frame, after the 3D scene: the draw list's batches as
// triangles with premultiplied alpha, textured or in vertex colours alone, one draw call per batch. Needs a current GL 3.3
// core or ES 3.0 context for its whole life; headless runs never make one.
//
// Textures go to the GPU the first time they are drawn and again when their revision changes
// (a font atlas page that gained glyphs). GPU copies are kept for the renderer's life.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/ShaderProgram.h"

namespace crash {

class World;
class WidgetDrawList;
class WidgetTexture;

class WidgetRenderer {
 public:
  WidgetRenderer();
  ~WidgetRenderer();
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;

  /// Lays the world's widgets out and draws them into a `width` × `height` pixel viewport.
  void Render(World& world, int width, int height);
  /// Draws a built list; its screen size maps onto the viewport.
  void Draw(const WidgetDrawList& list, int width, int height);

  int LastDrawCalls() const { return m_DrawCalls; }

 private:
  struct GpuTexture {
    GLuint Name = 0;
    std::uint32_t Revision = 0;
  };
  GLuint Bind(const WidgetTexture& texture);

  ShaderProgram m_Program;        // textured
  ShaderProgram m_ColourProgram;  // vertex colours alone
  GLuint m_VertexArray = 0;
  GLuint m_VertexBuffer = 0;
  std::unordered_map<std::uint64_t, GpuTexture> m_Textures;  // by WidgetTexture::Id
  int m_DrawCalls = 0;
};

}  // namespace crash
