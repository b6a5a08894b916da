#include "engine/render/Shaders.h"

namespace hs::shaders {

// Light as it shows on screen: the filmic curve (a fit of the ACES one) and
// the sRGB encoding, both as polynomials and square roots.
const char* const kDisplayCurve = R"(
uniform float uExposure;
vec3 toDisplay(vec3 c) {
  c *= uExposure;
  c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uSunDirection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vSun;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vLocal = aPosition;
  vLocalNormal = aNormal;
  // The shadow is looked up a little off the surface, more so where the sun
  // grazes it: that keeps slopes free of stripes without lifting shadows off
  // their casters.
  vec3 n = normalize(vNormal);
  float grazing = 1.0 - abs(dot(n, uSunDirection));
  vSun = uSunViewProjection * vec4(world.xyz + n * (uShadowNormalOffset * (0.3 + grazing)), 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Physically based: the material's colour (as it looks, so decoded to linear
// light first) splits by metalness into a diffuse part and a specular colour;
// the sun and the lamps light it through a GGX highlight with Schlick's
// Fresnel, the sky and the ground light it from all round, and the sky is
// seen in it by reflection, blurred by roughness. Lamps reach a mesh as a
// short list the renderer picked for it. The filmic curve and the sRGB
// encoding come last, then the haze in the colour it looks. Textures are mapped by the object's own metres along
// the face's main axis, so a 100 m ground and a 1 m crate show the same grain.
// Powers are spelled as products and the colour curves as polynomials: a
// software rasteriser pays for every pow.
const char* const kLitFragment = R"(
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vSun;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec3 uExtent;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform float uMetresPerTile;
uniform float uRoughness;
uniform float uMetallic;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uEye;
uniform vec3 uFogColor;  // as it looks
uniform float uFogDensity;
uniform sampler2DShadow uShadow;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];  // xyz, w: 1 / range^2
uniform vec4 uLightColor[MAX_LIGHTS];     // linear radiance at 1 m
uniform vec4 uLightCone[MAX_LIGHTS];      // spot axis, w: cos of the half angle (-2: all round)
out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }

vec2 faceUv() {
  vec3 m = vLocal * uExtent;
  vec3 a = abs(vLocalNormal);
  vec2 p = (a.y >= a.x && a.y >= a.z) ? m.xz : ((a.x >= a.z) ? m.zy : m.xy);
  return p / uMetresPerTile * uTiling + uOffset;
}

float shadowTap(vec3 p, vec2 offset) { return texture(uShadow, vec3(p.xy + offset * uShadowTexel, p.z)); }

// Each tap is a bilinear 2x2 compare: SHADOW_TAPS of them (a variant per
// count, as a software rasteriser runs both sides of a branch). One at the
// cheap levels; four on a rotated grid; eight on a disc turned per pixel,
// which trades banding for a fine grain the eye reads as a soft edge.
float sunLight() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vSun.xyz / vSun.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= 0.0008;
#if SHADOW_TAPS == 1
  return shadowTap(p, vec2(0.0));
#elif SHADOW_TAPS == 4
  return 0.25 * (shadowTap(p, vec2(0.9, 0.3)) + shadowTap(p, vec2(-0.3, 0.9)) + shadowTap(p, vec2(-0.9, -0.3)) +
                 shadowTap(p, vec2(0.3, -0.9)));
#else
  float a = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  mat2 turn = mat2(cos(a), sin(a), -sin(a), cos(a)) * 1.8;
  float lit = shadowTap(p, turn * vec2(-0.613, 0.617)) + shadowTap(p, turn * vec2(0.170, -0.040)) +
              shadowTap(p, turn * vec2(-0.299, -0.792)) + shadowTap(p, turn * vec2(0.645, 0.493)) +
              shadowTap(p, turn * vec2(-0.651, 0.718) * 0.5) + shadowTap(p, turn * vec2(0.421, 0.027) * 2.0) +
              shadowTap(p, turn * vec2(-0.817, -0.271)) + shadowTap(p, turn * vec2(0.977, -0.108));
  return lit * 0.125;
#endif
#endif
}

