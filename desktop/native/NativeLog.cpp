#include "NativeLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void nativeLog(char priorityLetter, const char* tag, const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    // One write per line keeps lines of different threads apart.
    const std::string line = std::string(1, priorityLetter) + "/" + tag + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
