/*
 * Makes a cell in two steps and returns it autoreleased, or null when init fails.
 */
#include "framework/GavoTableViewCell.h"

GavoTableViewCell* GavoTableViewCell::create() {
    auto* cell = new GavoTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}
