/*
 * Turns a world's UI items into ImGui vertices. Draw collects the items, lets PlaceSigns work out
 * a shift for world canvases that must stay readable, then maps each item to a pixel box with
 * Place, fills it with DrawImage or DrawLabel and turns the new vertices about the pivot. DrawFlat
 * sends one item through the same two drawing methods, in a box that starts at (0, 0). Boxes and
 * pivots here are in pixels with y down, while layout rectangles have y up, so the signs in the
 * conversions matter. Draw needs an ImGui frame under way.
 */
#include "platform/render/gl/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/gl/Fonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SignPlacement.h"
#include "platform/ui/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace wl {
namespace {

constexpr float kPi = 3.14159265358979f;

ImU32 ToColor(glm::vec4 c) {
    // Out-of-range channels would spill into neighbouring bytes of the packed colour. Adding a
    // half rounds: 0.5 becomes 127.5 and packs as 128.
    const glm::vec4 v = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return IM_COL32(static_cast<int>(v.x * 255.0f + 0.5f), static_cast<int>(v.y * 255.0f + 0.5f),
                    static_cast<int>(v.z * 255.0f + 0.5f), static_cast<int>(v.w * 255.0f + 0.5f));
}

ImU32 Shade(glm::vec4 c, float factor) {
    return ToColor(glm::vec4(glm::vec3(c) * factor, c.w));
}

// Turns every vertex added since `first` about `pivot` (a rotated UI element).
void RotateSince(ImDrawList& list, int first, ImVec2 pivot, float degrees) {
    if (std::abs(degrees) < 0.01f) return;
    // Screen y grows downwards here, so a counter-clockwise turn in the game is negative.
    const float a = -glm::radians(degrees);
    const float s = std::sin(a), c = std::cos(a);
    // Vertices are only appended, so those from first to the end belong to the element just drawn.
    // A point 10 pixels right of the pivot turned by 90 degrees lands 10 pixels above it.
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const float x = p.x - pivot.x, y = p.y - pivot.y;
        p = ImVec2(pivot.x + x * c - y * s, pivot.y + x * s + y * c);
    }
}

void Star(ImDrawList& list, ImVec2 centre, float outer, float inner, ImU32 color) {
    ImVec2 points[10];
    // Outer and inner points alternate every 36 degrees, starting at -90, which is straight up
    // where y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        points[i] = ImVec2(centre.x + std::cos(a) * r, centre.y + std::sin(a) * r);
    }
    // Concave: a fan of triangles from the centre, without anti-aliased fringes (they would
    // show as seams between the triangles).
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < 10; ++i) list.AddTriangleFilled(centre, points[i], points[(i + 1) % 10], color);
    list.Flags = flags;
}

}  // namespace

UiRenderer::UiRenderer(const Fonts& fonts) : fonts_(fonts) {
    const Fonts* measureFonts = &fonts_;
    // The measure outlives this call and keeps a pointer to the fonts, so they must exist until
    // the destructor removes it.
    TextLayout::SetMeasure([measureFonts](std::string_view text, float size, bool) {
        ImFont* font = measureFonts->ForSize(1e6f);  // the largest: widths scale with the size
        if (!font || text.empty()) return 0.0f;
        return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    });
}

UiRenderer::~UiRenderer() {
    TextLayout::SetMeasure({});
}

