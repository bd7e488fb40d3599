/*
 * Holds the model-view and projection in force while nodes draw, the last entry of each vector
 * being the current one. Neither vector is left empty: the constructor seeds both through reset(),
 * and the pops refuse to remove the last entry, so back() is valid in every method. Loading or
 * popping a projection first compares it with the current one, and pending quads are drawn only
 * when the two differ, which keeps batches together.
 */
#include "engine/render/MatrixStack.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr const char* kTag = "MatrixStack";
constexpr std::size_t kReservedDepth = 64;
// The depth range of the 2-D projection: room for nodes' vertex z either way.
constexpr float kNearPlane = -1024.f;
constexpr float kFarPlane = 1024.f;
} // namespace

MatrixStack& MatrixStack::getInstance() {
    static MatrixStack gs_stack;
    return gs_stack;
}

MatrixStack::MatrixStack() {
    m_modelView.reserve(kReservedDepth);
    m_projection.reserve(8);
    reset();
}

void MatrixStack::pushModelView() {
    m_modelView.push_back(m_modelView.back());
}

void MatrixStack::popModelView() {
    if (m_modelView.size() <= 1) {
        log(LogPriority::Warn, kTag, "popModelView() without a matching push");
        m_modelView.back() = AffineTransform::identity();
        return;
    }
    m_modelView.pop_back();
}

void MatrixStack::loadModelViewIdentity() {
    m_modelView.back() = AffineTransform::identity();
}

void MatrixStack::loadModelView(const AffineTransform& t) {
    m_modelView.back() = t;
}

void MatrixStack::multiplyModelView(const AffineTransform& t) {
    // The node's transform applies first, then the parent's model-view.
    m_modelView.back() = t.concat(m_modelView.back());
}

void MatrixStack::pushProjection() {
    m_projection.push_back(m_projection.back());
}

void MatrixStack::popProjection() {
    if (m_projection.size() <= 1) {
        log(LogPriority::Warn, kTag, "popProjection() without a matching push");
        return;
    }
    // The flush must precede the pop, since pending quads need the projection that is still
    // current. Equal neighbours, as after a push with no load, cost no draw.
    if (m_projection[m_projection.size() - 2] != m_projection.back()) {
        Renderer::getInstance().flush();
    }
    m_projection.pop_back();
}

void MatrixStack::loadProjection(const Mat4& projection) {
    if (projection != m_projection.back()) {
        // Pending quads were placed for the old projection.
        Renderer::getInstance().flush();
    }
    m_projection.back() = projection;
}

void MatrixStack::loadProjection2D(const Size& sizeInPoints) {
    // A side of zero or less becomes 1 so that orthographic() does not divide by zero; 0.5 stays
    // 0.5.
    const float width = sizeInPoints.width > 0.f ? sizeInPoints.width : 1.f;
    const float height = sizeInPoints.height > 0.f ? sizeInPoints.height : 1.f;
    loadProjection(Mat4::orthographic(0.f, width, 0.f, height, kNearPlane, kFarPlane));
}

void MatrixStack::loadProjectionIdentity() {
    loadProjection(Mat4::identity());
}

// Draws no pending quads, unlike loadProjection(), so call it when none are waiting.
void MatrixStack::reset() {
    m_modelView.clear();
    m_modelView.push_back(AffineTransform::identity());
    m_projection.clear();
    m_projection.push_back(Mat4::identity());
}

} // namespace engine
