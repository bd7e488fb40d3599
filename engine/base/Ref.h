#pragma once

namespace engine {

// The reference-counted base of every engine object (nodes, actions, textures,
// animation managers, touches, string objects...). A new object starts with a
// count of 1 held by its creator; `release` destroys it when the count reaches 0.
// Engine-thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference and destroys the object when none is left.
    void release();
    // Hands the caller's reference to the autorelease pool, which releases it
    // when it is next drained (once per frame). Returns this.
    Ref* autorelease();

    [[nodiscard]] unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_referenceCount = 1;
};

} // namespace engine
