#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayLuggageInfo.h"

#include <string>
#include <vector>

namespace engine
{
class Entity;
class FieldVisitor;
class Material;
class MeshRenderer;
} // namespace engine

class RuleMap;

// The X-ray machine: a piece put down at the input zone rides into the machine while the screen
// scrolls in a picture of its contents, chosen by its shape and by whether it is good for this
// machine's check; after a pause it rides out and is handed out at the output zone. A piece that lacks
// its shape or this machine's kind, like one whose shape has no picture here (a content error, logged),
// is handed out at the output zone unscanned.
class DisplayScanner : public DisplayLuggageInfo
{
public:
    // The scan pictures of one shape. Textures are named by text; the renderer maps names to pictures.
    struct ScannerTexture
    {
        void Visit(engine::FieldVisitor& _Visitor);

        std::string m_ShapeName; // compared exactly with the luggage's shape name
        std::vector<std::string> m_GoodTextures;
        std::vector<std::string> m_BadTextures;
    };

    static constexpr const char* c_ScrollSpeedProperty = "_ScrollYSpeed";

    void Visit(engine::FieldVisitor& _Visitor) override;
    // After the base set-up: belt still, the screen shows the pictogram, both zones hidden.
    void Awake() override;

    void OnGameStarted() override;
    void OnGameFinished() override;

    engine::Entity* GetLuggageDest() override;
    // Refuses while scanning and while a scanned piece still waits in the output zone.
    bool CanGiveLuggage(int _LuggageId) override;
    void GiveLuggage(int _LuggageId) override;

    // Whether the piece, given its characteristics, is good for this machine's check.
    virtual bool IsGoodOrBad(const RuleMap& _Charas) const = 0;
    // The save key of the kind that IsGoodOrBad reads.
    virtual const std::string& CheckedKey() const = 0;

    // The picture for a piece of shape _ShapeName: the first entry of that name, then one of its good
    // or bad pictures drawn at random. Empty when there is none.
    std::string PickTexture(const std::string& _ShapeName, bool _Good);

    engine::Handle<engine::Entity> m_StartSpot;
    engine::Handle<engine::Entity> m_EndSpot;
    float m_StartDuration = 1.f;
    float m_StayDuration = 1.f;
    float m_EndDuration = 1.f;
    float m_ScaleFactor = 1.f; // on the piece's scale at the middle of the machine
    engine::Handle<engine::MeshRenderer> m_ConveyorBeltRenderer;
    int m_ConveyorBeltMatIndex = 0;
    float m_ConveyorBeltSpeed = 1.f;
    engine::Handle<engine::MeshRenderer> m_ScreenRenderer;
    int m_ScreenMatIndex = 0;
    // The picture's horizontal offset at the start of the scan; it scrolls to 0, then to the negative.
    float m_ScreenTextureOffset = 1.f;
    engine::Handle<DropZone> m_DropZone;   // input zone, its drop target is this scanner
    engine::Handle<DropZone> m_TargetZone; // output zone, without a drop target
    std::string m_PictoTexture;            // the screen's idle picture
    std::vector<ScannerTexture> m_ScannerTextures;
    bool m_IsDisplaying = false;

private:
    engine::Routine Scan(int _LuggageId, std::string _Texture);
    engine::Material* BeltMaterial();
    engine::Material* ScreenMaterial();
    void SetScreen(const std::string& _Texture, float _Offset);
    void SetBeltSpeed(float _Speed);
    void ShowIdle();
};
