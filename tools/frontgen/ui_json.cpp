#include "ui_json.h"

namespace frontgen {

List::List(std::initializer_list<ordered_json> list) : items(ordered_json::array()) {
  for (const auto& item : list) items.push_back(item);
}

ordered_json object(const std::string& name, List components, List children, bool active) {
  ordered_json o = {{"name", name}};
  if (!active) o["active"] = false;
  if (!components.items.empty()) o["components"] = std::move(components.items);
  if (!children.items.empty()) o["children"] = std::move(children.items);
  return o;
}

ordered_json rect(const Box& b) {
  return {{"type", "RectTransform"},
          {"anchorMin", {0.5, 0.5}},
          {"anchorMax", {0.5, 0.5}},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {b.x, b.y}},
          {"sizeDelta", {b.w, b.h}}};
}

ordered_json fill() {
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
  ordered_json image = {{"type", "Image"}, {"color", colour}};
  if (!blocks) image["raycastTarget"] = false;
  return object(name, {rect(b), image}, std::move(children), active);
}

ordered_json label(const std::string& name, const std::string& text, int size, const Box& b, const std::string& colour,
                   int alignment) {
  return object(name, {rect(b),
                       {{"type", "Text"}, {"text", text}, {"fontSize", size}, {"alignment", alignment}, {"color", colour}}});
}

ordered_json button(const std::string& name, const std::string& text, const std::string& onClick, const Box& b,
                    int fontSize, const std::string& colour, List extraChildren) {
  ordered_json children = ordered_json::array();
  if (extraChildren.items.is_array())
    for (auto& c : extraChildren.items) children.push_back(std::move(c));
  children.push_back(object(
      "Label", {fill(), {{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"alignment", 4}, {"color", kWhite}}}));
  ordered_json clicks = ordered_json::array();
  if (!onClick.empty()) clicks.push_back(onClick);
  return object(name, {rect(b), {{"type", "Image"}, {"color", colour}}, {{"type", "Button"}, {"onClick", clicks}}},
                std::move(children));
}

ordered_json fillBar(const std::string& name, const Box& b, const std::string& colour) {
  ordered_json filler = object("Fill", {fill(),
                                        {{"type", "Image"},
                                         {"color", colour},
                                         {"fillMethod", 1},
                                         {"fillAmount", 0.0},
                                         {"raycastTarget", false}}});
  return box(name, b, "#0a0f18", ordered_json::array({filler}), true, false);
}

ordered_json slider(const std::string& name, const Box& b, double value, const std::string& onChange) {
  ordered_json fillRect = object("Fill", {{{"type", "RectTransform"},
                                           {"anchorMin", {0, 0}},
                                           {"anchorMax", {0, 1}},
                                           {"pivot", {0, 0.5}},
                                           {"anchoredPosition", {0, 0}},
                                           {"sizeDelta", {0, 0}}},
                                          {{"type", "Image"}, {"color", kAccent}, {"raycastTarget", false}}});
  ordered_json handle = object("Handle", {{{"type", "RectTransform"},
                                           {"anchorMin", {0, 0}},
                                           {"anchorMax", {0, 1}},
                                           {"pivot", {0.5, 0.5}},
                                           {"anchoredPosition", {0, 0}},
                                           {"sizeDelta", {24, 16}}},
                                          {{"type", "Image"}, {"color", kWhite}, {"raycastTarget", false}}});
  ordered_json s = {{"type", "Slider"}, {"fillRect", "Fill"}, {"handleRect", "Handle"}, {"value", value}};
  if (!onChange.empty()) s["onValueChanged"] = {onChange};
  return object(name, {rect(b), {{"type", "Image"}, {"color", "#0a0f18"}}, s}, {fillRect, handle});
}

ordered_json audioSource(const std::string& clip, bool playOnAwake, bool loop, double volume) {
  ordered_json a = {{"type", "AudioSource"}, {"playOnAwake", playOnAwake}, {"loop", loop}, {"volume", volume}};
  if (!clip.empty()) a["clip"] = clip;
  return a;
}

}  // namespace frontgen
