/*
 * Keeps one shared list of floating texts in step with the UI layer: emit() puts a text in both,
 * and removeParticle() takes it out of both for update() and reset().
 */
#include "training/particles/Particles.h"

#include "engine/platform/Log.h"
#include "training/RenderEngine.h"

namespace training {

ParticlePtr Particles::emit(const ParticleRecord& record) {
    auto text = std::make_shared<Particle>(record);
    particle.push_back(text);
    RenderEngine::addItem(text, RenderEngine::UI);
    return text;
}

void Particles::update() {
    // Backwards, so removing an entry leaves the places still to visit where they were.
    for (std::size_t i = particle.size(); i-- > 0;) {
        if (particle[i]->update()) removeParticle(i);
    }
}

void Particles::removeParticle(std::size_t place) {
    if (place >= particle.size()) {
        ENGINE_MISUSE("Particles: no floating text at place " + std::to_string(place) + " of " +
                      std::to_string(particle.size()));
        return;
    }
    // A copy of the pointer, not a reference into the vector, keeps the text alive until the erase
    // is done.
    const ParticlePtr text = particle[place];
    text->clearMe();
    RenderEngine::removeItem(text);
    particle.erase(particle.begin() + static_cast<std::ptrdiff_t>(place));
}

void Particles::reset() {
    while (!particle.empty()) removeParticle(particle.size() - 1);
}

}  // namespace training
