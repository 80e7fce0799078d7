#include "render/frame_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/particle_emitter.h"
#include "render/trail_renderer.h"
#include "scene/object.h"
#include "ui/ui_system.h"

namespace engine {

std::size_t FramePlan::drawCalls() const {
  std::size_t n = ui.size();
  for (const auto& p : passes) n += p.list.drawCalls();
  if (shadow.enabled) n += shadow.casters.opaque.size();
  if (!debugLines.empty()) n += passes.size();
  return n;
}

glm::mat4 fitShadow(const glm::mat4& view, const glm::mat4& projection, float distance, const glm::vec3& lightDir,
                    int mapSize) {
  // Corners of the camera's view out to `distance`, in world space.
  const glm::mat4 invProj = glm::inverse(projection);
  const glm::mat4 invView = glm::inverse(view);
  std::array<glm::vec3, 8> corners;
  int k = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      glm::vec4 n = invProj * glm::vec4(x, y, -1.0f, 1.0f);
      glm::vec4 f = invProj * glm::vec4(x, y, 1.0f, 1.0f);
      const glm::vec3 nv = glm::vec3(n) / n.w, fv = glm::vec3(f) / f.w;
      const float span = fv.z - nv.z;
      const float t = span > 1e-6f ? std::clamp((distance - nv.z) / span, 0.0f, 1.0f) : 1.0f;
      const glm::vec3 farCut = nv + (fv - nv) * t;
      corners[k++] = glm::vec3(invView * glm::vec4(nv, 1.0f));
      corners[k++] = glm::vec3(invView * glm::vec4(farCut, 1.0f));
    }
  glm::vec3 centre(0.0f);
  for (const auto& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0;
  for (const auto& c : corners) radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius * 16.0f) / 16.0f;  // a steady size keeps the texel grid steady

  const glm::vec3 dir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat rot = glm::quatLookAtLH(dir, up);
  // Casters up to this far behind the view still throw their shadows into it.
  constexpr float kBehind = 80.0f;
  // The light's view turns about the world origin only, so its texel grid stays put in the
  // world; the box is centred on the view, snapped to that grid.
  const glm::mat4 lightView = viewFromPose(glm::vec3(0.0f), rot);
  const glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  const glm::vec2 s = glm::floor(glm::vec2(c) / texel) * texel;
  const glm::mat4 proj = glm::orthoLH_NO(s.x - radius, s.x + radius, s.y - radius, s.y + radius, c.z - radius - kBehind,
                                         c.z + radius);
  return proj * lightView;
}

