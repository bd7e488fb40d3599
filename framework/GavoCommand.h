#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

// One scripted command of a layout file, such as onClick(home): a name, its
// parameters and the node it belongs to. Scenes read the parameters (usually
// the first names the button) in their event callbacks.
//
// The node is not retained: commands are stored on their own node, which
// would otherwise keep itself alive. Engine-thread only.
class GavoCommand : public engine::Ref {
public:
    // Parses one command text "name(p1, p2, ...)": the name is the text before
    // the first "(" (trimmed, one leading "@" dropped), the parameters are what
    // lies between that "(" and the first ")" after it, split at "," with
    // empty pieces dropped and each trimmed; text after the ")" is ignored.
    // Null without "(" or without ")" after it, and when the parameters hold
    // another "(" (parentheses do not nest). Autoreleased.
    [[nodiscard]] static GavoCommand* createFromCommandText(std::string_view text, engine::Node* node);
    // A command with these fields; a name starting with "@" loses that first
    // character. Autoreleased.
    [[nodiscard]] static GavoCommand* create(const std::string& name, const std::vector<std::string>& params,
                                             engine::Node* node);
    [[nodiscard]] static GavoCommand* create(const std::string& name, engine::Node* node);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] const std::vector<std::string>& getParams() const { return m_params; }
    // The parameter at `index`, or the empty text when there are fewer.
    [[nodiscard]] std::string getParam(std::size_t index) const;
    // Not owned; may be null.
    [[nodiscard]] engine::Node* getNode() const { return m_node; }

protected:
    GavoCommand() = default;

    virtual bool init(const std::string& name, const std::vector<std::string>* params, engine::Node* node);
    virtual bool init(const std::string& name, engine::Node* node);

private:
    std::string m_name;
    std::vector<std::string> m_params;
    engine::Node* m_node = nullptr; // not owned
};
