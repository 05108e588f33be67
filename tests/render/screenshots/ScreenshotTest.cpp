// Runs the window app under a virtual display for a fixed number of frames with a scripted input
// timeline, and checks the picture it writes: not blank, and the key regions in their colours.

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "../TextContrast.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace
{
struct Picture
{
    int m_Width = 0;
    int m_Height = 0;
    std::vector<unsigned char> m_Rgb;

    // Mean colour of a square of _Half pixels around (x, y), y from the top, 0..1.
    std::array<float, 3> Mean(int _X, int _Y, int _Half = 4) const
    {
        std::array<float, 3> sum{0.f, 0.f, 0.f};
        int count = 0;
        for (int y = _Y - _Half; y <= _Y + _Half; ++y)
            for (int x = _X - _Half; x <= _X + _Half; ++x)
            {
                if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
                    continue;
                for (int c = 0; c < 3; ++c)
                    sum[static_cast<std::size_t>(c)] +=
                        m_Rgb[static_cast<std::size_t>((y * m_Width + x) * 3 + c)] / 255.f;
                ++count;
            }
        for (float& s : sum)
            s /= static_cast<float>(count > 0 ? count : 1);
        return sum;
    }

    // Pixels of the rectangle [_X0, _X1) × [_Y0, _Y1) within _Tolerance of _Colour in every channel.
    int CountNear(int _X0, int _X1, int _Y0, int _Y1, std::array<float, 3> _Colour, float _Tolerance) const
    {
        int count = 0;
        for (int y = std::max(0, _Y0); y < std::min(_Y1, m_Height); ++y)
            for (int x = std::max(0, _X0); x < std::min(_X1, m_Width); ++x)
            {
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near =
                        near && std::abs(m_Rgb[static_cast<std::size_t>((y * m_Width + x) * 3 + c)] / 255.f -
                                         _Colour[static_cast<std::size_t>(c)]) <= _Tolerance;
                count += near ? 1 : 0;
            }
        return count;
    }

    // Pixels of the rectangle that _Other shows differently and this picture in _Colour's hue, at any
    // brightness: a lit and fogged object keeps its hue while its faces turn lighter or darker. Greys
    // are never counted. Without _Other, every pixel of the hue counts.
    int CountHue(int _X0, int _X1, int _Y0, int _Y1, std::array<float, 3> _Colour, float _Tolerance,
                 const Picture* _Other = nullptr) const
    {
        const auto normalise = [](std::array<float, 3> _C)
        {
            const float high = std::max({_C[0], _C[1], _C[2], 1e-3f});
            return std::array<float, 3>{_C[0] / high, _C[1] / high, _C[2] / high};
        };
        const std::array<float, 3> wanted = normalise(_Colour);
        int count = 0;
        for (int y = std::max(0, _Y0); y < std::min(_Y1, m_Height); ++y)
            for (int x = std::max(0, _X0); x < std::min(_X1, m_Width); ++x)
            {
                const std::size_t at = static_cast<std::size_t>(y * m_Width + x) * 3;
                std::array<float, 3> pixel{};
                bool changed = _Other == nullptr;
                for (std::size_t c = 0; c < 3; ++c)
                {
                    pixel[c] = m_Rgb[at + c] / 255.f;
                    if (_Other && at + c < _Other->m_Rgb.size())
                        changed = changed || std::abs(m_Rgb[at + c] - _Other->m_Rgb[at + c]) > 25;
                }
                if (!changed ||
                    std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]}) <
                        0.15f)
                    continue;
                const std::array<float, 3> hue = normalise(pixel);
                bool near = true;
                for (std::size_t c = 0; c < 3; ++c)
                    near = near && std::abs(hue[c] - wanted[c]) <= _Tolerance;
                count += near ? 1 : 0;
            }
        return count;
    }

    // Pixels that _Other shows differently (by more than a tenth in a channel), in the whole picture or
    // in the rectangle [_X0, _X1) × [_Y0, _Y1).
    int CountChanged(const Picture& _Other, int _X0 = 0, int _X1 = 1 << 20, int _Y0 = 0,
                     int _Y1 = 1 << 20) const
    {
        int count = 0;
        for (int y = std::max(0, _Y0); y < std::min(_Y1, m_Height); ++y)
            for (int x = std::max(0, _X0); x < std::min(_X1, m_Width); ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y * m_Width + x) * 3;
                if (i + 2 >= _Other.m_Rgb.size())
                    continue;
                count += std::max({std::abs(m_Rgb[i] - _Other.m_Rgb[i]),
                                   std::abs(m_Rgb[i + 1] - _Other.m_Rgb[i + 1]),
                                   std::abs(m_Rgb[i + 2] - _Other.m_Rgb[i + 2])}) > 25
                             ? 1
                             : 0;
            }
        return count;
    }

    // How many separate runs of _Colour, each at least _MinRun pixels long, a column crosses from _Y0
    // down to _Y1: one per button stacked there.
    int CountRuns(int _X, int _Y0, int _Y1, std::array<float, 3> _Colour, float _Tolerance,
                  int _MinRun = 8) const
    {
        int runs = 0;
        int length = 0;
        for (int y = _Y0; y <= _Y1; ++y)
        {
            const bool near = y < _Y1 && CountNear(_X, _X + 1, y, y + 1, _Colour, _Tolerance) == 1;
            if (near)
                ++length;
            else
            {
                runs += length >= _MinRun ? 1 : 0;
                length = 0;
            }
        }
        return runs;
    }

    // How many distinct coarse colours the picture holds: a blank or failed frame has one or two.
    std::size_t CountColours() const
    {
        std::vector<bool> seen(4096, false);
        std::size_t count = 0;
        for (std::size_t i = 0; i + 2 < m_Rgb.size(); i += 3)
        {
            const int key = (m_Rgb[i] >> 4) << 8 | (m_Rgb[i + 1] >> 4) << 4 | (m_Rgb[i + 2] >> 4);
            if (!seen[static_cast<std::size_t>(key)])
            {
                seen[static_cast<std::size_t>(key)] = true;
                ++count;
            }
        }
        return count;
    }
};

