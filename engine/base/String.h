#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

// A reference-counted piece of text, for keyed user objects and containers.
class String : public Ref {
public:
    [[nodiscard]] static String* create(std::string text);

    [[nodiscard]] const char* getCString() const { return m_text.c_str(); }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

protected:
    explicit String(std::string text) : m_text(std::move(text)) {}

private:
    std::string m_text;
};

} // namespace engine
