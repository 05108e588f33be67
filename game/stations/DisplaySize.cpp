/*
 * Measures a dropped piece by starting the shared Measure routine with this gauge's ranges, while
 * small overrides supply the label, the picture and the cursor movement. GiveLuggage reads the
 * size first, marks the gauge as analysing, stops any earlier cursor return and only then starts
 * the new measurement.
 */
#include "game/stations/DisplaySize.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageSize.h"
#include "game/stations/DropZone.h"

void DisplaySize::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_SizePictoImage", m_SizePictoImage);
    _Visitor.Field("m_SizeValueText", m_SizeValueText);
    _Visitor.Field("m_DropTarget", m_DropTarget);
    _Visitor.Field("m_CursorTr", m_CursorTr);
    _Visitor.Field("m_CursorYRange", m_CursorYRange);
    _Visitor.Field("m_SizeValueRange", m_SizeValueRange);
    _Visitor.Field("m_CheckSizeDuration", m_CheckSizeDuration);
    _Visitor.Field("m_CheckCurve", m_CheckCurve);
    _Visitor.Field("m_StaySizeDuration", m_StaySizeDuration);
    _Visitor.Field("m_EndSizeDuration", m_EndSizeDuration);
}

void DisplaySize::Awake()
{
    DisplayLuggageInfo::Awake();
    m_IsAnalyzing = false;
    ShowValue(false);
    OnGameFinished();
}

void DisplaySize::GiveLuggage(int _LuggageId)
{
    // The same zone is passed as input and output, so a piece without a size goes back where it
    // was dropped. The return comes before StopRoutine, so such a piece leaves a returning cursor
    // undisturbed.
    const auto* size = ReadOrHandBack<LuggageSize>(_LuggageId, m_DropZone.Get(), m_DropZone.Get());
    if (!size)
        return;
    m_IsAnalyzing = true;
    // A cursor still on its way back would otherwise put itself to rest in the middle of this measurement.
    StopRoutine(m_Measure);
    // The gauge is free again as soon as the piece is handed back, while the cursor still returns.
    m_Measure =
        StartRoutine(Measure(_LuggageId, static_cast<float>(size->GetMin()), static_cast<float>(size->m_Size),
                             {m_CursorYRange, m_SizeValueRange, m_CheckSizeDuration}, false));
}

engine::Text* DisplaySize::GetValueText()
{
    return m_SizeValueText.Get();
}

engine::Image* DisplaySize::GetPictoImage()
{
    return m_SizePictoImage.Get();
}

void DisplaySize::SetCursor(float _Y)
{
    if (engine::Entity* cursor = m_CursorTr.Get())
    {
        // The position is read back first so that the cursor's x and z stay as they are.
        engine::Vec3 position = cursor->GetLocalPosition();
        position.y = _Y;
        cursor->SetLocalPosition(position);
    }
}
