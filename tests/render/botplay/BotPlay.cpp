// The window app played by the simulator's bot with the mouse, for screenshot tests and recorded
// playthroughs: it plays at a fixed frame time until the screen asked for has settled, then writes
// that frame.
//
//   bagcheck-botplay --store F --screenshot F.png
//                    --until menu|rules|play|mistake|upgrade|unlock|holding|dayend|gauge|airport|none
//                    [--accuracy A] [--seed S] [--set KEY=INT]... [--max-seconds T]
//                    [--shots DIR --every SECONDS] [--describe FILE [--without-piece F.png]]
//                    [--texts FILE --without-texts F.png] [--linger SECONDS]
//
// --describe writes what the picture should show of the scene: the pixel (x, y from the top) where the
// piece the avatar carries is drawn, the colour it is painted in, then the avatar's figure's height and
// the piece's longest side on the screen, in pixels; --without-piece also writes the same frame drawn
// without that piece.
//
// --texts writes one line per text drawn, in the screen's and the hall's panels alike: the box its
// letters cover (x0 y0 x1 y1 in pixels from the top left), the height of its capitals in pixels, the
// colour it is written in (r g b), 1 if it floats in the hall, then its words; --without-texts writes
// the same frame drawn without any text, so that a test can tell the letters' pixels from what lies
// behind them. --linger keeps playing that many seconds after the screen has settled, the bot's hands
// off (a card that changes after a while).

#include "Bot.h"
#include "GameApp.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/store/IKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/UnlockView.h"
#include "game/economy/UpgradeView.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageModel.h"
#include "game/player/Player.h"
#include "game/stations/DisplayGauge.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/StartDayView.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "render/SceneView.h"
#include "render/ScreenBounds.h"
#include "render/TextLayout.h"
#include "render/UIDrawList.h"
#include "render/UIRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr float c_Dt = 1.f / 60.f;
// Frames drawn after the screen begins to show, so that its fade has ended and its content settled.
constexpr int c_SettleFrames = 45;

struct BotPlayOptions
{
    AppOptions m_App;
    std::string m_Until;
    double m_Accuracy = 1.0;
    double m_MaxSeconds = 600.0;
    std::string m_Shots;
    std::string m_Describe;
    std::string m_WithoutPiece;
    std::string m_Texts;
    std::string m_WithoutTexts;
    double m_Every = 0.0;
    double m_Linger = 0.0;
    std::vector<std::pair<std::string, int>> m_Presets;
};

bool ParsePreset(const std::string& _Text, std::pair<std::string, int>& _Out)
{
    const std::size_t equals = _Text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    char* end = nullptr;
    const long value = std::strtol(_Text.c_str() + equals + 1, &end, 10);
    if (!end || *end != '\0' || end == _Text.c_str() + equals + 1)
        return false;
    _Out = {_Text.substr(0, equals), static_cast<int>(value)};
    return true;
}

bool Parse(int _Argc, char** _Argv, BotPlayOptions& _Options)
{
    std::vector<std::string> app;
    for (int i = 1; i + 1 < _Argc; i += 2)
    {
        const std::string arg = _Argv[i];
        const std::string value = _Argv[i + 1];
        std::pair<std::string, int> preset;
        if (arg == "--until")
            _Options.m_Until = value;
        else if (arg == "--accuracy")
            _Options.m_Accuracy = std::atof(value.c_str());
        else if (arg == "--max-seconds")
            _Options.m_MaxSeconds = std::atof(value.c_str());
        else if (arg == "--shots")
            _Options.m_Shots = value;
        else if (arg == "--describe")
            _Options.m_Describe = value;
        else if (arg == "--without-piece")
            _Options.m_WithoutPiece = value;
        else if (arg == "--texts")
            _Options.m_Texts = value;
        else if (arg == "--without-texts")
            _Options.m_WithoutTexts = value;
        else if (arg == "--linger")
            _Options.m_Linger = std::atof(value.c_str());
        else if (arg == "--every")
            _Options.m_Every = std::atof(value.c_str());
        else if (arg == "--set" && ParsePreset(value, preset))
            _Options.m_Presets.push_back(preset);
        else if (arg == "--set")
            return false;
        else
        {
            app.push_back(arg);
            app.push_back(value);
        }
    }
    if ((_Argc - 1) % 2 != 0 || _Options.m_Texts.empty() != _Options.m_WithoutTexts.empty())
        return false;
    // The app insists on --frames with --screenshot; this runner decides the last frame itself.
    std::string screenshot;
    for (std::size_t i = 0; i + 1 < app.size(); i += 2)
        if (app[i] == "--screenshot")
        {
            screenshot = app[i + 1];
            app.erase(app.begin() + static_cast<std::ptrdiff_t>(i),
                      app.begin() + static_cast<std::ptrdiff_t>(i + 2));
            break;
        }
    if (AppOptions::Parse(app, _Options.m_App))
        return false;
    _Options.m_App.m_Screenshot = screenshot;
    return _Options.m_Until == "menu" || _Options.m_Until == "rules" || _Options.m_Until == "play" ||
           _Options.m_Until == "mistake" || _Options.m_Until == "upgrade" || _Options.m_Until == "unlock" ||
           _Options.m_Until == "holding" || _Options.m_Until == "dayend" || _Options.m_Until == "gauge" ||
           _Options.m_Until == "airport" || _Options.m_Until == "none";
}

