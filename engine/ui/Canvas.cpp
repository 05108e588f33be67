/*
 * Derives one scale factor from the input's screen size and converts sizes with it, recomputing on
 * each call so that a resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Canvas::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ReferenceResolution", m_ReferenceResolution);
    _Visitor.Field("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
    _Visitor.Field("m_SortOrder", m_SortOrder);
}

float Canvas::GetScaleFactor() const
{
    const Vec2 screen = GetScene().GetInput().GetScreenSize();
    // The divisions and logarithms below need positive sizes.
    if (screen.x <= 0.f || screen.y <= 0.f || m_ReferenceResolution.x <= 0.f ||
        m_ReferenceResolution.y <= 0.f)
        return 1.f;
    // Blending the logarithms keeps a 2x wider and 2x shorter screen at scale 1 for a match of 0.5.
    const float match = std::clamp(m_MatchWidthOrHeight, 0.f, 1.f);
    const float byWidth = std::log2(screen.x / m_ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / m_ReferenceResolution.y);
    // For a 1080x1920 reference on a 2160x1920 screen, byWidth is 1 and byHeight 0: match 0 gives
    // 2, match 1 gives 1, and 0.5 about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::GetSize() const
{
    return GetScene().GetInput().GetScreenSize() / GetScaleFactor();
}

} // namespace engine
