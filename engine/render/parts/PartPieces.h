#pragma once
#include "engine/render/parts/PartBuilder.h"
#include "engine/render/parts/PartShapes.h"
#include "engine/render/parts/TrackPath.h"

// The builders behind PartShapes, one per shape, grouped by kind in their
// own files. Each builds in metres inside [-size/2, size/2].
namespace hs::parts {

void roundedBox(PartBuilder& b, glm::vec3 centre, glm::vec3 half, float radius, int segments);

void roundedBox(PartBuilder& b, glm::vec3 size, const PartParams& p);
void counterweight(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cabFrame(PartBuilder& b, glm::vec3 size, const PartParams& p);

void tyre(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rim(PartBuilder& b, glm::vec3 size, const PartParams& p);
void sprocket(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rollerDrum(PartBuilder& b, glm::vec3 size, const PartParams& p);

void track(PartBuilder& b, glm::vec3 size, const PartParams& p, float phase);
TrackPath trackPath(glm::vec3 size);
int trackLinks(glm::vec3 size, const PartParams& p);
void trackFrame(PartBuilder& b, glm::vec3 size, const PartParams& p);

void lattice(PartBuilder& b, glm::vec3 size, const PartParams& p);
void ladder(PartBuilder& b, glm::vec3 size, const PartParams& p);
void railing(PartBuilder& b, glm::vec3 size, const PartParams& p);

void bucket(PartBuilder& b, glm::vec3 size, const PartParams& p);
void forks(PartBuilder& b, glm::vec3 size, const PartParams& p);
void lamp(PartBuilder& b, glm::vec3 size, const PartParams& p);
void drum(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cutterHead(PartBuilder& b, glm::vec3 size, const PartParams& p);

}  // namespace hs::parts