// The screen asked for has begun to show. Its fade takes no input, so the bot cannot have pressed
// anything on it yet.
bool Reached(const engine::Scene& _Scene, const std::string& _Until, int& _FramesInPlay)
{
    if (_Until == "menu")
    {
        const MainMenuView* view = MainMenuView::Instance();
        return view && view->IsVisible();
    }
    if (_Until == "rules")
    {
        const StartDayView* view = StartDayView::Instance();
        return view && view->IsVisible();
    }
    // A few seconds into the day, the passengers walking up their queues.
    if (_Until == "play")
    {
        const FSMManager* fsm = FSMManager::Instance();
        _FramesInPlay = fsm && fsm->CurrentPhase() == GamePhase::GAME ? _FramesInPlay + 1 : 0;
        return _FramesInPlay > 240;
    }
    if (_Until == "mistake")
    {
        const MistakeView* view = MistakeView::Instance();
        return view && view->IsVisible();
    }
    if (_Until == "upgrade")
    {
        const UpgradeView* view = UpgradeView::Instance();
        const engine::Entity* panel = view ? view->m_UpgradeLinePanel.Get() : nullptr;
        return panel && panel->IsActiveInHierarchy() && view->IsVisible();
    }
    if (_Until == "unlock")
    {
        const UnlockView* view = UnlockView::Instance();
        return view && view->IsVisible();
    }
    // The last piece judged: the hall between the day and the next, before any panel opens.
    if (_Until == "dayend")
    {
        const FSMManager* fsm = FSMManager::Instance();
        const UpgradeView* view = UpgradeView::Instance();
        const engine::Entity* panel = view ? view->m_UpgradeLinePanel.Get() : nullptr;
        return fsm && fsm->CurrentPhase() == GamePhase::UPGRADE && !(panel && panel->IsActiveInHierarchy());
    }
    // A piece in a gauge, its value on the machine's face.
    if (_Until == "gauge")
    {
        for (const DisplayGauge* gauge : _Scene.FindObjectsOfType<DisplayGauge>())
            if (gauge->IsAnalyzing())
                return true;
        return false;
    }
    // The avatar beside the airport's paid zone and its display.
    if (_Until == "airport")
    {
        const AirportManager* airport = AirportManager::Instance();
        const Player* player = Player::Instance();
        const engine::Entity* zone = airport ? airport->m_UpgradeCollider.Get() : nullptr;
        return zone && player && zone->IsActiveInHierarchy() &&
               glm::distance(zone->GetPosition(), player->GetEntity().GetPosition()) < 3.f;
    }
    if (_Until == "holding")
    {
        const Player* player = Player::Instance();
        return player && player->IsHoldingALuggage();
    }
    return false;
}

// The piece the avatar carries, with a painted body, if it has one.
Luggage* HeldLuggage()
{
    const Player* player = Player::Instance();
    LuggageManager* luggages = LuggageManager::Instance();
    if (!player || !luggages || !player->IsHoldingALuggage())
        return nullptr;
    Luggage* luggage = luggages->GetLuggage(player->GetCurrLuggageId());
    const LuggageModel* model = luggage ? luggage->GetModel() : nullptr;
    return model && model->m_Renderer.Get() && model->m_Renderer->GetMaterial() ? luggage : nullptr;
}

