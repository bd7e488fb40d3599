#pragma once

#include "engine/nodes/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal image, the selected image (shown
// while pressed; the normal one when there is none) and the disabled image
// (shown while disabled; the normal one when there is none). The images are
// children of the item at its origin; the item's content size is the normal
// image's. Colour and opacity cascade to the images. Replacing an image
// removes the previous one. Images are not owned beyond being children.
// Engine-thread only.
class MenuItemSprite : public MenuItem {
public:
    [[nodiscard]] static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                                Callback callback = {});

    [[nodiscard]] Node* getNormalImage() const { return m_normalImage; }
    [[nodiscard]] Node* getSelectedImage() const { return m_selectedImage; }
    [[nodiscard]] Node* getDisabledImage() const { return m_disabledImage; }
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);

    // The image on show now, or null.
    [[nodiscard]] Node* getVisibleImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool isEnabled) override;

protected:
    MenuItemSprite() = default;
    virtual bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);

    Node* m_normalImage = nullptr;   // not owned: a child
    Node* m_selectedImage = nullptr; // not owned: a child
    Node* m_disabledImage = nullptr; // not owned: a child
};

} // namespace engine
