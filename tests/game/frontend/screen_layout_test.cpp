// Every screen of the game laid out at the sizes players have (a small old monitor, 720p,
// 1440p and a 19.5:9 phone held sideways): no two things a player reads or touches overlap,
// the minimap included, none of them leaves the screen, and every text fits its rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "log/log.h"
#include "minimap/minimap.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "ui/pointer.h"
#include "ui/rect_transform.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace ironshift::test {
namespace {

namespace fs = std::filesystem;

struct ScreenSize {
  const char* name;
  int width, height;
};
const ScreenSize kSizes[] = {{"800x600", 800, 600}, {"1280x720", 1280, 720}, {"2560x1440", 2560, 1440}, {"phone_19_5x9", 2340, 1080}};

// One screen: the scene it is in, what is shown and what is put away for it (the other forms'
// controls, the dialogs), and whether the minimap is up.
struct Screen {
  const char* name;
  const char* scene;
  std::vector<const char*> show, hide;
  bool minimap = false;
};

const std::vector<const char*> kFormCanvases = {"/Canvas_RobotControls", "/Canvas_RobotLion", "/Canvas_Dragon",
                                                 "/Canvas_Car", "/Canvas_Lion", "/Canvas_MacRobot"};
const std::vector<const char*> kLevelDialogs = {"/Canvas_Dialogs/VictoryImage", "/Canvas_Dialogs/PauseDialog",
                                                 "/Canvas_Dialogs/WinDialog", "/Canvas_Dialogs/LoseDialog",
                                                 "/Canvas_Dialogs/LoadingDialog", "/Canvas_HUD/General/ObjectiveBox",
                                                 "/Canvas_HUD/General/UnlockInfo", "/Canvas_HUD/General/HealthInfo"};
const std::vector<const char*> kMenuPanels = {
    "/Canvas_Menu/Mainmenu",      "/Canvas_Menu/robotSelection", "/Canvas_Menu/robotSelectionStore",
    "/Canvas_Menu/SceneSelection", "/Canvas_Menu/ModeSelection", "/Canvas_Menu/CustomSelection",
    "/Canvas_Menu/levelSelection", "/Canvas_Menu/Settings",      "/Canvas_Menu/Exitpanel",
    "/Canvas_Menu/LoadingDailog", "/Canvas_Menu/LoadingDailog_freemode"};

std::vector<const char*> allBut(const std::vector<const char*>& all, const std::vector<const char*>& keep) {
  std::vector<const char*> out;
  for (const char* p : all)
    if (std::none_of(keep.begin(), keep.end(), [&](const char* k) { return std::string(k) == p; })) out.push_back(p);
  return out;
}

std::vector<const char*> join(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Screen> screens() {
  std::vector<Screen> out;
  // In a level: each form's controls under the HUD, with the minimap.
  const std::vector<std::pair<const char*, std::vector<const char*>>> forms = {
      {"level_robot", {"/Canvas_RobotControls", "/Canvas_RobotLion"}}, {"level_dragon", {"/Canvas_Dragon"}},
      {"level_dragon_flying", {"/Canvas_Dragon", "/Canvas_Dragon/DragonControls/FlyPad"}},
      {"level_car", {"/Canvas_Car"}}, {"level_lion", {"/Canvas_Lion"}}, {"level_mech", {"/Canvas_MacRobot"}}};
  for (const auto& [name, canvases] : forms) {
    std::vector<const char*> show = join(canvases, {"/Canvas_HUD", "/Canvas_HUD/General/TimeLeftPanel", "/Canvas_HUD/General/Prompt"});
    std::vector<const char*> hide = join(allBut(kFormCanvases, canvases), kLevelDialogs);
    // On the ground the dragon shows its take-off button; in the air the flight pad instead.
    if (std::string(name) == "level_dragon") hide.push_back("/Canvas_Dragon/DragonControls/FlyPad");
    if (std::string(name) == "level_dragon_flying") hide.push_back("/Canvas_Dragon/DragonControls/Fly");
    out.push_back({name, "GamePlay", show, hide, true});
  }
  // Each of the level's dialogs and boxes on its own, over nothing that takes touches.
  for (const char* d : kLevelDialogs)
    out.push_back({d, "GamePlay", {d}, join(join(kFormCanvases, allBut(kLevelDialogs, {d})), {"/Canvas_HUD/General/Bars",
        "/Canvas_HUD/General/Clock", "/Canvas_HUD/General/LevelLabel", "/Canvas_HUD/General/PauseButton",
        "/Canvas_HUD/General/HealthButton", "/Canvas_HUD/General/Prompt", "/Canvas_HUD/General/TimeLeftPanel"})});
  // The menu's panels; the robot screen is two panels at once.
  const std::vector<std::vector<const char*>> menus = {{"/Canvas_Menu/Mainmenu"},
                                                       {"/Canvas_Menu/robotSelection", "/Canvas_Menu/robotSelectionStore"},
                                                       {"/Canvas_Menu/SceneSelection"}, {"/Canvas_Menu/ModeSelection"},
                                                       {"/Canvas_Menu/CustomSelection"}, {"/Canvas_Menu/levelSelection"},
                                                       {"/Canvas_Menu/Settings"}, {"/Canvas_Menu/Exitpanel"},
                                                       {"/Canvas_Menu/LoadingDailog"}};
  for (const auto& panels : menus) out.push_back({panels.front(), "MainMenu", panels, allBut(kMenuPanels, panels)});
  // The first screen's privacy dialog.
  out.push_back({"consent", "Consent", {"/ConsentScript/Dialog"}, {}});
  return out;
}

// Something a player reads or touches, where it sits on the screen.
struct Item {
  const engine::Object* object;
  engine::Rect rect;
  std::string name;
};

bool fixedSize(const engine::Object& o) {
  const auto* rt = o.getComponent<engine::RectTransform>();
  return rt && rt->anchorMin == rt->anchorMax;
}

bool isControl(const engine::Object& o) {
  return std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
    return c->enabled() && dynamic_cast<const engine::PointerTarget*>(c.get()) != nullptr;
  });
}

