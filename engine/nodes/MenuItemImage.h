#pragma once

#include "engine/nodes/MenuItemSprite.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace engine {

// A menu item whose images are sprites made from picture files or sprite
// frames. An empty file name or a null frame means "no such image"; a missing
// file is logged and leaves that image out. Engine-thread only.
class MenuItemImage : public MenuItemSprite {
public:
    // Without images (the layout reader sets the frames afterwards).
    [[nodiscard]] static MenuItemImage* create();
    // Null (logged) when the normal picture cannot be loaded.
    [[nodiscard]] static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                               const std::string& disabledFile = {}, Callback callback = {});

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
    bool init() override;
    virtual bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, Callback callback);
};

} // namespace engine
