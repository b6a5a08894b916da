#pragma once
#include <memory>
#include <vector>

namespace hs {

struct BodyRecord;
class HingeJoint;

// Who holds whom. A kinematic body inside another body's hierarchy is held by
// it (a crate fixed on the forks rides with the forklift), and so is a load it
// carries (CarriedLoads); a body with a hinge
// to another hangs from it (a bar on a hook's pick point). Following the
// holders up ends at the machine: every body of one chain has that machine as
// its `holdRoot`, and bodies of one chain never collide. A dynamic body that
// merely rests on a machine, or was made its child, is loose (until it has
// come to rest there and is carried): it is its own root and keeps colliding
// with the machine.
class HoldChains {
public:
  // Chains are short (a load, its pick point, the machine); a loop of holders
  // (two bodies hinged both ways) stops after this many.
  static constexpr int kMaxChain = 16;

  // Recomputes every body's body above, holder and root; true when a root changed.
  static bool update(const std::vector<std::unique_ptr<BodyRecord>>& bodies, const std::vector<HingeJoint*>& joints);
  static bool sameChain(const BodyRecord* a, const BodyRecord* b);
  // The nearest body in the world on the objects above this body's object.
  static const BodyRecord* bodyAbove(const BodyRecord& body);
};

}  // namespace hs