UiRenderer::Placed UiRenderer::Place(const UIDrawItem& item, const CameraView& camera) const {
    Placed at;
    const float height = static_cast<float>(camera.height);
    if (!item.worldSpace) {
        // Flipped, the rectangle's min.y is its top. The origin goes the same way: y 500 in a 600
        // pixel high view becomes 100.
        const UIRect r = item.screenRect.FlippedY(height);
        at = {true, r.min.x, r.min.y, r.max.x, r.max.y, {item.origin.x, height - item.origin.y}, item.pixelsPerUnit,
              {}};
        return at;
    }
    // A world quad: project its corners; billboards face the camera, so their screen box is the quad.
    glm::vec2 lo(FLT_MAX), hi(-FLT_MAX);
    // One corner level with or behind the camera drops the whole quad, as its projection would
    // give a meaningless box.
    for (const glm::vec3& corner : item.worldCorners) {
        const glm::vec3 s = camera.WorldToScreen(corner);
        if (s.z <= 0.0f) return at;  // behind the camera
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    const GameObject& object = item.image ? item.image->gameObject() : item.label->gameObject();
    const UIRect local = RectTransform::Of(const_cast<GameObject&>(object)).rect();
    if (local.width() <= 0 || local.height() <= 0) return at;
    at.visible = true;
    at.left = lo.x;
    at.top = lo.y;
    at.right = hi.x;
    at.bottom = hi.y;
    at.local = local;
    // A rect from x -2 to 2 seen from pixel 100 to 300 gives 50 pixels per unit and a pivot at 100
    // + 2 * 50 = 200.
    at.pixelsPerUnit = (hi - lo) / local.size();
    // The pivot is local (0, 0): from the rect's bottom-left corner.
    at.pivot = {lo.x - local.min.x * at.pixelsPerUnit.x, hi.y + local.min.y * at.pixelsPerUnit.y};
    return at;
}

void UiRenderer::Draw(World& world, const CameraView& camera) {
    items_.clear();
    Canvas::CollectAll(world, items_);
    PlaceSigns(camera);
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UIDrawItem& item : items_) {
        if (item.color.w <= 0.0f || (item.worldSpace && item.canvas && item.canvas->inScene)) continue;
        Placed at = Place(item, camera);
        // The whole canvas shares one shift, so a sign's panel and text stay together; the pivot
        // moves too because text is laid out from it.
        if (const auto shift = signShift_.find(item.canvas); item.worldSpace && shift != signShift_.end()) {
            at.left += shift->second.x;
            at.right += shift->second.x;
            at.top += shift->second.y;
            at.bottom += shift->second.y;
            at.pivot += shift->second;
        }
        if (!at.visible || at.right < 0 || at.bottom < 0 || at.left > static_cast<float>(camera.width) ||
            at.top > static_cast<float>(camera.height)) {
            continue;
        }
        const int first = list.VtxBuffer.Size;
        if (item.kind == UIDrawItem::Kind::Image && item.image) DrawImage(list, item, at);
        if (item.kind == UIDrawItem::Kind::Label && item.label) DrawLabel(list, item, at);
        RotateSince(list, first, ImVec2(at.pivot.x, at.pivot.y), item.rotationDegrees);
    }
}

void UiRenderer::PlaceSigns(const CameraView& camera) {
    signShift_.clear();
    const glm::vec2 screen(static_cast<float>(camera.width), static_cast<float>(camera.height));
    std::vector<UIRect> overlay;
    std::map<const Canvas*, UIRect> signs;
    for (const UIDrawItem& item : items_) {
        if (item.color.w <= 0.3f || !item.canvas) continue;
        if (!item.worldSpace) {
            // The screen canvases' panels and buttons (the HUD is a camera canvas); a screen-wide
            // backdrop (a dimmed popup) is not one.
            const UIRect r = item.screenRect.FlippedY(screen.y);
            // In a 1000 by 600 view the limit is 150000 pixels: a 300 by 400 panel is an obstacle,
            // one of 500 by 300 already is not.
            if (item.canvas->keepSignsClear && item.kind == UIDrawItem::Kind::Image &&
                r.width() * r.height() < 0.25f * screen.x * screen.y) {
                overlay.push_back(r);
            }
            continue;
        }
        if (item.canvas->inScene || !item.canvas->keepOnScreen) continue;
        // Place knows nothing of the shifts, so each frame starts from the true position and they
        // do not add up.
        const Placed at = Place(item, camera);
        if (!at.visible) continue;
        const UIRect box{{at.left, at.top}, {at.right, at.bottom}};
        // The canvas's first item sets the box and later ones widen it, so the sign is moved as
        // one box around them.
        auto [it, fresh] = signs.emplace(item.canvas, box);
        if (!fresh) it->second = {glm::min(it->second.min, box.min), glm::max(it->second.max, box.max)};
    }
    for (const auto& [canvas, box] : signs) {
        const glm::vec2 shift = SignPlacement::KeepReadable(box, overlay, screen);
        // Only real moves are stored, so a canvas absent from the map stays where it is.
        if (shift != glm::vec2(0)) signShift_[canvas] = shift;
    }
}