class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Folder = std::filesystem::temp_directory_path() /
                   ("bagcheck-shot-" + name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    // Plays _Frames frames at 1/60 s with the given input lines and reads the last frame.
    Picture Shoot(const std::string& _Script, int _Frames, const std::vector<std::string>& _Extra = {})
    {
        const std::string script = (m_Folder / "input.jsonl").string();
        std::ofstream(script) << _Script;
        std::vector<std::string> args = {BAGCHECK_APP, "--script", script, "--frames",
                                         std::to_string(_Frames)};
        args.insert(args.end(), _Extra.begin(), _Extra.end());
        return Run(args);
    }

#ifdef BAGCHECK_BOTPLAY
    // Lets the bot play from a store holding _Presets (KEY=INT) until the screen _Until is up.
    Picture ShootWithBot(const std::string& _Until, const std::string& _Accuracy,
                         const std::vector<std::string>& _Presets,
                         const std::vector<std::string>& _Extra = {})
    {
        std::vector<std::string> args = {BAGCHECK_BOTPLAY, "--until",       _Until, "--accuracy",
                                         _Accuracy,        "--max-seconds", "180"};
        args.insert(args.end(), _Extra.begin(), _Extra.end());
        for (const std::string& preset : _Presets)
        {
            args.push_back("--set");
            args.push_back(preset);
        }
        return Run(args);
    }
#endif

    // Runs a program of the app under a virtual display with this test's store and seed, and reads
    // the screenshot it writes.
    Picture Run(std::vector<std::string> _Program)
    {
        const std::string png = (m_Folder / "shot.png").string();
        const std::string store = (m_Folder / "progress.db").string();
        std::vector<std::string> args = {BAGCHECK_XVFB_RUN, "-a", "-s", "-screen 0 640x1024x24"};
        args.insert(args.end(), _Program.begin(), _Program.end());
        for (const char* arg :
             {"--store", store.c_str(), "--seed", "1", "--size", m_Size.c_str(), "--screenshot", png.c_str()})
            args.emplace_back(arg);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Under the sanitizers the app's memory errors still stop it, but not the leaks of the display
        // stack it loads (the desktop bus, the GL driver), which are not ours to free.
        std::vector<std::string> environment;
        std::string asan = "ASAN_OPTIONS=";
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string entry = *variable;
            if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
                asan = entry + ":";
            else
                environment.push_back(entry);
        }
        environment.push_back(asan + "detect_leaks=0");
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        // Spawned without a shell: the arguments are never interpreted as commands.
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the app failed: status " << status;
        return Load(png);
    }

    static Picture Load(const std::string& _Png)
    {
        Picture picture;
        int channels = 0;
        unsigned char* data = stbi_load(_Png.c_str(), &picture.m_Width, &picture.m_Height, &channels, 3);
        if (!data)
        {
            ADD_FAILURE() << "no screenshot at " << _Png;
            return picture;
        }
        picture.m_Rgb.assign(data, data + static_cast<std::size_t>(picture.m_Width * picture.m_Height * 3));
        stbi_image_free(data);
        return picture;
    }

    static bool Near(std::array<float, 3> _Colour, std::array<float, 3> _Expected, float _Tolerance = 0.12f)
    {
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(_Colour[c] - _Expected[c]) > _Tolerance)
                return false;
        return true;
    }

    static std::string Describe(std::array<float, 3> _Colour)
    {
        return std::to_string(_Colour[0]) + ", " + std::to_string(_Colour[1]) + ", " +
               std::to_string(_Colour[2]);
    }

    std::filesystem::path m_Folder;
    // The window's size, as --size takes it.
    std::string m_Size = "540x960";
};

