/*
 * Draws the developer windows and the player's notice with Dear ImGui, and decides which SDL
 * events they keep from the game. The windows are rebuilt from the live world on every draw: each
 * widget edits a local copy of a value, and the change is written back in the same pass. The tree
 * sets the selected object that the inspector then shows. Events must reach handleEvent before the
 * draw that is to react to them, while its answer rests on what ImGui worked out in the last
 * frame. If a backend fails to start, ready stays false and both drawing and event handling do
 * nothing.
 */
#include "window/dev_overlay.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "core/world.h"
#include "log/log.h"
#include "physics/physics_world.h"
#include "reflect/type_info.h"
#include "render/frame_plan.h"
#include "render/gl/gl_program.h"
#include "render/gl/gl_renderer.h"
#include "render/render_system.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "store/preference_store.h"
#include "window/window.h"

namespace engine {
namespace {

// An editor for one reflected field; writes back only what the user changed.
void fieldEditor(Component& c, const FieldInfo& f) {
  // The widgets work on a copy of the value. The result goes through f.set, which may refuse it;
  // the refusal is logged and the next frame reads the field anew.
  Value v = f.get(c);
  Value next;
  bool changed = false;
  const char* label = f.name.c_str();
  switch (f.kind) {
    case ValueKind::Bool: {
      bool b = v.as<bool>();
      if ((changed = ImGui::Checkbox(label, &b))) next = b;
      break;
    }
    case ValueKind::Int: {
      int i = v.as<int>();
      if ((changed = ImGui::InputInt(label, &i))) next = i;
      break;
    }
    case ValueKind::Float: {
      float x = 0;
      v.toFloat(x);
      if ((changed = ImGui::DragFloat(label, &x, 0.05f))) next = x;
      break;
    }
    case ValueKind::String: {
      std::string s = v.as<std::string>();
      // Text is handed over on Enter, not at each keystroke, so the component does not see
      // half-typed names.
      if ((changed = ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue))) next = s;
      break;
    }
    case ValueKind::Vec2: {
      glm::vec2 x = v.as<glm::vec2>();
      if ((changed = ImGui::DragFloat2(label, &x.x, 0.05f))) next = x;
      break;
    }
    case ValueKind::Vec3: {
      glm::vec3 x = v.as<glm::vec3>();
      if ((changed = ImGui::DragFloat3(label, &x.x, 0.05f))) next = x;
      break;
    }
    case ValueKind::Vec4: {
      glm::vec4 x = v.as<glm::vec4>();
      // Each Vec4 field is edited as a colour, whatever it is used for.
      if ((changed = ImGui::ColorEdit4(label, &x.x))) next = x;
      break;
    }
    case ValueKind::Quat: {
      // The angles are worked out from the quaternion on every frame, so after an edit they may
      // read differently for the same rotation.
      glm::vec3 e = quatToEuler(v.as<glm::quat>());
      if ((changed = ImGui::DragFloat3(label, &e.x, 0.5f))) next = eulerToQuat(e);
      break;
    }
    default:
      // References, assets and lists are shown, not edited: a typo there would break links.
      ImGui::TextDisabled("%s: %s", label, v.describe().c_str());
      break;
  }
  if (changed) {
    std::string err;
    if (!f.set(c, next, err)) log::warning("overlay: {}.{}: {}", c.typeName(), f.name, err);
  }
}

}  // namespace

struct DevOverlay::Impl {
  World& world;
  Window& window;
  ConsoleRunner console;
  // A handle, so that an object destroyed while selected reads as null and the inspector falls
  // back to its hint.
  Handle<Object> selected;
  std::string consoleLine;
  std::vector<std::string> consoleOutput;
  bool ready = false;
  // Tells whether this overlay has a line source set in the renderer, and so whether the
  // destructor must take it out.
  bool physicsLines = false;
  // Where the pointer events last put the pointer (window units). The SDL backend reads SDL's
  // own mouse state, which only follows the pointer while the window has a focus; the events
  // are what the game sees too, so the overlay follows them once it has any.
  std::optional<ImVec2> pointer;
  std::string notice;
  Uint64 noticeUntil = 0;  // SDL_GetTicks64 milliseconds