// Returns the drawn size in pixels, or zero when the item cannot be placed and nothing was added.
// Unlike Draw it applies no shift, rotation or alpha test.
glm::vec2 UiRenderer::DrawFlat(ImDrawList& list, const UIDrawItem& item, const CameraView& camera) {
    const Placed seen = Place(item, camera);
    if (!seen.visible) return glm::vec2(0);
    // A flat marking is foreshortened on screen one way only: the wider scale keeps glyphs sharp.
    const float scale = std::max(seen.pixelsPerUnit.x, seen.pixelsPerUnit.y);
    const glm::vec2 size = seen.local.size() * scale;
    Placed flat;
    flat.visible = true;
    flat.right = size.x;
    flat.bottom = size.y;
    flat.local = seen.local;
    flat.pixelsPerUnit = glm::vec2(scale);
    // For a rect from (-2, -1) to (2, 1) at 50 pixels per unit the box is 200 by 100 and the pivot
    // sits at (100, 50), measured down from the top.
    flat.pivot = {-seen.local.min.x * scale, seen.local.max.y * scale};
    if (item.kind == UIDrawItem::Kind::Image && item.image) DrawImage(list, item, flat);
    if (item.kind == UIDrawItem::Kind::Label && item.label) DrawLabel(list, item, flat);
    return size;
}

