#include "platform/widgets/Sprite.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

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
  if (!in) return {};
  SpriteBorder b;
  std::string extra;
  if (!(in >> b.Left >> b.Bottom >> b.Right >> b.Top) || (in >> extra)) {
    Log::Warning("sprite border file " + path + ": expected four numbers (left bottom right top); border ignored");
    return {};
  }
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
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pngPath.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = std::filesystem::exists(pngPath) ? stbi_failure_reason() : "no such file";
    Log::Error("sprite " + pngPath + " could not be loaded: " + (reason ? reason : "unknown error"));
    return nullptr;
  }
  const SpriteBorder border = ReadBorder(SlicePathFor(pngPath), width, height);
  auto sprite = std::make_shared<Sprite>(std::filesystem::path(pngPath).stem().string(), width, height, pixels, border);
  stbi_image_free(pixels);
  return sprite;
}

}  // namespace crash
