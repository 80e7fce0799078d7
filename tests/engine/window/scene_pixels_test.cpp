// What the renderer puts on screen, read back pixel by pixel: lighting of a known box,
// orientation, textures, see-through blending, shadows, fog, effects and the minimap.
#include <filesystem>
#include <unistd.h>

#include <stb_image_write.h>

#include <epoxy/gl.h>

#include "gl_fixture.h"
#include "render/gl/gl_program.h"
#include "minimap/minimap.h"
#include "minimap/minimap_marker.h"
#include "render/particle_emitter.h"

namespace engine::test {
namespace {

// The renderer's shaders pick their dialect from the context; the ES run must really be on ES.
TEST_F(GlFixture, TheContextIsTheKindAskedForAndTheShadersSpeakItsDialect) {
  EXPECT_EQ(epoxy_is_desktop_gl(), !testOnGles());
  EXPECT_EQ(contextDialect(), testOnGles() ? ShaderDialect::Es300 : ShaderDialect::Desktop330);
}

// A camera 5 units before the origin looking along +Z, over a black background, a white sun
// shining the same way, and the ambient light given.
std::string stage(const std::string& objects, const std::string& ambient = "[0.2, 0.2, 0.2, 1]",
                  const std::string& extraSettings = "") {
  return R"({"objects": [
    {"name": "Cam", "position": [0, 0, -5], "components": [
      {"type": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "components": [{"type": "Light", "color": [1, 1, 1, 1], "intensity": 1, "shadows": false}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientColor": )" +
         ambient + extraSettings + R"(}]})" + (objects.empty() ? "" : ",\n") + objects + "]}";
}

std::string box(const std::string& name, const std::string& pos, const std::string& material,
                const std::string& size = "[2, 2, 2]") {
  return R"({"name": ")" + name + R"(", "position": )" + pos + R"(, "components": [
      {"type": "Renderer", "shape": "box", "size": )" + size + R"(, "materials": [")" + material + R"("]}]})";
}

using ScenePixels = GlFixture;

TEST_F(ScenePixels, ABoxBeforeTheCameraShowsItsLitColourAtTheCentre) {
  load(stage(box("Box", "[0, 0, 0]", "materials/red.json")));
  const Pixels p = frame();
  // (0.8, 0.1, 0.1) × (ambient 0.2 + sun 1 on a face turned straight at it).
  const glm::u8vec4 want(245, 31, 31, 255);
  const glm::u8vec4 centre = p.at(p.width / 2, p.height / 2);
  EXPECT_LE(maxChannelDiff(centre, want), 3) << rgb(centre);
  const glm::u8vec4 corner = p.at(5, 5);
  EXPECT_LE(maxChannelDiff(corner, {0, 0, 0, 255}), 1) << "clear colour around it: " << rgb(corner);
}

TEST_F(ScenePixels, RightUpAndDepthComeOutTheWayTheWorldHasThem) {
  load(stage(box("Right", "[2, 0, 0]", "materials/red.json", "[1, 1, 1]") + ",\n" +
             box("Up", "[0, 1.5, 0]", "materials/ground.json", "[1, 1, 1]") + ",\n" +
             box("Front", "[0, 0, -1]", "materials/ground.json", "[0.5, 0.5, 0.5]") + ",\n" +
             box("Behind", "[0, 0, 1]", "materials/red.json", "[3, 0.8, 0.8]")));
  const Pixels p = frame();
  const int cx = p.width / 2, cy = p.height / 2;
  auto isRed = [](glm::u8vec4 c) { return c.r > 150 && c.g < 60; };
  auto isGrey = [](glm::u8vec4 c) { return c.r > 100 && std::abs(int(c.r) - int(c.g)) < 5; };
  // +X shows right of centre (the red box spans about 0.66–0.77 of the width), not mirrored.
  int redRight = 0, redLeft = 0;
  for (int x = 0; x < p.width; ++x) {
    const float f = static_cast<float>(x) / static_cast<float>(p.width);
    if (isRed(p.at(x, cy - 1)) && f > 0.67f && f < 0.76f) ++redRight;
    if (isRed(p.at(x, cy - 1)) && f > 0.24f && f < 0.33f) ++redLeft;
  }
  EXPECT_GT(redRight, 0);
  EXPECT_EQ(redLeft, 0);
  // +Y is up (picture rows count down).
  EXPECT_GT(isGrey(p.at(cx, cy - p.height / 4)) ? 1 : 0, 0) << rgb(p.at(cx, cy - p.height / 4));
  // The nearer grey box hides the wide red one at the centre: depth works.
  EXPECT_TRUE(isGrey(p.at(cx, cy))) << rgb(p.at(cx, cy));
}

TEST_F(ScenePixels, TexturesSampleTheRightWayRoundAndFollowTheirOffset) {
  // A 16×1 picture: green on the left half, blue on the right.
  const auto dir = std::filesystem::temp_directory_path() / ("ironshift_render_test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  unsigned char px[16 * 4];
  for (int i = 0; i < 16; ++i) {
    px[i * 4] = 0;
    px[i * 4 + 1] = i < 8 ? 255 : 0;
    px[i * 4 + 2] = i < 8 ? 0 : 255;
    px[i * 4 + 3] = 255;
  }
  const auto file = dir / "halves.png";
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 16, 1, 4, px, 16 * 4));
  load(stage(box("Box", "[0, 0, 0]", "materials/ground.json", "[4, 4, 4]"), "[1, 1, 1, 1]"));
  auto mat = std::make_shared<Material>();
  mat->texture = file.string();  // an absolute path stays as it is under the content folder
  mat->colour = glm::vec4(0.5f);
  world->find("/Box")->getComponent<Renderer>()->setMaterials({mat});
  Pixels p = frame();
  const int cy = p.height / 2;
  auto at = [&](float fx) { return p.at(static_cast<int>(fx * p.width), cy); };
  EXPECT_GT(at(0.42f).g, 200) << rgb(at(0.42f));  // left half of the face: green
  EXPECT_GT(at(0.58f).b, 200) << rgb(at(0.58f));  // right half: blue
  mat->textureOffset = {0.5f, 0};  // run-time change: the picture slides by half
  p = frame();
  EXPECT_GT(at(0.42f).b, 200) << rgb(at(0.42f));
  EXPECT_GT(at(0.58f).g, 200) << rgb(at(0.58f));
  std::filesystem::remove_all(dir);
}

TEST_F(ScenePixels, SeeThroughSurfacesBlendOverWhatIsBehindThem) {
  load(stage(box("Wall", "[0, 0, 3]", "materials/red.json", "[6, 6, 0.5]") + ",\n" +
             box("Glass", "[0, 0, 0]", "materials/glass.json", "[1.5, 1.5, 0.2]")));
  const Pixels p = frame();
  const glm::u8vec4 c = p.at(p.width / 2, p.height / 2);
  // Half the glass's blue over the wall's red: both show.
  EXPECT_GT(c.r, 80) << rgb(c);
  EXPECT_GT(c.b, 60) << rgb(c);
  const glm::u8vec4 wall = p.at(p.width / 2 + p.width / 5, p.height / 2);
  EXPECT_LT(wall.b, 40) << rgb(wall);
}

TEST_F(ScenePixels, ABoxCastsItsShadowOnTheGround) {
  load(R"({"objects": [
    {"name": "Cam", "position": [0, 6, -6], "rotation": [45, 0, 0], "components": [
      {"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "shadowStrength": 1}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientColor": [0.1, 0.1, 0.1, 1]}]},
    {"name": "Ground", "components": [{"type": "Renderer", "shape": "box", "size": [20, 0.2, 20],
      "centre": [0, -0.1, 0], "materials": ["materials/ground.json"]}]},
    {"name": "Pillar", "position": [3, 2, 0], "components": [{"type": "Renderer", "shape": "box",
      "size": [1.5, 0.5, 1.5], "materials": ["materials/red.json"]}]}
  ]})");
  const Pixels p = frame();
  // Project ground points under the pillar and beside it onto the screen.
  auto screenOf = [&](glm::vec3 w) {
    const CameraPass& pass = render().lastPlan().passes.at(0);
    glm::vec4 c = pass.view.projection * pass.view.view * glm::vec4(w, 1);
    return glm::ivec2((c.x / c.w * 0.5f + 0.5f) * p.width, (0.5f - c.y / c.w * 0.5f) * p.height);
  };
  // The sun points straight down, so the shadow lies right under the pillar.
  const glm::ivec2 under = screenOf({3, 0, 0}), beside = screenOf({-3, 0, 0});
  const glm::u8vec4 shaded = p.at(under.x, under.y), lit = p.at(beside.x, beside.y);
  EXPECT_GT(int(lit.r), int(shaded.r) * 3) << "lit " << rgb(lit) << " shaded " << rgb(shaded);
}

