/*
 * Runs one scan at a time as a coroutine spread over many frames. A piece arrives through
 * GiveLuggage once the input zone's flight has ended; its shape and the subclass's verdict pick a
 * picture, and Scan then moves piece, belt and screen together before passing the piece to the
 * output zone. m_IsDisplaying and the output zone's own state decide whether CanGiveLuggage
 * accepts another piece. Subclasses supply IsGoodOrBad and CheckedKey, which must speak of the
 * same kind, because the key is tested before the verdict is read.
 */
#include "game/stations/DisplayScanner.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Math.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/RuleMap.h"
#include "game/stations/DropZone.h"
#include "game/stations/MachineScreen.h"
#include "game/tutorial/TutoManager.h"

#include <cstddef>
#include <utility>

void DisplayScanner::ScannerTexture::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ShapeName", m_ShapeName);
    _Visitor.Field("m_GoodTextures", m_GoodTextures);
    _Visitor.Field("m_BadTextures", m_BadTextures);
}

void DisplayScanner::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_StartSpot", m_StartSpot);
    _Visitor.Field("m_EndSpot", m_EndSpot);
    _Visitor.Field("m_StartDuration", m_StartDuration);
    _Visitor.Field("m_StayDuration", m_StayDuration);
    _Visitor.Field("m_EndDuration", m_EndDuration);
    _Visitor.Field("m_ScaleFactor", m_ScaleFactor);
    _Visitor.Field("m_ConveyorBeltRenderer", m_ConveyorBeltRenderer);
    _Visitor.Field("m_ConveyorBeltMatIndex", m_ConveyorBeltMatIndex);
    _Visitor.Field("m_ConveyorBeltSpeed", m_ConveyorBeltSpeed);
    _Visitor.Field("m_ScreenRenderer", m_ScreenRenderer);
    _Visitor.Field("m_ScreenMatIndex", m_ScreenMatIndex);
    _Visitor.Field("m_ScreenTextureOffset", m_ScreenTextureOffset);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_TargetZone", m_TargetZone);
    _Visitor.Field("m_PictoTexture", m_PictoTexture);
    _Visitor.Field("m_ScannerTextures", m_ScannerTextures);
}

void DisplayScanner::Awake()
{
    DisplayLuggageInfo::Awake();
    ShowIdle();
    SetZoneShown(m_DropZone.Get(), false);
    SetZoneShown(m_TargetZone.Get(), false);
}

void DisplayScanner::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
    SetZoneShown(m_TargetZone.Get(), true);
}

void DisplayScanner::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
    SetZoneShown(m_TargetZone.Get(), false);
}

engine::Entity* DisplayScanner::GetLuggageDest()
{
    // The put-down flight ends where the first leg of Scan begins, so the piece does not jump
    // between the two. With no start spot, DropZone skips the flight and hands over at once.
    return m_StartSpot.Get();
}

bool DisplayScanner::CanGiveLuggage(int)
{
    const DropZone* output = m_TargetZone.Get();
    return !m_IsDisplaying && !(output && output->HasLuggage());
}

void DisplayScanner::GiveLuggage(int _LuggageId)
{
    LuggageManager* luggages = Luggages();
    if (!luggages)
        return;
    const RuleMap& charas = luggages->GetLuggageChara(_LuggageId);
    // Either kind of scanner shows a weapon: the weapon tutorial is done at whichever the player uses.
    TutoManager* tuto = TutoManager::Instance();
    // This runs before the piece is read, so a piece that turns out to have no picture still
    // passes the step.
    if (charas.Contains(LuggageWeapon::c_SaveKey) && tuto && tuto->IsTutoOnGoing())
    {
        EndTutoHighlight();
        tuto->EnterZone("Check", LuggageWeapon::c_SaveKey);
    }
    DropZone* input = m_DropZone.Get();
    DropZone* output = m_TargetZone.Get();
    const auto* shape = ReadOrHandBack<LuggageShape>(_LuggageId, input, output);
    // The second test is skipped when the first fails, so a piece lacking both is handed back
    // once. The shape chooses the picture's entry, and CheckedKey guards the verdict read below.
    if (!shape || !ReadOrHandBack(_LuggageId, CheckedKey(), input, output))
        return;
    const Shape* selected = shape->GetShape();
    // A missing shape selection becomes an empty name, which matches only an entry whose own name
    // is empty.
    std::string texture = PickTexture(selected ? selected->m_ShapeName : std::string(), IsGoodOrBad(charas));
    if (texture.empty())
    {
        engine::Log::Error("Can't find texture for this luggage!");
        // Left at the input, the piece could be locked there by the weapon step its drop has just passed.
        HandBackUnread(_LuggageId, input, output);
        return;
    }
    // Scan takes the texture name by value: the coroutine outlives this call, so a reference to
    // the local string would dangle.
    StartRoutine(Scan(_LuggageId, std::move(texture)));
}