bool showsText(const engine::Object& o) {
  const auto* t = o.getComponent<engine::Text>();
  return t && t->enabled() && !t->text.empty();
}

bool inside(const engine::Object& o, const engine::Object& ancestor) {
  for (const engine::Object* p = o.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Controls and texts of a fixed size (a widget stretched over its parent is a backdrop, an
// area or a caption that fills its box, and goes with what it fills), and the minimap.
std::vector<Item> itemsOnScreen(engine::World& world, glm::vec2 screen) {
  auto* ui = world.system<engine::UiSystem>();
  std::vector<Item> out;
  std::vector<const engine::Object*> stack;
  for (const auto& r : world.roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    const engine::Object* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
    if (!fixedSize(*o) || !(isControl(*o) || showsText(*o))) continue;
    if (auto rect = ui->screenRectOf(*o)) out.push_back({o, *rect, o->path()});
  }
  if (engine::Minimap* map = engine::activeMinimap(world); map && map->object().activeInHierarchy()) {
    const glm::vec4 v = map->viewportFor(screen.x, screen.y);
    // The viewport counts from the bottom-left; the UI from the top-left.
    out.push_back({&map->object(), {v.x * screen.x, (1.0f - v.y - v.w) * screen.y, v.z * screen.x, v.w * screen.y}, "the minimap"});
  }
  return out;
}

std::string describe(const engine::Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return s.str();
}

// Overlaps smaller than a pixel are rounding, not a fault.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w >= 1.0f && h >= 1.0f;
}

std::vector<std::string> faults(const std::vector<Item>& items, glm::vec2 screen) {
  std::vector<std::string> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    if (a.rect.x < -0.5f || a.rect.y < -0.5f || a.rect.x + a.rect.width > screen.x + 0.5f ||
        a.rect.y + a.rect.height > screen.y + 0.5f)
      out.push_back(a.name + " leaves the screen: " + describe(a.rect));
    for (size_t j = i + 1; j < items.size(); ++j) {
      const Item& b = items[j];
      if (inside(*a.object, *b.object) || inside(*b.object, *a.object)) continue;  // a label on its button
      if (overlap(a.rect, b.rect))
        out.push_back(a.name + " " + describe(a.rect) + " overlaps " + b.name + " " + describe(b.rect));
    }
  }
  return out;
}

// Whether the object or one above it is scaled (a pop-in tween): its text keeps its size
// while its rectangle grows, until the tween ends.
bool scaled(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p->transform().localScale() != glm::vec3(1.0f)) return true;
  return false;
}

