#include "host/RendererEntry.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderSetup.h"

#include <jni.h>

#include <utility>

namespace {
constexpr const char* kTag = "main";
constexpr int kLogPriority = 3;
constexpr const char* kComeToForegroundEvent = "event_come_to_foreground";

RendererEntry::ApplicationFactory& applicationFactory() {
    static RendererEntry::ApplicationFactory gs_factory;
    return gs_factory;
}
} // namespace

void RendererEntry::setApplicationFactory(ApplicationFactory factory) {
    applicationFactory() = std::move(factory);
}

void RendererEntry::onSurfaceCreated(int width, int height) {
    if (engine::Director::getInstance().getOpenGLView() == nullptr) {
        startFirstSurface(width, height);
    } else {
        restoreLaterSurface();
    }
}

void RendererEntry::startFirstSurface(int width, int height) {
    engine::log(kLogPriority, kTag, "nativeInit : first..");
    engine::GLView& view = engine::GLView::getInstance();
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::getInstance().setOpenGLView(&view);
    engine::RenderSetup::onContextCreated();

    if (engine::Application::getInstance() == nullptr && applicationFactory()) {
        applicationFactory()();
    }
    engine::Application* application = engine::Application::getInstance();
    if (application == nullptr) {
        engine::log(kLogPriority, kTag, "nativeInit : no application object to start");
        return;
    }
    application->run();
}

void RendererEntry::restoreLaterSurface() {
    engine::log(kLogPriority, kTag, "nativeInit : second..");
    // Cached state, shaders, the primitive and batch buffers and every texture are rebuilt.
    engine::RenderSetup::onContextRecreated();
    engine::NotificationCenter::getInstance().postNotification(kComeToForegroundEvent);
    // Observers of the notification may have changed GL state while rebuilding.
    engine::GLStateCache::restoreDefaults();
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
    RendererEntry::onSurfaceCreated(width, height);
}