// Taps in 1080 × 1920 script units, y up: the main menu's play button, then the rules card's button.
const char* const c_StartDay = R"({"t": 1.0, "pointer": "down", "x": 540, "y": 460}
{"t": 1.1, "pointer": "up", "x": 540, "y": 460}
{"t": 2.5, "pointer": "down", "x": 540, "y": 500}
{"t": 2.6, "pointer": "up", "x": 540, "y": 500}
)";

const std::array<float, 3> c_ButtonYellow{1.f, 0.72f, 0.1f};
const std::array<float, 3> c_White{1.f, 1.f, 1.f};

TEST_F(ScreenshotTest, MainMenuShowsTheDayAndThePlayButton)
{
    const Picture menu = Shoot("", 30);
    ASSERT_EQ(menu.m_Width, 540);
    ASSERT_EQ(menu.m_Height, 960);
    EXPECT_GT(menu.CountColours(), 20u);
    // The play button's face, beside its label.
    EXPECT_TRUE(Near(menu.Mean(150, 730), c_ButtonYellow)) << Describe(menu.Mean(150, 730));
    // "DAY 1": white strokes in its line, the hall behind the gaps.
    int white = 0;
    for (int x = 200; x < 340; ++x)
        white += Near(menu.Mean(x, 325, 0), c_White, 0.08f) ? 1 : 0;
    EXPECT_GT(white, 15);
    EXPECT_LT(white, 120);
}

