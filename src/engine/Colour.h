#pragma once

#include <cstdint>

namespace blotix {

// A colour as the game stores it: red in the lowest byte, green in the next, blue in the third.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xff) | (static_cast<Colour>(green & 0xff) << 8) |
           (static_cast<Colour>(blue & 0xff) << 16);
}

constexpr int redOf(Colour c)
{
    return static_cast<int>(c & 0xff);
}
constexpr int greenOf(Colour c)
{
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int blueOf(Colour c)
{
    return static_cast<int>((c >> 16) & 0xff);
}

namespace colours {
inline constexpr Colour Green = rgb(0, 128, 0);
inline constexpr Colour Red = rgb(255, 0, 0);
inline constexpr Colour Blue = rgb(0, 0, 255);
inline constexpr Colour Yellow = rgb(255, 255, 0);
}  // namespace colours

// The four colours of the board: the tiles (whose column + row is even, odd) and the pieces of
// players 1 and 2.
struct BoardColours {
    Colour tile1 = colours::Blue;
    Colour tile2 = colours::Yellow;
    Colour piece1 = colours::Green;
    Colour piece2 = colours::Red;
    friend bool operator==(const BoardColours&, const BoardColours&) = default;
};

}  // namespace blotix
