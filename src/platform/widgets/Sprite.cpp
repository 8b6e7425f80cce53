/*
 * Builds sprites from PNG files. Load decodes the picture, looks for a border file beside it and
 * passes both to the constructor, which copies the pixels into the sprite's own texture with
 * premultiplied alpha. Only an unreadable picture makes Load fail; a bad border costs just the
 * slicing.
 */
#include "platform/widgets/Sprite.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/render/TextureFile.h"

namespace crash {
namespace {

std::string SlicePathFor(const std::string& pngPath) {
  std::filesystem::path p(pngPath);
  p.replace_extension(".slice");
  return p.string();
}

// Reads "<left> <bottom> <right> <top>"; a border that does not fit the sprite is refused.
SpriteBorder ReadBorder(const std::string& path, int width, int height) {
  std::ifstream in(path);
  // The border file is optional, so its absence gives a zero border without a warning.
  if (!in) return {};
  SpriteBorder b;
  std::string extra;
  // Reading one more word catches a file with a fifth entry, which is refused like one with too
  // few.
  if (!(in >> b.Left >> b.Bottom >> b.Right >> b.Top) || (in >> extra)) {
    Log::Warning("sprite border file " + path + ": expected four numbers (left bottom right top); border ignored");
    return {};
  }
  // Opposite edges may meet but not overlap: on a sprite 64 wide, 32 and 32 pass, 40 and 30 do
  // not.
  if (b.Left < 0 || b.Bottom < 0 || b.Right < 0 || b.Top < 0 || b.Left + b.Right > width || b.Bottom + b.Top > height) {
    std::ostringstream msg;
    msg << "sprite border file " << path << ": border does not fit the " << width << "x" << height
        << " sprite; border ignored";
    Log::Warning(msg.str());
    return {};
  }
  return b;
}

}  // namespace

// `rgba` has to hold as many bytes as the texture, four per pixel. Adding 127 before dividing
// rounds to nearest: colour 200 at alpha 127 gives 25527 / 255 = 100, where plain division gives
// 99.
Sprite::Sprite(std::string name, int width, int height, const std::uint8_t* rgba, SpriteBorder border)
    : m_Name(std::move(name)), m_Texture(width, height, TextureFormat::Rgba8Premultiplied), m_Border(border) {
  std::vector<std::uint8_t>& px = m_Texture.MutablePixels();
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    px[i + 3] = static_cast<std::uint8_t>(a);
  }
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& pngPath) {
  std::string error;
  const std::optional<Image> image = TextureFile::Load(pngPath, pngPath, error);
  if (!image) {
    // When the error already starts with this prefix it is cut off, so the log line names the file
    // once.
    const std::string named = "Texture " + pngPath + ": ";  // the reader's own naming of the file
    Log::Error("sprite " + pngPath + " could not be loaded: " + error.substr(error.rfind(named, 0) == 0 ? named.size() : 0));
    return nullptr;
  }
  const SpriteBorder border = ReadBorder(SlicePathFor(pngPath), image->Width, image->Height);
  return std::make_shared<Sprite>(std::filesystem::path(pngPath).stem().string(), image->Width, image->Height,
                                  image->Rgba.data(), border);
}

}  // namespace crash
