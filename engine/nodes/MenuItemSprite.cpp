/*
 * Shows one of up to three child images according to the item's enabled and selected flags. The
 * setters swap a child through replaceImage() and then refresh visibility; state changes update
 * the flag in MenuItem first and then do the same refresh. getVisibleImage() holds the whole
 * choice, so a new state needs a change there.
 */
#include "engine/nodes/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "MenuItemSprite";
constexpr int kNormalImageZ = 0;
constexpr int kSelectedImageZ = 1;
constexpr int kDisabledImageZ = 2;

} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback) {
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Setting the current image again is no change; without this test it would fail the parent
    // check below.
    if (image == slot) {
        return;
    }
    // Checked before the old image goes, so a refused image leaves the slot as it was. Passing the
    // normal image as the selected one is refused too, as it is already a child.
    if (image != nullptr && image->getParent() != nullptr) {
        log(LogPriority::Warn, kTag, "an image that already has a parent cannot be used");
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
    if (image != nullptr) {
        // A zero anchor and position put the image's bottom-left corner on the item's origin, so
        // the picture covers the hit area.
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image, zOrder);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image, kNormalImageZ);
    // Runs even when the image did not change, so setting the same image again picks up its new
    // size.
    setContentSize(m_normalImage != nullptr ? m_normalImage->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, kSelectedImageZ);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image, kDisabledImageZ);
    updateImagesVisibility();
}

Node* MenuItemSprite::getVisibleImage() const {
    // Disabled wins over selected: an item disabled while pressed shows its disabled image, or the
    // normal one if it has none.
    if (!isEnabled() && m_disabledImage != nullptr) {
        return m_disabledImage;
    }
    if (isEnabled() && isSelected() && m_selectedImage != nullptr) {
        return m_selectedImage;
    }
    return m_normalImage;
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = getVisibleImage();
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image != nullptr) {
            // When nothing is to be shown, as with just a selected image on an unpressed item,
            // this hides the images there are.
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool isEnabled) {
    MenuItem::setEnabled(isEnabled);
    updateImagesVisibility();
}

} // namespace engine
