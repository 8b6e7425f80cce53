#pragma once
// How one submesh looks: a base colour lit by the scene's sun, with a little specular shine,
// optionally multiplied by a texture.

#include <string>

#include "platform/engine/Math.h"

namespace crash {

struct Material {
  Material() = default;
  explicit Material(Color baseColor, float specular = 0.2f) : BaseColor(baseColor), Specular(specular) {}

  /// The colour as it shows in full sunlight (display values, like a colour picker's); an alpha
  /// below 1 draws the submesh blended, after every opaque one.
  Color BaseColor{0.8f, 0.8f, 0.8f, 1};
  /// Strength of the sun's highlight, 0 (matte) to 1 (glossy).
  float Specular = 0.2f;
  /// A picture multiplied into the base colour: the name of a PNG in GameMain/Textures/, without
  /// the extension ("Brick" is Textures/Brick.png); empty for none. A texture that cannot be read
  /// is reported once, naming the file, and the submesh is drawn in its colour alone.
  std::string Texture;
  /// Repeats of the texture per UV unit; procedural meshes give flat faces one UV unit a metre.
  Vec2 TextureScale{1, 1};

  bool operator==(const Material& other) const {
    return BaseColor == other.BaseColor && Specular == other.Specular && Texture == other.Texture &&
           TextureScale.x == other.TextureScale.x && TextureScale.y == other.TextureScale.y;
  }
  bool IsBlended() const { return BaseColor.a < 1; }
};

}  // namespace crash
