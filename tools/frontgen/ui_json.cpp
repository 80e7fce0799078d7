/*
 * Builds nested JSON values from the inside out: rect, fill, partOf and audioSource return a
 * single component, and object joins components and children under a name. The widget builders,
 * from canvas to slider, go through object, so the rule about which keys are written lives in one
 * place. Results are plain values handed on by copy or move, and nothing is remembered between
 * calls. The only shared data is the constant set of clicking operations, which button consults
 * through playsOwnClick to decide on its press sound.
 */
#include "ui_json.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "ui/icon.h"

namespace frontgen {

// Starts from an explicit empty array, so empty braces give an empty list rather than null, and
// object can then leave the key out.
List::List(std::initializer_list<ordered_json> list) : items(ordered_json::array()) {
  for (const auto& item : list) items.push_back(item);
}

// Keys are written only where they differ from the default: an object without "active" is active,
// and empty lists leave no key. ordered_json keeps insertion order, so the output order is name,
// active, components, children.
ordered_json object(const std::string& name, List components, List children, bool active) {
  ordered_json o = {{"name", name}};
  if (!active) o["active"] = false;
  if (!components.items.empty()) o["components"] = std::move(components.items);
  if (!children.items.empty()) o["children"] = std::move(children.items);
  return o;
}

ordered_json rect(const Box& b) {
  // Both anchors sit on the parent's centre, so the anchors span nothing and sizeDelta is the
  // whole size.
  return {{"type", "RectTransform"},
          {"anchorMin", {0.5, 0.5}},
          {"anchorMax", {0.5, 0.5}},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {b.x, b.y}},
          {"sizeDelta", {b.w, b.h}}};
}

ordered_json fill() {
  // The anchors span the parent from corner to corner, so a zero sizeDelta means exactly the
  // parent's size, whatever that is.
  return {{"type", "RectTransform"},
          {"anchorMin", {0, 0}},
          {"anchorMax", {1, 1}},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {0, 0}},
          {"sizeDelta", {0, 0}}};
}

ordered_json canvas(const std::string& name, int sortOrder, List children) {
  // Expand: the whole 1280 x 720 layout fits any screen, from 4:3 to a long phone.
  return object(name, {{{"type", "Canvas"}, {"sortOrder", sortOrder}, {"screenMatchMode", 1}}}, std::move(children));
}

ordered_json panel(const std::string& name, const std::string& colour, List children, bool active) {
  return object(name, {fill(), {{"type", "Image"}, {"color", colour}}}, std::move(children), active);
}

ordered_json box(const std::string& name, const Box& b, const std::string& colour, List children, bool active,
                 bool blocks) {
  ordered_json image = {{"type", "Image"},
                        {"color", colour},
                        {"cornerRadius", kPanelRadius},
                        {"borderWidth", kBorderWidth},
                        {"borderColor", kBorder}};
  // Written only to switch blocking off; a blocking box carries no key at all.
  if (!blocks) image["raycastTarget"] = false;
  return object(name, {rect(b), image}, std::move(children), active);
}

ordered_json label(const std::string& name, const std::string& text, int size, const Box& b, const std::string& colour,
                   int alignment) {
  return object(name, {rect(b),
                       {{"type", "Text"}, {"text", text}, {"fontSize", size}, {"alignment", alignment}, {"color", colour}}});
}