void UiRenderer::DrawImage(ImDrawList& list, const UIDrawItem& item, const Placed& at) {
    const Image& image = *item.image;
    ImVec2 a(at.left, at.top), b(at.right, at.bottom);
    const float w = b.x - a.x, h = b.y - a.y;
    const float side = std::min(w, h);
    const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const ImU32 color = ToColor(item.color);
    const std::string& sprite = image.sprite;

    if (image.type == Image::Type::Filled && image.fillMethod != Image::FillMethod::Radial360) {
        // Horizontal and vertical fills: draw the shown part only, in the image's own rectangle.
        const UIRect full{{at.left, at.top}, {at.right, at.bottom}};
        // FilledRect works bottom-up; flip our top-down box into that and back.
        const UIRect up{{full.min.x, -full.max.y}, {full.max.x, -full.min.y}};
        // Negating y turns a box from 100 down to 150 into -150 to -100. If its lower half is
        // shown, -150 to -125 comes back and the drawn part runs from 125 to 150.
        const UIRect shown = image.FilledRect(up);
        a = ImVec2(shown.min.x, -shown.max.y);
        b = ImVec2(shown.max.x, -shown.min.y);
        if (b.x - a.x <= 0.5f || b.y - a.y <= 0.5f) return;
        const float radius = sprite.empty() ? 0.0f : std::min(b.x - a.x, b.y - a.y) * 0.5f;
        list.AddRectFilled(a, b, color, radius);
        return;
    }
    if (image.type == Image::Type::Filled) {
        // Radial: a pie from the origin side, clockwise or not.
        const float amount = image.fillAmount();
        if (amount <= 0.0f) return;
        // Angles as in y-up maths (bottom, right, top, left), turned into y-down pixels below.
        const float startAngles[] = {-kPi / 2, 0.0f, kPi / 2, kPi};
        // The clamp keeps an origin outside 0 to 3 from reading past the table.
        const float start = startAngles[std::clamp(image.fillOrigin, 0, 3)];
        // Clockwise is negative in y-up angles: a quarter from the top (90 degrees) sweeps -90 and
        // ends at 0, the right.
        const float sweep = 2 * kPi * amount * (image.fillClockwise ? -1.0f : 1.0f);
        const float rx = w * 0.5f, ry = h * 0.5f;
        // Convex pieces of at most half a turn each (a pie past half is not convex).
        const int pieces = amount > 0.5f ? 2 : 1;
        // An amount of 0.75 sweeps 270 degrees, drawn as two wedges of 135 that meet along one
        // radius.
        for (int piece = 0; piece < pieces; ++piece) {
            const float from = start + sweep * static_cast<float>(piece) / static_cast<float>(pieces);
            const float span = sweep / static_cast<float>(pieces);
            const int segments = 24;
            // Starting at the centre closes the arc into a wedge; filling it clears the path for
            // the next piece.
            list.PathLineTo(centre);
            for (int i = 0; i <= segments; ++i) {
                const float t = from + span * static_cast<float>(i) / static_cast<float>(segments);
                list.PathLineTo(ImVec2(centre.x + std::cos(t) * rx, centre.y - std::sin(t) * ry));
            }
            list.PathFillConvex(color);
        }
        return;
    }

    // Sprite names are matched exactly, and the shapes scale with the box. A filled image never
    // gets here: it has returned above.
    if (sprite.empty() || sprite == "Square" || sprite == "Rect") {
        list.AddRectFilled(a, b, color);
    } else if (sprite == "Rounded" || sprite == "RoundedRect" || sprite == "Panel" || sprite == "Button") {
        list.AddRectFilled(a, b, color, side * 0.18f);
    } else if (sprite == "Pill") {
        list.AddRectFilled(a, b, color, side * 0.5f);
    } else if (sprite == "Circle" || sprite == "Dot" || sprite == "Knob") {
        list.AddCircleFilled(centre, side * 0.5f, color, 48);
    } else if (sprite == "Ring") {
        // The stroke is centred on its radius, so 0.44 plus half of 0.12 reaches exactly half the
        // side.
        list.AddCircle(centre, side * 0.44f, color, 48, side * 0.12f);
    } else if (sprite == "Arrow" || sprite == "ArrowUp") {
        // Points up; turn the object to point elsewhere.
        list.AddTriangleFilled(ImVec2(centre.x, a.y), ImVec2(b.x, a.y + h * 0.55f), ImVec2(a.x, a.y + h * 0.55f),
                               color);
        list.AddRectFilled(ImVec2(centre.x - w * 0.18f, a.y + h * 0.5f), ImVec2(centre.x + w * 0.18f, b.y), color);
    } else if (sprite == "Play") {
        list.AddTriangleFilled(ImVec2(a.x + w * 0.2f, a.y + h * 0.1f), ImVec2(b.x - w * 0.1f, centre.y),
                               ImVec2(a.x + w * 0.2f, b.y - h * 0.1f), color);
    } else if (sprite == "Check") {
        const ImVec2 points[] = {
            {a.x + w * 0.12f, a.y + h * 0.55f}, {a.x + w * 0.4f, a.y + h * 0.82f}, {a.x + w * 0.88f, a.y + h * 0.2f}};
        list.AddPolyline(points, 3, color, 0, side * 0.14f);
    } else if (sprite == "Cross" || sprite == "Close") {
        const float t = side * 0.14f, m = side * 0.2f;
        list.AddLine(ImVec2(a.x + m, a.y + m), ImVec2(b.x - m, b.y - m), color, t);
        list.AddLine(ImVec2(b.x - m, a.y + m), ImVec2(a.x + m, b.y - m), color, t);
    } else if (sprite == "Star") {
        Star(list, centre, side * 0.5f, side * 0.21f, color);
    } else if (sprite == "Coin" || sprite == "Cash" || sprite == "Money") {
        list.AddCircleFilled(centre, side * 0.5f, Shade(item.color, 0.78f), 40);
        list.AddCircleFilled(centre, side * 0.4f, color, 40);
        if (ImFont* font = fonts_.ForSize(side * 0.6f)) {
            const ImVec2 size = font->CalcTextSizeA(side * 0.6f, FLT_MAX, 0, "$");
            list.AddText(font, side * 0.6f, ImVec2(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f),
                         Shade(item.color, 0.6f), "$");
        }
    } else if (sprite == "Lock") {
        const float bodyTop = a.y + h * 0.45f;
        list.AddRectFilled(ImVec2(a.x + w * 0.15f, bodyTop), ImVec2(b.x - w * 0.15f, b.y), color, side * 0.1f);
        // From pi to 2 pi the arc passes over the top, as y grows downwards; both ends meet the
        // body.
        list.PathArcTo(ImVec2(centre.x, bodyTop), w * 0.24f, kPi, 2 * kPi, 16);
        list.PathStroke(color, 0, side * 0.1f);
    } else if (sprite == "Gear" || sprite == "Settings") {
        for (int i = 0; i < 8; ++i) {
            const float ang = static_cast<float>(i) * kPi / 4;
            const ImVec2 d(std::cos(ang), std::sin(ang));
            // Each tooth starts at 0.25, under the ring that spans 0.21 to 0.35 of the side, so
            // the two join.
            list.AddLine(ImVec2(centre.x + d.x * side * 0.25f, centre.y + d.y * side * 0.25f),
                         ImVec2(centre.x + d.x * side * 0.48f, centre.y + d.y * side * 0.48f), color, side * 0.14f);
        }
        list.AddCircle(centre, side * 0.28f, color, 32, side * 0.14f);
    } else {
        // The set makes the message appear once for each name, not every frame.
        if (unknownSprites_.insert(sprite).second)
            Log::Info("ui: no drawing for sprite '{}'; drawn as a rounded panel", sprite);
        list.AddRectFilled(a, b, color, side * 0.18f);
    }
}