// A wide window shows the game as a portrait column its full height, with plain bands beside it, and
// the taps of the timeline land on the column's buttons.
TEST_F(ScreenshotTest, AWideWindowPlaysTheGameInAPortraitColumn)
{
    m_Size = "960x540";
    const Picture wide = Shoot(c_StartDay, 240);
    ASSERT_EQ(wide.m_Width, 960);
    ASSERT_EQ(wide.m_Height, 540);
    // The column: round(540 * 9 / 16) = 304 pixels wide, from x = 328.
    const std::array<float, 3> band = wide.Mean(100, 270);
    for (const auto& [x, y] :
         {std::pair{20, 20}, std::pair{150, 500}, std::pair{860, 270}, std::pair{940, 520}})
        EXPECT_TRUE(Near(wide.Mean(x, y, 2), band, 0.02f)) << x << ", " << y;
    // Inside the column the hall's floor, not the band.
    EXPECT_FALSE(Near(wide.Mean(480, 300, 6), band, 0.05f)) << Describe(wide.Mean(480, 300, 6));
    // The day started: the rule bar's white tile at the column's foot, none in the bands.
    EXPECT_GT(wide.CountNear(330, 630, 470, 530, c_White, 0.1f), 1500);
    EXPECT_EQ(wide.CountNear(0, 320, 470, 530, c_White, 0.1f), 0);
    EXPECT_EQ(wide.CountNear(640, 960, 470, 530, c_White, 0.1f), 0);
}

