/*
 * Makes the sprites for a menu item from picture files or sprite frames and hands them to
 * MenuItemSprite, which parents, sizes and shows them. File names go through initWithFiles(),
 * frames through the three setters.
 */
#include "engine/nodes/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

constexpr const char* kTag = "MenuItemImage";

Sprite* spriteFromFile(const std::string& file) {
    // An empty name gives null without trying to load anything.
    return file.empty() ? nullptr : Sprite::create(file);
}

Sprite* spriteFromFrame(SpriteFrame* frame) {
    return frame == nullptr ? nullptr : Sprite::createWithSpriteFrame(frame);
}

} // namespace

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::init() {
    // Starts with no images and hence a zero content size, until setNormalSpriteFrame() supplies a
    // picture.
    return initWithImages(nullptr, nullptr, nullptr, {});
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    Sprite* normal = spriteFromFile(normalFile);
    if (normal == nullptr) {
        log(LogPriority::Error, kTag, "no normal image \"%s\"; no item made", normalFile.c_str());
        return false;
    }
    // Only the normal picture is required; a null for either of the others makes the item fall
    // back to the normal one.
    return initWithImages(normal, spriteFromFile(selectedFile), spriteFromFile(disabledFile), std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A frame makes a new sprite, so the old image is replaced even for the same frame. A null
    // frame removes the image and sets the content size to zero.
    setNormalImage(spriteFromFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(spriteFromFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(spriteFromFrame(frame));
}

} // namespace engine
