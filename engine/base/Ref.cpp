/*
 * Implements the reference count behind every engine object; the last release deletes the object,
 * so it must have been made with new.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "Ref::retain(): object already destroyed");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "Ref::release(): released more often than retained");
    // Matters where asserts are compiled out: decrementing the unsigned count at 0 would wrap it
    // around.
    if (m_referenceCount == 0) {
        log(LogPriority::Error, "Ref", "release of an object with no reference left");
        return;
    }
    --m_referenceCount;
    if (m_referenceCount == 0) {
        // No member may be touched after this.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace engine
