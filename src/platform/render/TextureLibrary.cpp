/*
 * Turns material texture names into GL textures, loading each on its first request. Get answers
 * from the m_Textures map and calls Load only for a name not yet there; Load reads the picture,
 * flips its rows, uploads it and applies the current filter. SetFilter goes over the loaded
 * textures again through the same ApplyFilter, so old and new ones are sampled alike.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/TextureFile.h"

namespace crash {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = "Assets";
  return root;
}

}  // namespace

void TextureLibrary::SetAssetsRoot(std::filesystem::path folder) { Root() = std::move(folder); }
const std::filesystem::path& TextureLibrary::AssetsRoot() { return Root(); }

std::filesystem::path TextureLibrary::RelativePath(const std::string& name) {
  return std::filesystem::path("GameMain") / "Textures" / (name + ".png");
}

TextureLibrary::~TextureLibrary() {
  for (auto& [name, texture] : m_Textures)
    if (texture) glDeleteTextures(1, &texture);
}

GLuint TextureLibrary::Get(const std::string& name) {
  if (name.empty()) return 0;
  const auto it = m_Textures.find(name);
  if (it != m_Textures.end()) return it->second;
  return m_Textures[name] = Load(name);
}

std::size_t TextureLibrary::Size() const {
  std::size_t count = 0;
  // Adds 1 for a real texture and 0 for a failed name.
  for (const auto& [name, texture] : m_Textures) count += texture != 0;
  return count;
}

GLuint TextureLibrary::Load(const std::string& name) {
  const std::filesystem::path relative = RelativePath(name);
  std::string error;
  std::optional<Image> image;
  // Refused before the disk is touched; the test is for any two dots in a row, so "a..b" is
  // refused too.
  if (name.find("..") != std::string::npos)
    error = "Texture " + relative.string() + ": the name must stay inside the Textures folder";
  else
    image = TextureFile::Load(AssetsRoot() / relative, relative.string(), error);
  if (!image) {
    Log::Error(error + "; drawing without it");
    return 0;
  }
  // GL's rows run from the bottom, so v grows upwards in the picture as it does on the meshes.
  const std::size_t row = static_cast<std::size_t>(image->Width) * 4;
  // Row 0 of a picture 4 rows high lands in row 3, row 1 in row 2.
  std::vector<std::uint8_t> rows(image->Rgba.size());
  for (int y = 0; y < image->Height; ++y)
    std::copy_n(image->Rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                rows.begin() + static_cast<std::ptrdiff_t>(row * (image->Height - 1 - y)));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width, image->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Built whatever the filter, so SetFilter can switch to a mipmapped one without reloading.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  ApplyFilter();
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void TextureLibrary::SetFilter(TextureFilter filter) {
  m_Filter = filter;
  for (const auto& [name, texture] : m_Textures) {
    if (!texture) continue;
    glBindTexture(GL_TEXTURE_2D, texture);
    ApplyFilter();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TextureLibrary::ApplyFilter() const {
  // Asked once, on the first call, which must have a current context.
  static const bool anisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
  // Bilinear reads only the full-size level, Mipmapped the nearest one, and the rest blend two
  // levels.
  const GLint minFilter = m_Filter == TextureFilter::Bilinear    ? GL_LINEAR
                          : m_Filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST
                                                                 : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  // Writing 1 turns anisotropy back off on textures that had 4.
  if (anisotropy) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, m_Filter == TextureFilter::Anisotropic ? 4.0f : 1.0f);
}

}  // namespace crash
