#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "framework/GavoCommand.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// An ordered list of commands, each retained while it is in the set.
// Engine-thread only.
class GavoCommandSet : public engine::Ref {
public:
    // An empty set, autoreleased.
    [[nodiscard]] static GavoCommandSet* create();
    // Parses a command-set text "@cmd(...);cmd(...)...": the text is trimmed
    // and is no command-set text unless it starts with "@" (null, no error);
    // after that "@" it is split at ";" (empty pieces dropped) and each piece
    // parsed as one command with `node` as its node. A piece that does not
    // parse is appended, as it stood, to `errors` when given. Null when no
    // piece parsed; otherwise an autoreleased set.
    [[nodiscard]] static GavoCommandSet*
    createFromGavoCommandText(const std::string& text, std::vector<std::string>* errors, engine::Node* node);

    // Retains `command` and appends it; null is ignored.
    void add(GavoCommand* command);
    [[nodiscard]] const std::vector<engine::RefPtr<GavoCommand>>& getCommands() const { return m_commands; }
    [[nodiscard]] std::size_t count() const { return m_commands.size(); }

protected:
    GavoCommandSet() = default;

private:
    std::vector<engine::RefPtr<GavoCommand>> m_commands;
};
