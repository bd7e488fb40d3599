/*
 * Gathers commands into sets, either one by one through add or from a text that is cut at
 * semicolons and handed piece by piece to GavoCommand. A piece that does not parse does not stop
 * the scan, so the good ones around it still reach the set in text order.
 */
#include "framework/GavoCommandSet.h"

#include "framework/strutil.h"

namespace {

constexpr char kCommandSetPrefix = '@';
constexpr char kCommandSeparator = ';';

} // namespace

GavoCommandSet* GavoCommandSet::create() {
    auto* set = new GavoCommandSet();
    set->autorelease();
    return set;
}

GavoCommandSet* GavoCommandSet::createFromGavoCommandText(const std::string& text,
                                                          std::vector<std::string>* errors,
                                                          engine::Node* node) {
    const std::string_view trimmed = strutil::trimView(text);
    if (trimmed.empty() || trimmed.front() != kCommandSetPrefix) {
        return nullptr;
    }
    // The pieces between runs of ";" (empty pieces dropped, as the tokenizer
    // splits), read as views of the text.
    GavoCommandSet* set = nullptr;
    const std::string_view pieces = trimmed.substr(1);
    std::size_t start = 0;
    while (start < pieces.size()) {
        if (pieces[start] == kCommandSeparator) {
            ++start;
            continue;
        }
        std::size_t end = pieces.find(kCommandSeparator, start);
        if (end == std::string_view::npos) {
            end = pieces.size();
        }
        const std::string_view piece = pieces.substr(start, end - start);
        // Moved on before the parse, so that the continue for a bad piece cannot meet the same
        // piece again. "@a;;b" gives the pieces "a" and "b".
        start = end;
        GavoCommand* command = GavoCommand::createFromCommandText(piece, node);
        if (command == nullptr) {
            if (errors != nullptr) {
                errors->emplace_back(piece);
            }
            continue;
        }
        // Made at the first command that parses, so "@;;" yields null and not an empty set.
        if (set == nullptr) {
            set = create();
        }
        set->add(command);
    }
    return set;
}

void GavoCommandSet::add(GavoCommand* command) {
    if (command != nullptr) {
        m_commands.emplace_back(command);
    }
}
