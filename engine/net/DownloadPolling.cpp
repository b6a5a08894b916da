// Downloads advance once a frame, before the components' update, so a routine
// waiting on one resumes in the same frame curl delivered it.
#include "engine/core/Engine.h"
#include "engine/net/HttpDownloads.h"

namespace hs {
namespace {

const int pollHook = Engine::get().addHook(Engine::Phase::BeforeUpdate, [] { HttpDownloads::poll(); });

}  // namespace
}  // namespace hs