// The operations of the menus' managers that play their click sound as they run.
const std::set<std::string> kClickingOps = {
    "MianmenuUimanager.Classic_Mode", "MianmenuUimanager.CustomMode_Selection", "MianmenuUimanager.Custom_Selection",
    "MianmenuUimanager.Main_Menu", "MianmenuUimanager.Mode_Selection", "MianmenuUimanager.MoreBtn",
    "MianmenuUimanager.Rateus", "MianmenuUimanager.Robot_Selection", "MianmenuUimanager.Scene_Selection",
    "MianmenuUimanager.SelectCustomMode", "MianmenuUimanager.SelectMode_Hover", "MianmenuUimanager.Settings_Close",
    "MianmenuUimanager.Settings_Panel", "MianmenuUimanager.customMode_Hover", "LevelSelection.FreeMode",
    "LevelSelection.Left", "LevelSelection.Right", "LevelSelection.SelectLevel", "LevelSelectionCustom.ClickEvents",
    "UIManagerCustom.BackToMain", "UIManagerCustom.ExitGame", "UIManagerCustom.ExitNo", "UIManagerCustom.ExitYes",
    "UIManagerCustom.LevelBack", "UIManagerCustom.LevelSelection", "UIManagerCustom.ModeSelecion",
    "UIManagerCustom.MoreBtn", "UIManagerCustom.PrivacyPolicy", "UIManagerCustom.RateUs",
    "UIManagerCustom.RewardedPanel", "UIManagerCustom.RewardedVideo", "UIManagerCustom.ShowRewardedVideoPanel",
    "UIManagerCustom.VehicleSelection", "UIManagerCustom.hideRewardedPanel", "QualitySetting.SetQuality",
    "VehicleSelection.ButtonClick", "SceneSelection.ButtonClick"};

bool playsOwnClick(const std::string& binding) {
  // "PATH:Type.Operation(ARG)" -> "Type.Operation"
  const size_t colon = binding.rfind(':', binding.find('('));
  // The colon was searched for backwards from the bracket, so one inside the argument is not taken
  // for the separator: "Canvas:LevelSelection.Left(1:2)" leaves "LevelSelection.Left(1:2)" here
  // and "LevelSelection.Left" after the next cut. Without a colon the text is taken from its
  // start, and without a bracket it is kept to its end.
  std::string op = binding.substr(colon == std::string::npos ? 0 : colon + 1);
  op = op.substr(0, op.find('('));
  return kClickingOps.count(op) > 0;
}

ordered_json partOf(bool wide, double from, double to) {
  // The other axis runs from 0 to 1: partOf(true, 0.04, 0.4) spans (0.04, 0) to (0.4, 1), while
  // partOf(false, 0.08, 0.58) spans (0, 0.08) to (1, 0.58).
  const std::array<double, 2> lo = wide ? std::array<double, 2>{from, 0} : std::array<double, 2>{0, from};
  const std::array<double, 2> hi = wide ? std::array<double, 2>{to, 1} : std::array<double, 2>{1, to};
  return {{"type", "RectTransform"},
          {"anchorMin", lo},
          {"anchorMax", hi},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {0, 0}},
          {"sizeDelta", {0, 0}}};
}

ordered_json button(const std::string& name, const std::string& text, const std::string& icon,
                    const std::string& onClick, const Box& b, int fontSize, const std::string& colour,
                    List extraChildren) {
  // An unknown icon name stops the build with the button's name in the message, before any JSON is
  // made.
  if (!engine::iconGlyph(icon)) throw std::runtime_error("button " + name + ": no icon \"" + icon + "\"");
  ordered_json children = ordered_json::array();
  // Extra children come before Icon and Label in the list. A List can also be made from a value
  // that is no array, such as null; that adds nothing.
  if (extraChildren.items.is_array())
    for (auto& c : extraChildren.items) children.push_back(std::move(c));
  // Wide: the icon in a square at the left, the label centred in the rest. Tall: the icon in
  // the upper half, the label under it.
  const bool wide = b.w >= 1.6 * b.h;
  // The share is height over width with a tenth to spare: 300 x 60 gives 0.22, so the icon spans
  // 0.04 to 0.22, 54 units. The cap of 0.4 keeps room for the label on stubbier buttons: 200 x 100
  // would give 0.55.
  const double iconEnd = wide ? std::min(0.4, b.h / b.w * 1.1) : 0.58;
  ordered_json iconPart = text.empty() ? fill() : partOf(wide, wide ? 0.04 : 0.08, iconEnd);
  children.push_back(object("Icon", {iconPart, {{"type", "Icon"}, {"icon", icon}, {"size", text.empty() ? 0.6 : 0.72}, {"color", kWhite}}}));
  // In a tall button the label starts 0.02 above the icon's end, so it runs from 0.56 to 0.96.
  ordered_json labelPart = wide ? partOf(true, iconEnd, 0.97) : partOf(false, iconEnd - 0.02, 0.96);
  // The Label child is added even when the text is empty; it then fills the button, as the icon
  // does.
  children.push_back(object("Label", {text.empty() ? fill() : labelPart,
                                      {{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"alignment", 4}, {"color", kWhite}}}));
  // onClick is an array in either case, empty when the button has no binding.
  ordered_json clicks = ordered_json::array();
  if (!onClick.empty()) clicks.push_back(onClick);
  ordered_json press = {{"type", "Button"}, {"onClick", clicks}};
  if (!onClick.empty() && playsOwnClick(onClick)) press["pressSound"] = false;
  // The radius is at most a quarter of the shorter side, so small buttons keep straight edges: 40
  // high gives 10, and from 48 up it is kButtonRadius.
  return object(name,
                {rect(b),
                 {{"type", "Image"},
                  {"color", colour},
                  {"cornerRadius", std::min(kButtonRadius, std::min(b.w, b.h) * 0.25)},
                  {"borderWidth", kBorderWidth},
                  {"borderColor", kBorder}},
                 press},
                std::move(children));
}

