/*
 * Builds GLSL text by joining pieces: optional defines, the instance array length, the shared sky
 * functions and the body of one stage. Texture and shadow choices are settled while the text is
 * put together, so each combination is a program of its own and no pixel branches on them. In the
 * surface shader the vertex stage hands over two finished display colours, and the fragment stage
 * mixes them by sun visibility, applies the texture and then the fog. In and out variables must
 * match between paired stages, and uniform names must match the C++ code that sets them.
 */
#include "platform/render/SceneShaders.h"

namespace crash {
namespace {

// The sky seen along a world direction: horizon colour blending up into the zenith colour,
// a slightly darker haze below the horizon, and a soft glow around the sun.
constexpr const char* kSkyFunctions = R"(
uniform vec3 u_SunDirection;  // towards the sun, world space
uniform vec3 u_SunColor;
uniform vec3 u_Horizon;
uniform vec3 u_Zenith;
vec3 SkyBase(vec3 dir) {
  float e = dir.y;
  vec3 above = mix(u_Horizon, u_Zenith, sqrt(clamp(e, 0.0, 1.0)));
  vec3 below = mix(u_Horizon, u_Horizon * vec3(0.78, 0.80, 0.84), clamp(-e * 4.0, 0.0, 1.0));
  float s = max(dot(dir, u_SunDirection), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  return (e >= 0.0 ? above : below) + u_SunColor * (s4 * s4 * s2 * 0.18);
}
vec3 ToDisplay(vec3 linear) { return sqrt(clamp(linear, 0.0, 1.0)); }
)";

// Gives the GLSL arrays the length of the C++ constant, so the two cannot drift apart. The line
// end matters: a directive runs to the end of its line and would swallow the text after it.
std::string InstanceArrays() { return "#define MAX_INSTANCES " + std::to_string(SceneShaders::kMaxInstances) + "\n"; }

// What both surface stages start with. They need the same arguments, because the defines decide
// which variables pass between them: a fragment stage with TEXTURED reads v_Uv, which a vertex
// stage without it does not write.
std::string Header(bool textured, SurfaceShadows shadows) {
  std::string header;
  if (textured) header += "#define TEXTURED\n";
  if (shadows != SurfaceShadows::None) header += "#define SHADOWED\n";
  // Soft sets SHADOWED as well, since the soft lookups sit inside the SHADOWED block of the
  // fragment stage.
  if (shadows == SurfaceShadows::Soft) header += "#define SOFT_SHADOWS\n";
  // The defines have to come ahead of the bodies that test them, and the sky functions ahead of
  // the code that calls them.
  return header + InstanceArrays() + kSkyFunctions;
}

// Ambient runs smoothly from ground to sky: a wall with n.y = 0 gets up = 0.5 and an even mix of
// the two. The textured highlight is kept as a difference of display values, so the fragment stage
// can add it after the texture has been multiplied in and the texture does not tint it. The shadow
// lookup is lifted 1.5 texels along the normal on a face square to the sun and 4.5 on one turned
// away. Its position is not divided by w, which relies on the light's projection being
// orthographic.
constexpr const char* kSurfaceVertexBody = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Models[MAX_INSTANCES];
uniform mat4 u_NormalMatrices[MAX_INSTANCES];  // the inverse transposes of the models
uniform mat4 u_ViewProjection;
uniform vec4 u_BaseColor;  // linear
uniform float u_Specular;
uniform vec3 u_Ambient;        // from the sky, on faces looking straight up
uniform vec3 u_GroundAmbient;  // bounced off the ground, on faces looking straight down
uniform vec3 u_CameraPosition;
uniform vec3 u_CameraForward;
#ifdef SHADOWED
uniform mat4 u_LightViewProjection;
uniform float u_ShadowTexelMetres;  // one shadow-map texel, metres
out vec3 v_ShadowCoord;             // in the map: xy texture position, z depth
#endif
#ifdef TEXTURED
uniform vec2 u_TextureScale;
out vec2 v_Uv;
out vec3 v_Highlight;  // what the sun's highlight adds on top of the texture
#endif
// Display colours: a pixel blends between the two by how much sun reaches it.
out vec3 v_Shadowed;   // lit by the sky alone
out vec3 v_Lit;        // in full sun (untextured: its highlight included)
out float v_Depth;     // metres ahead of the camera: fog by depth is exact between the corners
out vec3 v_FogColor;
void main() {
  vec4 world = u_Models[gl_InstanceID] * vec4(a_Position, 1.0);
  vec3 n = normalize(mat3(u_NormalMatrices[gl_InstanceID]) * a_Normal);
  vec3 l = u_SunDirection;
  vec3 toEye = u_CameraPosition - world.xyz;
  vec3 v = normalize(toEye);
  float facing = dot(n, l);
  float diffuse = max(facing, 0.0);
  // A wrapped term keeps the shaded sides readable, as low-poly scenes want. Ambient comes from
  // the hemisphere a face looks into: the cool sky above, the warm darker ground below, so
  // round shapes and the undersides of things read even in shadow.
  float wrap = facing * 0.5 + 0.5;
  float up = n.y * 0.5 + 0.5;
  vec3 ambient = mix(u_GroundAmbient, u_Ambient, up * up * (3.0 - 2.0 * up)) * mix(0.8, 1.0, wrap);
  vec3 h = normalize(l + v);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * u_Specular : 0.0;
  vec3 shade = u_BaseColor.rgb * ambient;
  vec3 lit = shade + u_BaseColor.rgb * u_SunColor * diffuse;
  vec3 shine = u_SunColor * highlight;
  v_Shadowed = ToDisplay(shade);
#ifdef TEXTURED
  v_Lit = ToDisplay(lit);
  v_Highlight = ToDisplay(lit + shine) - v_Lit;
  v_Uv = a_Uv * u_TextureScale;
#else
  v_Lit = ToDisplay(lit + shine);
#endif
  v_Depth = -dot(toEye, u_CameraForward);
  v_FogColor = ToDisplay(SkyBase(-v));
#ifdef SHADOWED
  // Looking up slightly off the surface (more on faces turned from the sun) avoids self-shadowing.
  vec3 lifted = world.xyz + n * u_ShadowTexelMetres * (1.5 + 3.0 * (1.0 - diffuse));
  v_ShadowCoord = (u_LightViewProjection * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
#endif
  gl_Position = u_ViewProjection * world;
}
)";

// The depth bias of 0.0005 is about 0.15 m over the roughly 300 m that ShadowMap::Aim covers.
// Shadows fade by the larger distance from the map's centre: full up to 0.8, half at 0.9 and gone
// at 1.0, so lookups past the edge, where the texture is clamped, cannot darken anything. Fog
// eases in and out: starting at 50 m and ending at 150 m, a pixel at 75 m has f = 0.25 and takes
// about 16% of the sky colour.
constexpr const char* kSurfaceFragmentBody = R"(
in vec3 v_Shadowed;
in vec3 v_Lit;
in float v_Depth;
in vec3 v_FogColor;
uniform float u_Alpha;
uniform float u_FogStart;      // metres
uniform float u_FogInvRange;   // 1 / (fog end - fog start)
#ifdef SHADOWED
in vec3 v_ShadowCoord;
uniform sampler2DShadow u_ShadowMap;
uniform float u_ShadowTexel;  // one texel of the map, in texture units
#endif
#ifdef TEXTURED
in vec2 v_Uv;
in vec3 v_Highlight;
uniform sampler2D u_Texture;
#endif
out vec4 o_Color;

// How much of the sun reaches this pixel, 0 to 1. One lookup compares the four nearest texels and
// blends the answers when the map is filtered; soft shadows average four such lookups half a texel
// around the pixel, which blends a 3 x 3 texel area.
float SunVisibility() {
#ifdef SHADOWED
  vec3 s = v_ShadowCoord;
  float depth = s.z - 0.0005;
#ifdef SOFT_SHADOWS
  float h = 0.5 * u_ShadowTexel;
  float lit = 0.25 * (texture(u_ShadowMap, vec3(s.xy + vec2(-h, -h), depth)) +
                      texture(u_ShadowMap, vec3(s.xy + vec2(h, -h), depth)) +
                      texture(u_ShadowMap, vec3(s.xy + vec2(-h, h), depth)) +
                      texture(u_ShadowMap, vec3(s.xy + vec2(h, h), depth)));
#else
  float lit = texture(u_ShadowMap, vec3(s.xy, depth));
#endif
  // Fade out over the outer part of the map instead of ending in a line.
  vec2 edge = abs(s.xy * 2.0 - 1.0);
  return s.z >= 1.0 ? 1.0 : mix(lit, 1.0, clamp((max(edge.x, edge.y) - 0.8) * 5.0, 0.0, 1.0));
#else
  return 1.0;
#endif
}

void main() {
  float sun = SunVisibility();
  vec3 color = mix(v_Shadowed, v_Lit, sun);
#ifdef TEXTURED
  color = color * texture(u_Texture, v_Uv).rgb + v_Highlight * sun;
#endif
  float f = clamp((v_Depth - u_FogStart) * u_FogInvRange, 0.0, 1.0);
  o_Color = vec4(mix(color, v_FogColor, f * f * (3.0 - 2.0 * f)), u_Alpha);
}
)";

}  // namespace