// The avatar's drawn height, its figure alone (not the piece, the arrow or the ring on the floor).
float AvatarHeight(render::ScreenBounds& _Bounds, const render::SceneView& _View, int _Width, int _Height)
{
    const Player* player = Player::Instance();
    const engine::Entity* figure = player ? player->GetEntity().FindChild("Figure") : nullptr;
    return figure ? _Bounds.Of(*figure, _View, _Width, _Height).GetHeight() : 0.f;
}

// Writes "x y r g b h l": where the held piece's body is on the screen, its painted colour, the
// avatar's height and the piece's longest side in pixels, then the
// same frame drawn again without the piece, so that a test can tell the piece's pixels from the
// avatar's. False when the avatar carries nothing: a picture without a piece is never described.
bool DescribeHeld(GameApp& _App, const BotPlayOptions& _Options)
{
    Luggage* luggage = HeldLuggage();
    if (!luggage)
        return false;
    const engine::MeshRenderer& body = *luggage->GetModel()->m_Renderer.Get();
    int width = 0, height = 0;
    _App.GetWindow().GetDrawableSize(width, height);
    const render::SceneView view =
        render::SceneView::FromScene(_App.GetScene(), static_cast<float>(width) / static_cast<float>(height));
    const engine::Vec4 clip = view.GetViewProjection() * engine::Vec4(body.GetEntity().GetPosition(), 1.f);
    if (clip.w <= 0.f)
        return false;
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height);
    const engine::Color color = body.GetMaterial()->GetColor("_Color");
    render::ScreenBounds bounds;
    const float piece = bounds.Of(luggage->GetEntity(), view, width, height).GetLongestSide();
    const float avatar = AvatarHeight(bounds, view, width, height);
    std::FILE* file = std::fopen(_Options.m_Describe.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "%.1f %.1f %.3f %.3f %.3f %.1f %.1f\n", x, y, color.r, color.g, color.b, avatar,
                 piece);
    if (std::fclose(file) != 0)
        return false;
    if (_Options.m_WithoutPiece.empty())
        return true;
    // Drawn with no time passing, the second frame differs from the first only by the piece.
    luggage->GetEntity().SetActive(false);
    _App.GetRenderer().Draw(_App.GetScene(), width, height, 0.f);
    return _App.WriteScreenshot(_Options.m_WithoutPiece);
}

// Where a point of a layer lands on the screen, in pixels from the top left of the window.
struct LayerToScreen
{
    engine::Mat4 m_Clip{1.f};
    bool m_InWorld = false;
    int m_Left = 0;
    int m_Width = 0;
    int m_Height = 0;

