// Makes the README's Controls section from content/input/bindings.json, so the list players
// read is the key map the game loads. Every axis and button with a "does" gets a row.
//
//   controls_doc BINDINGS README           exit 1 when README's section differs from BINDINGS
//   controls_doc BINDINGS README --write   rewrite the section in place
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// Written at the top of the section and also searched for in the README, whole and exact. After a
// change here the old README no longer matches, so its marker has to be edited by hand once.
constexpr const char* kBegin =
    "<!-- Made by tools/controls from content/input/bindings.json: edit that file, then run\n"
    "     build/dev/bin/controls_doc content/input/bindings.json README.md --write -->";
constexpr const char* kEnd = "<!-- End of the generated controls. -->";

// SDL's gamepad names as a player reads them on the pad.
std::string padName(const std::string& sdl) {
  static const std::map<std::string, std::string> names = {
      {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"start", "Start"}, {"guide", "Guide"},
      {"leftshoulder", "left shoulder"}, {"rightshoulder", "right shoulder"}, {"leftstick", "left stick press"},
      {"rightstick", "right stick press"}, {"dpup", "d-pad up"}, {"dpdown", "d-pad down"}, {"dpleft", "d-pad left"},
      {"dpright", "d-pad right"}, {"leftx", "left stick"}, {"lefty", "left stick"}, {"rightx", "right stick"},
      {"righty", "right stick"}, {"triggerleft", "left trigger"}, {"triggerright", "right trigger"}};
  const auto it = names.find(sdl);
  // A name missing from the table is shown as it stands in the bindings. Both axes of a stick map
  // to the same words, so leftx and lefty each read "left stick".
  return it == names.end() ? sdl : it->second;
}

// A missing key gives an empty list, which leaves the table cell blank; an entry that is not a
// string throws.
std::vector<std::string> strings(const json& j, const char* key) {
  std::vector<std::string> out;
  if (j.contains(key))
    for (const auto& v : j.at(key)) out.push_back(v.get<std::string>());
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

struct Row {
  std::string does, keyboard, mouse, gamepad, touch;
};

Row axisRow(const json& a) {
  Row r{a.at("does").get<std::string>(), "", "", "", a.value("touch", "")};
  const auto neg = strings(a, "negative"), pos = strings(a, "positive");
  std::vector<std::string> pairs;
  // Pairs the keys by position: negative A, Left with positive D, Right gives "A / D, Left /
  // Right". Where one list is shorter, its side of the pair stays blank.
  for (size_t i = 0; i < std::max(neg.size(), pos.size()); ++i)
    pairs.push_back((i < neg.size() ? neg[i] : "") + " / " + (i < pos.size() ? pos[i] : ""));
  r.keyboard = joined(pairs);
  // Anything but "x" counts as the vertical mouse axis.
  if (a.contains("mouse")) r.mouse = a.at("mouse") == "x" ? "move sideways" : "move up and down";
  if (a.contains("gamepadAxis")) r.gamepad = padName(a.at("gamepadAxis").get<std::string>());
  return r;
}

Row buttonRow(const json& b) {
  Row r{b.at("does").get<std::string>(), joined(strings(b, "keys")), "", "", b.value("touch", "")};
  std::vector<std::string> mouse, pad;
  for (const auto& m : strings(b, "mouse")) mouse.push_back(m + " button");
  for (const auto& p : strings(b, "gamepad")) pad.push_back(padName(p));
  r.mouse = joined(mouse);
  r.gamepad = joined(pad);
  return r;
}

std::string section(const json& bindings) {
  std::vector<Row> rows;
  // The ordered JSON type keeps the file's order, so rows come out as written there, axes before
  // buttons.
  for (const auto& [name, a] : bindings.at("axes").items())
    if (a.contains("does")) rows.push_back(axisRow(a));
  for (const auto& [name, b] : bindings.at("buttons").items())
    if (b.contains("does")) rows.push_back(buttonRow(b));
  std::string out = std::string(kBegin) + "\n| Action | Keyboard | Mouse | Gamepad | Touch |\n|---|---|---|---|---|\n";
  for (const Row& r : rows)
    out += fmt::format("| {} | {} | {} | {} | {} |\n", r.does, r.keyboard, r.mouse, r.gamepad, r.touch);
  // No newline after the end marker, because main compares the text up to exactly that marker.
  return out + kEnd;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the line endings as they are, so the comparison is byte for byte and a
  // rewrite leaves the rest of the README alone.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool write = argc == 4 && std::string(argv[3]) == "--write";
  if (argc != 3 && !write) {
    std::cerr << "usage: controls_doc BINDINGS README [--write]\n";
    return 2;
  }
  const std::string bindingsPath = argv[1], readmePath = argv[2];
  try {
    json bindings;
    // The inner try puts the file's path in front of parse errors, which do not name the file.
    try {
      bindings = json::parse(readFile(bindingsPath));
    } catch (const json::exception& e) {
      throw std::runtime_error(bindingsPath + ": " + e.what());
    }
    const std::string wanted = section(bindings);
    std::string readme = readFile(readmePath);
    const auto begin = readme.find(kBegin);
    // The end marker is looked for only after the first one. A missing first marker also leaves
    // `end` at npos, so one test covers both cases.
    const auto end = begin == std::string::npos ? std::string::npos : readme.find(kEnd, begin);
    if (end == std::string::npos)
      throw std::runtime_error(readmePath + ": no generated Controls section (its first and last lines are the markers "
                                            "in tools/controls/controls_doc.cpp)");
    const std::string current = readme.substr(begin, end + std::string(kEnd).size() - begin);
    // A section that is already current ends the run here, so --write does not touch the file.
    if (current == wanted) return 0;
    if (!write) {
      std::cerr << readmePath << ": the Controls section does not match " << bindingsPath
                << "; run: build/dev/bin/controls_doc " << bindingsPath << " " << readmePath << " --write\n";
      return 1;
    }
    readme.replace(begin, current.size(), wanted);
    std::ofstream(readmePath, std::ios::binary) << readme;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "controls_doc: " << e.what() << "\n";
    return 2;
  }
}
