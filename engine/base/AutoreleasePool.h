#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference of each autoreleased object until it is drained. The
// director drains it once per frame, after drawing; tests drain it after every
// `Director::tick`. Objects autoreleased while the pool drains are kept for the
// next drain. Engine-thread only.
class AutoreleasePool {
public:
    [[nodiscard]] static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added before this call, in the order they were added.
    void drain();

    [[nodiscard]] bool contains(const Ref* object) const;
    // How many references the pool holds on this object (one per autorelease).
    [[nodiscard]] unsigned int countOf(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
    bool m_isDraining = false;
};

} // namespace engine
