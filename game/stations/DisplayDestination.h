#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayLuggageInfo.h"

#include <string>

namespace engine
{
class Entity;
class FieldVisitor;
class Image;
class Text;
} // namespace engine

class DropZone;

// The destination display: a piece dropped at its zone is taken in, its destination is shown for a
// while, then the piece is handed back at the same zone as the display returns to its pictogram.
class DisplayDestination : public DisplayLuggageInfo
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnGameStarted() override;
    void OnGameFinished() override;
    engine::Entity* GetLuggageDest() override;
    bool CanGiveLuggage(int _LuggageId) override;
    void GiveLuggage(int _LuggageId) override;

    bool IsAnalyzing() const { return m_IsAnalyzing; }

    engine::Handle<DropZone> m_DropZone; // input and output
    engine::Handle<engine::Image> m_DestPictoImage;
    engine::Handle<engine::Text> m_DestValueText;
    engine::Handle<engine::Entity> m_DropTarget;
    float m_StartDuration = 0.5f; // wait before the destination is shown
    float m_StayDuration = 2.f;
    bool m_IsAnalyzing = false;

private:
    engine::Routine Display(int _LuggageId, std::string _Destination);
    void ShowValue(bool _Shown);
};
