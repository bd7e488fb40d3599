#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An owning pointer to a reference-counted engine object: it retains what it
// points at and releases it when reset, reassigned or destroyed.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains `object` (the caller keeps its own reference).
    RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : m_object(other.get()) { retainObject(); }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Points at `object`, retaining it before the previous one is released so
    // that assigning the same object twice is safe.
    void reset(T* object = nullptr) {
        if (object != nullptr) {
            object->retain();
        }
        T* previous = std::exchange(m_object, object);
        if (previous != nullptr) {
            previous->release();
        }
    }

    [[nodiscard]] T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_object == b.m_object; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.m_object != b.m_object; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_object == b; }
    friend bool operator!=(const RefPtr& a, const T* b) { return a.m_object != b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_object == nullptr; }
    friend bool operator!=(const RefPtr& a, std::nullptr_t) { return a.m_object != nullptr; }

private:
    void retainObject() {
        if (m_object != nullptr) {
            m_object->retain();
        }
    }
    void releaseObject() {
        if (m_object != nullptr) {
            std::exchange(m_object, nullptr)->release();
        }
    }

    T* m_object = nullptr;
};

} // namespace engine