// Pair it with SurfaceFragment called with the same arguments.
std::string SceneShaders::SurfaceVertex(bool textured, SurfaceShadows shadows) {
  return Header(textured, shadows) + kSurfaceVertexBody;
}

std::string SceneShaders::SurfaceFragment(bool textured, SurfaceShadows shadows) {
  return Header(textured, shadows) + kSurfaceFragmentBody;
}

// Takes the position from location 0, as the surface shader does, and applies the same model
// matrices, so casters land where the surfaces are drawn. The sky functions are left out because
// nothing is coloured here.
std::string SceneShaders::DepthVertex() {
  return InstanceArrays() + R"(layout(location = 0) in vec3 a_Position;
uniform mat4 u_Models[MAX_INSTANCES];
uniform mat4 u_LightViewProjection;
void main() { gl_Position = u_LightViewProjection * u_Models[gl_InstanceID] * vec4(a_Position, 1.0); }
)";
}

// Nothing to output: the rasteriser writes the depth by itself, and the shadow framebuffer has no
// colour attachment.
const char* const SceneShaders::kDepthFragment = R"(void main() {}
)";

// The dome is centred on the eye, so moving the camera does not shift the sky. Setting z to w
// makes the depth 1 after the division by w, so a dome of radius 1 is not cut off by a near plane
// further out than that.
std::string SceneShaders::SkyGradientVertex() {
  // The std::string is needed for the joining: two plain character pointers cannot be added.
  return std::string(kSkyFunctions) + R"(
layout(location = 0) in vec3 a_Direction;  // a corner of the dome around the eye, unit length
uniform mat4 u_ViewProjection;
uniform vec3 u_Eye;
out vec3 v_Color;
void main() {
  v_Color = ToDisplay(SkyBase(a_Direction));
  vec4 clip = u_ViewProjection * vec4(u_Eye + a_Direction, 1.0);
  gl_Position = vec4(clip.xy, clip.w, clip.w);  // at the far plane, however near the near plane is
}
)";
}

