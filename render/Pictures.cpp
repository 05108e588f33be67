/*
 * Paints icons and picture textures from circles, rounded rectangles, thick lines and polygons,
 * choosing the drawing by name. Shapes are given in a unit square with y down and scaled by Pen,
 * so one drawing serves bitmaps of different sizes. Later shapes cover earlier ones, so the order
 * of calls matters and holes are cut after the body they belong to. MakePictogram yields
 * one-channel coverage, for which InkOf gives the colour separately. MakeTexture yields
 * four-channel pictures and reuses the same drawings, either directly in other colours or by
 * stamping a finished pictogram texel by texel.
 */
#include "render/Pictures.h"

#include <cmath>
#include <string>
#include <vector>

namespace render
{

namespace
{
using engine::Color;
using engine::Vec2;

const Color c_Ink(1.f);
// Black but opaque: painted over ink it takes the coverage back to zero, which is how holes are
// made. With zero alpha it would leave the ink as it was.
const Color c_Erase(0.f, 0.f, 0.f, 1.f);

// Draws in a unit square (y down) scaled to the bitmap.
struct Pen
{
    // A reference, so the pen paints straight into the caller's bitmap and must not outlive it.
    Bitmap& m_Bitmap;
    // One factor serves both axes and all radii and thicknesses, so the bitmap is expected to be
    // square.
    float m_Size;

