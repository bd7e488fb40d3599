#pragma once

#include <vector>

namespace engine {

class RenderTexture;

// The render textures alive now, so that a context loss can save and restore
// their pixels and rebuild their framebuffers. Render textures add and remove
// themselves (not owned). Engine-thread only.
class RenderTargetRegistry {
public:
    [[nodiscard]] static RenderTargetRegistry& getInstance();

    void add(RenderTexture* target);
    void remove(RenderTexture* target);
    void onContextRecreated();
    [[nodiscard]] std::size_t size() const { return m_targets.size(); }

private:
    RenderTargetRegistry() = default;

    std::vector<RenderTexture*> m_targets; // not owned
};

} // namespace engine