TEST_F(ScenePixels, FogTurnsFarThingsToTheFogColour) {
  const std::string fog = R"(, "fog": true, "fogMode": 0, "fogStart": 5, "fogEnd": 20, "fogColor": [0, 1, 0, 1])";
  load(stage(box("Near", "[-1.5, 0, 0]", "materials/red.json", "[1, 1, 1]") + ",\n" +
                 box("Far", "[15, 0, 40]", "materials/red.json", "[8, 8, 8]"),
             "[0.2, 0.2, 0.2, 1]", fog));
  const Pixels p = frame();
  auto screenOf = [&](glm::vec3 w) {
    const CameraPass& pass = render().lastPlan().passes.at(0);
    glm::vec4 c = pass.view.projection * pass.view.view * glm::vec4(w, 1);
    return glm::ivec2((c.x / c.w * 0.5f + 0.5f) * p.width, (0.5f - c.y / c.w * 0.5f) * p.height);
  };
  const glm::ivec2 n = screenOf({-1.5f, 0, -0.5f}), f = screenOf({15, 0, 36});
  const glm::u8vec4 nearC = p.at(n.x, n.y), farC = p.at(f.x, f.y);
  EXPECT_GT(nearC.r, 200) << rgb(nearC);
  EXPECT_LT(nearC.g, 60) << rgb(nearC);
  EXPECT_LE(maxChannelDiff(farC, {0, 255, 0, 255}), 3) << rgb(farC);
}

