#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Small pure functions on byte strings (UTF-8 is handled as bytes). Nothing
// here keeps state; every function returns a new string.
namespace strutil {

// The printf-style formatted text, whatever its length.
[[nodiscard]] std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// White space is the C library's space class: blank, tab, line feed, vertical
// tab, form feed and carriage return.
[[nodiscard]] std::string trimLeft(const std::string& s);
[[nodiscard]] std::string trimRight(const std::string& s);
[[nodiscard]] std::string trim(const std::string& s);
// The same as a view into `s`, for parsers that avoid copies.
[[nodiscard]] std::string_view trimView(std::string_view s);

// Only the ASCII letters change; every other byte stays.
[[nodiscard]] std::string toLower(const std::string& s);
[[nodiscard]] std::string toUpper(const std::string& s);

[[nodiscard]] bool startsWith(const std::string& s, const std::string& prefix);
[[nodiscard]] bool endsWith(const std::string& s, const std::string& suffix);
[[nodiscard]] bool equalsIgnoreCase(const std::string& a, const std::string& b);

// Replaces every occurrence of `from`, left to right; the scan goes on after
// the inserted text, so that text is never searched again. An empty `from`
// changes nothing.
[[nodiscard]] std::string replaceAll(const std::string& s, const std::string& from, const std::string& to);

// The pieces between runs of delimiter characters, in order; empty pieces are
// dropped.
[[nodiscard]] std::vector<std::string> split(const std::string& s, const std::string& delimiters);

// `s` (or `c`) `n` times; nothing for n <= 0.
[[nodiscard]] std::string repeat(const std::string& s, int n);
[[nodiscard]] std::string repeat(char c, int n);

[[nodiscard]] std::string toString(bool value);

// The number at the start of `s` as the standard stream input reads it
// (leading white space skipped, reading stops at the first character that
// cannot continue the number); 0 when no number can be read.
template <typename T> [[nodiscard]] T parseString(const std::string& s) {
    std::istringstream stream(s);
    T value{};
    if (!(stream >> value)) {
        return T{};
    }
    return value;
}

} // namespace strutil
