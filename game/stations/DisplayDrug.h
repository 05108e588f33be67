#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayLuggageInfo.h"

#include <string>

namespace engine
{
class Animator;
class Entity;
class FieldVisitor;
class MeshRenderer;
class ParticleSystem;
} // namespace engine

class DropZone;

// The sniffer dog: it smells a piece dropped at its zone, its screen then shows whether drugs were found
// and the piece is handed back at the same zone; on drugs the dog gives the alert and barks. It takes
// the next piece once the screen is back to its idle picture.
class DisplayDrug : public DisplayLuggageInfo
{
public:
    // Seconds between the result on the screen and the alert (or the wait of a negative result).
    static constexpr float c_ResultDelay = 0.5f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnGameStarted() override;
    void OnGameFinished() override;
    engine::Entity* GetLuggageDest() override;
    bool CanGiveLuggage(int _LuggageId) override;
    void GiveLuggage(int _LuggageId) override;
    // Highlights the dog's zone on a drugs check step, and closes it on any other step.
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;

    bool IsAnalyzing() const { return m_IsAnalyzing; }

    engine::Handle<engine::ParticleSystem> m_BarkFX;
    engine::Handle<DropZone> m_DropZone; // input and output
    engine::Handle<engine::Entity> m_DropDest;
    engine::Handle<engine::Animator> m_DogAnimator;
    std::string m_CheckTrigger;
    float m_CheckDuration = 2.f;
    std::string m_AlertTrigger;
    float m_AlertDuration = 1.5f;
    float m_OkDuration = 1.f;
    engine::Handle<engine::MeshRenderer> m_ScreenRenderer;
    int m_ScreenMatIndex = 0;
    std::string m_DrugTexture;
    std::string m_NoDrugTexture;
    bool m_IsAnalyzing = false;
    // The screen's idle picture: its "_MainTex" as authored.
    std::string m_ScreenBaseTexture;

private:
    engine::Routine Examine(int _LuggageId, bool _HasDrug);
    void SetScreen(const std::string& _Texture);
    void FireDogTrigger(const std::string& _Trigger);
};
