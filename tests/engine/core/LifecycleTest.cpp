/*
 * Loads small scenes from JSON, moves time on with frames() or step() and checks what the engine
 * did to the objects: the order of lifecycle calls, fixed steps, routines, delayed calls,
 * destruction, copying and reparenting. Euler angles and the errors for malformed data are checked
 * as well. A Probe component appends its lifecycle calls to one global list, which the fixture
 * empties before each test and some tests empty again midway to see only what follows.
 */
#include <gtest/gtest.h>

#include "engine/core/Describe.h"
#include "engine/data/DataLoader.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> calls;

// Records every lifecycle call it gets, as "<name>.<call>".
class Probe : public hs::Component {
public:
  std::string label;
  hs::Ref<hs::GameObject> other;
  std::vector<hs::Ref<hs::GameObject>> list;
  int counter = 0;

  void awake() override { calls.push_back(label + ".awake"); }
  void onEnable() override { calls.push_back(label + ".enable"); }
  void start() override { calls.push_back(label + ".start"); }
  // Updates are counted instead of logged, so frames do not fill the list that tests compare as a
  // whole.
  void update() override { ++updates; }
  void fixedUpdate() override { ++fixedUpdates; }
  void onDisable() override { calls.push_back(label + ".disable"); }
  void onDestroy() override { calls.push_back(label + ".destroy"); }
  void Bump() { ++counter; }
  void Add(int n) { counter += n; }
  // Has no end of its own: it counts once per second of game time until its object is switched off
  // or destroyed.
  hs::Routine Count() {
    for (;;) {
      co_await hs::WaitForSeconds{1.0};
      ++counter;
    }
  }
  hs::Routine Inner() {
    co_await hs::WaitForSeconds{0.5};
    counter += 10;
  }
  // Inner adds 10 and this adds 100 after it, so the total tells which parts have run: 0 while
  // Inner waits, 110 when both are done.
  hs::Routine Outer() {
    co_await Inner();
    counter += 100;
  }
  int updates = 0, fixedUpdates = 0;
};

// Runs during static initialisation, so scenes can name the type by the time a test loads one.
// Count and Outer are registered as operations like Bump, which lets a test start them by name;
// Inner is not, as it is only awaited.
const bool registered = hs::describe<Probe>("Probe")
                            .field("label", &Probe::label)
                            .field("other", &Probe::other)
                            .field("list", &Probe::list)
                            .field("counter", &Probe::counter)
                            .op("Bump", &Probe::Bump)
                            .op("Add", &Probe::Add)
                            .op("Count", &Probe::Count)
                            .op("Outer", &Probe::Outer)
                            .done();

using nlohmann::json;

// Makes the JSON for one Probe. Extra holds further fields, such as {"other": "/B"}, and a type or
// label in it is overwritten.
json probe(const std::string& label, json extra = json::object()) {
  extra["type"] = "Probe";
  extra["label"] = label;
  return extra;
}

class LifecycleTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
  }
  Probe* probeAt(const std::string& path) { return at(path)->getComponent<Probe>(); }
};

TEST_F(LifecycleTest, AwakeAndEnableForAllBeforeAnyStartAndInactiveObjectsWait) {
  loadJson("S", {{"objects",
                  {{{"name", "A"}, {"components", {probe("a")}}},
                   {{"name", "B"}, {"active", false}, {"components", {probe("b")}}},
                   {{"name", "C"}, {"components", {probe("c")}}}}}});
  // Loading alone runs awake and enable, object by object in file order. Start waits for the first
  // frame, and B, being inactive, gets nothing until it is switched on.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable"}));
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable", "a.start", "c.start"}));
  calls.clear();
  at("/B")->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.awake", "b.enable"}));
  at("/A")->setActive(false);
  EXPECT_EQ(calls.back(), "a.disable");
  int before = probeAt("/A")->updates;
  frames(3);
  EXPECT_EQ(probeAt("/A")->updates, before);
  // C ran in the first frame and in the three after it, while A stood still in the last three.
  EXPECT_EQ(probeAt("/C")->updates, 4);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  loadJson("S", {{"objects", {{{"name", "A"}, {"components", {probe("a")}}}}}});
  step(1.0);
  // One second of game time holds 50 fixed steps of 0.02 s.
  EXPECT_EQ(probeAt("/A")->fixedUpdates, 50);
  hs::Time::setTimeScale(0.0f);
  step(1.0);
  EXPECT_EQ(probeAt("/A")->fixedUpdates, 50);
  EXPECT_NEAR(hs::Time::time(), 1.0, 1e-6);
}

