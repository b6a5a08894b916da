// Lamps, glowing surfaces and the context the shading runs on, checked on
// rendered pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/anim/Light.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/SceneLighting.h"
#include "engine/platform/Application.h"
#include "engine/render/ColourSpace.h"
#include "engine/render/Gl.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using hs::test::brightness;
using nlohmann::json;

// Night: the sun below the horizon, a grey yard seen from 6 m up and 8 m
// back, only the sky's faint light on it unless a lamp is lit.
json nightYard() {
  // The ground box is 1 m thick and centred at y -0.5, so its top lies at y 0, the height ground()
  // samples. Looking 35 degrees down from 6 m, the view's centre meets it 6 / tan 35 = 8.6 m
  // ahead, near z 0.6, which keeps the spots around the origin well inside the picture.
  return json::parse(R"({"objects": [
    {"name": "Sun", "rotation": [-90, 0, 0]},
    {"name": "Cam", "position": [0, 6, -8], "rotation": [35, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    {"name": "Ground", "position": [0, -0.5, 0],
     "mesh": {"shape": "box", "size": [200, 1, 200], "color": [0.6, 0.6, 0.6, 1]}}
  ]})");
}

// Starts each test from the night yard on an open stage. Tests add lamps or places on top of it
// and compare brightness at the same ground spots between pictures, which works because the camera
// is never moved.
class LightingTest : public hs::test::RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone. Without this check the
    // yard would be loaded and a frame run on a stage that did not open.
    if (HasFatalFailure()) return;
    loadJson("Night", nightYard());
    frames(1);
  }
  // Loads one lamp as its own root object, with `name` serving both as the load's name and as the
  // path it is looked up by. `fields` holds the Light component's settings; the type is filled in
  // here, so callers leave it out.
  hs::Light& lamp(const std::string& name, glm::vec3 where, const json& fields) {
    json o = {{"name", name}, {"position", {where.x, where.y, where.z}}, {"components", json::array({fields})}};
    o["components"][0]["type"] = "Light";
    // A rotation belongs to the object and not to the component, so it is moved up a level. The
    // contains() check has to come first, since reading a missing key of a const json is
    // undefined.
    if (fields.contains("rotation")) {
      o["rotation"] = fields["rotation"];
      o["components"][0].erase("rotation");
    }
    loadJson(name, {{"objects", json::array({o})}});
    return *at("/" + name)->getComponent<hs::Light>();
  }
  // The spot is projected through the renderer's last view and not through one kept with `p`, so
  // an older picture can be sampled after a newer one only while the camera and window size stay
  // the same.
  int ground(const hs::Picture& p, float x, float z) { return brightness(pixelAt(p, {x, 0.0f, z})); }
};

TEST_F(LightingTest, APointLampLightsTheGroundNearItAndNothingPastItsRange) {
  hs::Picture dark = stage.draw();
  lamp("Lamp", {0, 1.5f, 0}, {{"range", 8}, {"intensity", 2}});
  hs::Picture lit = stage.draw();
  // The count belongs to the frame just drawn, so it is read after draw().
  EXPECT_EQ(stage.renderer->stats().lights, 1);
  EXPECT_GT(ground(lit, 0, 0), ground(dark, 0, 0) + 60) << "under the lamp";
  EXPECT_GT(ground(lit, 0, 0), ground(lit, 5, 0) + 20) << "it fades with distance";
  // The spot 5 m aside is sqrt(25 + 2.25) = 5.2 m from the lamp, inside its range of 8. The spot
  // at (9, 2) is sqrt(81 + 2.25 + 4) = 9.3 m away, outside it.
  EXPECT_GT(ground(lit, 5, 0), ground(dark, 5, 0) + 3) << "still within its range";
  EXPECT_NEAR(ground(lit, 9, 2), ground(dark, 9, 2), 2) << "past its range";
}

