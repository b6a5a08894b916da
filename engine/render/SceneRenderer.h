#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/TextureCache.h"

namespace hs {

class Camera;
class Frustum;
class GameObject;
class Light;
class MeshRenderer;

// What the last frame cost.
struct RenderStats {
  int objects = 0;    // MeshRenderers drawn in the main pass
  int culled = 0;     // left out because they were outside the view
  int drawCalls = 0;  // all passes
  int triangles = 0;
  int shadowMapSize = 0;
  int particles = 0;        // particles drawn (a quality level may draw a share)
  int outlined = 0;         // meshes drawn with an outline
  int lights = 0;           // lamps in the scene that reach something in view
  glm::ivec2 sceneSize{0};  // 3D pixels (the window size times the render scale)
  bool skipped = false;     // the world was hidden and not drawn
};

// Rows [first, first + count) of a picture (row 0 at the bottom, as GL
// counts); a count of -1 is every row.
struct RowBand {
  int first = 0;
  int count = -1;
  bool whole(int height) const { return count < 0 || (first <= 0 && count >= height); }
};

// Draws every active MeshRenderer of the loaded scenes through the main
// camera (Camera::main()): the sun's shadow pass, the lit opaque pass, the
// sky behind it, outlines, then transparent surfaces back to front and the
// particles. The sun shines
// along the forward axis of the object named "Sun" when there is one. Past
// the widest ground slab the sky pass carries the ground on to the horizon.
// The camera's background colour is the sky as it looks; the light that
// sky gives (ambient, reflections) follows from it. A SceneLighting in the
// scene sets the sun, sky, haze and exposure of its place instead.
class SceneRenderer {
public:
  SceneRenderer();

  // Draws into `framebuffer` (0: the window) of `size` pixels through the
  // main camera, or through `camera` (a map camera drawing into a picture).
  void render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& quality);
  // With a `band` only those rows are drawn and the rest of the framebuffer is
  // left as it is, through the same view (a picture redrawn a band at a time).
  void render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& quality, const Camera* camera,
              RowBand band = {});
  // A frame the world is not drawn in (something covers the screen): empty stats.
  void skip(glm::ivec2 size);
  // Draws two stand-in boxes, one solid and one see-through, through every
  // pass at `quality` into `framebuffer`: a software rasteriser builds its
  // variants of the world's programs for those states then, not on the first
  // frame of the next scene.
  void warmUp(GLuint framebuffer, glm::ivec2 size, const RenderQuality& quality);
  const RenderStats& stats() const { return stats_; }
  const SceneView& lastView() const { return view_; }

  static glm::vec3 sunDirection();

private:
  struct Item {
    const MeshRenderer* mesh;
    const GpuMesh* gpu;
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec3 extent;
    glm::vec3 centre;
    float radius;
    float depth;
  };

  struct Lamp {
    glm::vec4 position;  // w: 1 / range^2
    glm::vec4 colour;
    glm::vec4 cone;
    float radius;
    float strength;
  };

  Item itemFor(const MeshRenderer& mesh, const glm::mat4& world, glm::vec3 scale);
  void collect();
  void addGroup(const GameObject& root, const StaticBatcher::Group& group, const Frustum& frustum);
  void collectLamps();
  // The passes over what collect gathered.
  void drawPasses(GLuint framebuffer, glm::ivec2 size, const RenderQuality& quality, RowBand band);
  void addLamp(glm::vec3 at, glm::vec3 shown, float intensity, float range, glm::vec4 cone);
  void setLamps(const Item& item, int most);
  void setSky(glm::vec3 background);
  void shadowPass(const RenderQuality& quality);
  void setFrameUniforms(const RenderQuality& quality);
  // The lit program for a quality's shadow taps and shading, built on first use.
  ShaderProgram& litFor(const RenderQuality& quality);
  void drawItem(const Item& item, int lamps);
  void skyPass(const RenderQuality& quality);
  void noteGround(const MeshRenderer& mesh, const Item& item);
  glm::vec3 litGroundColour() const;

  std::map<int, std::unique_ptr<ShaderProgram>> litVariants_;
  ShaderProgram* lit_ = nullptr;  // this frame's
  ShaderProgram depth_, sky_;
  MeshLibrary meshes_;
  StaticBatcher batcher_;  // after meshes_, which it builds from
  TextureCache textures_;
  ShadowMap shadow_;
  ParticleRenderer particles_;
  OutlineRenderer outlines_;
  GLuint emptyVao_ = 0;
  std::vector<Item> opaque_, transparent_, casters_;
  std::vector<Lamp> lamps_;
  std::vector<int> picked_;
  SceneView view_;
  glm::mat4 sunViewProjection_{1.0f};
  glm::vec3 sun_{0, -1, 0};
  glm::vec3 sunLight_{0};  // linear light a white card facing the sun shows
  float exposure_ = 1.0f;
  // The sky as it looks (fog_ also tints particles), and as light.
  glm::vec3 zenith_{0}, horizon_{0}, fog_{0};
  glm::vec3 zenithLight_{0}, horizonLight_{0}, skyAmbient_{0}, groundAmbient_{0};
  // The widest floor of the frame: its albedo, top height and width (0: none).
  glm::vec3 groundAlbedo_{0};
  float groundTop_ = 0.0f, groundWidth_ = 0.0f;
  RenderStats stats_;
};

}  // namespace hs
