#pragma once
// The renderer's shaders, written in the subset GLSL 3.30 core and GLSL ES 3.00 share: only
// the version line (and ES's default precision) differs, which gl_program adds.

namespace engine::shaders {

inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // one per instance: locations 3 to 6
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform mat4 uLightViewProjection;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
out vec3 vViewPosition;  // the distance for fog is taken per pixel: big faces fog right
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uUvScale + uUvOffset;
  vLightPosition = uLightViewProjection * world;
  vViewPosition = (uView * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
in vec3 vViewPosition;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;

float sunVisibility() {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float sum = 0.0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2)
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * 0.5 * uShadowTexel, p.z - uShadowBias));
  return sum * 0.25;
}

float fogFactor() {
  float vDistance = length(vViewPosition);
  if (uFogMode == 1) return clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogDensity * vDistance), 0.0, 1.0);
  if (uFogMode == 3) { float x = uFogDensity * vDistance; return clamp(exp(-x * x), 0.0, 1.0); }
  return 1.0;
}

void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float facing = max(dot(n, -uSunDirection), 0.0);
  float shade = 1.0 - uShadowStrength * (1.0 - sunVisibility());
  vec3 c = base.rgb * (uAmbient + uSunColor * facing * shade) + uEmission;
  c = mix(uFogColor, c, fogFactor());
  fragColor = vec4(c, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out vec3 vViewPosition;
void main() {
  vUv = aUv;
  vColor = aColor;
  vViewPosition = (uView * vec4(aPosition, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vViewPosition;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uRoundDot;
uniform int uAdditive;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (uRoundDot == 1) c.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
  float f = 1.0;
  float vDistance = length(vViewPosition);
  if (uFogMode == 1) f = clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
  else if (uFogMode == 2) f = clamp(exp(-uFogDensity * vDistance), 0.0, 1.0);
  else if (uFogMode == 3) { float x = uFogDensity * vDistance; f = clamp(exp(-x * x), 0.0, 1.0); }
  // Glows fade out into fog; blended smoke takes the fog's colour.
  if (uAdditive == 1) c.a *= f; else c.rgb = mix(uFogColor, c.rgb, f);
  fragColor = c;
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Every program's stages by name, for the tools that check them offline.
struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};
inline constexpr ProgramSource kPrograms[] = {
    {"scene", kSceneVertex, kSceneFragment},
    {"shadow", kShadowVertex, kShadowFragment},
    {"effect", kEffectVertex, kEffectFragment},
    {"ui", kUiVertex, kUiFragment},
};

}  // namespace engine::shaders