TEST_F(LightingTest, ALampSwitchedOffLightsNothing) {
  hs::Picture dark = stage.draw();
  loadJson("Lens", json::parse(R"({"objects": [{"name": "Lens", "position": [0, 1.5, 0],
    "components": [{"type": "Light", "intensity": 2, "range": 8}]}]})"));
  hs::Picture lit = stage.draw();
  EXPECT_EQ(stage.renderer->stats().lights, 1);
  EXPECT_GT(ground(lit, 0, 0), ground(dark, 0, 0) + 60);
  EXPECT_NEAR(ground(lit, 9, 2), ground(dark, 9, 2), 2) << "past its range";
  // No frame is run between the switch and the next draw, so the renderer has to see the change at
  // once.
  at("/Lens")->setActive(false);
  EXPECT_NEAR(ground(stage.draw(), 0, 0), ground(dark, 0, 0), 2) << "a lamp switched off";
}

TEST_F(LightingTest, ASpotLampLightsOnlyInsideItsCone) {
  hs::Picture dark = stage.draw();
  // Pointing straight down from 3 m with a 40 degree cone: about 1.1 m round.
  lamp("Spot", {0, 3, 0},
       {{"kind", "spot"}, {"range", 10}, {"intensity", 3}, {"spotAngle", 40}, {"rotation", {90, 0, 0}}});
  hs::Picture lit = stage.draw();
  EXPECT_GT(ground(lit, 0, 0), ground(dark, 0, 0) + 60) << "inside the cone";
  // From 3 m up, 0.6 m aside is 11 degrees off the axis, inside the half angle of 20.
  EXPECT_GT(ground(lit, 0.6f, 0), ground(dark, 0.6f, 0) + 30) << "inside the cone";
  // This spot is 40 degrees off the axis but only 3.9 m from the lamp, so it is the cone and not
  // the range of 10 that keeps it dark. The next check repeats it along z, so a cone narrow in one
  // direction alone would fail.
  EXPECT_NEAR(ground(lit, 2.5f, 0), ground(dark, 2.5f, 0), 2) << "outside the cone, within range";
  EXPECT_NEAR(ground(lit, 0, -2.5f), ground(dark, 0, -2.5f), 2) << "outside the cone, within range";
}

TEST_F(LightingTest, TheCheapLevelsLightAMeshWithItsStrongestLampsOnly) {
  // The lamps stand 4 m apart with a range of 3. The ground under one is sqrt(16 + 1) = 4.1 m from
  // its neighbour, so each sampled spot is lit by its own lamp alone. The ground is a single mesh,
  // though, so all three compete for its places.
  lamp("Left", {-4, 1, 0}, {{"range", 3}, {"intensity", 2}});
  lamp("Middle", {0, 1, 0}, {{"range", 3}, {"intensity", 1}});
  lamp("Right", {4, 1, 0}, {{"range", 3}, {"intensity", 2}});
  hs::Picture all = stage.draw();
  // The level is global to the application; the fixture's TearDown puts 3 back even when an
  // expectation fails here.
  hs::Application::setQualityLevel(0);
  hs::Picture cheap = stage.draw();
  at("/Left")->setActive(false);
  at("/Middle")->setActive(false);
  at("/Right")->setActive(false);
  // Drawn at level 0 as well, so the close comparison of the middle spot below sets like against
  // like.
  hs::Picture dark = stage.draw();
  for (float x : {-4.0f, 0.0f, 4.0f}) EXPECT_GT(ground(all, x, 0), ground(dark, x, 0) + 25) << "lamp at x " << x;
  EXPECT_GT(ground(cheap, -4, 0), ground(dark, -4, 0) + 25);
  EXPECT_GT(ground(cheap, 4, 0), ground(dark, 4, 0) + 25);
  EXPECT_NEAR(ground(cheap, 0, 0), ground(dark, 0, 0), 3) << "the weakest of three lamps is left out at quality 0";
}