// Light arriving along `l` with radiance `e`: Lambert diffuse plus the GGX
// highlight (Smith visibility, Schlick Fresnel), scaled so a white matte
// surface facing the light shows e. The cheap variant keeps the highlight's
// shape and drops the visibility and Fresnel terms.
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 e, vec3 diffuse, vec3 f0, float a2) {
  float nl = dot(n, l);
  if (nl <= 0.0) return vec3(0.0);
  vec3 h = normalize(l + v);
  float nh = max(dot(n, h), 0.0);
  float d = nh * nh * (a2 - 1.0) + 1.0;
#if FULL_SHADING
  float vh = max(dot(v, h), 0.0), nv = max(dot(n, v), 1e-3);
  float k = sqrt(a2) * 0.5;
  float vis = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
  float f = 1.0 - vh, f2 = f * f;
  vec3 fresnel = f0 + (1.0 - f0) * (f2 * f2 * f);
  return (diffuse + fresnel * (a2 / (d * d) * vis)) * (e * nl);
#else
  return (diffuse + f0 * (a2 / (d * d) * 0.25)) * (e * nl);
#endif
}

#if FULL_SHADING
// Karis' fit of the pre-integrated specular response to an even sky.
vec3 skyResponse(vec3 f0, float roughness, float nv) {
  vec4 r = roughness * vec4(-1.0, -0.0275, -0.572, 0.022) + vec4(1.0, 0.0425, 1.04, -0.04);
  float a = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
  vec2 ab = vec2(-1.04, 1.04) * a + r.zw;
  return f0 * ab.x + ab.y;
}

// The sky and ground a mirror would show along `r`, and the ambient a rough
// surface averages to.
vec3 seen(vec3 r, float roughness, vec3 ambient) {
  vec3 sky = r.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(r.y)) : mix(uHorizon, uGroundAmbient, min(-r.y * 4.0, 1.0));
  return mix(sky, ambient, roughness * roughness);
}
#endif

vec3 lamps(vec3 n, vec3 v, vec3 diffuse, vec3 f0, float a2) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l = uLightPosition[i].xyz - vWorld;
    float d2 = max(dot(l, l), 1e-4);
    l *= inversesqrt(d2);
    float edge = clamp(1.0 - d2 * uLightPosition[i].w, 0.0, 1.0);
    float reach = edge * edge / (d2 + 1.0);
    float cone = uLightCone[i].w;
    if (cone > -1.5) reach *= smoothstep(cone, mix(cone, 1.0, 0.3), dot(-l, uLightCone[i].xyz));
    if (reach > 0.0) sum += shade(n, v, l, uLightColor[i].rgb * reach, diffuse, f0, a2);
  }
  return sum;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Most surfaces are plain colour; they skip the texture work entirely.
  vec4 albedo = uTextured > 0.5 ? uColor * texture(uTexture, faceUv()) : uColor;
  vec3 base = toLinear(albedo.rgb);
  vec3 v = normalize(uEye - vWorld);
  float a = uRoughness * uRoughness, a2 = a * a;
  vec3 diffuse = base * (1.0 - uMetallic);
  vec3 f0 = mix(vec3(0.04), base, uMetallic);
  vec3 colour = shade(n, v, -uSunDirection, uSunColor * sunLight(), diffuse, f0, a2);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#if FULL_SHADING
  vec3 reflected = skyResponse(f0, uRoughness, max(dot(n, v), 1e-3));
  colour += diffuse * ambient + reflected * seen(reflect(-v, n), uRoughness, ambient);
#else
  vec3 reflected = f0;
  colour += (diffuse + f0) * ambient;
