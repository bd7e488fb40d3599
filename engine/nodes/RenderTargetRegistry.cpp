/*
 * Keeps a list of live render textures without duplicates, which a target joins as the last step
 * of its setup and leaves in its destructor, and tells them all when the GL context has been
 * recreated.
 */
#include "engine/nodes/RenderTargetRegistry.h"

#include "engine/nodes/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTargetRegistry& RenderTargetRegistry::getInstance() {
    // Never destroyed: render textures may outlive static destruction's start.
    static auto* gs_registry = new RenderTargetRegistry();
    return *gs_registry;
}

void RenderTargetRegistry::add(RenderTexture* target) {
    if (target != nullptr && std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end()) {
        m_targets.push_back(target);
    }
}

void RenderTargetRegistry::remove(RenderTexture* target) {
    // Removing a target that never joined, such as one whose setup failed, changes nothing.
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), target), m_targets.end());
}

void RenderTargetRegistry::onContextRecreated() {
    for (RenderTexture* target : m_targets) {
        target->onContextRecreated();
    }
}

} // namespace engine