TEST_F(ScenePixels, AnAdditiveEffectBrightensTheDarkBehindIt) {
  load(stage(R"({"name": "Fire", "components": [{"type": "ParticleEmitter", "playOnWake": false,
      "speed": 0, "lifetime": 5, "startSize": 3, "endSize": 3, "additive": true,
      "startColor": [1, 0.5, 0, 1], "endColor": [1, 0.5, 0, 1]}]})"));
  world->find("/Fire")->getComponent<ParticleEmitter>()->Emit(1);
  const Pixels p = frame();
  const glm::u8vec4 c = p.at(p.width / 2, p.height / 2);
  EXPECT_GT(c.r, 200) << rgb(c);
  EXPECT_GT(c.g, 80) << rgb(c);
  EXPECT_LT(c.b, 10) << rgb(c);
  // A soft dot: the quad's corner stays dark.
  const float r = 1.5f / (5.0f * std::tan(glm::radians(30.0f))) * 0.5f * p.height;  // half size in pixels
  const glm::u8vec4 corner = p.at(p.width / 2 + static_cast<int>(r * 0.95f), p.height / 2 + static_cast<int>(r * 0.95f));
  EXPECT_LT(corner.r, 30) << rgb(corner);
}

TEST_F(ScenePixels, DebugLinesDrawOverTheSceneWhileASourceIsSet) {
  load(stage(""));
  // A red line across the view at the height of the camera, 5 units ahead.
  render().setDebugLines([](std::vector<DebugLine>& out) { out.push_back({{-20, 0, 0}, {20, 0, 0}, {1, 0, 0}}); });
  Pixels p = frame();
  int red = 0;
  for (int x = 0; x < p.width; ++x)
    for (int dy = -1; dy <= 1; ++dy) red += p.at(x, p.height / 2 + dy).r > 200 ? 1 : 0;
  EXPECT_GT(red, p.width * 9 / 10);
  render().setDebugLines({});
  p = frame();
  EXPECT_LT(p.at(p.width / 2, p.height / 2).r, 10);
}

