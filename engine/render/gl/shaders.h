/*
 * Holds the GLSL bodies for drawing a frame and pairs them into programs in kPrograms. The shadow
 * stage projects geometry with uLightViewProjection, and the scene stage uses the same matrix to
 * look its pixels up in the shadow map. Scene and effects compute fog with the same formulas, so a
 * change to one belongs in the other. Attribute locations and uniform names are the contract with
 * the code that feeds these programs.
 */
#pragma once
// The renderer's shaders, written in the subset GLSL 3.30 core and GLSL ES 3.00 share: only
// the version line (and ES's default precision) differs, which gl_program adds.

#include <string>

namespace engine::shaders {

// Shared by the scene and the sky: with the tone map on, colours given in sRGB are lit in
// linear light and mapped back to the screen with a filmic curve, so bright sun and deep shade
// both keep detail instead of clipping.
inline constexpr const char* kLookLibrary = R"(
uniform int uToneMap;
uniform float uExposure;
// Gamma 2 stands for the screen's curve: a square and a square root cost a software renderer
// far less than powers, and the difference does not show after the tone map.
vec3 toLinear(vec3 c) { return uToneMap == 1 ? c * c : c; }
vec3 toScreen(vec3 c) {
  if (uToneMap == 0) return c;
  c *= uExposure;
  return sqrt(clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0));
}
)";
// Normals go through the inverse transpose so that they stay perpendicular to faces under uneven
// scaling: with x scaled by 2, normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched
// edge (2, -1, 0). Its length changes, so the fragment stage normalizes it.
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
out vec3 vWorldPosition;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uUvScale + uUvOffset;
  vWorldPosition = world.xyz;
  vLightPosition = uLightViewProjection * world;
  vViewPosition = (uView * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

// The shadow lookup maps light clip space to 0..1, treats points outside the map as lit, and
// averages four depth comparisons half a texel away diagonally. Shadow dims only the sun's share,
// never the ambient: strength 0.6 at visibility 0.5 leaves 0.7 of the sun. uSunDirection points
// the way the light travels and must have unit length, as it is not normalized here. Fog factor 1
// means clear: linear fog from 10 to 50 gives 0.75 at distance 20. Emission is added after
// lighting but before fog, so distance hides it too.
inline constexpr const char* kSceneFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
in vec3 vViewPosition;
in vec3 vWorldPosition;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uWorldUv;  // 1: the texture is laid by world position, metres times the scale
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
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

// Coordinates on the face's own plane: walls take x or z across and height up, floors x and z.
vec2 worldUv(vec3 n) {
  vec3 a = abs(n);
  vec2 p = a.y > a.x && a.y > a.z ? vWorldPosition.xz : (a.x > a.z ? vWorldPosition.zy : vWorldPosition.xy);
  return p * uUvScale + uUvOffset;
}

void main() {
  vec3 n = normalize(vNormal);
  vec4 texel = texture(uTexture, uWorldUv == 1 ? worldUv(n) : vUv);
  if (!gl_FrontFacing) n = -n;
  float facing = max(dot(n, -uSunDirection), 0.0);
  float shade = 1.0 - uShadowStrength * (1.0 - sunVisibility());
  // The sky's light comes more from above: faces turned down get less of it.
  float skyLight = uToneMap == 1 ? 0.75 + 0.25 * n.y : 1.0;
  // With the tone map on, the colour uniforms come already in linear light (see gl_renderer).
  vec3 c = toLinear(texel.rgb) * uColor.rgb * (uAmbient * skyLight + uSunColor * facing * shade) + uEmission;
  c = mix(uFogColor, c, fogFactor());
  fragColor = vec4(toScreen(c), uColor.a * texel.a);
}
)";

