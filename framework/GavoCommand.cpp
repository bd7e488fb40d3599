/*
 * Builds commands either by parsing a command text or from ready fields. The parser checks the
 * parentheses before it allocates a command, so malformed text just returns null, and it fills the
 * fields directly without calling init. The other factories both end in the three-argument init.
 * Every command comes back autoreleased.
 */
#include "framework/GavoCommand.h"

#include "framework/strutil.h"

namespace {

constexpr char kCommandPrefix = '@';
constexpr char kOpenParenthesis = '(';
constexpr char kCloseParenthesis = ')';
constexpr char kParamSeparator = ',';

// Trims nothing, unlike the parser: "@ play" becomes " play" here, with its space, while the
// parser yields "play".
std::string withoutCommandPrefix(const std::string& name) {
    return (!name.empty() && name[0] == kCommandPrefix) ? name.substr(1) : name;
}

// The parameters between runs of commas (empty pieces dropped, as the
// tokenizer splits), each trimmed. Works on views of the command text so a
// layout's many commands cost few allocations.
std::vector<std::string> splitParams(std::string_view text) {
    std::vector<std::string> params;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text[start] == kParamSeparator) {
            ++start;
            continue;
        }
        std::size_t end = text.find(kParamSeparator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Only zero-length pieces are skipped, and trimming comes afterwards: "a,,b" gives two
        // parameters, but "a, ,b" gives three, the middle one empty.
        params.emplace_back(strutil::trimView(text.substr(start, end - start)));
        start = end;
    }
    return params;
}

} // namespace

GavoCommand* GavoCommand::createFromCommandText(std::string_view text, engine::Node* node) {
    const std::size_t open = text.find(kOpenParenthesis);
    if (open == std::string_view::npos) {
        return nullptr;
    }
    const std::size_t close = text.find(kCloseParenthesis, open + 1);
    if (close == std::string_view::npos) {
        return nullptr;
    }
    // For "play(a, b) x", open is 4 and close is 9, so the 4 characters "a, b" are taken. With
    // "()" the view is empty and the command has no parameters.
    const std::string_view paramText = text.substr(open + 1, close - open - 1);
    // A second "(" before the first ")" is a nesting that the language does
    // not have; taking it as part of a parameter would hide the mistake.
    if (paramText.find(kOpenParenthesis) != std::string_view::npos) {
        return nullptr;
    }
    // An empty name is accepted: "(a)" makes a nameless command with one parameter.
    std::string_view name = strutil::trimView(text.substr(0, open));
    if (!name.empty() && name.front() == kCommandPrefix) {
        name = strutil::trimView(name.substr(1));
    }
    auto* command = new GavoCommand();
    command->m_name.assign(name);
    command->m_params = splitParams(paramText);
    command->m_node = node;
    command->autorelease();
    return command;
}

GavoCommand* GavoCommand::create(const std::string& name, const std::vector<std::string>& params,
                                 engine::Node* node) {
    auto* command = new GavoCommand();
    if (!command->init(name, &params, node)) {
        delete command;
        return nullptr;
    }
    command->autorelease();
    return command;
}

GavoCommand* GavoCommand::create(const std::string& name, engine::Node* node) {
    auto* command = new GavoCommand();
    if (!command->init(name, node)) {
        delete command;
        return nullptr;
    }
    command->autorelease();
    return command;
}

std::string GavoCommand::getParam(std::size_t index) const {
    return index < m_params.size() ? m_params[index] : std::string();
}

bool GavoCommand::init(const std::string& name, const std::vector<std::string>* params, engine::Node* node) {
    m_name = withoutCommandPrefix(name);
    m_params = params != nullptr ? *params : std::vector<std::string>();
    m_node = node;
    return true;
}

bool GavoCommand::init(const std::string& name, engine::Node* node) {
    // The call is virtual, so a subclass that overrides the three-argument init also changes this
    // path.
    return init(name, nullptr, node);
}
