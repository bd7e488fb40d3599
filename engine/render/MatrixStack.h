#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Size.h"
#include "engine/render/Mat4.h"

#include <vector>

namespace engine {

// The projection and model-view stacks used while drawing. The model-view is a
// 2-D affine transform (points of the current node to points of the drawing
// target); sprites and other quad nodes apply it on the CPU so that quads of
// different nodes batch. The projection maps target points to clip space and is
// handed to the shader when a batch is drawn; changing it draws pending quads
// first. Engine-thread only; needs no GL context.
class MatrixStack {
public:
    [[nodiscard]] static MatrixStack& getInstance();

    void pushModelView();
    // Popping the last entry logs and leaves identity.
    void popModelView();
    void loadModelViewIdentity();
    void loadModelView(const AffineTransform& t);
    // model-view = model-view × t (t is applied first, in the node's own space).
    void multiplyModelView(const AffineTransform& t);
    [[nodiscard]] const AffineTransform& getModelView() const { return m_modelView.back(); }

    void pushProjection();
    void popProjection();
    void loadProjection(const Mat4& projection);
    void loadProjectionIdentity();
    // The 2-D projection: (0, 0)..(width, height) in points to clip space,
    // origin bottom-left, one unit per point (sides below 1 count as 1).
    void loadProjection2D(const Size& sizeInPoints);
    [[nodiscard]] const Mat4& getProjection() const { return m_projection.back(); }

    // Back to one identity entry on each stack (start of a frame, tests).
    void reset();

private:
    MatrixStack();

    std::vector<AffineTransform> m_modelView;
    std::vector<Mat4> m_projection;
};

} // namespace engine