// A sky over the whole view, behind everything: a gradient from the horizon up to the zenith,
// the ground colour below the horizon, a sun disc with its glow, and soft clouds.
inline constexpr const char* kSkyVertex = R"(
out vec2 vClip;
void main() {
  // One triangle covering the screen, from the vertex number alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point, unprojected and taken relative to the eye, gives the view
// direction d. The ground colour is complete once d.y falls to -1/6; upwards, the square root puts
// the halfway blend at d.y = 0.25. The four noise layers sum to less than 0.9375, so cover 0,
// whose threshold starts at 1.0, shows no cloud, while cover 0.5 ramps from 0.5 to 0.75. Adding
// 0.12 to d.y keeps the cloud projection finite at the horizon, where the last smoothstep also
// fades it out.
inline constexpr const char* kSkyFragment = R"(
in vec2 vClip;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uCloudCover;  // the colours above come in linear light when the tone map is on

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), u.x), u.y);
}
float clouds(vec2 p) {
  float sum = 0.0, amp = 0.5;
  for (int i = 0; i < 4; ++i) { sum += amp * noise(p); p *= 2.03; amp *= 0.5; }
  return sum;
}

void main() {
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - uEye);
  vec3 c;
  if (d.y < 0.0) {
    c = mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
  } else {
    c = mix(uHorizon, uZenith, sqrt(d.y));
    // Clouds on a plane above: projected by height, they thin out towards the horizon.
    vec2 p = d.xz / (d.y + 0.12) * 1.6;
    float k = smoothstep(1.0 - uCloudCover, 1.05 - uCloudCover * 0.6, clouds(p));
    c = mix(c, uHorizon * 0.35 + uSunColor * 0.75, k * smoothstep(0.0, 0.12, d.y));
  }
  float toSun = max(dot(d, -normalize(uSunDirection)), 0.0);
  c += uSunColor * (pow(toSun, 900.0) * 6.0 + pow(toSun, 12.0) * 0.25);
  fragColor = vec4(toScreen(c), 1.0);
}
)";

// Position and instance matrix sit at the scene shader's locations, 0 and 3, so the same vertex
// layout can feed both passes.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The colour is a constant because the scene's shadow sampler compares depth, not colour.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions arrive in world space, with no model matrix. Locations 1 and 2 hold uv and colour
// here, not normal and uv as in the scene.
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

// The round dot measures distance from the quad's centre, 1 at the middle of each side: alpha is
// full up to 0.4, half at 0.7 and zero from 1 on, so the corners vanish. Colours are written
// without the tone map.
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

// Flips y, since clip space points up: on an 800 by 600 screen, pixel (400, 150) lands at (0,
// 0.5).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vPixel;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPixel = aPosition;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With radius and border both zero the quad is drawn plain. The radius is capped at half the
// shorter side, so 30 on a 100 by 40 panel becomes 20. On that panel at the origin with radius 8
// and border 2, pixel (50, 1) has d = -1 and is all ring, while (50, 4) has d = -4 and keeps the
// fill. The border's alpha is multiplied by the vertex alpha, so both fade together.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vPixel;
out vec4 fragColor;
uniform sampler2D uTexture;
// A rounded panel: its rectangle (x, y, width, height in pixels), corner radius and border.
uniform vec4 uRect;
uniform float uRadius;
uniform float uBorder;
uniform vec4 uBorderColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (uRadius > 0.0 || uBorder > 0.0) {
    // Signed distance to the rounded rectangle's edge, negative inside; a pixel-wide ramp
    // keeps the edge smooth at every size.
    vec2 halfSize = uRect.zw * 0.5;
    vec2 p = vPixel - (uRect.xy + halfSize);
    float r = min(uRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    if (uBorder > 0.0) {
      float ring = clamp(d + uBorder + 0.5, 0.0, 1.0);
      c = mix(c, vec4(uBorderColor.rgb, uBorderColor.a * vColor.a), ring * uBorderColor.a);
    }
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";

// Every program's stages by name, for the tools that check them offline.
struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* library = "";  // put before the fragment body
  // The library must come first because GLSL needs functions declared before they are called.
  std::string fragmentSource() const { return std::string(library) + fragment; }
};
// Only the scene and sky fragments call toLinear or toScreen, so the others leave the library
// empty.
inline const ProgramSource kPrograms[] = {
    {"scene", kSceneVertex, kSceneFragment, kLookLibrary},
    {"sky", kSkyVertex, kSkyFragment, kLookLibrary},
    {"shadow", kShadowVertex, kShadowFragment},
    {"effect", kEffectVertex, kEffectFragment},
    {"ui", kUiVertex, kUiFragment},
};

}  // namespace engine::shaders
