/*
 * Decides which touches a graph takes and how a loader finds and places its picture.
 */
#include "ui/Widgets.h"

#include "ui/Package.h"

namespace ui {

Object* Graph::HitTest(Vec2 local) {
    Object* hit = Object::HitTest(local);
    if (hit == this && m_Shape == Shape::None) return nullptr;
    return hit;
}

void Image::SetPicture(std::shared_ptr<const PictureItem> p) {
    m_Picture = std::move(p);
}

void Loader::SetUrl(std::string_view url) {
    // An unchanged url is looked up again while it has no picture, so a failed lookup can be
    // retried.
    if (url == m_Url && (m_Picture || url.empty())) return;
    m_Url = std::string(url);
    m_Picture = url.empty() ? nullptr : Packages::FindPicturePtr(url, OwnerPackage());
}

Rect Loader::ContentRect() const {
    if (!m_Picture || m_Picture->size.x <= 0 || m_Picture->size.y <= 0) return {0, 0, m_W, m_H};
    Vec2 s = m_Picture->size;
    switch (m_Fill) {
        case Fill::ScaleFree:
            return {0, 0, m_W, m_H};
        case Fill::None:
            return {(m_W - s.x) / 2, (m_H - s.y) / 2, s.x, s.y};
        case Fill::Scale: {
            // The smaller ratio keeps the whole picture inside: 100x50 in a 200x200 loader gives k
            // = 2 and the rect {0, 50, 200, 100}.
            float k = std::min(m_W / s.x, m_H / s.y);
            return {(m_W - s.x * k) / 2, (m_H - s.y * k) / 2, s.x * k, s.y * k};
        }
    }
    return {0, 0, m_W, m_H};
}

}  // namespace ui