  Impl(World& w, Window& win, ConsoleRunner c) : world(w), window(win), console(std::move(c)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
    ImGui::StyleColorsDark();
    // The version line has to suit the kind of context the window made, or the backend's shaders
    // would not compile.
    const char* glsl = contextDialect() == ShaderDialect::Es300 ? "#version 300 es" : "#version 330 core";
    ready = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) && ImGui_ImplOpenGL3_Init(glsl);
    if (!ready) log::error("the developer overlay could not start; F1 does nothing");
  }

  ~Impl() {
    // The line source points into this overlay's world; it goes with the overlay.
    if (physicsLines)
      if (auto* r = world.system<RenderSystem>()) r->setDebugLines({});
    // The backends keep their state in the ImGui context, so they are shut down before it is
    // destroyed.
    if (ready) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
  }

  // Draws one object and, while its node is open, its children by recursion.
  void tree(Object& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address serves as the ImGui id, so siblings with the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // Asks about the last item submitted, so it has to come before the children are drawn.
    if (ImGui::IsItemClicked()) selected = &o;
    if (open) {
      for (size_t i = 0; i < o.childCount(); ++i) tree(*o.child(i));
      // Each node that reports itself open needs one pop, leaves included; otherwise the indent
      // and id stacks go out of step.
      ImGui::TreePop();
    }
  }

  void inspector(Object& o) {
    ImGui::Text("%s", o.path().c_str());
    bool active = o.activeSelf();
    if (ImGui::Checkbox("active", &active)) o.setActive(active);
    ImGui::SameLine();
    ImGui::Text("tag %s  layer %d", o.tag().c_str(), o.layer());
    Transform& t = o.transform();
    glm::vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.setLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      // The index keeps the ids of equal labels apart: every component has an \"##enabled\" box,
      // and two of one type share all their field names.
      ImGui::PushID(static_cast<int>(i));
      bool enabled = c.enabled();
      if (ImGui::Checkbox("##enabled", &enabled)) c.setEnabled(enabled);
      ImGui::SameLine();
      if (ImGui::CollapsingHeader(c.typeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        for (const FieldInfo& f : c.type().fields) fieldEditor(c, f);
      ImGui::PopID();
    }
  }

  void sceneWindow() {
    // FirstUseEver gives way to a layout the user has dragged. As no ini file is kept, each run
    // starts from these positions again.
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 520}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Scene");
    // Drawn before the inspector, so a click on an object shows its fields in the same frame.
    for (const auto& r : world.roots()) tree(*r);
    ImGui::End();
    ImGui::SetNextWindowPos({380, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 520}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Inspector");
    if (Object* o = selected.get()) inspector(*o);
    else ImGui::TextDisabled("select an object in the scene tree");
    ImGui::End();
  }

  void gameWindow() {
    ImGui::SetNextWindowPos({810, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({400, 300}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Game");
    Time& time = world.time();
    // The slider writes straight into the world's time, with no separate step to apply it.
    ImGui::SliderFloat("time scale", &time.timeScale, 0.0f, 4.0f);
    ImGui::Text("time %.2f s  frame %lld  %.1f ms", time.time, static_cast<long long>(time.frameCount),
                time.realDeltaTime * 1000.0f);
    // Without a render system or a GPU renderer there are no figures, and the line is left out.
    if (auto* r = world.system<RenderSystem>(); r && r->gpu()) {
      const FramePlan& plan = r->lastPlan();
      ImGui::Text("draw calls %zu  triangles %zu  cameras %zu  renderables %zu", r->gpu()->stats().drawCalls,
                  r->gpu()->stats().triangles, plan.passes.size(), plan.renderables.size());
    }
    if (ImGui::Checkbox("physics debug lines", &physicsLines)) {
      if (auto* r = world.system<RenderSystem>()) {
        if (physicsLines) {
          // The callback outlives this call, so it captures the world's pointer by value and not
          // this local frame. It looks up the physics world at each use and adds no lines when
          // there is none.
          World* w = &world;
          r->setDebugLines([w](std::vector<DebugLine>& out) {
            if (auto* physics = w->system<PhysicsWorld>())
              physics->drawDebug([&out](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
                out.push_back({a, b, c});
              });
          });
        } else {
          r->setDebugLines({});
        }
      }
    }
    if (ImGui::CollapsingHeader("Preferences")) {
      // Reading the store may throw. Caught here, the error is shown in place of the entries and
      // the End below still runs, which ImGui needs for each Begin.
      try {
        for (const PrefEntry& e : world.prefs().entries()) ImGui::Text("%s = %s", e.key.c_str(), e.value.c_str());
      } catch (const Error& e) {
        ImGui::TextDisabled("%s", e.what());
      }
    }
    ImGui::End();
  }

  void logWindow() {
    ImGui::SetNextWindowPos({810, 320}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({400, 360}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Log and console");
    // A negative child height leaves that much room at the bottom: one row for the command field,
    // or none without a console.
    const float reserve = ImGui::GetFrameHeightWithSpacing() * (console ? 1.0f : 0.0f);
    ImGui::BeginChild("log", {0, -reserve}, true);
    const auto& lines = log::recordSinceMark();
    // The newest lines are the ones worth a look; a long record is shown from its tail.
    const size_t from = lines.size() > 500 ? lines.size() - 500 : 0;
    for (size_t i = from; i < lines.size(); ++i) ImGui::TextUnformatted(lines[i].c_str());
    for (const auto& l : consoleOutput) ImGui::TextColored({0.6f, 0.9f, 1.0f, 1.0f}, "%s", l.c_str());
    // Follows new lines only when the view is already at the bottom, so reading further up is not
    // interrupted.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    if (console) {
      if (ImGui::InputText("command", &consoleLine, ImGuiInputTextFlags_EnterReturnsTrue) && !consoleLine.empty()) {
        consoleOutput.push_back("> " + consoleLine);
        // Runs the whole command in the middle of this ImGui frame; the rest of the window waits
        // until it returns.
        consoleOutput.push_back(console(consoleLine));
        // Each command adds two entries, its echo and its reply. The 101st makes 202, and dropping
        // the oldest two keeps the pairs whole.
        if (consoleOutput.size() > 200) consoleOutput.erase(consoleOutput.begin(), consoleOutput.begin() + 2);
        consoleLine.clear();
        // Enter takes the focus from the field; -1 means the widget just drawn, so the next
        // command can be typed at once.
        ImGui::SetKeyboardFocusHere(-1);
      }
    }
    ImGui::End();
  }

  bool noticeShowing() const { return !notice.empty() && SDL_GetTicks64() < noticeUntil; }

  // A plain banner at the top of the screen; it takes no input.
  void noticeBanner() {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // The pivot of 0.5 centres the banner whatever its width: in a work area 1280 wide starting at
    // 0, its middle sits at 640.
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x * 0.5f, view->WorkPos.y + 12), ImGuiCond_Always,
                            ImVec2(0.5f, 0));
    ImGui::SetNextWindowBgAlpha(0.8f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##notice", nullptr, flags)) ImGui::TextUnformatted(notice.c_str());
    // End is due even when Begin returns false.
    ImGui::End();
  }

  void draw(bool devWindows) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL backend has just written its own mouse position and NewFrame reads it, so the
    // override belongs exactly between the two.
    if (pointer) ImGui::GetIO().MousePos = *pointer;
    ImGui::NewFrame();
    if (noticeShowing()) noticeBanner();
    if (devWindows) {
      sceneWindow();
      gameWindow();
      logWindow();
    }
    // Render closes the frame and fills the draw data that the next line hands to OpenGL.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }
};

DevOverlay::DevOverlay(World& world, Window& window, ConsoleRunner console)
    : impl_(std::make_unique<Impl>(world, window, std::move(console))) {}

DevOverlay::~DevOverlay() = default;

bool DevOverlay::handleEvent(const SDL_Event& e) {
  if (!visible_ || !impl_->ready) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (e.type == SDL_MOUSEMOTION)
    impl_->pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
  else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
    impl_->pointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE)
    impl_->pointer.reset();
  // These flags were set by the last NewFrame, so they tell whether the pointer or keyboard
  // belonged to the overlay as last drawn.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    // Other events, such as those of the window, were fed to ImGui above but still go on to the
    // game.
    default: return false;
  }
}

void DevOverlay::draw() {
  // A notice alone is enough to run a frame, then without the developer windows.
  if (impl_->ready && (visible_ || impl_->noticeShowing())) impl_->draw(visible_);
}

void DevOverlay::showNotice(std::string text, double seconds) {
  impl_->notice = std::move(text);
  // Replaces any earlier notice and its end time. 2.5 seconds become 2500 milliseconds on SDL's
  // clock, which the game's time scale does not touch.
  impl_->noticeUntil = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
}

bool DevOverlay::noticeShowing() const { return impl_->ready && impl_->noticeShowing(); }

}  // namespace engine