TEST_F(ScenePixels, MinimapShowsMarkersInItsCornerAndFollowsItsTarget) {
  load(stage(R"({"name": "Player", "position": [0, 0, 0]},
    {"name": "Enemy", "position": [40, 0, 40], "components": [{"type": "MinimapMarker", "color": [1, 1, 0, 1], "size": 6}]},
    {"name": "Map", "components": [{"type": "Minimap", "target": "/Player", "viewSize": 10, "screenSize": 0.4,
      "background": [0, 0, 0.5, 1]}]})"));
  Minimap* map = world->find("/Map")->getComponent<Minimap>();
  auto minimapPixel = [&](const Pixels& p, float u, float v) {  // u, v in 0–1 across the map, v down
    const glm::vec4 r = map->viewportFor(static_cast<float>(p.width), static_cast<float>(p.height));
    const float x = (r.x + r.z * u) * p.width, yFromTop = (1.0f - r.y - r.w) * p.height + r.w * p.height * v;
    return p.at(static_cast<int>(x), static_cast<int>(yFromTop));
  };
  Pixels p = frame();
  // The enemy is far off the map: only its background shows, in the top-right corner.
  EXPECT_LE(maxChannelDiff(minimapPixel(p, 0.5f, 0.5f), {0, 0, 127, 255}), 2) << rgb(minimapPixel(p, 0.5f, 0.5f));
  EXPECT_LE(maxChannelDiff(p.at(p.width - 3, p.height / 2 + p.height / 4), {0, 0, 0, 255}), 1);  // below the map
  // Following the player next to the enemy brings its yellow mark to the map's middle.
  world->find("/Player")->transform().setPosition({40, 0, 40});
  p = frame();
  const glm::u8vec4 mark = minimapPixel(p, 0.5f, 0.5f);
  EXPECT_GT(mark.r, 240) << rgb(mark);
  EXPECT_GT(mark.g, 240) << rgb(mark);
  // North is up on the map: an enemy 5 units north of the player shows above the middle.
  world->find("/Player")->transform().setPosition({40, 0, 35});
  p = frame();
  EXPECT_GT(minimapPixel(p, 0.5f, 0.25f).g, 240) << rgb(minimapPixel(p, 0.5f, 0.25f));
  EXPECT_LT(minimapPixel(p, 0.5f, 0.75f).g, 10);
  // Hidden, then destroyed: gone from the map.
  auto* marker = world->find("/Enemy")->getComponent<MinimapMarker>();
  marker->HideItem();
  p = frame();
  EXPECT_LT(minimapPixel(p, 0.5f, 0.25f).g, 10);
  marker->ShowItem();
  marker->DestroyItem();
  frame();
  EXPECT_EQ(world->find("/Enemy")->getComponent<MinimapMarker>(), nullptr);
  p = frame();
  EXPECT_LT(minimapPixel(p, 0.5f, 0.25f).g, 10);
  // Markers are for the map: the main view does not draw them.
  EXPECT_TRUE(render().lastPlan().passes.size() == 2);
}

}  // namespace
}  // namespace engine::test
