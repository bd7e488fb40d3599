/*
 * Implements the byte-string helpers, with `format` as the only one that works on a C argument
 * list. Case changes and comparison share two ASCII-only mappings, so the process locale has no
 * influence on them. Trimming searches for the outermost characters that are not white space, and
 * `split` leaves its scanning to `Tokenizer`.
 */
#include "framework/strutil.h"

#include "framework/Tokenizer.h"

#include <cstdarg>
#include <cstdio>

namespace strutil {

namespace {

// Most formatted texts fit here, so only long ones are formatted twice.
constexpr std::size_t kFormatBufferSize = 1024;
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

// The range test leaves bytes of multi-byte UTF-8 characters alone, also where `char` is signed
// and they are negative.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string format(const char* format, ...) {
    if (format == nullptr) {
        return std::string();
    }
    char buffer[kFormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // The first `vsnprintf` uses up `arguments`, so a second pass needs its own copy, taken
    // beforehand. Each path below must end that copy.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    std::string result;
    // A format error gives the empty text.
    if (length < 0) {
        va_end(copy);
        return result;
    }
    // `length` leaves out the terminating zero, hence the strict comparison: 1023 characters fit
    // the buffer, 1024 take the second pass.
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        result.assign(buffer, static_cast<std::size_t>(length));
    } else {
        // A longer text is formatted again into a buffer of its full size, so
        // nothing is cut off and nothing is written past a buffer.
        result.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(result.data(), result.size(), format, copy);
        // The extra byte was room for the terminating zero that `vsnprintf` writes; it must not
        // stay in the result.
        result.resize(static_cast<std::size_t>(length));
    }
    va_end(copy);
    return result;
}

std::string trimLeft(const std::string& s) {
    const std::size_t first = s.find_first_not_of(kWhiteSpace);
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string trimRight(const std::string& s) {
    const std::size_t last = s.find_last_not_of(kWhiteSpace);
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// Copies the view, so the result does not depend on the lifetime of `s`.
std::string trim(const std::string& s) {
    return std::string(trimView(s));
}

std::string_view trimView(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return std::string_view();
    }
    // Cannot fail here, because `first` has already found a character to keep. For "  ab " the
    // positions are 2 and 3, giving a length of 2.
    const std::size_t last = s.find_last_not_of(kWhiteSpace);
    return s.substr(first, last - first + 1);
}

std::string toLower(const std::string& s) {
    std::string result = s;
    for (char& c : result) {
        c = lowerAscii(c);
    }
    return result;
}

std::string toUpper(const std::string& s) {
    std::string result = s;
    for (char& c : result) {
        c = upperAscii(c);
    }
    return result;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return prefix.size() <= s.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: with a suffix longer than `s` the unsigned subtraction would
    // wrap and `compare` would throw.
    return suffix.size() <= s.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string replaceAll(const std::string& s, const std::string& from, const std::string& to) {
    // An empty `from` matches at every position without moving `start` on, so the loop would never
    // end.
    if (from.empty()) {
        return s;
    }
    std::string result;
    result.reserve(s.size());
    std::size_t start = 0;
    // Matches do not overlap: replacing "aa" by "b" in "aaa" finds position 0, goes on at 2 and
    // gives "ba".
    for (std::size_t found = s.find(from); found != std::string::npos; found = s.find(from, start)) {
        result.append(s, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(s, start, std::string::npos);
    return result;
}

std::vector<std::string> split(const std::string& s, const std::string& delimiters) {
    std::vector<std::string> tokens;
    Tokenizer tokenizer(s, delimiters);
    while (tokenizer.nextToken()) {
        tokens.push_back(tokenizer.getToken());
    }
    return tokens;
}

std::string repeat(const std::string& s, int n) {
    std::string result;
    // Must precede the cast below, which would turn a negative count into a huge size.
    if (n <= 0) {
        return result;
    }
    result.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        result.append(s);
    }
    return result;
}

std::string repeat(char c, int n) {
    return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), c);
}

std::string toString(bool value) {
    return value ? "true" : "false";
}

} // namespace strutil
