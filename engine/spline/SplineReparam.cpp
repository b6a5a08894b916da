/*
 * Answers distance and parameter questions about a spline from a table built on demand. The three
 * queries go through ready(), and without a spline they answer 0 and log nothing, unlike Init().
 */
#include "engine/spline/SplineReparam.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {
const bool registered = describe<SplineReparam>("SplineReparam")
                            .field("spline", &SplineReparam::spline)
                            .field("samples", &SplineReparam::samples)
                            .op("Init", &SplineReparam::Init)
                            .done();
}

void SplineReparam::Init() {
  if (!spline) {
    Log::error("SplineReparam on " + gameObject()->path() + " has no spline");
    return;
  }
  table_.build(*spline, samples);
}

bool SplineReparam::ready() {
  if (!spline) return false;
  // Only a missing table or a changed spline version triggers a rebuild; after changing `samples`,
  // call Init() to sample again.
  if (table_.empty() || table_.builtFor() != spline->version()) Init();
  return !table_.empty();
}

float SplineReparam::length() { return ready() ? table_.length() : 0.0f; }
float SplineReparam::parameterAt(float distance) { return ready() ? table_.parameterAt(distance) : 0.0f; }
float SplineReparam::distanceAt(float t) { return ready() ? table_.distanceAt(t) : 0.0f; }

}  // namespace hs
