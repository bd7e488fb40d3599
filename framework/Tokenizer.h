#pragma once

#include <cstddef>
#include <string>

namespace strutil {

// Walks a string token by token. A token is a run of characters none of which
// is in the delimiter set; runs of delimiters count as one and empty tokens
// never appear. The tokenizer keeps its own copy of the string.
class Tokenizer {
public:
    // Blank, tab, line feed and carriage return.
    static const std::string DEFAULT_DELIMITERS;

    explicit Tokenizer(const std::string& str);
    Tokenizer(const std::string& str, const std::string& delimiters);

    // Moves to the next token with the stored delimiters; false at the end.
    bool nextToken();
    // Moves to the next token with `delimiters`; false at the end (the offset
    // is then the length of the string).
    bool nextToken(const std::string& delimiters);
    // The token the last successful `nextToken` found.
    [[nodiscard]] const std::string& getToken() const { return m_token; }
    // Starts again at the beginning of the string.
    void reset() { m_offset = 0; }

private:
    std::size_t m_offset = 0;
    std::string m_string;
    std::string m_token;
    std::string m_delimiters;
};

} // namespace strutil