TEST_F(LightingTest, AGlowingSurfaceShowsItsEmissionColour) {
  // Black and matte, so what it shows is its own light.
  loadJson("Panel", json::parse(R"({"objects": [{"name": "Panel", "position": [0, 1, 0], "rotation": [-55, 0, 0],
    "mesh": {"shape": "box", "size": [3, 0.1, 3],
             "material": {"color": [0, 0, 0, 1], "smoothness": 0, "emission": [0.8, 0.35, 0.1]}}}]})"));
  hs::Picture p = stage.draw();
  // The -55 degree tilt turns the panel's broad upper side square to the camera, which looks 35
  // degrees down (35 + 55 = 90), so the sampled point falls well inside that face.
  glm::ivec3 c = pixelAt(p, {0, 1.05f, 0});
  // The emission is given as the colour to be seen, so it must come back through exposure and tone
  // curve as its own bytes: 0.8 * 255 = 204, 0.35 * 255 = 89, 0.1 * 255 = 26.
  EXPECT_NEAR(c.r, 204, 8);
  EXPECT_NEAR(c.g, 89, 8);
  EXPECT_NEAR(c.b, 26, 8);
}

// A place's own daylight: the sun high in front of the camera over a pale sky.
const json kDay = json::parse(R"({"type": "SceneLighting", "sun": 1, "sunDirection": [0, -1, 0.4],
                                  "sky": [0.55, 0.72, 0.9, 1]})");
// Underground: no sun, a dark sky and haze; the eye opened a little.
const json kUnderground = json::parse(R"({"type": "SceneLighting", "sun": 0, "sky": [0.03, 0.03, 0.035, 1],
                                          "haze": [0.04, 0.035, 0.03, 1], "exposure": 1.6})");

TEST_F(LightingTest, APlacesDaylightHoldsOverTheScenesSunAndSkyWhileItIsOn) {
  hs::Picture night = stage.draw();
  loadJson("Day", {{"objects", {{{"name", "Day"}, {"components", {kDay}}}}}});
  hs::Picture day = stage.draw();
  EXPECT_GT(ground(day, 0, 0), ground(night, 0, 0) + 80) << "its sun lights the yard";
  // A second spot away from the middle shows that the daylight covers the yard and is not a pool
  // of light like a lamp's.
  EXPECT_GT(ground(day, 3, 4), ground(night, 3, 4) + 80);
  at("/Day")->setActive(false);
  EXPECT_NEAR(ground(stage.draw(), 0, 0), ground(night, 0, 0), 2) << "switched off, the scene's own night";
}

TEST_F(LightingTest, UndergroundOnlyTheLampsLightAndTheLastPlaceSwitchedOnHolds) {
  loadJson("Day", {{"objects", {{{"name", "Day"}, {"components", {kDay}}}}}});
  hs::Picture day = stage.draw();
  // The day stays switched on beneath the tunnel, so the darkness that follows can come only from
  // the later place taking over.
  loadJson("Tunnel", {{"objects", {{{"name", "Tunnel"}, {"components", {kUnderground}}}}}});
  hs::Picture dark = stage.draw();
  EXPECT_LT(ground(dark, 0, 0), ground(day, 0, 0) - 100) << "no sun underground";
  EXPECT_LT(ground(dark, 3, 4), 40) << "the dark sky gives little light";
  lamp("Lamp", {0, 1.5f, 0}, {{"range", 8}, {"intensity", 2}});
  hs::Picture lit = stage.draw();
  EXPECT_GT(ground(lit, 0, 0), ground(dark, 0, 0) + 60) << "the lamp lights the floor";
  EXPECT_NEAR(ground(lit, 9, 2), ground(dark, 9, 2), 2) << "past its range it stays dark";
  // With the lamp left burning, the exposure alone changes, from 1.6 to 1. The spot compared is 3
  // m aside, where the lamp's light is weaker than right under it and has more room to brighten.
  at("/Tunnel")->getComponent<hs::SceneLighting>()->exposure = 1.0f;
  hs::Picture closed = stage.draw();
  EXPECT_GT(ground(lit, 3, 0), ground(closed, 3, 0) + 15) << "the eye opened to the dark shows the lamp brighter";
  at("/Tunnel")->setActive(false);
  // The lamp has to go out too, or its light would add to the day's and spoil the match with the
  // picture taken before it was loaded.
  at("/Lamp")->setActive(false);
  EXPECT_NEAR(ground(stage.draw(), 0, 0), ground(day, 0, 0), 2) << "out of the tunnel the day holds again";
}

