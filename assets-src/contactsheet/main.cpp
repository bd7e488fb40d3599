// contactsheet ROOT OUT_DIR: one picture per layout folder of a resource root,
// every layout drawn once in the headless GL context.
#include "ContactSheet.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet RESOURCE_ROOT OUTPUT_FOLDER\n");
        return 2;
    }
    auto sheet = contactsheet::ContactSheet::create(argv[1]);
    if (sheet == nullptr) {
        return 1;
    }
    const int written = sheet->writeSheets(argv[2]);
    std::printf("contactsheet: %d sheets in %s\n", written, argv[2]);
    return written > 0 ? 0 : 1;
}
