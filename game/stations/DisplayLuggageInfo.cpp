/*
 * Gives the check machines their shared plumbing. Awake ties the station to the phase and tutorial
 * events, which reach derived classes through virtual calls. A drop is read through
 * ReadOrHandBack, which yields the characteristic or returns the piece, and the remaining helpers
 * switch zones, faces and tutorial highlights.
 */
#include "game/stations/DisplayLuggageInfo.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleMap.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include "game/player/Player.h"

void DisplayLuggageInfo::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_TutoDropZone", m_TutoDropZone);
}

void DisplayLuggageInfo::Awake()
{
    m_LuggageManager = LuggageManager::Instance();
    TutoManager::onTutoAdvance.Subscribe(this, [this](TutoData::Step _Step, const LuggageChara* _Chara)
                                         { AdvanceInTuto(_Step, _Chara); });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
    // Raised while the derived Awake has yet to do its own part, so a listener can count on the
    // base's set-up but not, say, on the idle texture DisplayDrug saves afterwards.
    onAwoken.Raise(*this);
}

void DisplayLuggageInfo::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    if (_newPhase == GamePhase::UPGRADE)
        OnGameFinished();
    else if (_newPhase == GamePhase::GAME)
        OnGameStarted();
}

void DisplayLuggageInfo::AdvanceInTuto(TutoData::Step, const LuggageChara*) {}

LuggageManager* DisplayLuggageInfo::Luggages()
{
    return LuggageManager::Resolve(m_LuggageManager);
}

const LuggageChara* DisplayLuggageInfo::ReadOrHandBack(int _LuggageId, const std::string& _Key,
                                                       DropZone* _Input, DropZone* _Output)
{
    const LuggageManager* luggages = Luggages();
    const LuggageChara* chara = luggages ? luggages->GetLuggageChara(_LuggageId).Find(_Key) : nullptr;
    // A missing manager ends here as well: chara is null and the piece goes back just as if it
    // lacked the key.
    if (!chara)
        HandBackUnread(_LuggageId, _Input, _Output);
    return chara;
}

void DisplayLuggageInfo::HandBackUnread(int _LuggageId, DropZone* _Input, DropZone* _Output)
{
    // Leaves before TakeLuggage, so the input zone is not emptied when there is nowhere to put the
    // piece.
    if (!_Output)
        return;
    // Take first, then give: on a one-zone machine both pointers name the same zone, and the other
    // order would take back the piece just returned.
    if (_Input)
        _Input->TakeLuggage();
    _Output->GiveLuggage(_LuggageId);
}

void DisplayLuggageInfo::SetZoneShown(DropZone* _Zone, bool _Shown)
{
    if (_Zone)
        _Zone->GetEntity().SetActive(_Shown);
}

void DisplayLuggageInfo::ShowValueOrPicto(engine::Text* _Value, engine::Image* _Picto, bool _ShowValue)
{
    if (_Value)
        _Value->GetEntity().SetActive(_ShowValue);
    if (_Picto)
        _Picto->GetEntity().SetActive(!_ShowValue);
}

void DisplayLuggageInfo::HighlightForTuto()
{
    TutoDropZone* highlight = m_TutoDropZone.Get();
    if (highlight)
        highlight->ShowZone();
    if (Player* player = Player::Instance())
        player->SetArrowTutoTarget(highlight ? highlight->GetTarget() : nullptr);
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Pulse");
}

void DisplayLuggageInfo::LockForTuto()
{
    if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(false, false);
}

void DisplayLuggageInfo::EndTutoHighlight()
{
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Stop");
    // The first flag keeps taking allowed, the second dropping: true and false let the avatar
    // fetch this piece but put no other down.
    if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(true, false);
}
