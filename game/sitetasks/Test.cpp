/*
 * Cuts one spline into two that meet at a shared point, once, on awake.
 */
#include "game/sitetasks/Test.h"

#include "engine/core/Describe.h"
#include "engine/data/DataLoader.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<Test>("Test").field("Spline", &Test::Spline).done();
// A copy of an object that carries this component must not split again.
bool copying = false;
}  // namespace

void Test::awake() {
  if (copying) return;
  if (!Spline) {
    site::levelDefect(*this, "no spline to set up");
    return;
  }
  hs::GameObject& original = *Spline->gameObject();
  // Instantiating can awake a Test on the copy; the flag makes that one return early instead of
  // copying again.
  copying = true;
  hs::GameObject* twin = hs::instantiate(original, original.parent());
  copying = false;
  copy_ = twin ? twin->getComponent<hs::Spline>() : nullptr;
  std::vector<glm::vec3> points = Spline->slice(0.0f, 0.5f);
  int n = static_cast<int>(points.size());
  // With 7 points h is 3: the original gets points 0 to 3 and the copy gets 3 to 6 as its own 0 to
  // 3, so both hold point 3.
  int h = n / 2;
  for (int i = h; i >= 0; --i) Spline->setControlPoint(i, points[i]);
  if (!copy_) return;
  for (int i = h; i < n; ++i) copy_->setControlPoint(i - h, points[i]);
}
