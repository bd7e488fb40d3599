/*
 * Cuts a string into tokens on demand, with one offset carrying the position between calls, so the
 * delimiter set may change from token to token.
 */
#include "framework/Tokenizer.h"

namespace strutil {

const std::string Tokenizer::DEFAULT_DELIMITERS = " \t\n\r";

Tokenizer::Tokenizer(const std::string& str) : Tokenizer(str, DEFAULT_DELIMITERS) {}

Tokenizer::Tokenizer(const std::string& str, const std::string& delimiters)
    : m_string(str), m_delimiters(delimiters) {}

bool Tokenizer::nextToken() {
    return nextToken(m_delimiters);
}

bool Tokenizer::nextToken(const std::string& delimiters) {
    const std::size_t start = m_string.find_first_not_of(delimiters, m_offset);
    if (start == std::string::npos) {
        // Later calls fail too until `reset`; `m_token` keeps the previous token.
        m_offset = m_string.size();
        return false;
    }
    std::size_t end = m_string.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        end = m_string.size();
    }
    m_token = m_string.substr(start, end - start);
    m_offset = end;
    return true;
}

} // namespace strutil
