#pragma once

// Points, sizes and rectangles in points (the drawing scales them to pixels), and what a parent offers its
// child when it asks for the child's size.

#include <optional>

namespace widget_host {

struct Size {
    double width = 0;
    double height = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    Point origin;
    Size size;
};

// Per dimension: a length the child should fit in, infinity to learn how large it can grow, or nothing to
// learn its ideal length.
struct Proposal {
    std::optional<double> width;
    std::optional<double> height;

    friend bool operator==(const Proposal&, const Proposal&) = default;
};

// A length measured at a size and then offered exactly that size must come out the same despite rounding:
// lengths this close count as equal.
inline constexpr double lengthTolerance = 0.01;

enum class Axis { horizontal, vertical };

inline double along(Axis axis, Size size) {
    return axis == Axis::horizontal ? size.width : size.height;
}
inline double across(Axis axis, Size size) {
    return axis == Axis::horizontal ? size.height : size.width;
}
inline std::optional<double> along(Axis axis, Proposal proposal) {
    return axis == Axis::horizontal ? proposal.width : proposal.height;
}
inline std::optional<double> across(Axis axis, Proposal proposal) {
    return axis == Axis::horizontal ? proposal.height : proposal.width;
}

inline Size sizeOn(Axis axis, double alongLength, double acrossLength) {
    return axis == Axis::horizontal ? Size{alongLength, acrossLength} : Size{acrossLength, alongLength};
}
inline Proposal proposalOn(Axis axis, std::optional<double> alongLength, std::optional<double> acrossLength) {
    return axis == Axis::horizontal ? Proposal{alongLength, acrossLength} : Proposal{acrossLength, alongLength};
}

}  // namespace widget_host
