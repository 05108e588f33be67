/*
 * Lets the dog check a piece for drugs. GiveLuggage reports to a running tutorial, reads the
 * LuggageDrugs entry and starts Examine, which plays the check, shows the result, returns the
 * piece and then finishes with the alert or a plain wait. The station stays busy past the
 * hand-back: m_IsAnalyzing falls only once the idle texture has been put back. Awake has to save
 * that texture before a result replaces it.
 */
#include "game/stations/DisplayDrug.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/stations/DropZone.h"
#include "game/stations/MachineScreen.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

void DisplayDrug::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_BarkFX", m_BarkFX);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_DropDest", m_DropDest);
    _Visitor.Field("m_DogAnimator", m_DogAnimator);
    _Visitor.Field("m_CheckTrigger", m_CheckTrigger);
    _Visitor.Field("m_CheckDuration", m_CheckDuration);
    _Visitor.Field("m_AlertTrigger", m_AlertTrigger);
    _Visitor.Field("m_AlertDuration", m_AlertDuration);
    _Visitor.Field("m_OkDuration", m_OkDuration);
    _Visitor.Field("m_ScreenRenderer", m_ScreenRenderer);
    _Visitor.Field("m_ScreenMatIndex", m_ScreenMatIndex);
    _Visitor.Field("m_DrugTexture", m_DrugTexture);
    _Visitor.Field("m_NoDrugTexture", m_NoDrugTexture);
}

void DisplayDrug::Awake()
{
    DisplayLuggageInfo::Awake();
    // SetScreen overwrites this texture with each result, so the authored one is copied here for
    // Examine to restore; with no material at that index the name stays empty.
    if (const engine::Material* material =
            MachineScreen::MaterialAt(m_ScreenRenderer.Get(), m_ScreenMatIndex))
        m_ScreenBaseTexture = material->GetTexture(MachineScreen::c_MainTexProperty);
    OnGameFinished();
}

void DisplayDrug::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
}

void DisplayDrug::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
}

engine::Entity* DisplayDrug::GetLuggageDest()
{
    return m_DropDest.Get();
}

bool DisplayDrug::CanGiveLuggage(int)
{
    return !m_IsAnalyzing;
}

void DisplayDrug::GiveLuggage(int _LuggageId)
{
    TutoManager* tuto = TutoManager::Instance();
    // The drugs step is done by the drop itself, whatever the piece holds.
    if (tuto && tuto->IsTutoOnGoing())
    {
        EndTutoHighlight();
        tuto->EnterZone("Check", LuggageDrugs::c_SaveKey);
    }
    const auto* drugs = ReadOrHandBack<LuggageDrugs>(_LuggageId, m_DropZone.Get(), m_DropZone.Get());
    if (!drugs)
        return;
    m_IsAnalyzing = true;
    // Only the flag's value is passed on, so the routine needs nothing from the characteristic
    // once its waits begin.
    StartRoutine(Examine(_LuggageId, drugs->m_HasDrug));
}

void DisplayDrug::AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara)
{
    // The cast also fails on a null _Chara, so a check step for another characteristic, or for
    // none, closes the zone like any other step.
    if (_Step == TutoData::Step::CHECK_CHARA && dynamic_cast<const LuggageDrugs*>(_Chara))
        HighlightForTuto();
    // Taking stays allowed, so that a piece still lying here can be fetched.
    else if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(true, false);
}

engine::Routine DisplayDrug::Examine(int _LuggageId, bool _HasDrug)
{
    m_IsAnalyzing = true;
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    FireDogTrigger(m_CheckTrigger);
    co_await engine::WaitForSeconds{m_CheckDuration};

    SetScreen(_HasDrug ? m_DrugTexture : m_NoDrugTexture);
    // The piece returns as the result appears, but the dog is not free yet. With the default times
    // the piece is back after 2 seconds, and the next one is accepted after 2 + 0.5 + 1.5 = 4 with
    // drugs, or 2 + 0.5 + 1 = 3.5 without.
    if (DropZone* zone = m_DropZone.Get())
        zone->GiveLuggage(_LuggageId);
    co_await engine::WaitForSeconds{c_ResultDelay};

    if (_HasDrug)
    {
        FireDogTrigger(m_AlertTrigger);
        if (engine::ParticleSystem* bark = m_BarkFX.Get())
            bark->Play();
        co_await engine::WaitForSeconds{m_AlertDuration};
    }
    else
        co_await engine::WaitForSeconds{m_OkDuration};

    SetScreen(m_ScreenBaseTexture);
    m_IsAnalyzing = false;
}

void DisplayDrug::SetScreen(const std::string& _Texture)
{
    if (engine::Material* material = MachineScreen::MaterialAt(m_ScreenRenderer.Get(), m_ScreenMatIndex))
        MachineScreen::Show(*material, _Texture);
}

void DisplayDrug::FireDogTrigger(const std::string& _Trigger)
{
    if (engine::Animator* dog = m_DogAnimator.Get())
        dog->SetTrigger(_Trigger);
}
