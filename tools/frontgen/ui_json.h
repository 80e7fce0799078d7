#pragma once
// Small builders for the scene data of menus: objects, canvases, panels, labels and buttons in
// the layout of docs/data-formats.md. Positions are canvas units of a 1280 × 720 reference,
// measured from the centre of the parent unless an anchor says otherwise; y grows downwards.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/type_scale.h"

namespace frontgen {

using nlohmann::ordered_json;
using engine::TypeScale;

struct Box {
  double x = 0, y = 0, w = 100, h = 100;
};

// Colours of the menus.
inline constexpr const char* kBackground = "#0e1624";
inline constexpr const char* kPanel = "#17233a";
inline constexpr const char* kButton = "#2a3a55";
inline constexpr const char* kAccent = "#ffd23f";
inline constexpr const char* kHighlight = "#3d8bfd";
inline constexpr const char* kWhite = "#ffffff";
inline constexpr const char* kDim = "#b8c4d6";

// Rounded shapes: dialogs and boxes, and buttons, with a soft light border.
inline constexpr double kPanelRadius = 18;
inline constexpr double kButtonRadius = 12;
inline constexpr double kBorderWidth = 2;
inline constexpr const char* kBorder = "#ffffff40";

// The components or children of an object: braces always make a list, also around one item
// (an ordered_json taking `{item}` copies the item under clang but wraps it under g++), or an
// array built up.
struct List {
  List(std::initializer_list<ordered_json> list);
  List(ordered_json array) : items(std::move(array)) {}
  ordered_json items;
};

ordered_json object(const std::string& name, List components = {}, List children = {}, bool active = true);
// A rectangle centred at `b.x, b.y` from the parent's centre.
ordered_json rect(const Box& b);
// A rectangle filling its parent.
ordered_json fill();
ordered_json canvas(const std::string& name, int sortOrder, List children);
// A full-screen coloured panel that blocks touches to what lies under it.
ordered_json panel(const std::string& name, const std::string& colour, List children, bool active = true);
// A rounded box (a dialog, a card, a tile) with a soft border.
ordered_json box(const std::string& name, const Box& b, const std::string& colour, List children = {},
                 bool active = true, bool blocks = true);
ordered_json label(const std::string& name, const std::string& text, int size, const Box& b,
                   const std::string& colour = kWhite, int alignment = 4);
// A rounded button with an icon of the icon font (by name) and a label: the icon on the left of
// a wide button, above the label of a tall one, alone when there is no label. `onClick` is a
// binding "PATH:Type.Operation(ARG)"; an operation that plays its own click (clickingOps)
// turns the button's press sound off, so a press never clicks twice.
ordered_json button(const std::string& name, const std::string& text, const std::string& icon,
                    const std::string& onClick, const Box& b, int fontSize = TypeScale::button,
                    const std::string& colour = kButton, List extraChildren = {});
// Whether the operation a binding calls plays a click of its own.
bool playsOwnClick(const std::string& binding);
// The rectangle of a button's icon or label: a share of the button, from `from` to `to` along
// its width (wide) or height (tall), the other way whole.
ordered_json partOf(bool wide, double from, double to);
// A horizontal bar: its background and a filler image named "Fill" (fill amount 0 at start).
ordered_json fillBar(const std::string& name, const Box& b, const std::string& colour = kAccent);
// A slider with its fill rectangle and handle, from `min` to `max`.
ordered_json slider(const std::string& name, const Box& b, double value, const std::string& onChange = {});
ordered_json audioSource(const std::string& clip = {}, bool playOnAwake = false, bool loop = false, double volume = 1);

}  // namespace frontgen
