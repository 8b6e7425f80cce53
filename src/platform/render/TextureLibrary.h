#pragma once
// The GL textures materials name, each read once from "<root>/GameMain/Textures/<name>.png"
// (root: the folder that holds GameMain/, the game's --assets folder) and kept with its mipmaps,
// repeating. A name that cannot be had is reported once, as an error naming the file, and then
// answered with 0 (draw untextured). Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/render/RenderQuality.h"

namespace crash {

class TextureLibrary {
 public:
  /// "Assets" (relative to the working directory) until set; applies to textures read afterwards.
  static void SetAssetsRoot(std::filesystem::path folder);
  static const std::filesystem::path& AssetsRoot();
  /// The file `name` is read from, relative to the root ("GameMain/Textures/Brick.png").
  static std::filesystem::path RelativePath(const std::string& name);

  TextureLibrary() = default;
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  /// The texture called `name`, or 0 when it cannot be read.
  GLuint Get(const std::string& name);
  /// Textures on the GPU.
  std::size_t Size() const;
  /// How every texture, loaded or still to come, is sampled.
  void SetFilter(TextureFilter filter);

 private:
  GLuint Load(const std::string& name);
  /// Sets the filter on the texture bound now.
  void ApplyFilter() const;

  TextureFilter m_Filter = TextureFilter::Mipmapped;
  std::unordered_map<std::string, GLuint> m_Textures;  // 0: tried and failed
};

}  // namespace crash