// Texts that do not fit their rectangle as drawn: a line wider than it (a word too long to
// wrap), or more lines than its height holds by half a line.
std::vector<std::string> textFaults(engine::UiSystem& ui) {
  std::vector<std::string> out;
  for (const engine::DrawItem& d : ui.drawList()) {
    const auto* text = dynamic_cast<const engine::Text*>(d.widget.get());
    if (!text || d.text.lines.empty() || scaled(text->object())) continue;
    const float lineHeight = d.text.lines.front().rect.height;
    float widest = 0;
    for (const auto& l : d.text.lines) widest = std::max(widest, l.rect.width);
    const float tall = lineHeight * static_cast<float>(d.text.lines.size());
    if (widest > d.rect.width + 1.0f || tall > d.rect.height + lineHeight * 0.5f)
      out.push_back(text->object().path() + " \"" + text->text + "\" (" + std::to_string(d.text.lines.size()) +
                    " line(s), " + std::to_string(static_cast<int>(widest)) + " x " + std::to_string(static_cast<int>(tall)) +
                    ") does not fit " + describe(d.rect));
  }
  return out;
}

class ScreenLayout : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::log::setStderrLevel(engine::log::Level::error);
    std::random_device rd;
    data_ = new fs::path(fs::temp_directory_path() / ("ironshift-layout-" + std::to_string(rd())));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*data_);
    delete data_;
  }
  std::unique_ptr<engine::World> load(const std::string& scene) {
    auto world = std::make_unique<engine::World>(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
    world->setPrefs(engine::PreferenceStore::open(*data_ / scene));
    world->scenes().readBuildOrder();
    installEngine(*world, EngineOptions{.headless = true});
    installGame(*world);
    world->scenes().load(scene);
    for (int i = 0; i < 3; ++i) world->frame(1.0f / 60.0f);
    return world;
  }
  static fs::path* data_;
};
fs::path* ScreenLayout::data_ = nullptr;

TEST_F(ScreenLayout, NothingOverlapsOrLeavesTheScreenAtAnySize) {
  std::vector<std::string> all;
  for (const char* scene : {"GamePlay", "MainMenu", "Consent"}) {
    auto world = load(scene);
    for (const Screen& s : screens()) {
      if (std::string(s.scene) != scene) continue;
      for (const char* p : s.hide)
        if (engine::Object* o = world->find(p)) o->setActive(false);
      for (const char* p : s.show) {
        engine::Object* o = world->find(p);
        ASSERT_NE(o, nullptr) << s.name << ": no " << p;
        for (engine::Object* up = o; up; up = up->parent()) up->setActive(true);
      }
      if (auto* map = world->find("/Minimap")) map->setActive(s.minimap);
      world->frame(1.0f / 60.0f);  // what was shown has its first frame (a toggle picks its face)
      for (const ScreenSize& size : kSizes) {
        const glm::vec2 screen(size.width, size.height);
        world->system<engine::UiSystem>()->setScreenSize(screen);
        for (const std::string& f : faults(itemsOnScreen(*world, screen), screen))
          all.push_back(std::string(s.name) + " at " + size.name + ": " + f);
        for (const std::string& f : textFaults(*world->system<engine::UiSystem>()))
          all.push_back(std::string(s.name) + " at " + size.name + ": " + f);
      }
    }
  }
  std::string report;
  for (const std::string& f : all) report += f + "\n";
  EXPECT_TRUE(all.empty()) << all.size() << " layout faults:\n" << report;
}

}  // namespace
}  // namespace ironshift::test
