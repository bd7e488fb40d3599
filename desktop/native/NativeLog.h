#pragma once

// The helper's own log lines, in the format of the core's log on the desktop
// ("D/tag: text" on standard error), so the scenario runner reads them alike.
// Thread-safe.
void nativeLog(char priorityLetter, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
