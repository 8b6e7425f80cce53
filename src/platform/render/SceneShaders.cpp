#include "platform/render/SceneShaders.h"

namespace crash {
namespace {

// The sky seen along a world direction: horizon colour blending up into the zenith colour,
// a slightly darker haze below the horizon, and a soft glow around the sun.
#define CRASH_SKY_GLSL                                                                   \
  "uniform vec3 u_SunDirection;\n" /* towards the sun, world space */                   \
  "uniform vec3 u_SunColor;\n"                                                           \
  "uniform vec3 u_Horizon;\n"                                                            \
  "uniform vec3 u_Zenith;\n"                                                             \
  "vec3 SkyBase(vec3 dir) {\n"                                                           \
  "  float e = dir.y;\n"                                                                 \
  "  vec3 above = mix(u_Horizon, u_Zenith, pow(clamp(e, 0.0, 1.0), 0.55));\n"           \
  "  vec3 below = mix(u_Horizon, u_Horizon * vec3(0.78, 0.80, 0.84), clamp(-e * 4.0, 0.0, 1.0));\n" \
  "  float s = max(dot(dir, u_SunDirection), 0.0);\n"                                    \
  "  return (e >= 0.0 ? above : below) + u_SunColor * pow(s, 10.0) * 0.18;\n"           \
  "}\n"                                                                                  \
  "vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }\n"

}  // namespace

const char* const SceneShaders::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_NormalMatrix;
uniform mat4 u_ViewProjection;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_Normal = mat3(u_NormalMatrix) * a_Normal;
  v_Uv = a_Uv;
  gl_Position = u_ViewProjection * world;
}
)";

const char* const SceneShaders::kSurfaceFragment =
    "#version 330 core\n" CRASH_SKY_GLSL R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
uniform vec4 u_BaseColor;
uniform float u_Specular;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform float u_FogStart;
uniform float u_FogEnd;
uniform mat4 u_LightViewProjection;
uniform sampler2DShadow u_ShadowMap;
uniform float u_ShadowTexel;  // one texel of the shadow map, in map units; 0: no shadows
uniform float u_ShadowTexelMetres;  // the same in metres
out vec4 o_Color;

// How much of the sun reaches this point, 0 to 1, from nine taps of the shadow map.
float SunVisibility(vec3 n, float facing) {
  if (u_ShadowTexel <= 0.0) return 1.0;
  // Looking up slightly off the surface (more on faces turned from the sun) avoids self-shadowing.
  vec3 p = v_WorldPosition + n * u_ShadowTexelMetres * (1.5 + 3.0 * (1.0 - facing));
  vec4 clip = u_LightViewProjection * vec4(p, 1.0);
  vec3 s = clip.xyz / clip.w * 0.5 + 0.5;
  if (s.z >= 1.0) return 1.0;
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(u_ShadowMap, vec3(s.xy + vec2(x, y) * u_ShadowTexel * 1.5, s.z - 0.0005));
  // Fade out towards the map's edge instead of ending in a line.
  vec2 edge = abs(s.xy * 2.0 - 1.0);
  return mix(sum / 9.0, 1.0, smoothstep(0.85, 1.0, max(edge.x, edge.y)));
}

void main() {
  vec3 n = normalize(v_Normal);
  vec3 l = u_SunDirection;
  vec3 toEye = u_CameraPosition - v_WorldPosition;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  // Half-Lambert-like wrap keeps the shaded sides readable, as low-poly scenes want.
  float diffuse = max(dot(n, l), 0.0);
  diffuse *= diffuse > 0.0 ? SunVisibility(n, diffuse) : 1.0;
  float wrap = max(dot(n, l) * 0.5 + 0.5, 0.0);
  // Ambient from the sky is stronger on faces looking up than on faces looking down.
  vec3 ambient = u_Ambient * mix(0.6, 1.0, n.y * 0.5 + 0.5) * mix(0.8, 1.0, wrap);
  vec3 h = normalize(l + v);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * u_Specular : 0.0;
  vec3 color = u_BaseColor.rgb * (ambient + u_SunColor * diffuse) + u_SunColor * highlight;
  float fog = smoothstep(u_FogStart, u_FogEnd, distance);
  color = mix(color, SkyBase(-v), fog);
  o_Color = vec4(ToDisplay(color), u_BaseColor.a);
}
)";

const char* const SceneShaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_LightViewProjection;
void main() { gl_Position = u_LightViewProjection * u_Model * vec4(a_Position, 1.0); }
)";

const char* const SceneShaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const SceneShaders::kSkyVertex = R"(#version 330 core
out vec2 v_Ndc;
void main() {
  // One triangle covering the screen, from the vertex id alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_Ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SceneShaders::kSkyFragment =
    "#version 330 core\n" CRASH_SKY_GLSL R"(
in vec2 v_Ndc;
uniform mat4 u_InverseViewProjection;
out vec4 o_Color;
void main() {
  vec4 nearPoint = u_InverseViewProjection * vec4(v_Ndc, -1.0, 1.0);
  vec4 farPoint = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float s = max(dot(dir, u_SunDirection), 0.0);
  vec3 color = SkyBase(dir) + u_SunColor * (pow(s, 900.0) * 3.0 + pow(s, 90.0) * 0.12);
  o_Color = vec4(ToDisplay(color), 1.0);
}
)";

}  // namespace crash