void FramePlanner::build(World& world, glm::ivec2 screen, FramePlan& out) {
  out.screen = screen;
  out.quality = quality_;
  out.renderables.clear();
  out.effects.clear();
  out.shadow.enabled = false;
  out.sun = SunLight{};
  out.look = RenderLook{};
  emitters_.clear();
  trails_.clear();
  cameras_.clear();
  const Light* light = nullptr;
  bool haveLook = false;

  // One walk over the tree gathers everything; inactive branches are skipped whole.
  std::vector<Object*> stack;
  for (const auto& r : world.roots()) stack.push_back(r.get());
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (const auto& cp : o->components()) {
      Component& c = *cp;
      if (!c.enabled()) continue;
      if (auto it = gatherers_.find(c.type().type); it != gatherers_.end()) {
        it->second(c, out.renderables);
      } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        cameras_.push_back(cam);
      } else if (auto* e = dynamic_cast<ParticleEmitter*>(&c)) {
        if (!e->particles().empty()) emitters_.push_back(e);
      } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
        trails_.push_back(t);
      } else if (auto* l = dynamic_cast<Light*>(&c)) {
        if (!light) light = l;
      } else if (auto* s = dynamic_cast<RenderSettings*>(&c)) {
        if (!haveLook) out.look = s->look();
        haveLook = true;
      }
    }
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }

  if (light) {
    out.sun.direction = light->transform().forward();
    out.sun.color = glm::vec3(light->color) * light->intensity;
    out.sun.shadows = light->shadows;
    out.sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    out.sun.shadowBias = light->shadowBias;
  }

  // Cameras by depth; equal depths keep scene order.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  out.passes.resize(cameras_.size());
  const double now = world.time().time;
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const Camera& cam = *cameras_[i];
    CameraPass& pass = out.passes[i];
    pass.camera = &cam;
    pass.viewport = cam.pixelViewport(screen.x, screen.y);
    const float aspect = pass.viewport.w > 0 ? static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w) : 1.0f;
    pass.view.view = cam.viewMatrix();
    pass.view.projection = cam.projectionMatrix(aspect);
    pass.view.cullingMask = cam.cullingMask;
    pass.view.camera = &cam;
    pass.eye = cam.transform().position();
    pass.view.eye = pass.eye;
    if (cam.projection == Projection::Perspective) pass.view.coarseBeyond = quality_.coarseBeyond;
    pass.clearColor = cam.clearColor;
    pass.clearFlags = static_cast<int>(cam.clearFlags);
    pass.fog = cam.fog;
    buildDrawList(pass.view, out.renderables, pass.list);

    // Effects face this camera, so each pass builds its own.
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    // Over the budget, every effect keeps its share of it, so a new blast still shows in a
    // frame full of older smoke.
    std::size_t live = 0;
    for (const ParticleEmitter* e : emitters_)
      if (cam.drawsLayer(e->object().layer())) live += e->particles().size();
    std::size_t particlesLeft = quality_.particleBudget;
    for (const ParticleEmitter* e : emitters_) {
      if (!cam.drawsLayer(e->object().layer()) || particlesLeft == 0) continue;
      const std::size_t n = e->particles().size();
      const std::size_t share = live <= quality_.particleBudget ? n : std::max<std::size_t>(1, n * quality_.particleBudget / live);
      EffectMesh m;
      particlesLeft -= buildParticleQuads(*e, right, up, m, std::min(share, particlesLeft));
      const auto idx = static_cast<std::uint32_t>(out.effects.size());
      addEffect(pass.view, pass.list, idx, m.centre);
      out.effects.push_back(std::move(m));
    }
    for (const TrailRenderer* t : trails_) {
      if (!cam.drawsLayer(t->object().layer())) continue;
      EffectMesh m;
      buildTrailRibbon(*t, now, pass.eye, m);
      if (m.vertices.empty()) continue;
      const auto idx = static_cast<std::uint32_t>(out.effects.size());
      addEffect(pass.view, pass.list, idx, m.centre);
      out.effects.push_back(std::move(m));
    }
    finishDrawList(pass.list);
  }

  // One shadow map, fitted to the main view: the last-drawn perspective camera covering most
  // of the screen.
  const CameraPass* main = nullptr;
  for (const auto& p : out.passes)
    if (p.camera->projection == Projection::Perspective &&
        2 * static_cast<long>(p.viewport.z) * p.viewport.w >= static_cast<long>(screen.x) * screen.y)
      main = &p;
  const float shadowDistance = out.look.shadowDistance * quality_.shadowDistanceScale;
  if (light && light->shadows && quality_.shadows && main && shadowDistance > 0) {
    out.shadow.enabled = true;
    out.shadow.lightViewProjection =
        fitShadow(main->view.view, main->view.projection, shadowDistance, out.sun.direction, quality_.shadowMapSize);
    ViewSetup sv;
    sv.projection = out.shadow.lightViewProjection;
    sv.shadowCasters = true;
    buildDrawList(sv, out.renderables, out.shadow.casters);
  }

  out.debugLines.clear();
  if (debugSource_) debugSource_(out.debugLines);

  out.ui.clear();
  if (auto* ui = world.system<UiSystem>()) out.ui = ui->drawList();
}

RenderQuality renderQualityForLevel(int level) {
  // Very low casts no shadows; medium (the default) casts them as far as the scene says, the
  // levels around it nearer or further. Low is sized for software GL at 1280 x 720: a quarter
  // of the pixels and a small shadow map; medium draws the scene at three quarters of the
  // window's width; from high up every pixel is drawn and the edges are multisampled. Round
  // shapes further out than a level's distance are cut coarse; the higher, the further.
  constexpr float kAll = std::numeric_limits<float>::infinity();
  static constexpr RenderQuality kLevels[] = {
      {false, 0.0f, 1024, 0.5f, 256, 0, true, 0.0f},  {true, 0.5f, 1024, 0.5f, 512, 0, true, 0.0f},
      {true, 1.0f, 2048, 0.75f, 2048, 0, false, 30.0f}, {true, 1.25f, 2048, 1.0f, 4096, 4, false, 45.0f},
      {true, 1.5f, 4096, 1.0f, 4096, 4, false, 70.0f},  {true, 2.0f, 4096, 1.0f, 8192, 8, false, kAll}};
  constexpr int n = static_cast<int>(std::size(kLevels));
  return kLevels[level < 0 ? 0 : (level >= n ? n - 1 : level)];
}

}  // namespace engine