std::string DisplayScanner::PickTexture(const std::string& _ShapeName, bool _Good)
{
    for (const ScannerTexture& entry : m_ScannerTextures)
    {
        // The first entry with the name settles the result: if its chosen list is empty, a later
        // entry of the same name is not tried.
        if (entry.m_ShapeName != _ShapeName)
            continue;
        const std::vector<std::string>& textures = _Good ? entry.m_GoodTextures : entry.m_BadTextures;
        const int index = GetScene().GetRandom().Range(0, static_cast<int>(textures.size()));
        // An empty list draws index 0, which is as missing as an empty name.
        if (index < 0 || index >= static_cast<int>(textures.size()))
            return std::string();
        return textures[static_cast<std::size_t>(index)];
    }
    return std::string();
}

engine::Routine DisplayScanner::Scan(int _LuggageId, std::string _Texture)
{
    m_IsDisplaying = true;
    // The zone marked the piece as held just before calling GiveLuggage. Until it is emptied,
    // CanDropLuggage would refuse the next piece even after the scan is over.
    if (DropZone* input = m_DropZone.Get())
        input->TakeLuggage();
    LuggageManager* luggages = Luggages();
    const engine::Handle<Luggage> luggage(luggages ? luggages->GetLuggage(_LuggageId) : nullptr);
    const engine::Vec3 baseScale = luggage ? luggage->GetEntity().GetLocalScale() : engine::Vec3(1.f);
    const engine::Vec3 midScale = baseScale * m_ScaleFactor;
    SetBeltSpeed(m_ConveyorBeltSpeed);
    SetScreen(_Texture, m_ScreenTextureOffset);
    const engine::Vec3 start = m_StartSpot ? m_StartSpot->GetPosition() : GetEntity().GetPosition();
    const engine::Vec3 end = m_EndSpot ? m_EndSpot->GetPosition() : start;
    // With x at 2 and 6 this gives 4, the point where the first leg ends, the piece rests and the
    // second leg begins.
    const engine::Vec3 middle = (start + end) * 0.5f;

    float t = 0.f;
    // The body runs before the test, so the last pass applies s = 1 and leaves the piece exactly
    // at the middle and at midScale.
    do
    {
        t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), m_StartDuration);
        const float s = engine::Math::Clamp01(t);
        // The spots may move with the machine: they are read every frame.
        const engine::Vec3 from = m_StartSpot ? m_StartSpot->GetPosition() : start;
        if (luggage)
        {
            luggage->GetEntity().SetPosition(from + (middle - from) * s);
            luggage->GetEntity().SetLocalScale(baseScale + (midScale - baseScale) * s);
        }
        SetScreen(_Texture, m_ScreenTextureOffset * (1.f - s));
        co_await engine::NextFrame{};
    } while (t < 1.f);

    // The belt speed is not touched here, so the belt keeps scrolling through the pause.
    co_await engine::WaitForSeconds{m_StayDuration};

    t = 0.f;
    do
    {
        t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), m_EndDuration);
        const float s = engine::Math::Clamp01(t);
        const engine::Vec3 to = m_EndSpot ? m_EndSpot->GetPosition() : end;
        if (luggage)
        {
            luggage->GetEntity().SetPosition(middle + (to - middle) * s);
            luggage->GetEntity().SetLocalScale(midScale + (baseScale - midScale) * s);
        }
        // The sign flips so that the picture goes on in the same direction: with an offset of 1,
        // it passes from 0 to -0.25 at s = 0.25 and ends at -1.
        SetScreen(_Texture, -m_ScreenTextureOffset * s);
        co_await engine::NextFrame{};
    } while (t < 1.f);

    // The output zone marks the piece as held within this call, before m_IsDisplaying is cleared,
    // so there is no moment in between when CanGiveLuggage would accept another piece.
    if (DropZone* output = m_TargetZone.Get())
        output->GiveLuggage(_LuggageId);
    ShowIdle();
    m_IsDisplaying = false;
}

engine::Material* DisplayScanner::BeltMaterial()
{
    return MachineScreen::MaterialAt(m_ConveyorBeltRenderer.Get(), m_ConveyorBeltMatIndex);
}

engine::Material* DisplayScanner::ScreenMaterial()
{
    return MachineScreen::MaterialAt(m_ScreenRenderer.Get(), m_ScreenMatIndex);
}

void DisplayScanner::SetScreen(const std::string& _Texture, float _Offset)
{
    engine::Material* screen = ScreenMaterial();
    if (!screen)
        return;
    MachineScreen::Show(*screen, _Texture);
    screen->SetTextureOffset(MachineScreen::c_MainTexProperty, engine::Vec2(_Offset, 0.f));
}

void DisplayScanner::SetBeltSpeed(float _Speed)
{
    if (engine::Material* belt = BeltMaterial())
        belt->SetFloat(c_ScrollSpeedProperty, _Speed);
}

void DisplayScanner::ShowIdle()
{
    SetBeltSpeed(0.f);
    SetScreen(m_PictoTexture, 0.f);
}
