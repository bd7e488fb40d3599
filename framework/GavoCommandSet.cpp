#include "framework/GavoCommandSet.h"

#include "framework/Tokenizer.h"
#include "framework/strutil.h"

namespace {

constexpr const char* kCommandSetPrefix = "@";
constexpr const char* kCommandSeparators = ";";

} // namespace

GavoCommandSet* GavoCommandSet::create() {
    auto* set = new GavoCommandSet();
    set->autorelease();
    return set;
}

GavoCommandSet* GavoCommandSet::createFromGavoCommandText(const std::string& text,
                                                          std::vector<std::string>* errors,
                                                          engine::Node* node) {
    const std::string trimmed = strutil::trim(text);
    if (!strutil::startsWith(trimmed, kCommandSetPrefix)) {
        return nullptr;
    }
    engine::RefPtr<GavoCommandSet> set(create());
    strutil::Tokenizer tokenizer(trimmed.substr(1), kCommandSeparators);
    while (tokenizer.nextToken()) {
        GavoCommand* command = GavoCommand::createFromCommandText(tokenizer.getToken(), node);
        if (command == nullptr) {
            if (errors != nullptr) {
                errors->push_back(tokenizer.getToken());
            }
            continue;
        }
        set->add(command);
    }
    return set->count() == 0 ? nullptr : set.get();
}

void GavoCommandSet::add(GavoCommand* command) {
    if (command != nullptr) {
        m_commands.emplace_back(command);
    }
}