ordered_json fillBar(const std::string& name, const Box& b, const std::string& colour) {
  ordered_json filler = object("Fill", {fill(),
                                        {{"type", "Image"},
                                         {"color", colour},
                                         {"fillMethod", 1},
                                         {"fillAmount", 0.0},
                                         {"raycastTarget", false}}});
  // Neither the background nor the filler is a raycast target, so the bar takes no touches.
  return box(name, b, "#0a0f18", ordered_json::array({filler}), true, false);
}

ordered_json slider(const std::string& name, const Box& b, double value, const std::string& onChange) {
  // Both anchors lie on the left edge, so the fill starts with no width at the full height of the
  // track.
  ordered_json fillRect = object("Fill", {{{"type", "RectTransform"},
                                           {"anchorMin", {0, 0}},
                                           {"anchorMax", {0, 1}},
                                           {"pivot", {0, 0.5}},
                                           {"anchoredPosition", {0, 0}},
                                           {"sizeDelta", {0, 0}}},
                                          {{"type", "Image"}, {"color", kAccent}, {"raycastTarget", false}}});
  // The anchors span the track's height and sizeDelta adds to it: on a track 20 high the handle is
  // 24 wide and 36 high, standing out 8 above and below.
  ordered_json handle = object("Handle", {{{"type", "RectTransform"},
                                           {"anchorMin", {0, 0}},
                                           {"anchorMax", {0, 1}},
                                           {"pivot", {0.5, 0.5}},
                                           {"anchoredPosition", {0, 0}},
                                           {"sizeDelta", {24, 16}}},
                                          {{"type", "Image"}, {"color", kWhite}, {"raycastTarget", false}}});
  // fillRect and handleRect refer to the two children by name, so these strings must change
  // together with the names given above.
  ordered_json s = {{"type", "Slider"}, {"fillRect", "Fill"}, {"handleRect", "Handle"}, {"value", value}};
  if (!onChange.empty()) s["onValueChanged"] = {onChange};
  // Only the background image keeps its raycast target; the fill and the handle have theirs off.
  return object(name, {rect(b), {{"type", "Image"}, {"color", "#0a0f18"}}, s}, {fillRect, handle});
}

ordered_json audioSource(const std::string& clip, bool playOnAwake, bool loop, double volume) {
  ordered_json a = {{"type", "AudioSource"}, {"playOnAwake", playOnAwake}, {"loop", loop}, {"volume", volume}};
  // With no clip the key is left out rather than written as an empty string; the other settings
  // are written even at their defaults.
  if (!clip.empty()) a["clip"] = clip;
  return a;
}

}  // namespace frontgen
