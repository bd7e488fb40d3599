#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: what waits for the next drain when the process ends is
    // still the pool's, not lost, and no destructor of it runs at exit.
    static AutoreleasePool* gs_pool = new AutoreleasePool();
    return *gs_pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object == nullptr) {
        return;
    }
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    if (m_isDraining) {
        return;
    }
    m_isDraining = true;
    // Objects a destructor autoreleases during the drain land in m_objects and
    // wait for the next drain, so one drain always ends.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining) {
        object->release();
    }
    m_draining.clear();
    m_isDraining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return countOf(object) > 0;
}

unsigned int AutoreleasePool::countOf(const Ref* object) const {
    auto count = std::count(m_objects.begin(), m_objects.end(), object);
    if (m_isDraining) {
        count += std::count(m_draining.begin(), m_draining.end(), object);
    }
    return static_cast<unsigned int>(count);
}

} // namespace engine
