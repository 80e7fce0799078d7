// Writes the front end's scenes: the first screen with its privacy dialog, the start-up and
// loading screens and the main menu with its panels. The output is committed under
// content/scenes/; run this again after changing a screen:
//
//   cmake --build build/<dir> --target frontgen && build/<dir>/bin/frontgen content
//
// With a second folder it writes the scenes there instead (the test that they are current).

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ui_json.h"

namespace fs = std::filesystem;
using namespace frontgen;

namespace {

// The level buttons and the lists in LevelSelection follow this number, but the three pages are
// written out in levelPanel and mainMenuScene. Three pages of 17 hold 51 levels, so a larger count
// needs a fourth page in both places, and the mode cards' captions name the 50 in words.
constexpr int kLevelCount = 50;
constexpr int kLevelsPerPage = 17;  // pages of 17, 17 and 16
constexpr const char* kClick = "sounds/click.ogg";
constexpr const char* kMusic = "sounds/music/theme_loop.ogg";

// Addresses of the build (store pages, privacy policy, terms), one place for all screens.
struct Links {
  std::string privacy, terms, moreGames, rateUs, royalRobot;
};

Links readLinks(const fs::path& content) {
  std::ifstream in(content / "settings" / "links.json");
  if (!in) throw std::runtime_error("cannot read settings/links.json");
  auto j = ordered_json::parse(in);
  // Filled by position, so the order here must stay that of the fields in Links. A missing key
  // throws, and since main reads the links before it writes any scene, an incomplete file leaves
  // the scenes untouched.
  return {j.at("privacyPolicy"), j.at("terms"), j.at("moreGames"), j.at("rateUs"), j.at("royalRobot")};
}

// Writes the address of an operation as path, colon, component type, dot, operation:
// "/ConsentScript:ConsentScript.Yes". It is plain text that nothing here checks against the scene,
// so renaming an object means changing the addresses that name it.
std::string call(const std::string& path, const std::string& type, const std::string& op) {
  return fmt::format("{}:{}.{}", path, type, op);
}

// With both placed by their centres, the title covers -400 to 400 and the back button of
// backButton() -610 to -430, which leaves 30 between them. The box is 1.4 times as high as the
// text size.
ordered_json title(const std::string& text, double y, int size = TypeScale::title) {
  // Narrow enough to clear the back button in the top-left corner.
  return label("Title", text, size, {0, y, 800, size * 1.4}, kAccent);
}

ordered_json scene(List objects) { return {{"objects", std::move(objects.items)}}; }

// Keyboard and gamepad play of a screen: the navigator and its focus frame, drawn over every
// panel.
std::array<ordered_json, 2> focusLayer() {
  // The four anchors are left, top, right and bottom as shares of the frame, with y running
  // downwards, and `size` is added to the stretch between them. Top has anchors 0, 0, 1, 0 and
  // size 0, 4: as wide as the frame and 4 high. The pivot in the middle puts half of those 4
  // outside the frame's border and half inside.
  auto edge = [](const char* name, std::array<double, 4> a, std::array<double, 2> size) {
    return object(name, {{{"type", "RectTransform"},
                          {"anchorMin", {a[0], a[1]}},
                          {"anchorMax", {a[2], a[3]}},
                          {"pivot", {0.5, 0.5}},
                          {"anchoredPosition", {0, 0}},
                          {"sizeDelta", {size[0], size[1]}}},
                         {{"type", "Image"}, {"color", kAccent}, {"raycastTarget", false}}});
  };
  // Anchored and pivoted at the corner where x and y are 0, so a position and a size are enough to
  // lay the frame round any rectangle, and the four edges stretch with it. It starts inactive, and
  // its 100 by 100 is only a starting size.
  ordered_json frame = object("FocusFrame",
                              {{{"type", "RectTransform"},
                                {"anchorMin", {0, 0}},
                                {"anchorMax", {0, 0}},
                                {"pivot", {0, 0}},
                                {"anchoredPosition", {0, 0}},
                                {"sizeDelta", {100, 100}}}},
                              {edge("Top", {0, 0, 1, 0}, {0, 4}), edge("Bottom", {0, 1, 1, 1}, {0, 4}),
                               edge("Left", {0, 0, 0, 1}, {4, 0}), edge("Right", {1, 0, 1, 1}, {4, 0})},
                              false);
  // Sort order 50 is above the 0 and 5 that the other canvases in these scenes use.
  ordered_json focusCanvas = canvas("Canvas_Focus", 50, {frame});
  // The path repeats the names of the canvas and the frame above; they have to change together.
  ordered_json navigator = object("MenuNavigator", {{{"type", "MenuNavigator"}, {"focusFrame", "/Canvas_Focus/FocusFrame"}}});
  // The navigator comes first and its canvas second. The callers pick them by index, and
  // mainMenuScene puts them in different places of its list.
  return {navigator, focusCanvas};
}

// --- The first screen ---------------------------------------------------------------------

ordered_json consentScene(const Links& links) {
  // The object is also its own canvas, so this one path serves the four buttons' calls, and the
  // dialog can hang directly below the script that they call.
  const std::string consent = "/ConsentScript";
  ordered_json dialog = box(
      "Dialog", {0, 60, 760, 470}, kPanel,
      {label("Heading", "YOUR PRIVACY", TypeScale::heading, {0, -180, 700, 50}, kAccent),
       label("Text",
             "Ironshift keeps your progress on this device and sends anonymous progress events (levels started, "
             "won and lost) to help us make the game better. Rewarded videos are shown only when you ask for "
             "them. Please read our privacy policy and terms of use.", TypeScale::body, {0, -60, 680, 170}, kDim, 1),
       button("PrivacyPolicy", "PRIVACY POLICY", "shield", call(consent, "ConsentScript", "openPrivacyPolicy"),
              {-170, 70, 300, 56}, TypeScale::body),
       button("Terms", "TERMS OF USE", "info", call(consent, "ConsentScript", "openTermPolicy"), {170, 70, 300, 56}, TypeScale::body),
       button("Accept", "ACCEPT", "check", call(consent, "ConsentScript", "Yes"), {90, 170, 260, 64}, TypeScale::button, "#2f7d3b"),
       button("Later", "NOT NOW", "times", call(consent, "ConsentScript", "No"), {-180, 170, 240, 64}, TypeScale::button)},
      false);
  ordered_json background = canvas("Canvas_Background", 0,
                                   {panel("Background", kBackground,
                                          {title("IRONSHIFT", -295, TypeScale::title),
                                           label("Subtitle", "A giant robot fights for the city", TypeScale::body,
                                                 {0, -240, 900, 34}, kDim)})});
  // Sort order 5 puts the dialog above the background canvas at 0. The dialog is written inactive,
  // while this object is active, so the script is there to open it.
  ordered_json script = object("ConsentScript",
                               {{{"type", "Canvas"}, {"sortOrder", 5}, {"screenMatchMode", 1}},
                                {{"type", "ConsentScript"},
                                 {"nextSceneIndex", 1},
                                 {"PrivacyPolicyLink", links.privacy},
                                 {"TermConditionsLink", links.terms}}},
                               {dialog});
  const auto focus = focusLayer();
  return scene({background, script, focus[0], focus[1]});
}

// --- Start-up and loading screens --------------------------------------------------------

ordered_json startUpScene() {
  ordered_json screen = canvas(
      "Canvas_StartUp", 0,
      {panel("Background", kBackground,
             {title("IRONSHIFT", -60, TypeScale::display), label("Studio", "STEEL FOUNDRY GAMES", TypeScale::button, {0, 40, 900, 40}, kDim),
              label("Hint", "Transform. Fight. Protect the city.", TypeScale::body, {0, 280, 900, 36}, kDim)})});
  ordered_json starter = object("StartNextScene", {{{"type", "StartNextScene"}, {"mNextScene", 2}, {"mPlaySceneInSeconds", 6}}});
  // No focus layer here or in the two loading scenes, since none of them has a button to move to.
  return scene({screen, starter});
}

ordered_json loadingScene() {
  ordered_json bar = slider("LoadingBar", {0, 200, 800, 28}, 0);
  // The slider serves as a progress gauge, so it must not react to the player. Index 2 relies on
  // the order in which slider() lists its components; a change there has to be carried over here.
  bar["components"][2]["interactable"] = false;
  ordered_json screen = canvas("Canvas_Loading", 0,
                               {panel("Background", kBackground,
                                      {title("IRONSHIFT", -120, TypeScale::display),
                                       label("Caption", "LOADING...", TypeScale::button, {0, 150, 600, 40}, kWhite), bar,
                                       label("Tip", "Tip: the car transformation opens at level 4.", TypeScale::body,
                                             {0, 260, 900, 32}, kDim)})});
  // The path runs through the canvas, the panel and the bar by the names given above.
  ordered_json loader = object("LoadingScene", {{{"type", "LoadingScene"}, {"loading", "/Canvas_Loading/Background/LoadingBar"}}});
  return scene({screen, loader});
}

// --- The main menu ----------------------------------------------------------------------------

const std::string kMenu = "/MenuManager:MianmenuUimanager";
const std::string kLevels = "/LevelSelection:LevelSelection";

// Gives, for "ExitGame", the address "/MenuManager:MianmenuUimanager.ExitGame". The spelling of
// the type is the one mainMenuScene writes as the component's type, so it must be kept letter for
// letter.
std::string menuOp(const std::string& op) { return fmt::format("{}.{}", kMenu, op); }
// A caller that needs an argument adds it in brackets after the result: level 12 becomes
// "/LevelSelection:LevelSelection.SelectLevel(12)".
std::string levelOp(const std::string& op) { return fmt::format("{}.{}", kLevels, op); }

// The name is fixed as Back because the BackKey list in mainMenuScene presses these buttons by
// paths such as "/Canvas_Menu/ModeSelection/Back".
ordered_json backButton(const std::string& onClick) {
  return button("Back", "BACK", "arrow-left", onClick, {-520, -300, 180, 60}, TypeScale::button);
}

ordered_json mainMenuPanel() {
  const double x = -420;
  // The way into the game wobbles to catch the eye.
  ordered_json play = button("Play", "PLAY", "play", menuOp("Scene_Selection"), {x, -110, 360, 76}, TypeScale::heading, "#2f7d3b");
  play["components"].push_back({{"type", "jellyeffect"}});
  // The one panel of Canvas_Menu that is written active, so it is what the menu opens with.
  // Buttons 60 high at steps of 70 leave gaps of 10; Exit ends at 290, and Story, 50 high around
  // 325, starts at 300 to keep the same gap. Other objects refer to two of the buttons by path:
  // Exit is the BackKey's fallback and RoyalRobot goes into the manager's iconad.
  return object(
      "Mainmenu", {fill()},
      {label("Title", "IRONSHIFT", TypeScale::title, {x, -250, 440, 100}, kAccent, 4),
       play,
       button("Robots", "ROBOTS", "android", menuOp("Robot_Selection"), {x, -20, 360, 60}, TypeScale::button),
       button("Settings", "SETTINGS", "cog", menuOp("Settings_Panel"), {x, 50, 360, 60}, TypeScale::button),
       button("MoreGames", "MORE GAMES", "gamepad", menuOp("MoreBtn"), {x, 120, 360, 60}, TypeScale::button),
       button("RateUs", "RATE US", "star", menuOp("Rateus"), {x, 190, 360, 60}, TypeScale::button),
       button("Exit", "EXIT", "power-off", menuOp("ExitGame"), {x, 260, 360, 60}, TypeScale::button),
       button("Story", "STORY", "film", "/MenuManager:CutsceneLauncher.Play", {x, 325, 360, 50}, TypeScale::button),
       button("RoyalRobot", "ROYAL ROBOT", "diamond", menuOp("RoyalRobotAd"), {540, -300, 180, 60}, TypeScale::caption, "#7a3b8f")});
}

// A card of the mode and custom panels: tap to highlight, then SELECT.
// The icon and name sit in the card's upper part, the caption under them.
ordered_json card(const std::string& name, const std::string& text, const std::string& icon, const std::string& caption,
                  const std::string& onClick, double x) {
  // Written inactive, and 10 larger than the 230 by 310 card on each side. The name Hover is part
  // of the paths that mainMenuScene collects for the menu manager.
  ordered_json hover = box("Hover", {0, 0, 250, 330}, kHighlight, {}, false, false);
  ordered_json cap = label("Caption", caption, TypeScale::caption, {0, 110, 210, 80}, kDim);
  ordered_json b = button(name, text, icon, onClick, {x, -10, 230, 310}, TypeScale::button, kButton, {hover});
  // button() makes the icon and the label itself, so they are found by name afterwards and their
  // first component, the rectangle, is replaced. In a card 310 high the icon takes 31 to about 130
  // and the name goes on to 186. The caption, 80 high and centred 110 below the middle, takes 225
  // to 305.
  for (auto& child : b["children"]) {
    if (child["name"] == "Icon") child["components"][0] = partOf(false, 0.1, 0.42);
    if (child["name"] == "Label") child["components"][0] = partOf(false, 0.42, 0.6);
  }
  b["children"].push_back(cap);
  return b;
}

ordered_json modePanel() {
  // The four arrays run in parallel, and the position is also the number handed to
  // SelectMode_Hover. The object names and their order appear again in mainMenuScene, where the
  // SelectHover list is built, so a mode added or moved here must be changed there too.
  const char* names[] = {"Classic", "MechRobot", "Custom", "FreeMode"};
  const char* texts[] = {"CLASSIC", "MECH ROBOT", "CUSTOM", "FREE MODE"};
  const char* icons[] = {"android", "cogs", "magic", "map"};
  const char* captions[] = {"50 levels as the robot", "50 levels in the mech", "50 levels as a dragon, car or lion",
                            "Roam the city freely"};
  // Several objects in braces become a JSON array, which the loop below can extend.
  ordered_json children = {title("SELECT MODE", -280, TypeScale::title), backButton(menuOp("Main_Menu"))};
  // Centres fall at -420, -140, 140 and 420, so cards 230 wide stand 50 apart.
  for (int i = 0; i < 4; ++i)
    children.push_back(card(names[i], texts[i], icons[i], captions[i], fmt::format("{}({})", menuOp("SelectMode_Hover"), i),
                            -420 + 280 * i));
  children.push_back(button("Select", "SELECT", "check", menuOp("SelectMode"), {0, 270, 300, 70}, TypeScale::button, "#2f7d3b"));
  return panel("ModeSelection", kBackground, children, false);
}

ordered_json customPanel() {
  // As in modePanel, the position is the number given to customMode_Hover and must match the order
  // of the SelectadvancedHover list in mainMenuScene.
  const char* names[] = {"Dragon", "Car", "Lion"};
  const char* texts[] = {"DRAGON", "CAR", "LION"};
  const char* icons[] = {"fire", "car", "paw"};
  const char* captions[] = {"Fly and breathe fire", "Drive and shoot", "Pounce and strike"};
  ordered_json children = {title("CHOOSE YOUR FORM", -280, TypeScale::title), backButton(menuOp("Mode_Selection"))};
  // Three cards at -300, 0 and 300 leave 70 between them.
  for (int i = 0; i < 3; ++i)
    children.push_back(card(names[i], texts[i], icons[i], captions[i], fmt::format("{}({})", menuOp("customMode_Hover"), i),
                            -300 + 300 * i));
  children.push_back(button("Select", "SELECT", "check", menuOp("SelectCustomMode"), {0, 270, 300, 70}, TypeScale::button, "#2f7d3b"));
  return panel("CustomSelection", kBackground, children, false);
}

std::string levelButtonPath(int level) {
  // Levels count from 1, so one is taken off before dividing: level 17 gives 16 / 17 = 0 and stays
  // on Page_1, level 18 gives 1 and opens Page_2, level 50 gives 2 and lands on Page_3. The
  // numbering and the two-digit names have to agree with those levelPanel gives its objects.
  const int page = (level - 1) / kLevelsPerPage;
  return fmt::format("/Canvas_Menu/levelSelection/Page_{}/Level_{:02}", page + 1, level);
}

ordered_json levelPanel() {
  ordered_json pages = ordered_json::array();
  for (int page = 0; page < 3; ++page) {
    ordered_json buttons = ordered_json::array();
    const int first = page * kLevelsPerPage + 1;
    // The last page is cut at the level count: it starts at 35 and would run to 51, but stops at
    // 50, so it has 16 buttons.
    const int last = std::min(kLevelCount, first + kLevelsPerPage - 1);
    for (int level = first; level <= last; ++level) {
      const int k = level - first;
      // Seven columns, filled row by row. Level 9 on the first page has k = 8, so column 1 and row
      // 1, at x = -300 and y = -30. A full page of 17 takes rows of 7, 7 and 3.
      const double x = -450 + 150 * (k % 7), y = -150 + 120 * (k / 7);
      // 8 larger than the 120 by 90 button on each side. With steps of 150 and 120 the marks of
      // two neighbours still keep 14 apart.
      ordered_json hover = box("Hover", {0, 0, 136, 106}, kHighlight, {}, false, false);
      // The object's name has two digits, as levelButtonPath writes it, but the text on the button
      // is the bare number, and the call passes the level counted from 1.
      ordered_json b = button(fmt::format("Level_{:02}", level), std::to_string(level), "star",
                              fmt::format("{}({})", levelOp("SelectLevel"), level), {x, y, 120, 90}, TypeScale::heading, kButton, {hover});
      buttons.push_back(b);
    }
    // Only the first page starts active. The pages lie on top of each other, each filling the
    // panel, and their paths are listed as levelbags in mainMenuScene.
    pages.push_back(object(fmt::format("Page_{}", page + 1), {fill()}, buttons, page == 0));
  }
  ordered_json children = {title("SELECT LEVEL", -280, TypeScale::title), backButton(menuOp("Level_Selection_2"))};
  for (auto& p : pages) children.push_back(p);
  children.push_back(button("Left", "", "chevron-left", levelOp("Left"), {-580, 0, 70, 120}, TypeScale::heading));
  children.push_back(button("Right", "", "chevron-right", levelOp("Right"), {580, 0, 70, 120}, TypeScale::heading));
  ordered_json play = button("Play", "PLAY", "play", levelOp("PlayLevel"), {0, 275, 300, 70}, TypeScale::heading, "#2f7d3b");
  // Hidden in the data; LevelSelection gets its path as Selectbtn in mainMenuScene.
  play["active"] = false;
  // Once a level is chosen, the way in wobbles like the menu's own play button.
  play["components"].push_back({{"type", "jellyeffect"}});
  children.push_back(play);
  return panel("levelSelection", kBackground, children, false);
}

// Builds the two loading dialogs, which differ in name and caption. LevelSelection addresses the
// moving part of each as its name followed by "/Bar/Fill", so the bar has to keep the name Bar and
// fillBar() has to go on naming its inner object Fill.
ordered_json loadingDialog(const std::string& name, const std::string& caption) {
  return panel(name, kBackground,
               {title("IRONSHIFT", -120, TypeScale::display), label("Caption", caption, TypeScale::button, {0, 150, 700, 40}),
                fillBar("Bar", {0, 200, 800, 28})},
               false);
}

ordered_json exitPanel() {
  // The last two digits of the colour are its opacity: b8 is 184 of 255, about 72 percent, so the
  // menu still shows through. The No button comes first in the BackKey list, which reaches it by
  // the path Exitpanel/Dialog/No.
  return panel("Exitpanel", "#000000b8",
               {box("Dialog", {0, 0, 560, 280}, kPanel,
                    {label("Text", "Do you really want to quit?", TypeScale::heading, {0, -60, 500, 60}),
                     button("Yes", "YES", "check", menuOp("ExitYes"), {-120, 60, 200, 64}, TypeScale::button, "#8f2f2f"),
                     button("No", "NO", "times", menuOp("close"), {120, 60, 200, 64}, TypeScale::button)})},
               false);
}

// A robot's model from the player's template, painted in colour set `index` (the same parts and
// material entries the robot's own colour set paints), turning on its stand.
ordered_json robotModel(const fs::path& content, int index, const std::string& name) {
  // Reads the template anew on each call and works on its own copy, so painting one robot cannot
  // change another. The steps are: find the model, follow its own template if it has one, paint
  // the parts, strip what the menu does not need, and hang the result on a turning parent.
  std::ifstream in(content / "templates" / "robot_player.json");
  if (!in) throw std::runtime_error("cannot read templates/robot_player.json");
  auto robot = ordered_json::parse(in);
  ordered_json model;
  for (auto& child : robot.at("children"))
    if (child.at("name") == "Model") model = child;
  // The model is a template of its own, shared with the intro.
  if (model.contains("template")) {
    // The child is replaced whole by the content of that file, so nothing the child holds besides
    // the reference is carried over. The path counts from the content folder. A model that was not
    // found is null, for which contains() is false, so it gets past this block to the check below.
    std::ifstream part(content / model.at("template").get<std::string>());
    if (!part) throw std::runtime_error("cannot read " + model.at("template").get<std::string>());
    model = ordered_json::parse(part);
  }
  ordered_json colours;
  for (auto& comp : robot.at("components"))
    if (comp.at("type") == "RobotColourSet") colours = comp;
  // Checked once for both lookups, before any path is walked, so the later steps can count on a
  // model and a colour set.
  if (model.is_null() || colours.is_null()) throw std::runtime_error("robot_player.json: no Model or RobotColourSet");
  // `parts` names the list of paths to paint, `materials` the list with one material for each
  // colour set, and `entry` the place in the renderer's own material list that gets the colour.
  auto paint = [&](const char* parts, const char* materials, size_t entry) {
    for (const auto& path : colours.at(parts)) {
      // The colour set writes its paths from the robot, as "Model/...", while the walk starts at
      // the model itself, so the first 6 characters are cut off. The prefix is taken for granted
      // and not compared.
      std::string rest = path.get<std::string>().substr(std::string("Model/").size());
      ordered_json* node = &model;
      size_t from = 0;
      // Goes down one name at a time. For "Arm/Hand", the first turn finds the slash at 3 and
      // steps to Arm, the second starts at 4, finds no slash, takes Hand to the end of the text
      // and leaves the loop.
      while (from <= rest.size()) {
        size_t to = rest.find('/', from);
        std::string part = rest.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // Points into the tree itself, not at a copy, so that the painting below changes `model`.
        // The pointers stay good because no child is added during the walk.
        ordered_json* next = nullptr;
        for (auto& ch : (*node)["children"])
          if (ch.at("name") == part) next = &ch;
        // A path that no longer fits the model stops the run, rather than leaving a part in its
        // old colour.
        if (!next) throw std::runtime_error("robot_player.json: no part " + path.get<std::string>());
        node = next;
        if (to == std::string::npos) break;
        from = to + 1;
      }
      for (auto& comp : (*node)["components"])
        if (comp.at("type") == "Renderer") {
          // If the list is too short for `entry`, its last material is repeated until the place
          // exists: one material and entry 1 give two equal ones, of which the second is then
          // replaced. The list must therefore hold at least one material to begin with.
          auto& list = comp["materials"];
          while (list.size() <= entry) list.push_back(list.back());
          // A colour set number beyond the list throws here.
          list[entry] = colours.at(materials).at(static_cast<size_t>(index));
        }
    }
  };
  // Body parts take the colour in their second material and keep the first; head parts take it in
  // the first.
  paint("bodyParts", "bodyMaterials", 1);
  paint("headParts", "headMaterials", 0);
  // Weapons' hit volumes belong to the level; the menu's robot is only a picture.
  std::function<void(ordered_json&)> strip = [&](ordered_json& o) {
    // Keeps the Renderer components and drops the rest, here and, through the call at the end, in
    // each object below. It is held in a std::function so that the lambda can call itself by name.
    if (o.contains("components")) {
      ordered_json kept = ordered_json::array();
      for (auto& comp : o["components"])
        if (comp.at("type") == "Renderer") kept.push_back(comp);
      o["components"] = kept;
    }
    if (o.contains("children"))
      for (auto& ch : o["children"]) strip(ch);
  };
  strip(model);
  // The turning sits on a new parent, so the model keeps its own position and rotation beneath it.
  // At 30 degrees a second a full turn takes 12 seconds.
  ordered_json turning = object(name, {{{"type", "TurnTable"}, {"degreesPerSecond", 30}}}, {model});
  turning["rotation"] = {0, 180, 0};  // facing the camera
  return turning;
}


// --- Robot selection and the daily-reward calendar -------------------------------------------

const std::string kRobotPanel = "/Canvas_Menu/robotSelection";
// Used both in the calls of buttons and in the fields of components, so this path and the one
// above must follow the names that robotPanel and storeBar give their objects under Canvas_Menu.
const std::string kStore = "/Canvas_Menu/robotSelectionStore";
// The position in this array and the next is the robot's number throughout: entry 1 is described
// on Powers_1, stands as Robot_1 on the stage and is painted in colour set 1.
const char* const kRobotNames[] = {"IRON TITAN", "STORM VIPER", "SOLAR GOLIATH"};
const char* const kRobotLooks[] = {"Blue armour, the city's first guardian",
                                   "Red armour, fast and fierce", "Gold armour, built for the long fight"};
constexpr const char* kPowers =
    "Punch and jump attack from the start. Car transformation from level 4, fire ball punch from "
    "level 6, stomp from level 7, dragon transformation from level 8, laser from level 9 and kick "
    "from level 10.";
// One text for each day of the week's calendar, for display alone. storeBar hands no amounts to
// DailyRewardPanel, so a prize changed here has to be changed where it is paid out as well.
const char* const kPrizes[] = {"200 GOLDS", "500 GOLDS", "STORM VIPER", "700 GOLDS", "1000 GOLDS", "1500 GOLDS",
                               "SOLAR GOLIATH"};

// Gives "/Canvas_Menu/robotSelection:VehicleSelection.ButtonClick" for "ButtonClick"; rewardsOp
// does the same for the calendar on the store object.
std::string vehicleOp(const std::string& op) { return fmt::format("{}:VehicleSelection.{}", kRobotPanel, op); }
std::string rewardsOp(const std::string& op) { return fmt::format("{}:DailyRewardPanel.{}", kStore, op); }

ordered_json robotStage(const fs::path& content) {
  ordered_json robots = ordered_json::array();
  robots.push_back(object("Stand", {{{"type", "Renderer"},
                                     {"shape", "cylinder"},
                                     {"size", {9, 0.4, 9}},
                                     {"materials", {"materials/steel.json"}}}}));
  // The three robots come from the same template, each painted in the colour set of its number,
  // and share one spot on the stand. Only one can be shown at a time without overlap.
  for (int i = 0; i < 3; ++i) {
    ordered_json r = robotModel(content, i, fmt::format("Robot_{}", i));
    // Hidden in the data: the screen shows exactly the current robot from its first step.
    r["active"] = false;
    robots.push_back(r);
  }
  // A scene object outside the canvas, inactive until it is needed. The menu manager gets it as
  // characterSelection, and VehicleSelection reaches the robots below it by their full paths.
  ordered_json stage = object("RobotStage", {}, robots, false);
  stage["position"] = {0, 0, 0};
  return stage;
}

ordered_json robotPanel() {
  // A text argument stands in quotes inside the call, as in ButtonClick("left"), while numbers
  // such as those of SelectLevel are written bare.
  ordered_json children = {backButton(menuOp("Main_Menu")),
                           button("Left", "", "chevron-left", fmt::format("{}(\"left\")", vehicleOp("ButtonClick")),
                                  {-250, 0, 80, 130}, TypeScale::heading),
                           button("Right", "", "chevron-right", fmt::format("{}(\"right\")", vehicleOp("ButtonClick")),
                                  {250, 0, 80, 130}, TypeScale::heading)};
  // One description for each robot, all inactive in the data and listed in the same order as
  // robotPowers below.
  for (int i = 0; i < 3; ++i)
    children.push_back(box(fmt::format("Powers_{}", i), {480, 20, 290, 380}, "#17233ad0",
                           {label("Name", kRobotNames[i], TypeScale::button, {0, -150, 280, 44}, kAccent),
                            label("Look", kRobotLooks[i], TypeScale::caption, {0, -100, 270, 50}, kDim),
                            label("Powers", kPowers, TypeScale::caption, {0, 50, 270, 230}, kWhite, 1)},
                           false, false));
  children.push_back(button("Next", "NEXT", "step-forward", menuOp("Mode_Selection"), {0, 290, 300, 70}, TypeScale::button, "#2f7d3b"));
  ordered_json coins = ordered_json::array();
  // Paths with a leading slash start at the top of the scene; those without one, such as Next and
  // Powers_0, name objects below the one that holds the component. The coin display belongs to the
  // store bar, a neighbour of this panel, so it needs the full path.
  ordered_json p = object("robotSelection", {fill(),
                                             {{"type", "VehicleSelection"},
                                              {"vehicles", {"/RobotStage/Robot_0", "/RobotStage/Robot_1", "/RobotStage/Robot_2"}},
                                              {"robotPowers", {"Powers_0", "Powers_1", "Powers_2"}},
                                              {"NextBtn", "Next"},
                                              {"Coin", {kStore + "/Golds"}},
                                              {"ClickSound", kClick}},
                                             audioSource()},
                          children, false);
  return p;
}

ordered_json dailyRewardsDialog() {
  ordered_json tiles = ordered_json::array();
  for (int d = 0; d < 7; ++d) {
    // Seven tiles 124 wide at steps of 140 stand 16 apart. They run from -482 to 482, inside the
    // dialog's 1100.
    const double x = -420 + 140 * d;
    // Day numbers count from 1 in the names and the texts, while `d` counts from 0 for the prize.
    // The marks Today and Taken are the size of the tile and start inactive; storeBar lists their
    // paths for DailyRewardPanel.
    tiles.push_back(box(fmt::format("Day_{}", d + 1), {x, -20, 124, 150}, kButton,
                        {box("Today", {0, 0, 124, 150}, kHighlight, {}, false, false),
                         label("Day", fmt::format("DAY {}", d + 1), TypeScale::body, {0, -50, 120, 30}, kAccent),
                         label("Prize", kPrizes[d], TypeScale::caption, {0, 10, 116, 60}),
                         box("Taken", {0, 0, 124, 150}, "#000000a0",
                             {label("Text", "TAKEN", TypeScale::body, {0, 0, 120, 40}, "#7bd88f")}, false, false)}));
  }
  // array() keeps the single label a list with one element. Plain braces round one JSON value may
  // be taken as a copy of that value, depending on the compiler, and the tiles could then not be
  // appended.
  ordered_json children = ordered_json::array({label("Title", "DAILY REWARDS", TypeScale::heading, {0, -200, 700, 56}, kAccent)});
  for (auto& t : tiles) children.push_back(t);
  children.push_back(label("Message", "", TypeScale::body, {0, 100, 900, 40}, kDim));
  children.push_back(button("Claim", "CLAIM", "gift", rewardsOp("Claim"), {110, 190, 240, 66}, TypeScale::button, "#2f7d3b"));
  children.push_back(button("Close", "CLOSE", "times", rewardsOp("Close"), {-150, 190, 200, 66}, TypeScale::button));
  return panel("DailyRewards", "#000000c8", {box("Dialog", {0, 0, 1100, 520}, kPanel, children)}, false);
}

ordered_json storeBar() {
  ordered_json taken = ordered_json::array(), today = ordered_json::array();
  // Counts from 1 to match the names Day_1 to Day_7 of dailyRewardsDialog, so entry 0 of each list
  // belongs to day 1.
  for (int d = 1; d <= 7; ++d) {
    taken.push_back(fmt::format("{}/DailyRewards/Dialog/Day_{}/Taken", kStore, d));
    today.push_back(fmt::format("{}/DailyRewards/Dialog/Day_{}/Today", kStore, d));
  }
  // The rewarded-video offer: clickable only while a video is ready. Its reward (200 golds)
  // puts the success dialog in its place until the player closes it.
  ordered_json offer = button("FreeGoldsOffer", "FREE GOLDS  +200", "play-circle", "", {480, 290, 240, 64}, TypeScale::body, "#7a3b8f");
  // Entry 2 of a button's components is the one with interactable and onClick. sceneSelectionPanel
  // uses the same index, so a new order of components in button() has to be followed in both
  // places.
  offer["components"][2]["interactable"] = false;
  offer["components"].push_back(
      {{"type", "WatchVideoHelper"}, {"onRewardedSuccess", {kStore + ":Rewardevideocall.onRewardedVideoCompleted"}}});
  ordered_json videoReward = panel(
      "VideoReward", "#000000c8",
      {box("Dialog", {0, 0, 560, 260}, kPanel,
           {label("Text", "YOU EARNED 200 GOLDS", TypeScale::heading, {0, -50, 520, 50}, kAccent),
            button("Ok", "OK", "check", kStore + ":Rewardevideocall.RewardedVideoCompleted", {0, 60, 200, 64}, TypeScale::button, "#2f7d3b")})},
      false);
  // The panel, the marks' owner and the claim button live below the store, but the prizes go to
  // VehicleSelection on the robot panel next door, hence the full path in grantReceiver.
  // Rewardevideocall finds the offer and the reward dialog by name among the children made here,
  // and VideoReward fills two of its fields.
  return object("robotSelectionStore", {fill(),
                                        {{"type", "DailyRewardPanel"},
                                         {"panel", "DailyRewards"},
                                         {"takenMarks", taken},
                                         {"todayMarks", today},
                                         {"claimButton", "DailyRewards/Dialog/Claim"},
                                         {"message", "DailyRewards/Dialog/Message"},
                                         {"grantReceiver", kRobotPanel}},
                                        {{"type", "Rewardevideocall"},
                                         {"rewardedvideoavailable", "FreeGoldsOffer"},
                                         {"rewardedvideoNotavailable", "VideoReward"},
                                         {"SuccessReward", "VideoReward"}}},
                {label("Title", "CHOOSE YOUR ROBOT", TypeScale::heading, {0, -300, 600, 56}, kAccent),
                 box("GoldsBack", {520, -300, 200, 56}, "#0a0f18d0", {}, true, false),
                 label("GoldsCaption", "GOLDS", TypeScale::caption, {470, -300, 80, 30}, kAccent),
                 label("Golds", " 0", TypeScale::button, {570, -300, 100, 40}),
                 button("DailyReward", "DAILY REWARD", "calendar", rewardsOp("Open"), {-480, 290, 240, 64}, TypeScale::body, "#8f6a1f"),
                 offer, dailyRewardsDialog(), videoReward},
                false);
}

// --- Settings: sound, music volume, quality ------------------------------------------------

const std::string kSettings = "/Canvas_Menu/Settings";

ordered_json settingsPanel() {
  const std::string dialog = kSettings + "/Dialog";
  // The button calls a component on itself: AudioOnOff is added just below, and the address still
  // has to be the full path from the top of the scene.
  ordered_json sound = button("Sound", "ON", "music", fmt::format("{}/Sound:AudioOnOff.SoundMethod", dialog),
                              {120, -110, 200, 60}, TypeScale::button);
  sound["components"].push_back({{"type", "AudioOnOff"}, {"soundOn", "SoundOn"}, {"soundOff", "SoundOff"}});
  // Its label is the state, ON or OFF, one shown at a time where the button's label sits.
  const ordered_json labelPlace = sound["children"][1]["components"][0];
  // Makes one of the two state labels and gives it the rectangle of the button's own label, so the
  // size passed to label() does not count.
  auto state = [&](const char* name, const char* text, const char* colour) {
    ordered_json l = label(name, text, TypeScale::button, {0, 0, 190, 56}, colour);
    l["components"][0] = labelPlace;
    return l;
  };
  // Keeps child 0 and drops the label that button() made. The right side is built from copies
  // before the assignment, so child 0 survives it; labelPlace, too, was copied earlier, because
  // the label it came from is gone after this line.
  sound["children"] = {sound["children"][0], state("SoundOn", "ON", "#7bd88f"), state("SoundOff", "OFF", "#ff6b6b")};
  // The slider reports to menuSettingManagerScript, which sits on the Settings panel itself and
  // not on the dialog that holds the slider.
  ordered_json music = slider("Music", {120, -10, 360, 28}, 0,
                              fmt::format("{}:menuSettingManagerScript.SetmusicValue", kSettings));
  // "." stands for the object that holds the component, so QualitySetting plays its click through
  // the audio source added last here.
  ordered_json quality = object("Quality", {rect({0, 100, 700, 84}),
                                            {{"type", "ButtonSelectionManager"},
                                             {"selectedSprite", "sprites/button_selected.png"},
                                             {"unselectedSprite", "sprites/button_unselected.png"},
                                             {"startingHighlightedIndex", -1}},
                                            {{"type", "QualitySetting"}, {"click", kClick}, {"src", "."}},
                                            audioSource()});
  const char* levels[] = {"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH"};
  ordered_json qButtons = ordered_json::array();
  // The position is the quality level passed to SetQuality, so the texts must stay in order from
  // lowest to highest. Buttons 130 wide at steps of 140 leave gaps of 10.
  for (int i = 0; i < 5; ++i) {
    // The .0 in the position makes it a double. A whole number worked out at run time may not be
    // put into a braced list of doubles without a cast.
    ordered_json b = button(fmt::format("Level_{}", i), levels[i], "tachometer",
                            fmt::format("{}/Quality:QualitySetting.SetQuality({})", dialog, i),
                            {-280.0 + 140 * i, 0, 130, 84}, TypeScale::caption);
    b["components"][1]["color"] = kWhite;  // the sprite gives the colour
    // The same picture that ButtonSelectionManager has as unselectedSprite, so the buttons start
    // out looking unselected.
    b["components"][1]["sprite"] = "sprites/button_unselected.png";
    qButtons.push_back(b);
  }
  quality["children"] = qButtons;
  // The underscore keeps the variable from hiding the function box(), which is called on the same
  // line.
  ordered_json box_ = box("Dialog", {0, 0, 800, 480}, kPanel,
                          {label("Title", "SETTINGS", TypeScale::heading, {0, -190, 600, 56}, kAccent),
                           label("SoundCaption", "SOUND", TypeScale::button, {-200, -110, 200, 40}, kWhite, 3), sound,
                           label("MusicCaption", "MUSIC VOLUME", TypeScale::button, {-200, -10, 240, 40}, kWhite, 3), music,
                           label("QualityCaption", "GRAPHICS QUALITY", TypeScale::body, {0, 38, 400, 36}, kDim), quality,
                           button("Close", "CLOSE", "times", menuOp("Settings_Close"), {0, 190, 220, 64}, TypeScale::button)});
  // The slider is found below this panel, but /Music and /Wallet are objects at the top of the
  // main menu scene. The panel therefore depends on mainMenuScene making both under these names.
  return object("Settings",
                {fill(),
                 {{"type", "Image"}, {"color", "#000000c8"}},
                 {{"type", "menuSettingManagerScript"},
                  {"musicSlider", "Dialog/Music"},
                  {"audioSourcesUsed", {"/Music"}},
                  {"preferenceManager", "/Wallet"}}},
                {box_}, false);
}

// --- The alternate game scene and its loading screen --------------------------------------

ordered_json loadingGameScene() {
  ordered_json screen = canvas("Canvas_Loading", 0,
                               {panel("Background", kBackground,
                                      {title("THE ARENA", -120, TypeScale::display),
                                       label("Caption", "LOADING THE ARENA...", TypeScale::button, {0, 150, 700, 40}),
                                       label("Tip", "Enemies come in at the gates: keep moving.", TypeScale::body, {0, 260, 900, 32},
                                             kDim)})});
  // loading2 gets no paths, so unlike in loadingScene there is no bar to connect.
  return scene({screen, object("loading2", {{{"type", "loading2"}}})});
}

// The arena's ground, four pillars by the gates and its navigation surface.
ordered_json arenaEnvironment() {
  // The shape that is drawn and the one that collides get the same size, so what the player sees
  // is what blocks the way. `at` is the middle of the box.
  auto solid = [](const std::string& name, std::array<double, 3> at, std::array<double, 3> size, const char* material) {
    ordered_json o = object(name, {{{"type", "Renderer"}, {"shape", "box"}, {"size", size}, {"materials", {material}}},
                                   {{"type", "BoxCollider"}, {"size", size}}});
    o["position"] = at;
    return o;
  };
  ordered_json sun = object("Sun", {{{"type", "Light"}, {"intensity", 1.0}}});
  sun["rotation"] = {50, -30, 0};
  // The ground is 1 thick and centred at -0.5, which puts its top at height 0. The pillars, 12
  // high and centred at 6, stand exactly on it.
  ordered_json children = {sun, solid("Ground", {0, -0.5, 0}, {160, 1, 160}, "materials/dark_metal.json")};
  // Each pillar is 8 wide, so the first covers x 14 to 22 and z 36 to 44 and leaves the gate
  // marker at 30, 30 in gameScene free.
  const double pillars[][2] = {{18, 40}, {-18, 40}, {18, -40}, {-18, -40}};
  for (int i = 0; i < 4; ++i)
    children.push_back(solid(fmt::format("Pillar_{}", i + 1), {pillars[i][0], 6, pillars[i][1]}, {8, 12, 8},
                             "materials/steel.json"));
  // The navigation surface sits on the parent of the ground and the pillars, so what the enemies
  // walk on and round is kept together below it.
  return object("Environment",
                {{{"type", "NavMeshSurface"}, {"agentRadius", 1.2}, {"agentHeight", 5}, {"agentMaxClimb", 0.6}}},
                children);
}

// The on-screen stick that walks the robot.
ordered_json stick(const std::string& name) {
  ordered_json knob = object("Knob", {rect({0, 0, 80, 80}),
                                      {{"type", "Image"}, {"color", "#ffffff59"}, {"raycastTarget", false}}});
  // Anchors of 0 and 1 mean the lower left corner, since y runs downwards. The offset of 40 and
  // -40 then moves the stick right and up, away from the edges. The handle names a component, the
  // RectTransform of the child Knob, and not just the object.
  ordered_json s = object(name, {{{"type", "RectTransform"},
                                  {"anchorMin", {0, 1}},
                                  {"anchorMax", {0, 1}},
                                  {"pivot", {0, 1}},
                                  {"anchoredPosition", {40, -40}},
                                  {"sizeDelta", {200, 200}}},
                                 {{"type", "Image"}, {"color", "#ffffff26"}},
                                 {{"type", "TouchJoystick"}, {"movementRange", 80}, {"handle", "Knob:RectTransform"}}},
                          {label("Label", "MOVE", TypeScale::body, {0, 0, 200, 200}), knob});
  return s;
}

const std::string kCustom = "/UIManagerCustom:UIManagerCustom";
// Gives "/UIManagerCustom:UIManagerCustom.PlayButton" for "PlayButton", so gameScene must keep
// both the object and its component under that name.
std::string customOp(const std::string& op) { return fmt::format("{}.{}", kCustom, op); }

ordered_json gameScene(const Links& links) {
  // An instance of the player's template, with just its name and the one component entry that
  // concerns this scene. Robot and camera point at each other: the locomotion's view is
  // /MainCamera, and the camera follows /RobotPlayer, so neither can be renamed alone.
  ordered_json robot = {{"template", "templates/robot_player.json"},
                        {"name", "RobotPlayer"},
                        {"components", {{{"type", "RobotLocomotion"}, {"view", "/MainCamera"}}}}};
  ordered_json camera = object("MainCamera", {{{"type", "Camera"}, {"fieldOfView", 60}},
                                              {{"type", "RobotFollowCamera"}, {"target", "/RobotPlayer"}},
                                              {{"type", "SoundListener"}}});
  camera["position"] = {0, 9, -16};
  camera["rotation"] = {22, 0, 0};
  ordered_json markers = ordered_json::array();
  // The gates lie at 30 in both directions, well within the ground, which reaches 80 to each side.
  const double gates[][2] = {{30, 30}, {-30, 30}, {30, -30}, {-30, -30}};
  ordered_json markerPaths = ordered_json::array();
  for (int i = 0; i < 4; ++i) {
    ordered_json m = object(fmt::format("Gate_{}", i + 1));
    m["position"] = {gates[i][0], 0, gates[i][1]};
    markers.push_back(m);
    // Built beside the markers, so the list keeps their order. The paths include the parent's
    // name, which the spawner object below has to carry.
    markerPaths.push_back(fmt::format("/Gates/Gate_{}", i + 1));
  }
  // LionPrefab is the name of the component's field; what it gets here is the enemy robot's
  // template. The component shares the object that holds the markers.
  ordered_json spawner = object("Gates",
                                {{{"type", "SpawnEnemy"},
                                  {"LionPrefab", "templates/enemy_robot.json"},
                                  {"waitTime", 2},
                                  {"LionPosition", markerPaths}}},
                                markers);
  // Shown while the arena is played.
  ordered_json controls = stick("Control_freak");
  controls["active"] = false;

  ordered_json levelButtons = ordered_json::array(), levelPaths = ordered_json::array();
  for (int i = 0; i < 15; ++i) {
    // Five columns and three rows: i = 7 is column 2 and row 1, at x = 0 and y = -10.
    const double x = -360 + 180 * (i % 5), y = -120 + 110 * (i / 5);
    // The name and the text count from 1, but ClickEvents gets the number from 0, so the button
    // marked 1 calls ClickEvents(0). SelectLevel in the main menu's levelPanel counts from 1
    // instead.
    levelButtons.push_back(button(fmt::format("Arena_{:02}", i + 1), std::to_string(i + 1), "star",
                                  fmt::format("/Canvas_Arena/levelSelection:LevelSelectionCustom.ClickEvents({})", i),
                                  {x, y, 150, 90}, TypeScale::heading));
    levelPaths.push_back(fmt::format("/Canvas_Arena/levelSelection/Arena_{:02}", i + 1));
  }
  ordered_json levelChildren = {title("ARENA LEVELS", -270, TypeScale::title), backButton(customOp("BackToMain"))};
  for (auto& b : levelButtons) levelChildren.push_back(b);
  levelChildren.push_back(label("Hint", "Win arena levels to open the next ones.", TypeScale::body, {0, 230, 800, 34}, kDim));
  ordered_json levels = panel("levelSelection", kBackground, levelChildren, false);
  // Added to the panel itself, because the arena buttons call
  // "/Canvas_Arena/levelSelection:LevelSelectionCustom". It is appended after the components that
  // panel() made, which leaves their positions unchanged. The key "loding" is the field's name as
  // the component has it.
  levels["components"].push_back({{"type", "LevelSelectionCustom"},
                                  {"levels", levelPaths},
                                  {"loding", "/Canvas_Arena/Loading"},
                                  {"ClickSound", kClick}});
  levels["components"].push_back(audioSource());

  // The only child of Canvas_Arena that starts active; the stick, the play screen, the level list,
  // the exit dialog and the loading screen are all written inactive. The way back to the city
  // calls /SceneLoader, which is made in the list at the end.
  ordered_json menu = panel("mainMenu", "#0e1624c0",
                            {title("THE ARENA", -250, TypeScale::title),
                             button("Play", "FIGHT", "play", customOp("PlayButton"), {0, -110, 360, 76}, TypeScale::heading, "#2f7d3b"),
                             button("Levels", "LEVELS", "bars", customOp("LevelSelection"), {0, -20, 360, 60}, TypeScale::button),
                             button("City", "BACK TO THE CITY", "home", "/SceneLoader:SceneLoader.LoadScene(\"MainMenu\")",
                                    {0, 50, 360, 60}, TypeScale::button),
                             button("MoreGames", "MORE GAMES", "gamepad", customOp("MoreBtn"), {0, 120, 360, 60}, TypeScale::button),
                             button("RateUs", "RATE US", "star", customOp("RateUs"), {0, 190, 360, 60}, TypeScale::button),
                             button("Exit", "EXIT", "power-off", customOp("ExitGame"), {0, 260, 360, 60}, TypeScale::button)});
  ordered_json playing = object("WeaponSelection", {fill()},
                                {label("Level", "ARENA", TypeScale::button, {0, -320, 400, 40}, kAccent),
                                 button("Menu", "MENU", "home", customOp("MainMenu"), {540, -310, 160, 60}, TypeScale::button)},
                                false);
  ordered_json exit = panel("ExitDialog", "#000000b8",
                            {box("Dialog", {0, 0, 560, 280}, kPanel,
                                 {label("Text", "Do you really want to quit?", TypeScale::heading, {0, -60, 500, 60}),
                                  button("Yes", "YES", "check", customOp("ExitYes"), {-120, 60, 200, 64}, TypeScale::button, "#8f2f2f"),
                                  button("No", "NO", "times", customOp("ExitNo"), {120, 60, 200, 64}, TypeScale::button)})},
                            false);
  ordered_json loading = panel("Loading", kBackground,
                               {title("THE ARENA", -120, TypeScale::display), label("Caption", "LOADING...", TypeScale::button, {0, 150, 600, 40})},
                               false);
  ordered_json ui = canvas("Canvas_Arena", 5, {controls, playing, menu, levels, exit, loading});
  // Holds the paths of the screens to switch between. Each repeats the name of an object under
  // Canvas_Arena, so renaming a screen means changing its entry here, and for the exit dialog the
  // one in ExitScreen below as well.
  ordered_json manager = object("UIManagerCustom",
                                {{{"type", "UIManagerCustom"},
                                  {"mainMenu", "/Canvas_Arena/mainMenu"},
                                  {"WeaponSelection", "/Canvas_Arena/WeaponSelection"},
                                  {"levelSelection", "/Canvas_Arena/levelSelection"},
                                  {"exitGameDialague", "/Canvas_Arena/ExitDialog"},
                                  {"Control_freak", "/Canvas_Arena/Control_freak"},
                                  {"ClickSound", kClick},
                                  {"moreGamesAddress", links.moreGames},
                                  {"rateUsAddress", links.rateUs}},
                                 audioSource()});
  const auto focus = focusLayer();
  ordered_json exitScreen = object("ExitScreen", {{{"type", "ExitScreen"}, {"exitGameDialague", "/Canvas_Arena/ExitDialog"}}});
  return scene({object("Wallet", {{{"type", "playerPreferenceManagerScript"}}}), manager, exitScreen,
                object("SceneLoader", {{{"type", "SceneLoader"}}}), arenaEnvironment(), camera,
                robot, spawner, ui, focus[0], focus[1]});
}

// --- Scene selection: the city, and the arena bought with golds ----------------------------

const std::string kScenes = "/Canvas_Menu/SceneSelection";
std::string scenesOp(const std::string& op) { return fmt::format("{}:SceneSelection.{}", kScenes, op); }

ordered_json sceneSelectionPanel() {
  // Builds one map's page with its texts and play button, then appends whatever `extra` holds,
  // which may be nothing. Both maps share one place, so just the page named Scene_1 starts active.
  auto map = [](const std::string& name, const std::string& text, const std::string& caption,
                const std::string& onPlay, ordered_json extra) {
    ordered_json children = {label("Name", text, TypeScale::heading, {0, -160, 600, 60}, kAccent),
                             label("Caption", caption, TypeScale::body, {0, -80, 640, 80}, kDim),
                             button("Play", "PLAY", "play", onPlay, {0, 40, 300, 76}, TypeScale::heading, "#2f7d3b")};
    for (auto& e : extra) children.push_back(e);
    return box(name, {0, 10, 760, 440}, kPanel, children, name == "Scene_1");
  };
  ordered_json price = button("Price", "UNLOCK FOR 20000 GOLDS", "lock", fmt::format("{}(\"unlock\")", scenesOp("ButtonClick")),
                              {0, 140, 420, 64}, TypeScale::body, "#8f6a1f");
  // The city's play button stays in the menu and opens the mode selection, while the arena's loads
  // another scene. array() is needed round the single price button so that `extra` is a list in
  // either case.
  ordered_json scenes = {
      map("Scene_1", "THE CITY", "Fifty levels in every mode: classic, mech robot, custom and free roaming.",
          menuOp("Mode_Selection"), ordered_json::array()),
      map("Scene_2", "THE ARENA", "Fifteen arena levels: enemy robots come in at the four gates.",
          "/SceneLoader:SceneLoader.LoadScene(\"LoadingGameScene\")", ordered_json::array({price}))};
  // Yes, No and the price button all call ButtonClick and differ in the word they pass, so these
  // words have to match what SceneSelection expects.
  ordered_json yesNo = box("UnlockDialog", {0, 0, 620, 300}, kPanel,
                           {label("Text", "Open the arena for 20000 golds?", TypeScale::button, {0, -70, 560, 50}),
                            button("Yes", "YES", "check", fmt::format("{}(\"yes\")", scenesOp("ButtonClick")),
                                   {-130, 60, 220, 64}, TypeScale::button, "#2f7d3b"),
                            button("No", "NO", "times", fmt::format("{}(\"no\")", scenesOp("ButtonClick")), {130, 60, 220, 64}, TypeScale::button)},
                           false);
  // Short of golds, the player may watch a video for some: the dialog gives way to the offer.
  ordered_json moreGolds = button("WatchVideo", "WATCH VIDEO  +200", "play-circle", fmt::format("{}(\"no\")", scenesOp("ButtonClick")),
                                  {130, 70, 260, 64}, TypeScale::body, "#7a3b8f");
  // onClick is a list of calls. This appends a second one after ButtonClick("no"), so a single
  // press sends both.
  moreGolds["components"][2]["onClick"].push_back(scenesOp("ShowRewardedVideoPanel"));
  ordered_json tooFew = box("NotEnoughDialog", {0, 0, 620, 300}, kPanel,
                            {label("Text", "You need 20000 golds to open the arena. Win levels to earn more.", TypeScale::button,
                                   {0, -60, 560, 90}),
                             button("Ok", "OK", "check", fmt::format("{}(\"no\")", scenesOp("ButtonClick")), {-150, 70, 220, 64}, TypeScale::button),
                             moreGolds},
                            false);
  // The rewarded-video offer, over the whole screen so nothing beneath opens a second dialog.
  // Its button is clickable only while a video is ready; the reward pays 200 golds and closes it.
  ordered_json watch = button("Watch", "WATCH", "play-circle", "", {-130, 60, 220, 64}, TypeScale::button, "#7a3b8f");
  watch["components"][2]["interactable"] = false;
  // Here the reward goes to SceneSelection, whereas the store bar's offer sends it to
  // Rewardevideocall.
  watch["components"].push_back({{"type", "WatchVideoHelper"}, {"onRewardedSuccess", {scenesOp("AdsSuccessPanel")}}});
  ordered_json video = panel(
      "WatchVideo", "#000000a0",
      {box("Dialog", {0, 0, 620, 300}, kPanel,
           {label("Text", "Watch a video for 200 golds?", TypeScale::button, {0, -60, 560, 50}), watch,
            button("NoThanks", "NO THANKS", "times", fmt::format("{}:Rewardevideocall.RewardedVideoNotCompleted", kScenes),
                   {130, 60, 220, 64}, TypeScale::button)})},
      false);
  // A container that stays active and covers the screen without colour, so each dialog can be
  // switched by itself.
  ordered_json dialogs = panel("Dialogs", "#00000000", {yesNo, tooFew, video});
  // Without this the container, though it cannot be seen, would catch the presses meant for the
  // map behind it. Entry 1 is the image that panel() made.
  dialogs["components"][1]["raycastTarget"] = false;
  // The words "lft" and "rght" are spelled as changepanel receives them and differ from the "left"
  // and "right" of the robot panel.
  ordered_json children = {title("SELECT MAP", -290, TypeScale::title), backButton(menuOp("Main_Menu")),
                           button("Left", "", "chevron-left", fmt::format("{}:changepanel.SceneClick(\"lft\")", kScenes),
                                  {-500, 10, 80, 130}, TypeScale::heading),
                           button("Right", "", "chevron-right", fmt::format("{}:changepanel.SceneClick(\"rght\")", kScenes),
                                  {500, 10, 80, 130}, TypeScale::heading)};
  for (auto& s : scenes) children.push_back(s);
  children.push_back(dialogs);
  ordered_json p = panel("SceneSelection", kBackground, children, false);
  // SceneBtn and the scenepanel list below name the maps in the same order, the city first, so the
  // same index means the same map in both.
  p["components"].push_back({{"type", "SceneSelection"},
                             {"SceneBtn", {kScenes + "/Scene_1/Play", kScenes + "/Scene_2/Play"}},
                             {"pricebutton", kScenes + "/Scene_2/Price"},
                             {"unlockDialogue", kScenes + "/Dialogs/UnlockDialog"},
                             {"NoUnlockLevelDialogue", kScenes + "/Dialogs/NotEnoughDialog"},
                             {"watchvideo", kScenes + "/Dialogs/WatchVideo"},
                             {"ClickSound", kClick}});
  p["components"].push_back({{"type", "changepanel"}, {"scenepanel", {kScenes + "/Scene_1", kScenes + "/Scene_2"}}});
  // "No thanks" closes the offer without a video.
  p["components"].push_back({{"type", "Rewardevideocall"}, {"rewardedvideoavailable", kScenes + "/Dialogs/WatchVideo"}});
  p["components"].push_back(audioSource());
  return p;
}

ordered_json mainMenuScene(const fs::path& content, const Links& links) {
  ordered_json camera = object("MenuCamera", {{{"type", "Camera"}, {"fieldOfView", 40}, {"clearColor", "#1a2740"}},
                                              {{"type", "SoundListener"}}});
  camera["position"] = {0, 5, -22};
  camera["rotation"] = {6, 0, 0};
  ordered_json light = object("Sun", {{{"type", "Light"}, {"intensity", 1.0}}});
  light["rotation"] = {50, -30, 0};
  // The showcase robot is a separate copy in colour set 0, apart from the three on the robot
  // stage, so one can be hidden without the other.
  ordered_json cutscene = object("cutscene", {},
                                 {object("Floor", {{{"type", "Renderer"},
                                                    {"shape", "cylinder"},
                                                    {"size", {9, 0.4, 9}},
                                                    {"materials", {"materials/steel.json"}}}}),
                                  robotModel(content, 0, "ShowcaseRobot")});
  cutscene["position"] = {3, 0, 0};
  // The names of these panels are the first step below /Canvas_Menu in the paths of the managers,
  // the buttons and the back key.
  ordered_json ui = canvas("Canvas_Menu", 0,
                           {mainMenuPanel(), robotPanel(), storeBar(), sceneSelectionPanel(), modePanel(), customPanel(),
                            levelPanel(),
                            settingsPanel(), exitPanel(),
                            loadingDialog("LoadingDailog", "LOADING LEVEL..."),
                            loadingDialog("LoadingDailog_freemode", "LOADING FREE MODE...")});
  // Must keep the order of the cards in modePanel, because SelectMode_Hover gets the card's
  // position; the custom list below depends on customPanel in the same way.
  ordered_json modeHovers = ordered_json::array();
  for (const char* n : {"Classic", "MechRobot", "Custom", "FreeMode"})
    modeHovers.push_back(fmt::format("/Canvas_Menu/ModeSelection/{}/Hover", n));
  ordered_json customHovers = ordered_json::array();
  for (const char* n : {"Dragon", "Car", "Lion"})
    customHovers.push_back(fmt::format("/Canvas_Menu/CustomSelection/{}/Hover", n));
  // Three components share this object: the menu's manager, its audio source and the
  // CutsceneLauncher that the Story button calls as "/MenuManager:CutsceneLauncher.Play".
  ordered_json manager = object(
      "MenuManager", {{{"type", "MianmenuUimanager"},
                       {"Mainmenu", "/Canvas_Menu/Mainmenu"},
                       {"cutscene", "/cutscene"},
                       {"ModeSelection", "/Canvas_Menu/ModeSelection"},
                       {"CustomSelection", "/Canvas_Menu/CustomSelection"},
                       {"levelSelection", "/Canvas_Menu/levelSelection"},
                       {"robotSelection", kRobotPanel},
                       {"characterSelection", "/RobotStage"},
                       {"robotSelectionStore", kStore},
                       {"Exitpanel", "/Canvas_Menu/Exitpanel"},
                       {"settingsPanel", kSettings},
                       {"sceneSelection", kScenes},
                       {"iconad", {"/Canvas_Menu/Mainmenu/RoyalRobot"}},
                       {"SelectHover", modeHovers},
                       {"Selectbtn", "/Canvas_Menu/ModeSelection/Select"},
                       {"SelectadvancedHover", customHovers},
                       {"Selectadvancedbtn", "/Canvas_Menu/CustomSelection/Select"},
                       {"ClickSound", kClick},
                       {"ClickSound_2", kClick},
                       {"moreGamesAddress", links.moreGames},
                       {"rateUsAddress", links.rateUs},
                       {"royalRobotAddress", links.royalRobot}},
                      audioSource(), {{"type", "CutsceneLauncher"}}});
  ordered_json levelButtons = ordered_json::array(), labels = ordered_json::array(), hovers = ordered_json::array();
  // The three lists grow together, so entry level - 1 in each belongs to the same button. Label is
  // the child that button() makes, Hover the one levelPanel adds.
  for (int level = 1; level <= kLevelCount; ++level) {
    levelButtons.push_back(levelButtonPath(level));
    labels.push_back(levelButtonPath(level) + "/Label");
    hovers.push_back(levelButtonPath(level) + "/Hover");
  }
  // This top-level object holds the script, and its name differs from that of the panel
  // /Canvas_Menu/levelSelection just by the capital letter. levelOp() addresses this one, while
  // the paths in its fields lead into the panel.
  ordered_json levels = object(
      "LevelSelection", {{{"type", "LevelSelection"},
                          {"levelBtns", levelButtons},
                          {"BtnText", labels},
                          {"BtnHover", hovers},
                          {"Selectbtn", "/Canvas_Menu/levelSelection/Play"},
                          {"levelbags",
                           {"/Canvas_Menu/levelSelection/Page_1", "/Canvas_Menu/levelSelection/Page_2",
                            "/Canvas_Menu/levelSelection/Page_3"}},
                          {"leftbtn", "/Canvas_Menu/levelSelection/Left"},
                          {"rightbtn", "/Canvas_Menu/levelSelection/Right"},
                          {"LoadingDailog", "/Canvas_Menu/LoadingDailog"},
                          {"LoadingFiller", "/Canvas_Menu/LoadingDailog/Bar/Fill"},
                          {"LoadingDailog_freemode", "/Canvas_Menu/LoadingDailog_freemode"},
                          {"LoadingFiller_freemode", "/Canvas_Menu/LoadingDailog_freemode/Bar/Fill"},
                          {"myAudio", "."},
                          {"ClickSound", kClick},
                          {"ClickSound_2", kClick}},
                         audioSource(kClick)});
  ordered_json musicSource = audioSource(kMusic, true, true, 0.6);
  musicSource["role"] = 1;  // steps back under voice-overs
  // The settings panel lists this object as /Music among the audio sources it uses, so the name is
  // fixed. The volume script looks to /Wallet, as the settings panel does.
  ordered_json music = object("Music", {musicSource,
                                        {{"type", "musicVolumeAdjustScript"}, {"playerPreference", "/Wallet"}}});
  // Topmost panels first: the exit dialog over everything, the level panel over the custom one.
  ordered_json back = object(
      "BackKey", {{{"type", "BackKey"},
                   {"backButtons",
                    {"/Canvas_Menu/Exitpanel/Dialog/No", kSettings + "/Dialog/Close", kStore + "/DailyRewards/Dialog/Close",
                     "/Canvas_Menu/levelSelection/Back", "/Canvas_Menu/CustomSelection/Back",
                     "/Canvas_Menu/ModeSelection/Back", kScenes + "/Dialogs/UnlockDialog/No",
                     kScenes + "/Dialogs/NotEnoughDialog/Ok", kScenes + "/Back", kRobotPanel + "/Back"}},
                   {"fallback", "/Canvas_Menu/Mainmenu/Exit"},
                   {"blockers", {"/Canvas_Menu/LoadingDailog", "/Canvas_Menu/LoadingDailog_freemode"}}}});
  const auto focus = focusLayer();
  // The ad manager woken here is kept for the rest of the run; the game scene's is a duplicate.
  ordered_json ads = object("AdManager", {{{"type", "AdmobUnityAds_Multiple"},
                                           {"dontDestroyOnload", true},
                                           {"rewardedIds", "settings/ad_units.json"},
                                           {"initDelay", 0.5}}});
  // The names of these objects are where each path with a leading slash begins. Besides the
  // managers, the list has to include Wallet and SceneLoader, which components and buttons in the
  // panels refer to.
  return scene({object("Wallet", {{{"type", "playerPreferenceManagerScript"}}}), ads, manager, levels, camera, light,
                cutscene, robotStage(content), music, back, focus[0], object("SceneLoader", {{{"type", "SceneLoader"}}}),
                ui, focus[1]});
}

// Binary mode and a fixed indent of one space give the same bytes on each platform, which a
// comparison with the committed files needs.
void write(const fs::path& file, const ordered_json& j) {
  std::ofstream out(file, std::ios::binary);
  out << j.dump(1) << '\n';
  // Also catches a file that could not be opened, since the failed state stays set through the
  // writing. A missing folder ends here too: it is not created.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: frontgen CONTENT_DIR [SCENES_OUT_DIR]\n");
    return 2;
  }
  try {
    const fs::path content = argv[1];
    const Links links = readLinks(content);
    // The second folder changes just where the scenes go; links and templates are read from the
    // content folder either way.
    const fs::path scenes = argc == 3 ? fs::path(argv[2]) : content / "scenes";
    // Each scene is built in full before write() opens its file, so an error while building leaves
    // that file as it was. Scenes written earlier in the run stay written.
    write(scenes / "Consent.json", consentScene(links));
    write(scenes / "StartUp.json", startUpScene());
    write(scenes / "Loading.json", loadingScene());
    write(scenes / "MainMenu.json", mainMenuScene(content, links));
    write(scenes / "LoadingGameScene.json", loadingGameScene());
    write(scenes / "GameScene.json", gameScene(links));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frontgen: %s\n", e.what());
    // Exit code 1 means that reading, building or writing failed, and 2 above that the arguments
    // were wrong.
    return 1;
  }
  return 0;
}
