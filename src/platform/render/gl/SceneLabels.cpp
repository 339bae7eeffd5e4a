/*
 * Turns canvas items marked inScene into textured triangles in world space and draws them with one
 * call. For each frame, Draw collects the world's items, has UiRenderer draw each into a scratch
 * ImGui list in flat pixel coordinates, then maps those vertices onto the item's world corners and
 * appends them to shared vertex and index arrays. Init has to succeed first, because Draw gives up
 * without a built program. Init, Draw and the destructor all need the GL context to be current.
 */
#include "platform/render/gl/SceneLabels.h"

#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/ui/Canvas.h"

#include <imgui.h>

#include <cstddef>

namespace wl {

SceneLabels::~SceneLabels() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // glDeleteBuffers ignores zero names, so this also works when Init failed or never ran.
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

bool SceneLabels::Init() {
    if (!program_.Build("scene labels", shaders::kSceneLabelVertex, shaders::kSceneLabelFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The element buffer binding is stored in the vertex array object, so Draw can refill the
    // indices after binding vao_ alone. The GL_ARRAY_BUFFER binding is not stored there, so Draw
    // has to bind that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void SceneLabels::Draw(World& world, const CameraView& camera) {
    drawn_ = 0;
    // The glyphs come from ImGui's font atlas, which exists from the first UI frame on.
    const ImTextureID atlas = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->TexID : nullptr;
    if (!program_.ok() || !atlas) return;
    items_.clear();
    Canvas::CollectAll(world, items_);
    vertices_.clear();
    indices_.clear();

    ImDrawList flat(ImGui::GetDrawListSharedData());
    for (const UIDrawItem& item : items_) {
        if (!item.worldSpace || !item.canvas || !item.canvas->inScene || item.color.w <= 0.0f) continue;
        flat._ResetForNewFrame();
        // The reset above empties the list's clip and texture stacks. AddText culls glyphs against
        // the clip rectangle, so it is set far wider than a label.
        flat.PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f));
        flat.PushTextureID(atlas);
        const glm::vec2 size = ui_.DrawFlat(flat, item, camera);
        if (size.x <= 0 || size.y <= 0 || flat.VtxBuffer.Size == 0) continue;
        ++drawn_;
        // Flat (x, y) runs from the quad's top-left corner towards its top-right and bottom-left.
        const glm::vec3 topLeft = item.worldCorners[1];
        // World units per flat pixel. A quad 4 units wide drawn 200 pixels wide gives steps of
        // 0.02, so a vertex at x = 100 lands 2 units along the top edge.
        const glm::vec3 across = (item.worldCorners[2] - topLeft) / size.x;
        const glm::vec3 down = (item.worldCorners[0] - topLeft) / size.y;
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (const ImDrawVert& v : flat.VtxBuffer) {
            vertices_.push_back({topLeft + across * v.pos.x + down * v.pos.y, {v.uv.x, v.uv.y}, v.col});
        }
        for (const ImDrawCmd& command : flat.CmdBuffer) {
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                // ImGui's indices count from the command's VtxOffset within this item's list.
                // Adding first moves them past the earlier labels: with first = 40 and no offset,
                // index 3 becomes 43.
                indices_.push_back(first + command.VtxOffset + flat.IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
            }
        }
    }
    if (indices_.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // paint: it hides nothing
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);  // in front of the surface it is painted on
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // glClear honours the depth mask, so depth writes must be back on before the next depth clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace wl