// The colour was turned into display values at the corners, so it is passed on as it is.
const char* const SceneShaders::kSkyGradientFragment = R"(in vec3 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(v_Color, 1.0); }
)";

// Spans a flat quad one unit from the eye, at right angles to the sun's direction. The direction
// is handed on without normalising, because it then varies linearly over the quad and the fragment
// stage gets the true direction of each pixel after normalising it there.
const char* const SceneShaders::kSunVertex = R"(layout(location = 0) in vec2 a_Corner;  // -1..1 across the quad
uniform mat4 u_ViewProjection;
uniform vec3 u_Eye;
uniform vec3 u_SunDirection;
uniform vec3 u_Across;  // perpendicular to the sun's direction, scaled to the quad's reach
uniform vec3 u_Along;
out vec3 v_Direction;
void main() {
  vec3 dir = u_SunDirection + u_Across * a_Corner.x + u_Along * a_Corner.y;
  v_Direction = dir;
  vec4 clip = u_ViewProjection * vec4(u_Eye + dir, 1.0);
  gl_Position = vec4(clip.xy, clip.w, clip.w);  // at the far plane, however near the near plane is
}
)";

// Paints the sky again underneath the disc, so the opaque quad merges with the gradient around it.
// One logarithm serves both powers, as exp2(lg * 900) is the cosine to the power 900; the floor of
// 1e-4 keeps log2 away from zero and negative values. At 5 degrees the disc term is down to about
// 0.1, and at 20 degrees the halo term is about 0.0004, so the quad's edge does not show.
std::string SceneShaders::SunFragment() {
  return std::string(kSkyFunctions) + R"(
in vec3 v_Direction;
out vec4 o_Color;
void main() {
  vec3 dir = normalize(v_Direction);
  // The sun's disc and its close halo: sharp powers of the angle to it.
  float lg = log2(max(dot(dir, u_SunDirection), 1e-4));
  vec3 color = SkyBase(dir) + u_SunColor * (exp2(lg * 900.0) * 3.0 + exp2(lg * 90.0) * 0.12);
  o_Color = vec4(ToDisplay(color), 1.0);
}
)";
}

// The size is the full width and corners run from -1 to 1, hence the half: a size of 2 puts the
// edges 1 m either side of the centre.
const char* const SceneShaders::kParticleVertex = R"(layout(location = 0) in vec2 a_Corner;     // -1..1 across the quad
layout(location = 1) in vec4 a_Center;     // xyz world position, w size in metres
layout(location = 2) in vec4 a_Color;      // display colour and alpha
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_Corner;
out vec4 v_Color;
void main() {
  vec3 world = a_Center.xyz + (u_CameraRight * a_Corner.x + u_CameraUp * a_Corner.y) * (0.5 * a_Center.w);
  v_Corner = a_Corner;
  v_Color = a_Color;
  gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

// r is the squared distance from the middle, which saves a square root: halfway out it is 0.25 and
// leaves 75% of the alpha. The quad's corners reach 2 and are clamped to nothing.
const char* const SceneShaders::kParticleFragment = R"(in vec2 v_Corner;
in vec4 v_Color;
out vec4 o_Color;
void main() {
  // A soft round spot: full in the middle, gone at the rim.
  float r = dot(v_Corner, v_Corner);
  float a = v_Color.a * clamp(1.0 - r, 0.0, 1.0);
  o_Color = vec4(v_Color.rgb * a, a);  // premultiplied: additive and alpha blending share it
}
)";

}  // namespace crash
