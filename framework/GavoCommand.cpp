#include "framework/GavoCommand.h"

#include "framework/Tokenizer.h"
#include "framework/strutil.h"

namespace {

constexpr char kCommandPrefix = '@';
constexpr char kOpenParenthesis = '(';
constexpr char kCloseParenthesis = ')';
constexpr const char* kParamSeparators = ",";

std::string withoutCommandPrefix(const std::string& name) {
    return (!name.empty() && name[0] == kCommandPrefix) ? name.substr(1) : name;
}

std::vector<std::string> splitParams(const std::string& text) {
    std::vector<std::string> params;
    strutil::Tokenizer tokenizer(text, kParamSeparators);
    while (tokenizer.nextToken()) {
        params.push_back(strutil::trim(tokenizer.getToken()));
    }
    return params;
}

} // namespace

GavoCommand* GavoCommand::createFromCommandText(const std::string& text, engine::Node* node) {
    const std::size_t open = text.find(kOpenParenthesis);
    if (open == std::string::npos) {
        return nullptr;
    }
    const std::size_t close = text.find(kCloseParenthesis, open + 1);
    if (close == std::string::npos) {
        return nullptr;
    }
    const std::string paramText = text.substr(open + 1, close - open - 1);
    // A second "(" before the first ")" is a nesting that the language does
    // not have; taking it as part of a parameter would hide the mistake.
    if (paramText.find(kOpenParenthesis) != std::string::npos) {
        return nullptr;
    }
    const std::string name = strutil::trim(withoutCommandPrefix(strutil::trim(text.substr(0, open))));
    const std::vector<std::string> params = splitParams(paramText);
    return create(name, params, node);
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
    return init(name, nullptr, node);
}