// A window given its own store reports beside it, never into the player's data folder.
TEST_F(ScreenshotTest, TheWindowWritesItsAnalyticsBesideItsStore)
{
    Shoot("", 10);
    std::ifstream file(m_Folder / "analytics.jsonl");
    const std::string reports((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(reports.find("\"event\":\"main_menu_loaded\""), std::string::npos) << reports;
}

TEST_F(ScreenshotTest, ADayInPlayShowsTheBarsAndTheHall)
{
    const Picture play = Shoot(c_StartDay, 300);
    EXPECT_GT(play.CountColours(), 30u);
    // The top bar's gold pill with its coin, over the hall.
    EXPECT_TRUE(Near(play.Mean(150, 60), {0.27f, 0.32f, 0.42f}, 0.15f)) << Describe(play.Mean(150, 60));
    EXPECT_TRUE(Near(play.Mean(35, 60, 1), {1.f, 0.8f, 0.16f}, 0.2f)) << Describe(play.Mean(35, 60, 1));
    // The rule bar along the bottom darkens the hall under it.
    const auto band = play.Mean(500, 940);
    EXPECT_LT(band[0] + band[1] + band[2], 2.f) << Describe(band);
    // The start-of-day card is gone: the middle of the screen shows the hall, not a white card.
    EXPECT_FALSE(Near(play.Mean(270, 450, 6), c_White, 0.05f));
}

TEST_F(ScreenshotTest, TheUnlockPopUpComesWithTheNextAirportLevel)
{
    // U is the development key that moves the airport to its next level.
    const Picture unlock = Shoot(R"({"t": 1.0, "key": "U"})", 600, {"--dev"});
    EXPECT_TRUE(Near(unlock.Mean(60, 480), c_White, 0.03f)) << Describe(unlock.Mean(60, 480));
    EXPECT_TRUE(Near(unlock.Mean(170, 735), c_ButtonYellow)) << Describe(unlock.Mean(170, 735));
    // The backdrop dims the hall around the card.
    const auto outside = unlock.Mean(10, 900);
    EXPECT_LT(outside[0] + outside[1] + outside[2], 1.8f) << Describe(outside);
}
TEST_F(ScreenshotTest, WithoutTheDevelopmentFlagUChangesNothing)
{
    // The same frames with and without the key: the main menu stays as it was, no pop-up comes.
    const Picture pressed = Shoot(R"({"t": 1.0, "key": "U"})", 600);
    const Picture untouched = Shoot("", 600);
    ASSERT_EQ(pressed.m_Rgb.size(), untouched.m_Rgb.size());
    for (const auto& [x, y] :
         {std::pair{60, 480}, std::pair{170, 735}, std::pair{10, 900}, std::pair{270, 450}})
        EXPECT_TRUE(Near(pressed.Mean(x, y), untouched.Mean(x, y), 0.02f))
            << x << "," << y << ": " << Describe(pressed.Mean(x, y)) << " against "
            << Describe(untouched.Mean(x, y));
    EXPECT_FALSE(Near(pressed.Mean(60, 480), c_White, 0.03f)) << Describe(pressed.Mean(60, 480));
}

#ifdef BAGCHECK_BOTPLAY
// Past the first tutorial, on a day with two rules.
const std::vector<std::string> c_SecondRulesDay = {"Level=3", "Tuto_Chara_Shape=1"};
// Every machine in the hall and its tutorial played.
const std::vector<std::string> c_AllMachines = {"Level=6",
                                                "NEW_LINE=3",
                                                "Tuto_Chara_Shape=1",
                                                "Tuto_Chara_Weapon=1",
                                                "Tuto_Chara_Drugs=1",
                                                "Tuto_Chara_Weight=1"};

TEST_F(ScreenshotTest, ADayInPlayShowsThePieceInTheAvatarsHands)
{
    const std::string held = (m_Folder / "held.txt").string();
    const std::string without = (m_Folder / "without-piece.png").string();
    // Three queue places, so that passengers wait behind the one at the desk.
    std::vector<std::string> presets = c_SecondRulesDay;
    presets.push_back("NbRankInLine_0=3");
    const Picture play =
        ShootWithBot("holding", "1", presets, {"--describe", held, "--without-piece", without});
    ASSERT_EQ(play.m_Width, 540);
    const Picture bare = Load(without);
    ASSERT_EQ(bare.m_Rgb.size(), play.m_Rgb.size());
    // Where the bot saw the piece in the scene, and the colour it is painted in.
    float x = 0.f, y = 0.f;
    std::array<float, 3> colour{};
    std::ifstream described(held);
    ASSERT_TRUE(described >> x >> y >> colour[0] >> colour[1] >> colour[2]) << "no held piece described";
    ASSERT_TRUE(x > 0.f && x < 540.f && y > 0.f && y < 960.f) << x << ", " << y;
    // Around that point the piece's pixels are in its hue and gone from the frame drawn without it;
    // the avatar's blue uniform stays in both, so it cannot pass for a blue piece.
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    const int piece = play.CountHue(px - 35, px + 35, py - 35, py + 35, colour, 0.15f, &bare);
    EXPECT_GT(piece, 40) << "around " << px << ", " << py << ": " << Describe(play.Mean(px, py));
    // And nothing else differs: the piece and its shadow on the floor under it are all that was taken away.
    EXPECT_LT(play.CountChanged(bare) - play.CountChanged(bare, px - 60, px + 60, py - 60, py + 110), 40);
    EXPECT_LT(play.CountChanged(bare), piece * 3);
    // The day's bars stay up while the avatar carries it.
    EXPECT_TRUE(Near(play.Mean(150, 60), {0.27f, 0.32f, 0.42f}, 0.15f)) << Describe(play.Mean(150, 60));
    const auto band = play.Mean(500, 940);
    EXPECT_LT(band[0] + band[1] + band[2], 2.f) << Describe(band);
}

// The avatar and the piece it carries are drawn large enough to read at 540 × 960, with the first desk
// set and with the largest one, every queue place bought; the piece stays between the bars.
TEST_F(ScreenshotTest, TheAvatarAndItsPieceReadAtPlayDistanceWithAnyDeskSet)
{
    std::vector<std::string> largest = c_AllMachines;
    for (int line = 0; line < 4; ++line)
    {
        largest.push_back("LineStep_" + std::to_string(line) + "=3");
        largest.push_back("NbRankInLine_" + std::to_string(line) + "=5");
    }
    struct Case
    {
        const char* m_Name;
        std::vector<std::string> m_Presets;
    };
    for (const Case& set : {Case{"first desk set", c_SecondRulesDay}, Case{"largest desk set", largest}})
    {
        SCOPED_TRACE(set.m_Name);
        const std::string held = (m_Folder / "held.txt").string();
        std::filesystem::remove(held);
        const Picture play = ShootWithBot("holding", "1", set.m_Presets, {"--describe", held});
        ASSERT_EQ(play.m_Width, 540);
        float x = 0.f, y = 0.f, avatar = 0.f, piece = 0.f;
        std::array<float, 3> colour{};
        std::ifstream described(held);
        ASSERT_TRUE(described >> x >> y >> colour[0] >> colour[1] >> colour[2] >> avatar >> piece);
        EXPECT_GE(avatar, 70.f);
        EXPECT_GE(piece, 28.f);
        // Below the top bar and above the rule bar.
        EXPECT_GT(y, 110.f);
        EXPECT_LT(y, 800.f);
        EXPECT_GT(x, 20.f);
        EXPECT_LT(x, 520.f);
    }
}

TEST_F(ScreenshotTest, AWrongVerdictShowsTheMistakeCardWithItsMarks)
{
    // A bot that always judges wrong.
    const Picture mistake = ShootWithBot("mistake", "0", c_SecondRulesDay);
    ASSERT_EQ(mistake.m_Width, 540);
    EXPECT_GT(mistake.CountColours(), 30u);
    EXPECT_TRUE(Near(mistake.Mean(40, 300), c_White, 0.03f)) << Describe(mistake.Mean(40, 300));
    // The red title across the card's top, and at least one wrong mark in the row of rules.
    const std::array<float, 3> titleRed{0.75f, 0.12f, 0.1f};
    const std::array<float, 3> red{0.91f, 0.26f, 0.22f};
    EXPECT_GT(mistake.CountNear(100, 440, 165, 210, titleRed, 0.1f), 1000);
    EXPECT_GT(mistake.CountNear(100, 440, 380, 420, red, 0.15f), 100);
    // Under the title the sentence that says what was wrong, in dark ink; then the card is plain down
    // to the rules.
    EXPECT_GT(mistake.CountNear(40, 500, 235, 290, {0.13f, 0.16f, 0.24f}, 0.12f), 800);
    EXPECT_EQ(mistake.CountNear(100, 440, 300, 340, red, 0.15f), 0);
    // Its OK button, not pressed.
    EXPECT_TRUE(Near(mistake.Mean(200, 605), c_ButtonYellow)) << Describe(mistake.Mean(200, 605));
}

TEST_F(ScreenshotTest, TheUpgradePanelShowsItsButtonsWithPricesAndNextDay)
{
    std::vector<std::string> presets = c_SecondRulesDay;
    presets.push_back("Gold=500");
    const Picture upgrade = ShootWithBot("upgrade", "1", presets);
    ASSERT_EQ(upgrade.m_Width, 540);
    // The panel's dark face beside its buttons, opaque: the same over the avatar's path at its top
    // and over the floor at its foot.
    const std::array<float, 3> panel{0.16f, 0.19f, 0.26f};
    // (Its foot is sampled clear of the rounded corners, where the floor shows through.)
    for (const int y : {380, 600, 748})
        EXPECT_TRUE(Near(upgrade.Mean(40, y, 2), panel, 0.03f))
            << y << ": " << Describe(upgrade.Mean(40, y, 2));
    // The buttons' names in dark ink on the amber face.
    EXPECT_GT(upgrade.CountNear(70, 260, 470, 505, {0.13f, 0.16f, 0.24f}, 0.12f), 150);
    // Three upgrade buttons stacked down the panel, each with its darker price pill.
    EXPECT_EQ(upgrade.CountRuns(60, 380, 790, c_ButtonYellow, 0.12f), 3);
    EXPECT_EQ(upgrade.CountRuns(455, 380, 790, {0.43f, 0.33f, 0.11f}, 0.08f), 3);
    // The next-day button under the panel.
    EXPECT_TRUE(Near(upgrade.Mean(160, 850), {0.2f, 0.75f, 0.3f}, 0.1f)) << Describe(upgrade.Mean(160, 850));
}

// One text the bot's frame drew, as bagcheck-botplay --texts describes it.
struct DrawnText
{
    float m_X0 = 0.f, m_Y0 = 0.f, m_X1 = 0.f, m_Y1 = 0.f;
    float m_CapHeight = 0.f;
    std::array<float, 3> m_Colour{};
    float m_Alpha = 1.f;
    bool m_InWorld = false;
    std::string m_Words;
};

std::vector<DrawnText> ReadTexts(const std::string& _File)
{
    std::vector<DrawnText> texts;
    std::ifstream file(_File);
    for (std::string line; std::getline(file, line);)
    {
        std::istringstream in(line);
        DrawnText text;
        int world = 0;
        if (!(in >> text.m_X0 >> text.m_Y0 >> text.m_X1 >> text.m_Y1 >> text.m_CapHeight >>
              text.m_Colour[0] >> text.m_Colour[1] >> text.m_Colour[2] >> text.m_Alpha >> world))
            continue;
        text.m_InWorld = world != 0;
        std::getline(in >> std::ws, text.m_Words);
        texts.push_back(text);
    }
    return texts;
}

// How a text reads in the drawn pixels. Its letters are the pixels the frame drawn without any text
// shows differently and that are in the text's own colour (blended by its opacity); what lies behind them is
// the same pixels in that other frame. A rim or shadow drawn with the letters counts as their background when
// it stands out more.
struct TextReading
{
    int m_Letters = 0;
    float m_Contrast = 0.f;
};

float Luminance(const Picture& _Picture, std::size_t _At)
{
    return bagcheck_test::RelativeLuminance(_Picture.m_Rgb[_At] / 255.f, _Picture.m_Rgb[_At + 1] / 255.f,
                                            _Picture.m_Rgb[_At + 2] / 255.f);
}

float Median(std::vector<float> _Values)
{
    if (_Values.empty())
        return 0.f;
    std::nth_element(_Values.begin(), _Values.begin() + static_cast<std::ptrdiff_t>(_Values.size() / 2),
                     _Values.end());
    return _Values[_Values.size() / 2];
}

TextReading ReadText(const Picture& _With, const Picture& _Without, const DrawnText& _Text)
{
    std::vector<float> letters, behind, rim;
    for (int y = std::max(0, static_cast<int>(_Text.m_Y0) - 2);
         y < std::min(_With.m_Height, static_cast<int>(_Text.m_Y1) + 3); ++y)
        for (int x = std::max(0, static_cast<int>(_Text.m_X0) - 2);
             x < std::min(_With.m_Width, static_cast<int>(_Text.m_X1) + 3); ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y * _With.m_Width + x) * 3;
            int change = 0;
            float away = 0.f;
            for (std::size_t c = 0; c < 3; ++c)
            {
                change = std::max(change, std::abs(_With.m_Rgb[at + c] - _Without.m_Rgb[at + c]));
                const float under = _Without.m_Rgb[at + c] / 255.f;
                const float ink = _Text.m_Colour[c] * _Text.m_Alpha + under * (1.f - _Text.m_Alpha);
                away = std::max(away, std::abs(_With.m_Rgb[at + c] / 255.f - ink));
            }
            if (change <= 40)
                continue;
            if (away <= 0.15f)
            {
                letters.push_back(Luminance(_With, at));
                behind.push_back(Luminance(_Without, at));
            }
            else
                rim.push_back(Luminance(_With, at));
        }
    TextReading reading;
    reading.m_Letters = static_cast<int>(letters.size());
    if (letters.empty())
        return reading;
    const float text = Median(letters);
    reading.m_Contrast = bagcheck_test::ContrastRatio(text, Median(behind));
    if (rim.size() >= letters.size() / 2)
        reading.m_Contrast = std::max(reading.m_Contrast, bagcheck_test::ContrastRatio(text, Median(rim)));
    return reading;
}

// Every text of every screen on a 390 × 844 phone, read from the drawn pixels: capitals at least 10
// pixels high and at least 4.5 : 1 against what lies behind, whether on a card or floating in the hall.
TEST_F(ScreenshotTest, EveryTextReadsOnAPhoneInTheDrawnPixels)
{
    m_Size = "390x844";
    std::vector<std::string> paid = c_SecondRulesDay;
    paid.push_back("Gold=500");
    struct Case
    {
        const char* m_Name;
        const char* m_Until;
        const char* m_Accuracy;
        std::vector<std::string> m_Presets;
        std::vector<std::string> m_Extra;
        // A text the screen must show, so that a screen that never came up cannot pass.
        // (Or, without one, a text in the hall: a gauge's value, a piece's colour tag.)
        const char* m_Shows;
    };
    const std::vector<Case> cases = {
        {"main menu", "menu", "1", {}, {}, "PLAY"},
        {"rules card", "rules", "1", c_SecondRulesDay, {}, "TODAY'S RULES"},
        {"day in play", "play", "1", c_SecondRulesDay, {}, "BACKPACK"},
        {"mistake card", "mistake", "0", c_SecondRulesDay, {}, "WRONG CHOICE!"},
        {"end of the day", "dayend", "1", paid, {}, "DAY COMPLETE!"},
        {"end of the day, later", "dayend", "1", paid, {"--linger", "5"}, "NEXT DAY"},
        {"upgrade panel", "upgrade", "1", paid, {}, "UPGRADES"},
        {"airport's zone", "airport", "1", paid, {}, "LEVEL"},
        {"a gauge measuring", "gauge", "1", c_AllMachines, {}, nullptr},
        {"colour names", "holding", "1", c_SecondRulesDay, {}, nullptr},
        {"unlock pop-up", "unlock", "1", paid, {}, "CONTINUE"},
    };
    for (const Case& screen : cases)
    {
        SCOPED_TRACE(screen.m_Name);
        const std::string listed = (m_Folder / "texts.txt").string();
        const std::string bare = (m_Folder / "without-texts.png").string();
        // Each screen from a fresh store, with the colour-blind setting in the device's settings beside it.
        std::filesystem::remove(m_Folder / "progress.db");
        std::ofstream(m_Folder / "settings.txt")
            << (std::string(screen.m_Name) == "colour names" ? "colour_names=1\n" : "");
        std::vector<std::string> extra = screen.m_Extra;
        extra.insert(extra.end(), {"--texts", listed, "--without-texts", bare});
        const Picture with = ShootWithBot(screen.m_Until, screen.m_Accuracy, screen.m_Presets, extra);
        const Picture without = Load(bare);
        ASSERT_EQ(with.m_Width, 390);
        ASSERT_EQ(without.m_Rgb.size(), with.m_Rgb.size());
        int read = 0;
        bool shows = false;
        for (const DrawnText& text : ReadTexts(listed))
        {
            const bool inside =
                text.m_X0 >= 0.f && text.m_Y0 >= 0.f && text.m_X1 <= 390.f && text.m_Y1 <= 844.f;
            const bool outside = text.m_X1 < 0.f || text.m_Y1 < 0.f || text.m_X0 > 390.f || text.m_Y0 > 844.f;
            // A tag in the hall may be partly off the screen as the camera follows; a card's text never.
            EXPECT_TRUE(inside || text.m_InWorld) << "\"" << text.m_Words << "\" runs off the screen";
            if (!inside || outside)
                continue;
            const TextReading reading = ReadText(with, without, text);
            EXPECT_GE(text.m_CapHeight, 10.f) << "\"" << text.m_Words << "\"";
            EXPECT_GT(reading.m_Letters, 5) << "\"" << text.m_Words << "\" is not drawn";
            EXPECT_GE(reading.m_Contrast, 4.5f) << "\"" << text.m_Words << "\"";
            shows = shows || (screen.m_Shows ? text.m_Words == screen.m_Shows : text.m_InWorld);
            ++read;
        }
        EXPECT_TRUE(shows) << "\"" << (screen.m_Shows ? screen.m_Shows : "a text in the hall")
                           << "\" is not on the screen";
        EXPECT_GT(read, 0);
    }
}
#endif
} // namespace