TEST_F(LightingTest, APlacesSunDirectionSetsWhereShadowsFall) {
  // The pillar is 4 m tall and centred at y 2, so it stands on the ground, covering x -0.5 to 0.5
  // at z 2.
  loadJson("Pillar", json::parse(R"({"objects": [{"name": "Pillar", "position": [0, 2, 2],
    "mesh": {"shape": "box", "size": [1, 4, 1], "color": [0.6, 0.6, 0.6, 1]}}]})"));
  struct Case {
    float x;  // the way the sun shines across
    float shaded, sunlit;
  };
  // A direction of (1, -1, 0) comes down at 45 degrees, so the 4 m pillar throws a 4 m shadow from
  // x 0.5 to 4.5. The spot at 2.5 is in the middle of it and the one at -2.5 lies open to the sun.
  // The second case mirrors this.
  for (Case c : {Case{1, 2.5f, -2.5f}, Case{-1, -2.5f, 2.5f}}) {
    json place = kDay;
    place["sunDirection"] = {c.x, -1, 0};
    std::string name = c.x > 0 ? "Westerly" : "Easterly";
    loadJson(name, {{"objects", {{{"name", name}, {"components", {place}}}}}});
    hs::Picture p = stage.draw();
    EXPECT_LT(ground(p, c.shaded, 2), ground(p, c.sunlit, 2) - 30) << "sun shining along x " << c.x;
    at("/" + name)->setActive(false);
  }
}

TEST_F(LightingTest, AStreetLampComesOnOnlyWhenTheSunIsLowOrGone) {
  hs::Picture dark = stage.draw();
  lamp("Street", {0, 1.5f, 0}, {{"range", 8}, {"intensity", 2}, {"onAtDusk", true}});
  // The yard's own sun is below the horizon, so the lamp burns before any place is loaded.
  EXPECT_GT(ground(stage.draw(), 0, 0), ground(dark, 0, 0) + 60) << "at night";
  EXPECT_EQ(stage.renderer->stats().lights, 1);
  struct Case {
    float sun, height;  // the place's sun and how high it stands (its direction's downward part)
    int lights;
  };
  int n = 0;
  // Only a strong, high sun puts the lamp out. A full sun at height 0.1 stands about 6 degrees up
  // and counts as low; a sun of 0.15 counts as too weak even overhead; with a sun of 0 its height
  // does not matter.
  for (Case c : {Case{1.0f, 1.0f, 0}, Case{1.0f, 0.1f, 1}, Case{0.15f, 1.0f, 1}, Case{0.0f, 1.0f, 1}}) {
    json place = kDay;
    place["sun"] = c.sun;
    // The forward part is chosen to make the direction one unit long, so its downward part really
    // is the height: for 0.1 it is sqrt(0.99) = 0.995.
    place["sunDirection"] = {0, -c.height, std::sqrt(1.0f - c.height * c.height)};
    // Earlier places are switched off but not unloaded, so each needs a name of its own for at()
    // to find the right one.
    std::string name = "Place" + std::to_string(n++);
    loadJson(name, {{"objects", {{{"name", name}, {"components", {place}}}}}});
    // The picture is not needed; drawing refreshes the light count.
    stage.draw();
    EXPECT_EQ(stage.renderer->stats().lights, c.lights) << "sun " << c.sun << " at height " << c.height;
    at("/" + name)->setActive(false);
  }
}

TEST_F(LightingTest, TheContextIsTheKindTheRunAskedFor) {
  // This gives null when no context is current, hence the fatal check before the text is compared.
  // An embedded context's version text begins with "OpenGL ES", a desktop one's with the number.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  bool es = std::strncmp(version, "OpenGL ES", 9) == 0;
  EXPECT_EQ(es, hs::test::embeddedContext()) << version;
  EXPECT_EQ(stage.window->embedded(), es) << "the shaders are built for the kind the window says it made";
  // A frame holding nothing but the clear colour would have one distinct colour, so more than 20
  // means the meshes were really shaded.
  EXPECT_GT(hs::test::distinctColours(stage.draw()), 20) << "the shaders built and drew on " << version;
}

}  // namespace