    bool Project(engine::Vec2 _Point, engine::Vec2& _Out) const
    {
        if (!m_InWorld)
        {
            _Out =
                engine::Vec2(static_cast<float>(m_Left) + _Point.x, static_cast<float>(m_Height) - _Point.y);
            return true;
        }
        const engine::Vec4 clip = m_Clip * engine::Vec4(_Point, 0.f, 1.f);
        if (clip.w <= 0.f)
            return false;
        _Out = engine::Vec2(static_cast<float>(m_Left) +
                                (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(m_Width),
                            (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(m_Height));
        return true;
    }
};

// Writes one text's line of the --texts report; nothing for a text behind the camera.
void WriteText(std::FILE* _File, const render::UIDrawItem& _Text, const LayerToScreen& _Screen,
               const render::Font& _Font, float _CapRatio)
{
    const render::TextLayout::Result layout =
        render::TextLayout::Layout(_Font, _Text.m_Text, _Text.m_FontSize, _Text.m_Box, _Text.m_Alignment);
    if (layout.m_Quads.empty())
        return;
    engine::Rect ink{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    for (const render::TextLayout::Quad& quad : layout.m_Quads)
    {
        ink.m_Min = glm::min(ink.m_Min, quad.m_Box.m_Min);
        ink.m_Max = glm::max(ink.m_Max, quad.m_Box.m_Max);
    }
    engine::Vec2 low(1e9f), high(-1e9f);
    for (const engine::Vec2& corner : {ink.m_Min, ink.m_Max, engine::Vec2(ink.m_Min.x, ink.m_Max.y),
                                       engine::Vec2(ink.m_Max.x, ink.m_Min.y)})
    {
        engine::Vec2 point;
        if (!_Screen.Project(corner, point))
            return;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // The capitals as many pixels high as the ink's box is stretched on its way to the screen.
    const float pixelsPerUnit = (high.y - low.y) / std::max(ink.GetSize().y, 1e-3f);
    std::string words = _Text.m_Text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::fprintf(_File, "%.1f %.1f %.1f %.1f %.2f %.3f %.3f %.3f %.3f %d %s\n", low.x, low.y, high.x, high.y,
                 layout.m_FontSize * _CapRatio * pixelsPerUnit, _Text.m_Color.r, _Text.m_Color.g,
                 _Text.m_Color.b, _Text.m_Color.a, _Screen.m_InWorld ? 1 : 0, words.c_str());
}

// The --texts report of the frame just drawn, then the same frame drawn again with no text at all.
bool DescribeTexts(GameApp& _App, const BotPlayOptions& _Options)
{
    engine::Scene& scene = _App.GetScene();
    int width = 0, height = 0;
    _App.GetWindow().GetDrawableSize(width, height);
    LayerToScreen screen;
    platform::SdlInput::GameColumn(width, height, screen.m_Left, screen.m_Width);
    screen.m_Height = height;
    const render::SceneView view = render::SceneView::FromScene(
        scene, static_cast<float>(screen.m_Width) / static_cast<float>(std::max(height, 1)));
    const render::Font& font = _App.GetRenderer().GetFont();
    const float capRatio = font.GetCapHeightRatio();
    if (capRatio <= 0.f)
        return false;
    std::FILE* file = std::fopen(_Options.m_Texts.c_str(), "w");
    if (!file)
        return false;
    for (const render::UILayer& layer : render::UIDrawList::Build(scene))
    {
        screen.m_InWorld = layer.m_InWorld;
        if (layer.m_InWorld)
            screen.m_Clip = view.GetViewProjection() *
                            render::UIRenderer::PlaceInWorld(layer, view, static_cast<float>(height)).m_Basis;
        for (const render::UIDrawItem& item : layer.m_Items)
            if (item.m_Kind == render::UIDrawItem::Kind::TEXT)
                WriteText(file, item, screen, font, capRatio);
    }
    if (std::fclose(file) != 0)
        return false;
    // Drawn with no time passing, the second frame differs from the first only by the letters.
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>())
        text->SetEnabled(false);
    _App.GetRenderer().Draw(scene, screen.m_Width, height, 0.f, screen.m_Left);
    return _App.WriteScreenshot(_Options.m_WithoutTexts);
}

void PushMouse(Uint32 _Type, engine::Vec2 _Pixels, const platform::SdlWindow& _Window)
{
    int width = 0, height = 0;
    _Window.GetDrawableSize(width, height);
    const float scale = _Window.GetPixelScale() > 0.f ? _Window.GetPixelScale() : 1.f;
    // The bot points in the game's column, which a wide window centres.
    int left = 0, column = 0;
    platform::SdlInput::GameColumn(width, height, left, column);
    const int x = static_cast<int>((_Pixels.x + static_cast<float>(left)) / scale + 0.5f);
    const int y = static_cast<int>((static_cast<float>(height) - _Pixels.y) / scale + 0.5f);
    SDL_Event event{};
    event.type = _Type;
    if (_Type == SDL_MOUSEMOTION)
    {
        event.motion.windowID = SDL_GetWindowID(_Window.GetHandle());
        event.motion.x = x;
        event.motion.y = y;
    }
    else
    {
        event.button.windowID = SDL_GetWindowID(_Window.GetHandle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = _Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// The bot writes the scene's input directly; this takes back what it wrote this frame and sends it
// as the mouse events of the window instead, so that the play goes through the window's own input path.
void ResendAsMouse(engine::Input& _Input, const engine::Input& _Before, const platform::SdlWindow& _Window)
{
    engine::Input wanted = _Input;
    wanted.Sample();
    _Input = _Before;
    const engine::Vec2 point = wanted.GetPointerPosition();
    if (point != _Before.GetPointerPosition() || wanted.GetPrimaryDown())
        PushMouse(SDL_MOUSEMOTION, point, _Window);
    if (wanted.GetPrimaryDown())
        PushMouse(SDL_MOUSEBUTTONDOWN, point, _Window);
    if (wanted.GetPrimaryUp())
        PushMouse(SDL_MOUSEBUTTONUP, point, _Window);
}

std::unique_ptr<engine::IKeyValueStore> OpenStore(const BotPlayOptions& _Options)
{
    std::string error;
    auto store = platform::SqliteKeyValueStore::Open(_Options.m_App.m_Store, &error);
    if (!store)
    {
        std::fprintf(stderr, "bagcheck-botplay: the store cannot be opened: %s\n", error.c_str());
        return nullptr;
    }
    for (const auto& [key, value] : _Options.m_Presets)
        store->SetInt(key, value);
    return store;
}
} // namespace

int main(int _Argc, char** _Argv)
{
    BotPlayOptions options;
    if (!Parse(_Argc, _Argv, options) || options.m_App.m_Store.empty())
    {
        std::fprintf(stderr, "usage: bagcheck-botplay --store FILE --until "
                             "menu|rules|play|mistake|upgrade|unlock|holding|dayend|gauge|airport|none "
                             "[--screenshot F.png] [--accuracy A] [--set KEY=INT]... [--max-seconds T] "
                             "[--shots DIR --every S] [--describe FILE [--without-piece F.png]] "
                             "[--texts FILE --without-texts F.png] [--linger S] [app options]\n");
        return 2;
    }
    auto store = OpenStore(options);
    if (!store)
        return 1;
    GameApp app(options.m_App, std::move(store));
    if (!app.Start())
        return 1;
    Bot bot(app.GetScene(), options.m_Accuracy, options.m_App.m_Seed + 1);
    const long maxFrames = static_cast<long>(options.m_MaxSeconds / c_Dt);
    const long everyFrames =
        options.m_Every > 0.0 ? std::max(1L, static_cast<long>(options.m_Every / c_Dt)) : 0;
    long settled = -1;
    int shot = 0;
    int framesInPlay = 0;
    const long lingerFrames = static_cast<long>(options.m_Linger / c_Dt);
    for (long frame = 0; frame < maxFrames; ++frame)
    {
        engine::Input& input = app.GetScene().GetInput();
        const engine::Input before = input;
        if (settled < 0)
            bot.BeforeFrame();
        if (settled < 0 && Reached(app.GetScene(), options.m_Until, framesInPlay))
            settled = 0;
        // The finger leaves the joystick, so that the picture shows no half-made gesture.
        if (settled >= 0 && input.GetPrimary())
            input.ReleasePrimary(input.GetPointerPosition());
        ResendAsMouse(input, before, app.GetWindow());
        const bool last = settled >= c_SettleFrames + lingerFrames;
        const bool periodic = everyFrames > 0 && frame % everyFrames == 0;
        // Frames nobody looks at are only ticked: a day plays in seconds even under a software renderer.
        if (!app.Frame(c_Dt, last || periodic || settled >= 0))
            return 1;
        if (periodic && !options.m_Shots.empty())
        {
            char name[32];
            std::snprintf(name, sizeof(name), "/%04d.png", shot++);
            app.WriteScreenshot(options.m_Shots + name);
        }
        if (last)
        {
            if (!options.m_App.m_Screenshot.empty() && !app.WriteScreenshot(options.m_App.m_Screenshot))
                return 1;
            if (!options.m_Describe.empty() && !DescribeHeld(app, options))
            {
                std::fprintf(stderr, "bagcheck-botplay: nothing to describe: the avatar carries no piece\n");
                return 3;
            }
            if (!options.m_Texts.empty() && !DescribeTexts(app, options))
            {
                std::fprintf(stderr, "bagcheck-botplay: the texts cannot be described\n");
                return 1;
            }
            return 0;
        }
        app.Present();
        if (settled >= 0)
            ++settled;
    }
    std::fprintf(stderr, "bagcheck-botplay: '%s' not reached in %.0f s (the bot was: %s)\n",
                 options.m_Until.c_str(), options.m_MaxSeconds, bot.GetActivity().c_str());
    return options.m_Until == "none" ? 0 : 3;
}