TEST_F(LifecycleTest, RoutinesWaitInGameTimeFreezeWhenPausedAndDieWithTheObject) {
  loadJson("S", {{"objects", {{{"name", "A"}, {"components", {probe("a")}}}}}});
  Probe* p = probeAt("/A");
  hs::TypeRegistry::call(*p, "Count", nullptr);
  step(2.5);
  // Counted at 1 s and 2 s, with the third wait half done. The pause must keep that half: one more
  // second reaches 3.5 s and counts once, at 3 s.
  EXPECT_EQ(p->counter, 2);
  hs::Time::setTimeScale(0.0f);
  step(5.0);
  EXPECT_EQ(p->counter, 2);
  hs::Time::setTimeScale(1.0f);
  step(1.0);
  EXPECT_EQ(p->counter, 3);
  at("/A")->setActive(false);
  // Switching off ends the routine and switching on does not bring it back. Had it survived, the
  // next 3 s would have raised the count to 6.
  at("/A")->setActive(true);
  step(3.0);
  EXPECT_EQ(p->counter, 3);
}

TEST_F(LifecycleTest, AwaitingARoutineRunsItToItsEndFirst) {
  loadJson("S", {{"objects", {{{"name", "A"}, {"components", {probe("a")}}}}}});
  Probe* p = probeAt("/A");
  hs::TypeRegistry::call(*p, "Outer", nullptr);
  step(0.4);
  EXPECT_EQ(p->counter, 0);
  // At 0.6 s Inner's half-second wait is over, and Outer goes on without a wait of its own.
  step(0.2);
  EXPECT_EQ(p->counter, 110);
}

TEST_F(LifecycleTest, InvokeCallsTheNamedOperationLaterAndNotAfterDestroy) {
  loadJson("S", {{"objects",
                  {{{"name", "A"}, {"components", {probe("a")}}}, {{"name", "B"}, {"components", {probe("b")}}}}}});
  probeAt("/A")->invoke("Bump", 0.6f);
  probeAt("/B")->invoke("Bump", 0.6f);
  step(0.5);
  EXPECT_EQ(probeAt("/A")->counter, 0);
  // Destroyed at 0.5 s with its call due at 0.6 s. By 0.7 s A's call has run, and B's has gone
  // with its object.
  hs::destroy(at("/B"));
  step(0.2);
  EXPECT_EQ(probeAt("/A")->counter, 1);
  EXPECT_EQ(at("/B"), nullptr);
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyAtTheEndOfTheFrameAndClearsReferences) {
  loadJson("S", {{"objects",
                  {{{"name", "A"}, {"components", {probe("a", {{"other", "/B"}})}}},
                   {{"name", "B"},
                    {"components", {probe("b")}},
                    {"children", {{{"name", "Kid"}, {"components", {probe("kid")}}}}}}}}});
  // Lets the start calls happen first, so that after the clear the list holds only what
  // destruction causes.
  frames(1);
  calls.clear();
  // Due after 1 s, so the object is still there at 0.9 s and gone at 1.1 s.
  hs::destroy(at("/B"), 1.0f);
  step(0.9);
  EXPECT_NE(probeAt("/A")->other.get(), nullptr);
  step(0.2);
  EXPECT_EQ(probeAt("/A")->other.get(), nullptr);
  // The child goes before its parent, and each gets its disable directly followed by its destroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"kid.disable", "kid.destroy", "b.disable", "b.destroy"}));
}