#endif
  colour += lamps(n, v, diffuse, f0, a2);
  colour += uEmission;
  float dist = length(uEye - vWorld);
  float f = dist * uFogDensity;
  float fog = clamp(1.0 - exp2(-1.44 * f * f), 0.0, 1.0);
  // Glass reflects more than it lets through at a glancing look.
  float alpha = mix(albedo.a, 1.0, (1.0 - albedo.a) * (reflected.g - f0.g) * 2.0);
  // Haze is laid over the picture as it looks, as the sky's is.
  fragColor = vec4(mix(toDisplay(colour), uFogColor, fog), alpha);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uSunViewProjection;
void main() { gl_Position = uSunViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the screen at the far plane; the sky fills what the world
// left empty. The far-plane point is projective in screen space, so it is
// interpolated before the divide and each pixel is spared the matrix.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon a gradient that melts into the fog colour right at the
// horizon, so fogged distant ground meets it without a seam. Below it the
// ground plane carries on past the level's ground slab in its average lit
// colour, fogged like the world, instead of the world ending at an edge.
// Colours are linear light shown through the same curve as the lit pass;
// the fog colour is as it looks.
const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uGroundColor;
uniform float uGroundHeight;
uniform float uGroundOn;
out vec4 fragColor;

void main() {
  vec3 ray = normalize(vFar.xyz / vFar.w - uEye);
  if (ray.y < 0.0) {
    vec3 below = uFogColor;
    float above = uEye.y - uGroundHeight;
    if (uGroundOn > 0.5 && above > 0.0) {
      float f = above / -ray.y * uFogDensity;
      below = mix(toDisplay(uGroundColor), uFogColor, clamp(1.0 - exp2(-1.44 * f * f), 0.0, 1.0));
    }
    fragColor = vec4(below, 1.0);
    return;
  }
  float up = min(ray.y, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  float sun = max(dot(ray, -uSunDirection), 0.0);
  float s3 = sun * sun * sun, s12 = s3 * s3 * s3 * s3, s48 = s12 * s12 * s12 * s12;
  // The disc, and the glare round it that the filmic curve rolls off.
  sky += uSunColor * (smoothstep(0.9986, 0.9994, sun) * 12.0 + s12 * 0.06 + s48 * 0.25);
  float haze = max(1.0 - up * 5.0, 0.0);
  fragColor = vec4(mix(toDisplay(sky), uFogColor, haze * haze * haze), 1.0);
}
)";

// Camera-facing particle quads, round and soft-edged, hazed like the world.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float f = length(uEye - aPosition) * uFogDensity;
  float fog = 1.0 - exp2(-1.44 * f * f);
  vColor = vec4(mix(aColor.rgb, uFogColor, clamp(fog, 0.0, 1.0)), aColor.a);
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The outline band: the shape grown by a fixed number of screen pixels, so
// the band keeps its width at any distance. Every primitive fills the unit
// box, so twice a vertex's position says which faces it sits on: growing
// along that (in the object's turned axes) moves each face out flat, and the
// faces of a box or a disc stay joined instead of splitting at the corners.
// Its depth is that of the shape's nearest point, so whatever stands in
// front of the object hides the band but the ground it rests on does not;
// the stencil keeps it off the object itself. Width 0 draws the shape as it
// is, for that stencil.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat3 uRotation;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uRadius;
uniform float uWidth;
uniform float uWorldPerPixel;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * world;
  if (uWidth > 0.0) {
    world.xyz += uRotation * (2.0 * aPosition) * (uWidth * max(clip.w, 0.0) * uWorldPerPixel);
    clip = uViewProjection * world;
    vec3 middle = uModel[3].xyz;
    vec3 toEye = uEye - middle;
    float d = length(toEye);
    vec4 nearest = uViewProjection * vec4(middle + toEye / max(d, 1e-4) * min(uRadius, 0.9 * d), 1.0);
    clip.z = clamp(nearest.z / max(nearest.w, 1e-4), -1.0, 1.0) * clip.w;
  }
  gl_Position = clip;
}
)";

const char* const kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace hs::shaders
