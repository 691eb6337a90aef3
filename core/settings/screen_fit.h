#pragma once

#include <cstdint>

namespace tariff {

// A window's outer rectangle as its settings store it: any four integers,
// right > left; the edges are one past the last pixel, and they and the size
// may need more bits than an int.
struct StoredEdges {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// A rectangle of the screen: its top left corner and its size.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The point whose screen a stored rectangle belongs on: its centre, brought
// into the range of an int.
ScreenPoint storedCentre(const StoredEdges& stored);

// A stored rectangle kept on the screen, as Windows keeps a stored
// placement: no larger than the available desktop (at least one pixel
// high), and moved onto it so that the title bar can be reached.
ScreenRect keptWithin(const StoredEdges& stored, const ScreenRect& available);

} // namespace tariff