TEST_F(LifecycleTest, InstantiateRemapsInternalReferencesAndKeepsOutsideOnes) {
  loadJson("S", {{"objects",
                  {{{"name", "Outside"}},
                   {{"name", "T"},
                    {"position", {1, 2, 3}},
                    {"components", {probe("t", {{"other", "/T/Part"}, {"list", {"/T/Part", "/Outside"}}})}},
                    {"children", {{{"name", "Part"}}}}}}}});
  // A reference into the copied tree must move to the matching part of the copy, or the copy would
  // act on the original's Part. A reference to an object outside the tree, here Outside, keeps its
  // target.
  hs::GameObject* copy = hs::instantiate(*at("/T"));
  Probe* p = copy->getComponent<Probe>();
  EXPECT_EQ(p->other.get(), copy->find("Part"));
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->list[0].get(), copy->find("Part"));
  EXPECT_EQ(p->list[1].get(), at("/Outside"));
  EXPECT_EQ(p->label, "t");
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(calls.back(), "t.enable");  // a copy is enabled at once
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
  loadJson("S", {{"objects",
                  {{{"name", "Hook"}, {"position", {5, 10, 0}}, {"rotation", {0, 90, 0}}},
                   {{"name", "Load"}, {"position", {6, 4, 1}}}}}});
  hs::GameObject* load = at("/Load");
  // The local pose has to be worked out anew to keep the world pose: the offset from the hook, (1,
  // -6, 1), is turned back by the hook's 90 degrees.
  load->setParent(at("/Hook"));
  EXPECT_EQ(load->path(), "/Hook/Load");
  glm::vec3 p = load->transform().position();
  EXPECT_NEAR(p.x, 6, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(p.z, 1, 1e-4);
  // Shows that Load is now carried by the hook: its height goes from 4 to 5 without a frame in
  // between. Detaching it must then keep 5 and not return to 4.
  at("/Hook")->transform().localPosition += glm::vec3(0, 1, 0);
  EXPECT_NEAR(load->transform().position().y, 5, 1e-4);
  load->setParent(nullptr);
  EXPECT_EQ(load->path(), "/Load");
  EXPECT_NEAR(load->transform().position().y, 5, 1e-4);
}

TEST(EulerAngles, RoundTripAndWrapIntoZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}},
               {{-10, 0, 0}, {350, 0, 0}},
               {{30, 45, 60}, {30, 45, 60}},
               {{0, -90, 0}, {0, 270, 0}},
               {{10, 200, -5}, {10, 200, 355}}};
  for (const auto& c : cases) {
    // Goes to a rotation and back, which brings negative angles into 0 to 360: -10 comes back as
    // 350 and -90 as 270.
    glm::vec3 e = hs::Transform::toEuler(hs::Transform::fromEuler(c.in));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3) << i;
  }
}

TEST_F(LifecycleTest, MalformedDataIsRejectedWithFileAndPath) {
  // Each document has one mistake, and where is the path to the offending key from the root of the
  // document.
  struct Case {
    json doc;
    std::string where;
  } cases[] = {
      {{{"objects", {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}}}}, "objects[0].components[0].type"},
      {{{"objects", {{{"name", "A"}, {"components", {probe("a", {{"nofield", 1}})}}}}}},
       "objects[0].components[0].nofield"},
      {{{"objects", {{{"name", "A"}, {"components", {probe("a", {{"other", "/Missing"}})}}}}}},
       "objects[0].components[0].other"},
      {{{"objects", {{{"name", "A"}, {"colour", 1}}}}}, "objects[0].colour"},
      {{{"objects", {{{"name", "A"}, {"components", {probe("a", {{"counter", "x"}})}}}}}},
       "objects[0].components[0].counter"},
  };
  for (const auto& c : cases) {
    // A new scene for each case, so the check for roots below concerns this document alone.
    hs::Scene& s = hs::SceneManager::createScene("Bad");
    try {
      hs::DataLoader::loadSceneJson(s, c.doc, "bad.json");
      ADD_FAILURE() << "accepted " << c.doc.dump();
    } catch (const hs::DataError& e) {
      EXPECT_EQ(e.file, "bad.json");
      EXPECT_EQ(e.where, c.where);
    }
    // A rejected document leaves nothing behind, even when the object around the mistake was
    // itself well formed.
    EXPECT_TRUE(s.roots().empty());
  }
}

}  // namespace