void UiRenderer::DrawLabel(ImDrawList& list, const UIDrawItem& item, const Placed& at) {
    const Label& label = *item.label;
    const RichText parsed = label.Parsed();
    // The item's alpha carries the canvas groups; the runs carry the label's own colour.
    const float groupAlpha = label.color.w > 0.0f ? item.color.w / label.color.w : 0.0f;
    for (const TextPiece& piece : label.Layout()) {
        // Layout and Parsed are separate calls joined only by the run index, so it is checked
        // before use.
        if (piece.run < 0 || piece.run >= static_cast<int>(parsed.runs.size()) || piece.text.empty()) continue;
        const TextRun& run = parsed.runs[static_cast<size_t>(piece.run)];
        // Size in units times the vertical scale: 0.5 at 60 pixels per unit is 30 pixels.
        const float pixels = run.size * at.pixelsPerUnit.y;
        if (pixels < 2.0f) continue;
        ImFont* font = fonts_.ForSize(pixels);
        if (!font) return;
        // Piece rects are in the label's space, y up; centre the glyph line in its rect.
        const float left = at.pivot.x + piece.rect.min.x * at.pixelsPerUnit.x;
        const float top = at.pivot.y - piece.rect.max.y * at.pixelsPerUnit.y;
        const float rectHeight = piece.rect.height() * at.pixelsPerUnit.y;
        glm::vec4 color = run.color;
        // A label at alpha 0.8 in an item at 0.4 has a group alpha of 0.5, which scales each run's
        // own alpha.
        color.w *= groupAlpha;
        // Glyphs 30 pixels high in a 40 pixel rect start 5 below its top.
        list.AddText(font, pixels, ImVec2(left, top + (rectHeight - pixels) * 0.5f), ToColor(color),
                     piece.text.c_str());
    }
}

}  // namespace wl
