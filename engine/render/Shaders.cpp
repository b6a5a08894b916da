#include "engine/render/Shaders.h"

namespace hs::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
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
  vSun = uSunViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Colour x texture, lit by the sun (with its shadow) and a sky/ground
// ambient, then fogged toward the horizon colour. Textures are mapped by the
// object's own metres along the face's main axis, so a 100 m ground and a
// 1 m crate show the same grain.
const char* const kLitFragment = R"(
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
uniform float uSmoothness;
uniform float uMetallic;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadow;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform int uShadowTaps;
out vec4 fragColor;

vec2 faceUv() {
  vec3 m = vLocal * uExtent;
  vec3 a = abs(vLocalNormal);
  vec2 p = (a.y >= a.x && a.y >= a.z) ? m.xz : ((a.x >= a.z) ? m.zy : m.xy);
  return p / uMetresPerTile * uTiling + uOffset;
}

float sunLight(vec3 n) {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vSun.xyz / vSun.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0);
  float ref = p.z - (0.0015 + 0.004 * slope);
  float lit = texture(uShadow, vec3(p.xy, ref));
  if (uShadowTaps > 1) {
    float d = 1.5 * uShadowTexel;
    lit += texture(uShadow, vec3(p.xy + vec2(d, d * 0.3), ref));
    lit += texture(uShadow, vec3(p.xy + vec2(-d * 0.3, d), ref));
    lit += texture(uShadow, vec3(p.xy + vec2(-d, -d * 0.3), ref));
    lit += texture(uShadow, vec3(p.xy + vec2(d * 0.3, -d), ref));
    lit *= 0.2;
  }
  return lit;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Most surfaces are plain colour; they skip the texture work entirely.
  vec4 albedo = uTextured > 0.5 ? uColor * texture(uTexture, faceUv()) : uColor;
  vec3 toSun = -uSunDirection;
  float diffuse = max(dot(n, toSun), 0.0);
  float shadow = sunLight(n);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 h = normalize(toSun + toEye);
  float shininess = mix(8.0, 96.0, uSmoothness);
  float specular = pow(max(dot(n, h), 0.0), shininess) * (0.04 + 0.5 * uSmoothness) * diffuse;
  vec3 specColor = mix(vec3(1.0), albedo.rgb, uMetallic);
  vec3 colour = albedo.rgb * (ambient + uSunColor * diffuse * shadow) * (1.0 - 0.5 * uMetallic) +
                specColor * uSunColor * specular * shadow;
  float dist = length(uEye - vWorld);
  float f = dist * uFogDensity;
  float fog = 1.0 - exp2(-1.44 * f * f);
  fragColor = vec4(mix(colour, uFogColor, clamp(fog, 0.0, 1.0)), albedo.a);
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
// Powers are spelled as products: a software rasteriser pays for every pow.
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
      below = mix(uGroundColor, uFogColor, clamp(1.0 - exp2(-1.44 * f * f), 0.0, 1.0));
    }
    fragColor = vec4(below, 1.0);
    return;
  }
  float up = min(ray.y, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  float haze = max(1.0 - up * 5.0, 0.0);
  sky = mix(sky, uFogColor, haze * haze * haze);
  float sun = max(dot(ray, -uSunDirection), 0.0);
  float s3 = sun * sun * sun, s12 = s3 * s3 * s3 * s3;
  sky += uSunColor * (smoothstep(0.9986, 0.9994, sun) * 2.0 + s12 * 0.12);
  fragColor = vec4(sky, 1.0);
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
