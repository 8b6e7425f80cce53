/*
 * Uploads a draw list's vertices and draws its batches in list order with OpenGL. The constructor
 * records the WidgetVertex layout in one vertex array, Draw refills the buffer behind it on each
 * call and picks one of two programs per batch, and Bind creates or refreshes a texture's GPU copy
 * just before its batch is drawn. The viewport, blend function, program and texture binding stay
 * as the pass left them.
 */
#include "platform/widgets/gl/WidgetRenderer.h"

#include <cstddef>

#include "platform/engine/World.h"
#include "platform/widgets/WidgetDrawList.h"
#include "platform/widgets/WidgetTexture.h"

namespace crash {
namespace {

// The fixed locations 0, 1 and 2 match the attribute indices set in the constructor, which lets
// both programs share one vertex array.
const char* kVertexSource = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures and vertex colours are both premultiplied, so their product is too.
const char* kFragmentSource = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Plain colours and fades: no texture read, which a software rasteriser pays for per pixel.
const char* kColourFragmentSource = R"(in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Restores the switches the widget pass changes, so the scene pass finds them as it left them.
class SavedState {
 public:
  SavedState() : m_Depth(glIsEnabled(GL_DEPTH_TEST)), m_Cull(glIsEnabled(GL_CULL_FACE)), m_Blend(glIsEnabled(GL_BLEND)) {}
  ~SavedState() {
    Set(GL_DEPTH_TEST, m_Depth);
    Set(GL_CULL_FACE, m_Cull);
    Set(GL_BLEND, m_Blend);
  }

 private:
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  GLboolean m_Depth, m_Cull, m_Blend;
};

}  // namespace

WidgetRenderer::WidgetRenderer()
    : m_Program("widgets", kVertexSource, kFragmentSource), m_ColourProgram("widget colours", kVertexSource, kColourFragmentSource) {
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_VertexBuffer);
  glBindVertexArray(m_VertexArray);
  // Must be bound before the attribute calls below: each glVertexAttribPointer records the buffer
  // bound at that moment in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  const GLsizei stride = sizeof(WidgetVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WidgetVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WidgetVertex, Uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WidgetVertex, Tint)));
  glBindVertexArray(0);
}

WidgetRenderer::~WidgetRenderer() {
  for (const auto& [id, texture] : m_Textures) glDeleteTextures(1, &texture.Name);
  glDeleteBuffers(1, &m_VertexBuffer);
  glDeleteVertexArrays(1, &m_VertexArray);
}

void WidgetRenderer::Render(World& world, int width, int height) { Draw(WidgetDrawList::Build(world), width, height); }

GLuint WidgetRenderer::Bind(const WidgetTexture& texture) {
  // A new id gets an empty entry here. Name 0 marks it as not yet created, since OpenGL never
  // hands out 0 as a texture name.
  GpuTexture& gpu = m_Textures[texture.Id()];
  if (gpu.Name == 0) {
    glGenTextures(1, &gpu.Name);
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (texture.Format() == TextureFormat::Alpha8) {
      // Coverage of white, premultiplied: every channel reads the one stored byte.
      // One channel at a time: ES 3.0 has no four-channel swizzle parameter.
      for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
  }
  // A new entry has revision 0 and textures start at 1, so the first bind uploads.
  if (gpu.Revision != texture.Revision()) {
    const bool alpha = texture.Format() == TextureFormat::Alpha8;
    // Rows are tightly packed. With the default alignment of 4, a one-byte texture 5 wide would be
    // read as if its rows were 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    gpu.Revision = texture.Revision();
  }
  return gpu.Name;
}

void WidgetRenderer::Draw(const WidgetDrawList& list, int width, int height) {
  // Reset before the early return, so LastDrawCalls gives 0 when nothing is drawn.
  m_DrawCalls = 0;
  if (list.Vertices.empty() || !m_Program.IsValid() || !m_ColourProgram.IsValid() || width <= 0 || height <= 0) return;
  const SavedState saved;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Premultiplied blending adds the source as it is: half-transparent red (0.5, 0, 0, 0.5) over
  // white gives (1, 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const Mat4 projection = Mat4::Orthographic(0, list.ScreenSize.x, 0, list.ScreenSize.y, -1, 1);
  // Uniforms belong to a program, so both need the projection. The order matters too: m_Program
  // comes last and is left in use, which is what inUse assumes below.
  for (ShaderProgram* program : {&m_ColourProgram, &m_Program}) {
    program->Use();
    program->Set("uProjection", projection);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(WidgetVertex)),
               list.Vertices.data(), GL_STREAM_DRAW);
  const ShaderProgram* inUse = &m_Program;
  for (const WidgetDrawBatch& batch : list.Batches()) {
    ShaderProgram& wanted = batch.Texture ? m_Program : m_ColourProgram;
    if (&wanted != inUse) wanted.Use(), inUse = &wanted;
    if (batch.Texture) Bind(*batch.Texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.FirstVertex), static_cast<GLsizei>(batch.VertexCount));
    ++m_DrawCalls;
  }
  glBindVertexArray(0);
}

}  // namespace crash