    // At a size of 64, P(0.5, 0.25) is the pixel position (32, 16).
    Vec2 P(float _X, float _Y) const { return Vec2(_X, _Y) * m_Size; }
    void Circle(float _X, float _Y, float _R, Color _C = c_Ink)
    {
        m_Bitmap.Circle(P(_X, _Y), _R * m_Size, _C);
    }
    void Ring(float _X, float _Y, float _R, float _T, Color _C = c_Ink)
    {
        m_Bitmap.Ring(P(_X, _Y), _R * m_Size, _T * m_Size, _C);
    }
    void Rect(float _X0, float _Y0, float _X1, float _Y1, float _R, Color _C = c_Ink)
    {
        m_Bitmap.RoundRect(P(_X0, _Y0), P(_X1, _Y1), _R * m_Size, _C);
    }
    void Line(float _X0, float _Y0, float _X1, float _Y1, float _T, Color _C = c_Ink)
    {
        m_Bitmap.Segment(P(_X0, _Y0), P(_X1, _Y1), _T * m_Size, _C);
    }
    void Poly(std::vector<Vec2> _Points, Color _C = c_Ink)
    {
        // The points were taken by value, so scaling them in place leaves the caller's list alone.
        for (Vec2& p : _Points)
            p *= m_Size;
        m_Bitmap.Polygon(_Points, _C);
    }
};

// Both colours are parameters so that the same shape works as a coverage icon (ink and erase) and
// as a coloured scan. The handle overlaps the body from 0.3 to 0.34 to join it without a seam, and
// its hole ends at 0.3, where the body begins, leaving a rim 0.06 thick.
void DrawSuitcase(Pen& _Pen, Color _C, Color _Cut)
{
    _Pen.Rect(0.18f, 0.3f, 0.82f, 0.86f, 0.08f, _C);
    _Pen.Rect(0.38f, 0.16f, 0.62f, 0.34f, 0.05f, _C);
    _Pen.Rect(0.44f, 0.22f, 0.56f, 0.3f, 0.02f, _Cut);
    _Pen.Line(0.36f, 0.36f, 0.36f, 0.8f, 0.04f, _Cut);
    _Pen.Line(0.64f, 0.36f, 0.64f, 0.8f, 0.04f, _Cut);
}

void DrawBackpack(Pen& _Pen, Color _C, Color _Cut)
{
    _Pen.Rect(0.22f, 0.22f, 0.78f, 0.88f, 0.2f, _C);
    // The loop reaches down to about 0.3 while the body starts at 0.22, so its lower part merges
    // into the body.
    _Pen.Ring(0.5f, 0.2f, 0.1f, 0.05f, _C);
    _Pen.Rect(0.32f, 0.56f, 0.68f, 0.8f, 0.06f, _Cut);
}

void DrawDuffel(Pen& _Pen, Color _C, Color _Cut)
{
    _Pen.Rect(0.1f, 0.42f, 0.9f, 0.82f, 0.2f, _C);
    // Centred on the bag's top edge, the ring shows only its upper half as a handle; the lower
    // half vanishes in the body's colour.
    _Pen.Ring(0.5f, 0.42f, 0.16f, 0.05f, _C);
    _Pen.Line(0.2f, 0.6f, 0.8f, 0.6f, 0.03f, _Cut);
}

void DrawKnife(Pen& _Pen, Color _C)
{
    _Pen.Poly({Vec2(0.2f, 0.74f), Vec2(0.62f, 0.32f), Vec2(0.8f, 0.2f), Vec2(0.7f, 0.42f), Vec2(0.3f, 0.8f)},
              _C);
    _Pen.Line(0.16f, 0.86f, 0.3f, 0.72f, 0.1f, _C);
}

void DrawFlame(Pen& _Pen, Color _C, Color _Cut)
{
    _Pen.Circle(0.5f, 0.64f, 0.24f, _C);
    // The triangle's base is 0.46 wide at y 0.6, just inside the circle's width there (about
    // 0.47), so the tip grows out of the round part without a step.
    _Pen.Poly({Vec2(0.27f, 0.6f), Vec2(0.5f, 0.1f), Vec2(0.73f, 0.6f)}, _C);
    _Pen.Circle(0.5f, 0.7f, 0.1f, _Cut);
}

void DrawHand(Pen& _Pen)
{
    // A pointing hand: the finger up, the fist below.
    _Pen.Rect(0.4f, 0.08f, 0.56f, 0.6f, 0.08f);
    // The fist starts at 0.44, above the finger's end at 0.6, so both become one shape. The thin
    // erased lines that follow part the fingers again.
    _Pen.Rect(0.26f, 0.44f, 0.8f, 0.92f, 0.14f);
    _Pen.Line(0.3f, 0.56f, 0.3f, 0.7f, 0.02f, c_Erase);
    _Pen.Line(0.56f, 0.5f, 0.56f, 0.62f, 0.02f, c_Erase);
    _Pen.Line(0.68f, 0.5f, 0.68f, 0.62f, 0.02f, c_Erase);
}

// A bold arrow to the screen's edge: _Way is "Left", "Right", "Up" or "Down" (y down in the square).
void DrawArrow(Pen& _Pen, std::string_view _Way)
{
    // The outline points right. DrawPictogram passes on whatever follows the eight characters of
    // "ui/Arrow", and a word other than Left, Up or Down keeps this direction.
    std::vector<Vec2> points = {Vec2(0.92f, 0.5f), Vec2(0.5f, 0.1f),  Vec2(0.5f, 0.34f), Vec2(0.1f, 0.34f),
                                Vec2(0.1f, 0.66f), Vec2(0.5f, 0.66f), Vec2(0.5f, 0.9f)};
    for (Vec2& p : points)
    {
        // Turns are made about the square's centre. For Up, the tip at (0.92, 0.5) is (0.42, 0)
        // from the centre, becomes (0, -0.42) and lands at (0.5, 0.08), near the top because y
        // runs down.
        const Vec2 from = p - Vec2(0.5f);
        if (_Way == "Left")
            p = Vec2(0.5f) - from;
        else if (_Way == "Up")
            p = Vec2(0.5f) + Vec2(from.y, -from.x);
        else if (_Way == "Down")
            p = Vec2(0.5f) + Vec2(-from.y, from.x);
    }
    _Pen.Poly(points);
}

void DrawPerson(Pen& _Pen, Color _C)
{
    _Pen.Circle(0.5f, 0.28f, 0.15f, _C);
    _Pen.Rect(0.24f, 0.48f, 0.76f, 0.95f, 0.2f, _C);
}

// clang-format off
const std::vector<std::string_view> c_PictogramNames = {
    "picto/Color",    "picto/Destination", "picto/Drugs",  "picto/Heat",      "picto/Shape",     "picto/Size",
    "picto/Weapon",   "picto/Weight",      "ui/Heat",      "ui/Good",         "ui/Right",        "ui/Bad",
    "ui/Wrong",       "ui/Coin",           "ui/Passenger", "ui/JoystickBase", "ui/JoystickKnob", "ui/Hand",
    "picto/Suitcase", "picto/Backpack",    "picto/Duffel", "ui/ArrowLeft",    "ui/ArrowRight",   "ui/ArrowUp",
    "ui/ArrowDown",   "ui/Lock"};
// clang-format on

bool DrawPictogram(std::string_view _Name, Pen& _Pen)
{
    // Draws the named icon and returns true, or returns false with nothing painted. The names here
    // and in c_PictogramNames are kept separately, so a new icon needs an entry in both:
    // IsPictogram looks only at the list, MakePictogram only at this chain.
    if (_Name == "picto/Color")
    {
        _Pen.Circle(0.5f, 0.5f, 0.4f);
        _Pen.Circle(0.36f, 0.38f, 0.08f, c_Erase);
        _Pen.Circle(0.6f, 0.32f, 0.08f, c_Erase);
        _Pen.Circle(0.7f, 0.54f, 0.08f, c_Erase);
        _Pen.Circle(0.4f, 0.66f, 0.11f, c_Erase);
    }
    else if (_Name == "picto/Destination")
    {
        // One closed outline, down the right side from the nose and back up the left. The two
        // sides mirror each other about x 0.5, so a point moved on one side needs its partner
        // moved too.
        _Pen.Poly({Vec2(0.5f, 0.06f), Vec2(0.58f, 0.2f), Vec2(0.58f, 0.4f), Vec2(0.94f, 0.62f),
                   Vec2(0.94f, 0.7f), Vec2(0.58f, 0.58f), Vec2(0.57f, 0.8f), Vec2(0.68f, 0.9f),
                   Vec2(0.68f, 0.95f), Vec2(0.5f, 0.9f), Vec2(0.32f, 0.95f), Vec2(0.32f, 0.9f),
                   Vec2(0.43f, 0.8f), Vec2(0.42f, 0.58f), Vec2(0.06f, 0.7f), Vec2(0.06f, 0.62f),
                   Vec2(0.42f, 0.4f), Vec2(0.42f, 0.2f)});
    }
    else if (_Name == "picto/Drugs")
    {
        // A very thick line with round ends makes the capsule. The erased line crosses its middle
        // at a right angle and reaches about 0.14 from the centre, less than the half thickness of
        // 0.15, so the rim stays whole.
        _Pen.Line(0.28f, 0.72f, 0.72f, 0.28f, 0.3f);
        _Pen.Line(0.42f, 0.42f, 0.58f, 0.58f, 0.05f, c_Erase);
    }
    else if (_Name == "picto/Heat" || _Name == "ui/Heat")
        DrawFlame(_Pen, c_Ink, c_Erase);
    else if (_Name == "picto/Shape" || _Name == "picto/Suitcase")
        DrawSuitcase(_Pen, c_Ink, c_Erase);
    else if (_Name == "picto/Backpack")
        DrawBackpack(_Pen, c_Ink, c_Erase);
    else if (_Name == "picto/Duffel")
        DrawDuffel(_Pen, c_Ink, c_Erase);
    else if (_Name == "ui/Hand")
        DrawHand(_Pen);
    else if (_Name == "picto/Size")
    {
        _Pen.Line(0.5f, 0.16f, 0.5f, 0.84f, 0.1f);
        _Pen.Poly({Vec2(0.3f, 0.3f), Vec2(0.5f, 0.06f), Vec2(0.7f, 0.3f)});
        _Pen.Poly({Vec2(0.3f, 0.7f), Vec2(0.5f, 0.94f), Vec2(0.7f, 0.7f)});
        _Pen.Line(0.18f, 0.5f, 0.36f, 0.5f, 0.06f);
        _Pen.Line(0.64f, 0.5f, 0.82f, 0.5f, 0.06f);
    }
    else if (_Name == "picto/Weapon")
        DrawKnife(_Pen, c_Ink);
    else if (_Name == "picto/Weight")
    {
        _Pen.Ring(0.5f, 0.24f, 0.1f, 0.07f);
        _Pen.Poly({Vec2(0.24f, 0.36f), Vec2(0.76f, 0.36f), Vec2(0.9f, 0.88f), Vec2(0.1f, 0.88f)});
        _Pen.Rect(0.4f, 0.56f, 0.6f, 0.72f, 0.03f, c_Erase);
    }
    else if (_Name == "ui/Good" || _Name == "ui/Right")
    {
        // "ui/Right" is a disc with the tick cut out of it, "ui/Good" the bare tick. The disc has
        // to come first, and the tick changes from ink to erase with it; the cross below works the
        // same way.
        if (_Name == "ui/Right")
            _Pen.Circle(0.5f, 0.5f, 0.46f);
        const Color ink = _Name == "ui/Right" ? c_Erase : c_Ink;
        _Pen.Line(0.24f, 0.52f, 0.43f, 0.72f, 0.13f, ink);
        _Pen.Line(0.43f, 0.72f, 0.78f, 0.3f, 0.13f, ink);
    }
    else if (_Name == "ui/Bad" || _Name == "ui/Wrong")
    {
        if (_Name == "ui/Wrong")
            _Pen.Circle(0.5f, 0.5f, 0.46f);
        const Color ink = _Name == "ui/Wrong" ? c_Erase : c_Ink;
        _Pen.Line(0.28f, 0.28f, 0.72f, 0.72f, 0.13f, ink);
        _Pen.Line(0.72f, 0.28f, 0.28f, 0.72f, 0.13f, ink);
    }
    else if (_Name == "ui/Coin")
    {
        _Pen.Circle(0.5f, 0.5f, 0.46f);
        _Pen.Ring(0.5f, 0.5f, 0.34f, 0.05f, c_Erase);
        _Pen.Rect(0.44f, 0.3f, 0.56f, 0.7f, 0.05f, c_Erase);
    }
    else if (_Name == "ui/Passenger")
        DrawPerson(_Pen, c_Ink);
    else if (_Name.rfind("ui/Arrow", 0) == 0)
        DrawArrow(_Pen, _Name.substr(8));
    else if (_Name == "ui/Lock")
    {
        // A padlock: what cannot be bought yet.
        _Pen.Ring(0.5f, 0.38f, 0.2f, 0.08f);
        // The body covers the ring's lower part, so what remains above it reads as the shackle.
        _Pen.Rect(0.2f, 0.42f, 0.8f, 0.9f, 0.08f);
        _Pen.Circle(0.5f, 0.6f, 0.07f, c_Erase);
        _Pen.Rect(0.47f, 0.6f, 0.53f, 0.76f, 0.02f, c_Erase);
    }
    else if (_Name == "ui/JoystickBase")
    {
        // A coverage bitmap takes its value from red, so this disc is about a third covered and
        // the rim drawn after it is full. The knob's inner ring likewise lowers full coverage to
        // 0.75.
        _Pen.Circle(0.5f, 0.5f, 0.48f, Color(0.35f, 0.f, 0.f, 1.f));
        _Pen.Ring(0.5f, 0.5f, 0.45f, 0.05f);
    }
    else if (_Name == "ui/JoystickKnob")
    {
        _Pen.Circle(0.5f, 0.5f, 0.48f);
        _Pen.Ring(0.5f, 0.5f, 0.32f, 0.04f, Color(0.75f, 0.f, 0.f, 1.f));
    }
    else
        return false;
    return true;
}

Color Mix(Color _A, Color _B, float _T)
{
    return glm::mix(_A, _B, _T);
}

void DrawScanContent(Pen& _Pen, const std::string& _Name)
{
    const Color outline(0.45f, 0.85f, 1.f, 1.f);
    const Color cavity(0.06f, 0.16f, 0.3f, 1.f);
    // The bag and its content are found by separate searches in the name, so they combine freely.
    // A name without a known bag gets the suitcase, and one without a known content shows the bag
    // empty.
    if (_Name.find("Backpack") != std::string::npos)
        DrawBackpack(_Pen, outline, cavity);
    else if (_Name.find("Duffel") != std::string::npos)
        DrawDuffel(_Pen, outline, cavity);
    else
        DrawSuitcase(_Pen, outline, cavity);
    // The inside of the bag, then what it holds.
    _Pen.Rect(0.28f, 0.46f, 0.72f, 0.78f, 0.04f, Mix(cavity, outline, 0.25f));
    // Content colours follow the material, as on a real scanner: orange for organic things, blue
    // for metal. The first content word that matches wins, so a name with both Clothes and Gun
    // shows only clothes.
    const Color organic(0.95f, 0.7f, 0.3f, 1.f);
    const Color metal(0.2f, 0.4f, 1.f, 1.f);
    if (_Name.find("Clothes") != std::string::npos)
        for (int i = 0; i < 3; ++i)
            _Pen.Line(0.32f, 0.52f + 0.09f * static_cast<float>(i), 0.68f,
                      0.5f + 0.09f * static_cast<float>(i), 0.05f, organic);
    else if (_Name.find("Books") != std::string::npos)
    {
        _Pen.Rect(0.32f, 0.5f, 0.48f, 0.74f, 0.01f, organic);
        _Pen.Rect(0.52f, 0.54f, 0.68f, 0.74f, 0.01f, Mix(organic, outline, 0.3f));
    }
    else if (_Name.find("Gun") != std::string::npos)
    {
        _Pen.Rect(0.34f, 0.52f, 0.66f, 0.58f, 0.01f, metal);
        _Pen.Rect(0.36f, 0.56f, 0.44f, 0.72f, 0.01f, metal);
    }
    else if (_Name.find("Knife") != std::string::npos)
    {
        _Pen.Poly(
            {Vec2(0.32f, 0.7f), Vec2(0.58f, 0.52f), Vec2(0.7f, 0.5f), Vec2(0.62f, 0.58f), Vec2(0.36f, 0.74f)},
            metal);
    }
    else if (_Name.find("HiddenPerson") != std::string::npos)
    {
        const Color warm(1.f, 0.35f, 0.1f, 1.f);
        // The head lies to the left of the body, so the figure is curled up on its side within the
        // bag's inside.
        _Pen.Circle(0.4f, 0.56f, 0.07f, warm);
        _Pen.Rect(0.45f, 0.52f, 0.7f, 0.74f, 0.08f, warm);
    }
}
} // namespace

const std::vector<std::string_view>& Pictures::PictogramNames()
{
    return c_PictogramNames;
}

// Coverage has no colour of its own, so this is the tint to draw it with. Names without a rule,
// such as "ui/Hand", get white, which leaves the choice of colour open to a further tint.
engine::Vec3 Pictures::InkOf(std::string_view _Name)
{
    if (_Name == "ui/Good" || _Name == "ui/Right")
        return engine::Vec3(0.2f, 0.78f, 0.32f);
    if (_Name == "ui/Bad" || _Name == "ui/Wrong")
        return engine::Vec3(0.92f, 0.26f, 0.22f);
    if (_Name == "ui/Coin")
        return engine::Vec3(1.f, 0.8f, 0.16f);
    if (_Name.substr(0, 6) == "picto/")
        return engine::Vec3(0.16f, 0.2f, 0.32f);
    return engine::Vec3(1.f);
}

bool Pictures::IsPictogram(std::string_view _Name)
{
    for (std::string_view name : c_PictogramNames)
        if (name == _Name)
            return true;
    return false;
}

bool Pictures::MakePictogram(std::string_view _Name, Bitmap& _Out)
{
    // The drawing is made in a local bitmap and moved out only on success, so an unknown name
    // leaves _Out as it was.
    Bitmap bitmap(c_PictogramSize, c_PictogramSize, 1);
    Pen pen{bitmap, static_cast<float>(c_PictogramSize)};
    if (!DrawPictogram(_Name, pen))
        return false;
    _Out = std::move(bitmap);
    return true;
}

Bitmap Pictures::MakeTexture(std::string_view _Name)
{
    Bitmap bitmap(c_TextureSize, c_TextureSize, 4);
    Pen pen{bitmap, static_cast<float>(c_TextureSize)};
    const std::string name(_Name);
    // The same colour as the one the lit shader shows outside a scrolled picture. Both have to
    // change together, or the picture's edge would show on the scanner's screen.
    const Color screen(0.05f, 0.12f, 0.22f, 1.f);
    if (name == "sign_send" || name == "sign_refuse")
    {
        // A white board with the verdict's symbol in its colour: a tick to send on, a cross to refuse.
        const bool send = name == "sign_send";
        bitmap.Fill(Color(0.97f, 0.97f, 0.98f, 1.f));
        pen.Circle(0.5f, 0.5f, 0.4f,
                   send ? Color(0.13f, 0.62f, 0.28f, 1.f) : Color(0.85f, 0.17f, 0.15f, 1.f));
        const Color white(1.f, 1.f, 1.f, 1.f);
        if (send)
        {
            pen.Line(0.3f, 0.52f, 0.45f, 0.67f, 0.1f, white);
            pen.Line(0.45f, 0.67f, 0.72f, 0.36f, 0.1f, white);
        }
        else
        {
            pen.Line(0.33f, 0.33f, 0.67f, 0.67f, 0.1f, white);
            pen.Line(0.67f, 0.33f, 0.33f, 0.67f, 0.1f, white);
        }
    }
    else if (name.rfind("scan/", 0) == 0)
    {
        // The top keeps the screen colour and the bottom is 0.4 of the way to black, so red falls
        // from 0.05 to 0.03.
        bitmap.FillGradient(screen, Mix(screen, Color(0.f, 0.f, 0.f, 1.f), 0.4f));
        DrawScanContent(pen, name);
    }
    else if (name == "screen_idle")
    {
        bitmap.Fill(screen);
        for (int i = 1; i < 6; ++i)
        {
            const float at = static_cast<float>(i) / 6.f;
            pen.Line(at, 0.f, at, 1.f, 0.01f, Color(0.2f, 0.45f, 0.6f, 0.6f));
            pen.Line(0.f, at, 1.f, at, 0.01f, Color(0.2f, 0.45f, 0.6f, 0.6f));
        }
    }
    else if (name == "screen_drugs" || name == "screen_nodrugs")
    {
        const bool drugs = name == "screen_drugs";
        bitmap.Fill(drugs ? Color(0.75f, 0.1f, 0.1f, 1.f) : Color(0.1f, 0.6f, 0.25f, 1.f));
        Bitmap picto;
        MakePictogram(drugs ? "ui/Bad" : "ui/Good", picto);
        // The pale disc is painted before the symbol; the other way round it would veil it.
        pen.Circle(0.5f, 0.5f, 0.36f, Color(1.f, 1.f, 1.f, 0.25f));
        for (int y = 0; y < c_TextureSize; ++y)
            for (int x = 0; x < c_TextureSize; ++x)
            {
                // Picks the nearest pictogram pixel. Multiplying before dividing matters in whole
                // numbers: x / c_TextureSize alone would be 0 for each x in the loop. The coverage
                // then becomes the alpha of a one-texel square, which keeps the symbol's soft
                // edges.
                const float cover =
                    picto.GetPixel(x * c_PictogramSize / c_TextureSize, y * c_PictogramSize / c_TextureSize)
                        .r;
                if (cover > 0.f)
                    bitmap.RoundRect(Vec2(static_cast<float>(x), static_cast<float>(y)),
                                     Vec2(static_cast<float>(x + 1), static_cast<float>(y + 1)), 0.f,
                                     Color(1.f, 1.f, 1.f, cover));
            }
    }
    else if (name.rfind("picto/", 0) == 0)
    {
        // A machine's idle screen: its pictogram glowing on the screen.
        bitmap.Fill(screen);
        Bitmap picto;
        const bool heat = name.find("Heat") != std::string::npos;
        // Only two pictograms are used here: a name holding "Heat" gets the flame, and any other
        // "picto/" name the knife.
        MakePictogram(heat ? "picto/Heat" : "picto/Weapon", picto);
        const Color glow = heat ? Color(1.f, 0.55f, 0.15f, 1.f) : Color(0.45f, 0.85f, 1.f, 1.f);
        for (int y = 0; y < c_TextureSize; ++y)
            for (int x = 0; x < c_TextureSize; ++x)
            {
                // Sets the pictogram into 96 texels after a margin of 16: x 16 maps to its first
                // column and x 64 to its middle.
                const int px = (x - 16) * c_PictogramSize / 96;
                const int py = (y - 16) * c_PictogramSize / 96;
                const float cover = picto.GetPixel(px, py).r;
                if (cover > 0.f)
                    bitmap.RoundRect(Vec2(static_cast<float>(x), static_cast<float>(y)),
                                     Vec2(static_cast<float>(x + 1), static_cast<float>(y + 1)), 0.f,
                                     Color(glow.r, glow.g, glow.b, cover));
            }
    }
    else
    {
        // An unknown name still gives a usable texture, a grey checker of four by four cells, each
        // a quarter of the side.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                pen.Rect(0.25f * static_cast<float>(x), 0.25f * static_cast<float>(y),
                         0.25f * static_cast<float>(x + 1), 0.25f * static_cast<float>(y + 1), 0.f,
                         (x + y) % 2 ? Color(0.8f, 0.8f, 0.8f, 1.f) : Color(0.6f, 0.6f, 0.6f, 1.f));
    }
    return bitmap;
}

} // namespace render
