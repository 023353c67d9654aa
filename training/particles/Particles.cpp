/*
 * Keeps the list of floating texts on the UI layer and recycles the finished ones. A text enters
 * through `emit`, is polled by `update`, and leaves through `removeParticle`, which either pools
 * it or clears it for good.
 */
#include "training/particles/Particles.h"

#include "engine/platform/Log.h"
#include "training/RenderEngine.h"

namespace training {

ParticlePtr Particles::emit(const ParticleRecord& record) {
    ParticlePtr text;
    if (!pool.empty()) {
        text = std::move(pool.back());
        pool.pop_back();
        text->restart(record);
    } else {
        text = std::make_shared<Particle>(record);
    }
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
    // Moved out rather than copied, and taken off its layer before the count is read: a share left
    // behind in either place would keep the count above 1 and the text out of the pool.
    ParticlePtr text = std::move(particle[place]);
    particle.erase(particle.begin() + static_cast<std::ptrdiff_t>(place));
    RenderEngine::removeItem(text);
    // Only this function holds it now: kept whole, its animation stopped.
    if (text.use_count() == 1 && pool.size() < POOL_SIZE && text->textField()) {
        text->stop();
        pool.push_back(std::move(text));
        return;
    }
    text->clearMe();
}

void Particles::reset() {
    while (!particle.empty()) removeParticle(particle.size() - 1);
    // Emptied after the list, because the removals above may have just put texts into the pool.
    for (const auto& text : pool) text->clearMe();
    pool.clear();
}

}  // namespace training
