/*
 * Simulates particles on the CPU in world space. play() restarts the clock and emits the burst;
 * each update() then ages and moves the live particles, removes the expired ones and emits what
 * the rate owes. New particles come last, so they first move on the following update.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hs {
namespace {

using P = ParticleSystem;
const bool registered = describe<P>("ParticleSystem")
                            .field("playOnAwake", &P::playOnAwake)
                            .field("loop", &P::loop)
                            .field("duration", &P::duration)
                            .field("emissionRate", &P::emissionRate)
                            .field("burst", &P::burst)
                            .field("startLifetime", &P::startLifetime)
                            .field("startSpeed", &P::startSpeed)
                            .field("startSize", &P::startSize)
                            .field("endSize", &P::endSize)
                            .field("startColor", &P::startColor)
                            .field("spreadAngle", &P::spreadAngle)
                            .field("gravity", &P::gravity)
                            .field("maxParticles", &P::maxParticles)
                            .op("Play", &P::play)
                            .op("Stop", &P::Stop)
                            .op("Clear", &P::Clear)
                            .done();

constexpr float kGravity = -9.81f;

}  // namespace

// Particles still alive from an earlier run stay and count toward maxParticles.
void ParticleSystem::play() {
  playing_ = true;
  time_ = 0.0f;
  pending_ = 0.0f;
  emit(burst);
}

float ParticleSystem::sizeAt(float age) const {
  if (endSize < 0.0f) return startSize;
  // The floor on the lifetime avoids dividing by zero. With startSize 0.2, endSize 0.6 and a
  // lifetime of 2, age 1 gives t 0.5 and size 0.4.
  float t = std::clamp(age / std::max(startLifetime, 1e-3f), 0.0f, 1.0f);
  return startSize + (endSize - startSize) * t;
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  playing_ = false;
  particles_.clear();
}

float ParticleSystem::random01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The upper 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  glm::vec3 origin = t.position(), up = t.up(), right = t.right(), forward = t.forward();
  // Particles over the cap are dropped, not owed to a later frame.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The square root spreads directions about evenly over the cone; without it they would crowd
    // round the axis.
    float tilt = glm::radians(spreadAngle) * std::sqrt(random01());
    float turn = 6.2831853f * random01();
    glm::vec3 dir = up * std::cos(tilt) + (right * std::cos(turn) + forward * std::sin(turn)) * std::sin(tilt);
    particles_.push_back({origin, dir * startSpeed, 0.0f});
  }
}

void ParticleSystem::update() {
  float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += kGravity * gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their places under maxParticles.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });
  if (!playing_) return;
  time_ += dt;
  if (!isEmitting()) {
    // A finished single run stops playing once its last particle is gone.
    if (particles_.empty()) playing_ = false;
    return;
  }
  // At 20 per second and steps of 0.02 s each frame adds 0.4: the third reaches 1.2, emits one
  // particle and carries 0.2 over.
  pending_ += emissionRate * dt;
  int whole = static_cast<int>(pending_);
  pending_ -= static_cast<float>(whole);
  emit(whole);
}

}  // namespace hs
