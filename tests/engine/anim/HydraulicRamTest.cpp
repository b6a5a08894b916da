#include <gtest/gtest.h>

#include "engine/anim/HydraulicRam.h"
#include "engine/anim/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A boom hinged at the origin with a ram from a mount on the machine's body
// to an eye on the boom: as the boom swings, the ram's cylinder must start
// at the mount, its rod end at the eye, both on the line between, and the
// rod stay inside the cylinder.
class HydraulicRamTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    json cylinder = {{"name", "Cylinder"}, {"mesh", {{"shape", "cylinder"}, {"size", {0.2, 1, 0.2}}}}};
    json rod = {{"name", "Rod"}, {"mesh", {{"shape", "cylinder"}, {"size", {0.1, 1, 0.1}}}}};
    json ram = {{"name", "Ram"},
                {"components",
                 {{{"type", "HydraulicRam"},
                   {"base", "Machine/Mount"},
                   {"end", "Machine/Boom/Eye"},
                   {"cylinder", "Machine/Ram/Cylinder"},
                   {"rod", "Machine/Ram/Rod"},
                   {"cylinderLength", 1.2},
                   {"rodLength", 1.0}}}},
                {"children", {cylinder, rod}}};
    json machine = {{"name", "Machine"},
                    {"position", {3, 0, 1}},
                    {"children",
                     {{{"name", "Mount"}, {"position", {0, -1, 0.5}}},
                      {{"name", "Boom"}, {"children", {{{"name", "Eye"}, {"position", {0, 0, 2.0}}}}}},
                      ram}}};
    loadJson("Ram", {{"objects", {machine}}});
  }
  GameObject& at(const char* path) { return *SceneManager::findByPath(path); }
  float length(const char* path) { return at(path).getComponent<MeshRenderer>()->size.y; }
  // The ends of a y-axis part of its mesh's length.
  std::pair<glm::vec3, glm::vec3> ends(const char* path) {
    Transform& t = at(path).transform();
    glm::vec3 half = t.rotation() * glm::vec3(0, 0.5f * length(path), 0);
    return {t.position() - half, t.position() + half};
  }
};

TEST_F(HydraulicRamTest, SpansItsJointsAtEveryAngle) {
  for (float angle = -80.0f; angle <= 80.0f; angle += 10.0f) {
    at("/Machine/Boom").transform().setLocalEulerAngles({angle, 0, 0});
    frames(1);
    glm::vec3 mount = at("/Machine/Mount").transform().position(), eye = at("/Machine/Boom/Eye").transform().position();
    auto [c0, c1] = ends("/Machine/Ram/Cylinder");
    auto [r0, r1] = ends("/Machine/Ram/Rod");
    float span = glm::distance(mount, eye);
    EXPECT_NEAR(glm::distance(c0, mount), 0.0f, 1e-4f) << angle;
    EXPECT_NEAR(glm::distance(r1, eye), 0.0f, 1e-4f) << angle;
    glm::vec3 dir = (eye - mount) / span;
    EXPECT_NEAR(glm::dot(glm::normalize(c1 - c0), dir), 1.0f, 1e-4f) << angle;
    EXPECT_NEAR(glm::dot(glm::normalize(r1 - r0), dir), 1.0f, 1e-4f) << angle;
    // The rod's inner end lies within the cylinder: no gap along the ram.
    float rodStart = glm::dot(r0 - mount, dir), cylEnd = glm::dot(c1 - mount, dir);
    EXPECT_LE(rodStart, cylEnd + 1e-4f) << angle;
    EXPECT_GE(rodStart, -1e-4f) << angle;
  }
}

TEST_F(HydraulicRamTest, TheRodSlidesOutAsTheJointsPart) {
  at("/Machine/Boom").transform().setLocalEulerAngles({60, 0, 0});  // boom down: eye near the mount
  frames(1);
  float shortSpan = glm::distance(ends("/Machine/Ram/Rod").first, at("/Machine/Mount").transform().position());
  at("/Machine/Boom").transform().setLocalEulerAngles({-60, 0, 0});
  frames(1);
  float longSpan = glm::distance(ends("/Machine/Ram/Rod").first, at("/Machine/Mount").transform().position());
  EXPECT_GT(longSpan, shortSpan + 0.5f);  // the rod's inner end moved out along the cylinder
  EXPECT_NEAR(length("/Machine/Ram/Cylinder"), 1.2f, 1e-5f);
}

}  // namespace
}  // namespace hs::test
