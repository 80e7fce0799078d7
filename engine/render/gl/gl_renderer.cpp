/*
 * Draws a finished FramePlan with OpenGL. Each frame fills the shadow map, draws the camera passes
 * either straight to the window or through an offscreen target that is then copied to it, and lays
 * the UI on top at full size. Batches fetch their vertices from cached mesh buffers and their
 * matrices from one instance buffer, refilled for each list; effects, debug lines and UI stream
 * through a second shared buffer. GL state carries over between steps, so each one sets what it
 * depends on, and the order of the passes matters.
 */
#include "render/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "model/material.h"
#include "render/camera.h"
#include "render/combined_mesh.h"
#include "render/frame_plan.h"
#include "render/gl/gl_program.h"
#include "render/gl/gl_textures.h"
#include "render/gl/shaders.h"
#include "render/primitive_mesh.h"

namespace engine {
namespace {

// A merged mesh not drawn for this many frames gives its buffers back (its object was
// destroyed, or it has been out of view a good while; it uploads again when it returns).
constexpr std::uint64_t kCombinedIdleFrames = 600;

// Buffers of one uploaded mesh. A zero vao means not uploaded yet, which gpuMesh() tests.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

// Points the per-instance matrix attributes (locations 3–6) at `offset` in the bound buffer.
void instanceAttributes(std::size_t offset) {
  // A mat4 attribute fills four consecutive locations, one per column of 16 bytes, so column 2
  // starts at offset + 32. The divisor of 1 moves to the next matrix per instance instead of per
  // vertex.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + i, 1);
  }
}

// Fog needs both the scene's and the camera's consent. 0 means none, so the enum values are
// shifted up by one.
int fogModeOf(const RenderLook& look, const CameraPass& pass) {
  return look.fog && pass.fog ? static_cast<int>(look.fogMode) + 1 : 0;
}

}  // namespace

// Owns the GL objects of the renderer. The program members compile in their initialisers, before
// the constructor's body runs, so a context must be current from the very start, and again on
// destruction.
struct GlRenderer::Impl {
  std::filesystem::path contentDir;
  GlProgram scene{"scene", shaders::kSceneVertex, shaders::kPrograms[0].fragmentSource().c_str()};
  GlProgram sky{"sky", shaders::kSkyVertex, shaders::kPrograms[1].fragmentSource().c_str()};
  GlProgram shadow{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
  GlProgram effect{"effect", shaders::kEffectVertex, shaders::kEffectFragment};
  GlProgram ui{"ui", shaders::kUiVertex, shaders::kUiFragment};
  TextureCache textures;
  TextCache texts;
  std::array<std::array<GpuMesh, kMeshShapeCount>, 2> meshes;  // by MeshDetail, then shape
  struct CachedMesh {
    std::array<GpuMesh, 2> gpu;  // by MeshDetail, each uploaded when first drawn
    std::uint64_t lastFrame = 0;
  };
  // Keyed by id rather than by pointer, so idle entries can be dropped without touching a
  // CombinedMesh that may be gone.
  std::unordered_map<std::uint64_t, CachedMesh> combined;  // by CombinedMesh::id
  std::uint64_t frame = 0;
  // Holds the matrices of one draw list at a time; DrawBatch::first counts into it.
  GLuint instanceVbo = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0;  // effects and UI
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  // Where the scene is drawn when it is not straight to the window: multisampled, or at a share
  // of the window's pixels (then stretched over the window, under the UI at full size).
  struct Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    glm::ivec2 size{0};
    int samples = 0;
  };
  // With multisampling the scene goes into `multisampled` and is resolved into `scaled`; with only
  // a reduced size it is drawn into `scaled` directly.
  Target multisampled, scaled;
  GpuStats stats;

  // Primitive shapes are uploaded up front in both details, unlike combined meshes, which wait for
  // their first draw. upload() leaves its vertex array bound, hence the unbinding at the end.
  explicit Impl(std::filesystem::path dir) : contentDir(std::move(dir)) {
    glGenBuffers(1, &instanceVbo);
    for (int d = 0; d < 2; ++d)
      for (int i = 0; i < kMeshShapeCount; ++i) upload(static_cast<MeshShape>(i), static_cast<MeshDetail>(d));
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glBindVertexArray(0);
  }

  // GL ignores the name 0 in delete calls, so targets, details and shadow maps that were never
  // made need no test.
  ~Impl() {
    for (auto& set : meshes)
      for (auto& m : set) release(m);
    for (auto& [id, c] : combined)
      for (auto& m : c.gpu) release(m);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &dynamicVao);
    glDeleteBuffers(1, &dynamicVbo);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTex);
    release(multisampled);
    release(scaled);
  }

  // Resetting the struct clears the handles and the size, so that fit() sees the target as unmade.
  static void release(Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.colour);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
  }

  // A colour and depth target of that size (re-made only when the size or samples change).
  static void fit(Target& t, glm::ivec2 size, int samples) {
    // Renderbuffer storage is re-created only on a change, so fit() can be called every frame.
    if (t.fbo && t.size == size && t.samples == samples) return;
    release(t);
    t.size = size;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    // With 0 samples this call gives plain single-sample storage, so one path serves both targets.
    // Colour and depth must have the same sample count for the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // Leaves the window's framebuffer bound, so callers bind the target themselves afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Copies colour only. A multisampled source can be resolved only between rectangles of the same
  // size, so stretching takes a second blit from a plain target. Equal sizes copy pixel for pixel;
  // otherwise linear filtering smooths the stretch. Ends with the window's framebuffer bound.
  static void blit(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The handles keep their old values here, so this is for meshes that are discarded right after,
  // as in the destructor and dropIdleCombined().
  static void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }

  void upload(MeshShape shape, MeshDetail detail) {
    upload(primitiveMesh(shape, detail), meshes[static_cast<size_t>(detail)][static_cast<size_t>(shape)]);
  }

  // Finds the buffers for a batch, uploading a combined mesh the first time a given detail is
  // asked for. Each use stamps the current frame, shadow passes included, so a mesh that only
  // casts a shadow stays cached. The reference holds until the entry is erased, which happens
  // after the frame's drawing; later insertions into the map do not move it.
  const GpuMesh& gpuMesh(const DrawBatch& b, MeshDetail detail) {
    if (!b.combined) return meshes[static_cast<size_t>(detail)][static_cast<size_t>(b.mesh)];
    CachedMesh& cached = combined[b.combined->id];
    cached.lastFrame = frame;
    GpuMesh& m = cached.gpu[static_cast<size_t>(detail)];
    if (!m.vao) upload(b.combined->at(detail), m);
    return m;
  }

  void dropIdleCombined() {
    for (auto it = combined.begin(); it != combined.end();) {
      // A mesh last drawn in frame 100 is kept until the counter reaches 700. Both details go
      // together, since they share one stamp.
      if (frame - it->second.lastFrame < kCombinedIdleFrames) {
        ++it;
        continue;
      }
      for (auto& m : it->second.gpu) release(m);
      // erase() returns the next entry, so the loop does not advance a dead iterator.
      it = combined.erase(it);
    }
  }

  // Fills a vertex array with the per-vertex attributes 0 to 2. Locations 3 to 6 are left for
  // drawBatch(), because their offset differs from batch to batch.
  void upload(const MeshData& d, GpuMesh& m) {
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &m.ebo);
    // The index buffer binding is stored in the vertex array, so the array must still be bound
    // here. The indices are 32 bits wide, matching GL_UNSIGNED_INT in the draw call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(d.indices.size());
  }

  // Makes the depth texture and its framebuffer, and again only when the size changes. The old
  // pair is deleted first; on the first call both names are 0 and the deletes do nothing.
  void fitShadowMap(int size) {
    if (shadowTex && size == shadowSize) return;
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTex);
    shadowSize = size;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With this compare mode a shadow sampler returns the result of testing a reference depth
    // against the stored one, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // The framebuffer has only a depth attachment, so colour output and reading are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Replaces the whole buffer, so a list's matrices must be uploaded before its batches are drawn,
  // and no other list may be uploaded in between.
  void uploadInstances(const std::vector<glm::mat4>& matrices) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(),
                 GL_STREAM_DRAW);
  }

  // Draws one batch with a single instanced call. The detail is passed in because the shadow pass
  // and coarse views override the batch's own.
  void drawBatch(const DrawBatch& b, MeshDetail detail) {
    const GpuMesh& m = gpuMesh(b, detail);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // GL 3.3 and ES 3.0 have no base instance, so the attributes are re-pointed instead: a batch
    // with first = 10 starts 640 bytes in. The pointers capture the buffer bound at this moment,
    // so instanceVbo is bound just before.
    instanceAttributes(static_cast<std::size_t>(b.first) * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
    // A mesh of 36 indices drawn 5 times counts as 60 triangles.
    stats.triangles += static_cast<std::size_t>(m.indexCount / 3) * b.count;
  }

  // Runs even when shadows are off: the map is still created and cleared, because sceneUniforms()
  // binds it and divides by its size.
  void shadowPass(const FramePlan& plan) {
    fitShadowMap(std::max(plan.quality.shadowMapSize, 16));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    // A clear obeys the scissor rectangle and the depth mask, so both are set before it to reach
    // the whole map.
    glDisable(GL_SCISSOR_TEST);
    // Depth is only written with the depth test on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (plan.shadow.enabled) {
      // Both faces cast, so open shapes (quads, planes) throw shadows too; the offset keeps
      // lit surfaces from shadowing themselves.
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(2.0f, 4.0f);
      shadow.use();
      shadow.set("uLightViewProjection", plan.shadow.lightViewProjection);
      uploadInstances(plan.shadow.casters.matrices);
      // Casters are drawn coarse whatever detail their batch asks for.
      for (const DrawBatch& b : plan.shadow.casters.opaque) drawBatch(b, MeshDetail::Coarse);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Colours as the shaders take them: squared into linear light under the tone map (the
  // shaders' toLinear), once here rather than for every pixel.
  bool linearColours = false;
  // Reads linearColours, so sceneUniforms() or drawSky() has to set it for the plan first. With it
  // on, a channel of 0.5 becomes 0.25.
  glm::vec3 shaderColour(const glm::vec3& c) const { return linearColours ? c * c : c; }

  // Expects the scene program to be in use, with sceneUniforms() already called. Alpha is passed
  // through unsquared because it is coverage, not light. A material without a texture binds the
  // shared white one, so the sampler still has something to read.
  void setMaterial(const Material& m) {
    scene.set("uColor", glm::vec4(shaderColour(glm::vec3(m.colour)), m.colour.a));
    scene.set("uEmission", shaderColour(m.emission));
    scene.set("uUvScale", m.textureScale);
    scene.set("uUvOffset", m.textureOffset);
    scene.set("uWorldUv", m.worldUv ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? textures.white().id : textures.get(contentDir / m.texture).id);
  }

  // Selects the scene program and sets what stays the same for a whole camera pass; setMaterial()
  // adds the rest. It is called again before each see-through object, as an effect drawn in
  // between switches to another program.
  void sceneUniforms(const FramePlan& plan, const CameraPass& pass) {
    linearColours = plan.look.toneMapping;
    scene.use();
    scene.set("uViewProjection", pass.view.projection * pass.view.view);
    scene.set("uView", pass.view.view);
    scene.set("uLightViewProjection", plan.shadow.lightViewProjection);
    scene.set("uTexture", 0);
    scene.set("uShadowMap", 1);
    // The shadow map sits on unit 1, so setMaterial() can change the texture on unit 0 freely.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    scene.set("uShadows", plan.shadow.enabled && plan.sun.shadows ? 1 : 0);
    scene.set("uShadowStrength", plan.sun.shadowStrength);
    scene.set("uShadowBias", plan.sun.shadowBias);
    // The width of one shadow texel in texture coordinates: 1/2048 for a map 2048 wide.
    // shadowPass() has set the size by now, and it is at least 16.
    scene.set("uShadowTexel", 1.0f / static_cast<float>(shadowSize));
    scene.set("uSunDirection", glm::normalize(plan.sun.direction));
    scene.set("uSunColor", shaderColour(plan.sun.color));
    scene.set("uAmbient", shaderColour(glm::vec3(plan.look.ambientColor)));
    scene.set("uFogMode", fogModeOf(plan.look, pass));
    scene.set("uFogColor", shaderColour(glm::vec3(plan.look.fogColor)));
    scene.set("uFogDensity", plan.look.fogDensity);
    scene.set("uFogStart", plan.look.fogStart);
    scene.set("uFogEnd", plan.look.fogEnd);
    scene.set("uToneMap", plan.look.toneMapping ? 1 : 0);
    scene.set("uExposure", plan.look.exposure);
  }

  // Draws the sky as a single triangle, giving the shader the inverse view-projection and the eye.
  // It leaves the sky program in use, so scene drawing after it must select its own program again.
  void drawSky(const FramePlan& plan, const CameraPass& pass) {
    const RenderLook& look = plan.look;
    sky.use();
    sky.set("uInverseViewProjection", glm::inverse(pass.view.projection * pass.view.view));
    sky.set("uEye", pass.eye);
    sky.set("uSunDirection", glm::normalize(plan.sun.direction));
    linearColours = look.toneMapping;
    sky.set("uSunColor", shaderColour(plan.sun.color));
    sky.set("uZenith", shaderColour(glm::vec3(look.skyZenithColor)));
    sky.set("uHorizon", shaderColour(glm::vec3(look.skyHorizonColor)));
    sky.set("uGround", shaderColour(glm::vec3(look.skyGroundColor)));
    sky.set("uCloudCover", std::clamp(look.cloudCover, 0.0f, 1.0f));
    sky.set("uToneMap", look.toneMapping ? 1 : 0);
    sky.set("uExposure", look.exposure);
    // The sky lies at the far plane, the same depth a clear leaves, so the test must accept
    // equality; a strict less-than would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dynamicVao);
    // The vertex shader gets no vertex data here. The arrays that effects or the UI left enabled
    // in this shared vertex array are switched off.
    for (GLuint i = 0; i < 7; ++i) glDisableVertexAttribArray(i);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    // Depth writes and culling are put back for whatever the pass draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  // Streams one effect's vertices and draws them in a single call. Particles and trails come as
  // triangles, and drawLines() reuses it with GL_LINES. Whether the blend function takes effect is
  // up to the caller, which enables blending or not.
  void drawEffect(const FramePlan& plan, const CameraPass& pass, const EffectMesh& m, GLenum mode = GL_TRIANGLES) {
    if (m.vertices.empty()) return;
    effect.use();
    effect.set("uViewProjection", pass.view.projection * pass.view.view);
    effect.set("uView", pass.view.view);
    effect.set("uTexture", 0);
    effect.set("uRoundDot", m.roundDot ? 1 : 0);
    effect.set("uAdditive", m.additive ? 1 : 0);
    effect.set("uFogMode", fogModeOf(plan.look, pass));
    effect.set("uFogColor", glm::vec3(plan.look.fogColor));
    effect.set("uFogDensity", plan.look.fogDensity);
    effect.set("uFogStart", plan.look.fogStart);
    effect.set("uFogEnd", plan.look.fogEnd);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? textures.white().id : textures.get(contentDir / m.texture).id);
    // At alpha 0.25 normal blending keeps three quarters of what lies behind; additive blending
    // keeps all of it and adds a quarter of the effect on top.
    glBlendFunc(GL_SRC_ALPHA, m.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Quads and ribbons turn to the camera with no fixed winding, so face culling could drop them.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(EffectVertex)), m.vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    for (GLuint i = 3; i < 7; ++i) glDisableVertexAttribArray(i);
    glDrawArrays(mode, 0, static_cast<GLsizei>(m.vertices.size()));
    ++stats.drawCalls;
    // Lines count as a draw call but add no triangles.
    if (mode == GL_TRIANGLES) stats.triangles += m.vertices.size() / 3;
    glEnable(GL_CULL_FACE);
  }

  // Gathers the debug segments into one temporary mesh, two vertices each. The empty texture name
  // selects the white texture, and the constant middle coordinate gives each vertex the same
  // sample.
  void drawLines(const FramePlan& plan, const CameraPass& pass) {
    EffectMesh m;
    m.vertices.reserve(plan.debugLines.size() * 2);
    for (const DebugLine& l : plan.debugLines) {
      m.vertices.push_back({l.a, {0.5f, 0.5f}, glm::vec4(l.colour, 1.0f)});
      m.vertices.push_back({l.b, {0.5f, 0.5f}, glm::vec4(l.colour, 1.0f)});
    }
    drawEffect(plan, pass, m, GL_LINES);
  }

  // `scale`: the scene target's pixels per window pixel.
  void cameraPass(const FramePlan& plan, const CameraPass& pass, glm::vec2 scale) {
    // At a scale of 0.75 the viewport (960, 0, 960, 1080) becomes (720, 0, 720, 810).
    const glm::ivec4 vp(glm::round(glm::vec4(pass.viewport) * glm::vec4(scale, scale)));
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport, so the scissor keeps a camera from wiping the other cameras'
    // parts of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // The depth clear below does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    // Any other flag clears nothing, so the pass draws over the colour and depth already there.
    if (pass.clearFlags == static_cast<int>(ClearFlags::Color)) {
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearFlags == static_cast<int>(ClearFlags::DepthOnly)) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our left-handed meshes wind clockwise on screen when facing the camera
    glDisable(GL_BLEND);

    // A map view looks down from far above: the round shapes' detail does not show there.
    const bool coarse = plan.quality.coarseMeshes || (pass.camera && pass.camera->projection == Projection::Orthographic);
    auto detailOf = [coarse](const DrawBatch& b) { return coarse ? MeshDetail::Coarse : b.detail; };
    // One upload serves both the opaque and the see-through objects, as effects and lines stream
    // through a different buffer.
    uploadInstances(pass.list.matrices);
    sceneUniforms(plan, pass);
    const Material* current = nullptr;
    for (const DrawBatch& b : pass.list.opaque) {
      // Material state is set only when the pointer changes, so neighbouring batches of one
      // material share it.
      if (b.material != current) setMaterial(*(current = b.material));
      drawBatch(b, detailOf(b));
    }

    // The sky goes in after the solid scene, at the far plane behind the depth test, so only the
    // pixels nothing covers pay for it.
    if (plan.look.sky && pass.clearFlags == static_cast<int>(ClearFlags::Color) && pass.camera &&
        pass.camera->projection == Projection::Perspective)
      drawSky(plan, pass);
    if (!plan.debugLines.empty()) drawLines(plan, pass);

    glEnable(GL_BLEND);
    // See-through things are still tested against the solid scene's depth but write none, so they
    // do not cut each other out. Their look then rests on the far-to-near order that
    // finishDrawList() gave them.
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& t : pass.list.transparent) {
      if (t.object.count > 0) {
        // The previous entry may have been an additive effect with its own program, so blending,
        // uniforms and material are set afresh for each object.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        sceneUniforms(plan, pass);
        setMaterial(*t.object.material);
        drawBatch(t.object, detailOf(t.object));
      } else {
        drawEffect(plan, pass, plan.effects[t.effect]);
      }
    }
    // Depth writes go back on, since later depth clears depend on them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Vertex layout of the UI; uiPass() describes it to GL, so a change here needs one there.
  struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  // Relies on uiPass() having bound the dynamic vertex array and buffer. Refilling the buffer
  // keeps its name, so the attribute pointers set once there remain valid for each call.
  void uiQuads(const std::vector<UiVertex>& v, GLuint texture) {
    if (v.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++stats.drawCalls;
    stats.triangles += v.size() / 3;
  }

  // The rounded-panel uniforms of the next UI quads (radius and border 0: a plain quad).
  void uiShape(const Rect& r, float radius, float border, const glm::vec4& borderColor) {
    // These uniforms stay until the next call, so each item sets them before its quads.
    ui.set("uRect", glm::vec4(r.x, r.y, r.width, r.height));
    ui.set("uRadius", radius);
    ui.set("uBorder", border);
    ui.set("uBorderColor", borderColor);
  }

  // Draws the UI into the window, which scenePasses() leaves bound. With the depth test off, the
  // order of plan.ui alone decides what covers what.
  void uiPass(const FramePlan& plan) {
    glViewport(0, 0, plan.screen.x, plan.screen.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui.use();
    ui.set("uScreen", glm::vec2(plan.screen));
    ui.set("uTexture", 0);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    for (GLuint i = 3; i < 7; ++i) glDisableVertexAttribArray(i);

    std::vector<UiVertex> v;
    for (const DrawItem& item : plan.ui) {
      v.clear();
      if (item.kind == DrawItem::Kind::Image) {
        const auto& poly = item.polygon;
        // Fewer than three corners make no triangle, and uvOf() divides by the rectangle's size.
        if (poly.size() < 3 || item.rect.width <= 0 || item.rect.height <= 0) continue;
        auto uvOf = [&](glm::vec2 p) {
          // The vertical axis is flipped: in a rectangle at (100, 50) of 200 x 100, the point
          // (150, 75) maps to (0.25, 0.75).
          return glm::vec2((p.x - item.rect.x) / item.rect.width, 1.0f - (p.y - item.rect.y) / item.rect.height);
        };
        // A fan from the first corner: five corners give three triangles. This fills the outline
        // correctly when it is convex.
        for (size_t i = 1; i + 1 < poly.size(); ++i)
          for (const glm::vec2& p : {poly[0], poly[i], poly[i + 1]}) v.push_back({p, uvOf(p), item.color});
        const GLuint tex = item.sprite ? textures.get(item.sprite->file).id : textures.white().id;
        uiShape(item.rect, item.cornerRadius, item.borderWidth, item.borderColor);
        uiQuads(v, tex);
      } else {
        // Clears the radius and border a preceding panel may have left, so they do not shape the
        // text.
        uiShape(item.rect, 0.0f, 0.0f, glm::vec4(0.0f));
        for (const TextLine& line : item.text.lines) {
          const GlTexture* t = texts.line(item.text.fontFile, item.text.pixelSize, line.text);
          if (!t) continue;
          v.clear();
          // The line's texture at its own pixel size, from the top-left of its rectangle.
          const glm::vec2 a(std::round(line.rect.x), std::round(line.rect.y));
          // Sized by the texture rather than the line's rectangle, and starting on a whole pixel,
          // so texels land on pixels and the text stays sharp.
          const glm::vec2 b = a + glm::vec2(t->width, t->height);
          v.push_back({a, {0, 0}, item.color});
          v.push_back({{b.x, a.y}, {1, 0}, item.color});
          v.push_back({b, {1, 1}, item.color});
          v.push_back({a, {0, 0}, item.color});
          v.push_back({b, {1, 1}, item.color});
          v.push_back({{a.x, b.y}, {0, 1}, item.color});
          uiQuads(v, t->id);
        }
      }
    }
    texts.endFrame();
    glDisable(GL_BLEND);
  }

  // Draws the cameras' passes into the window, through the targets the quality asks for.
  void scenePasses(const FramePlan& plan) {
    const float share = std::clamp(plan.quality.resolutionScale, 0.1f, 1.0f);
    // At a share of 0.75, a 1280 x 720 window gives a 960 x 540 scene. The floor of one pixel
    // keeps the target valid for a tiny or empty window.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(plan.screen) * share)), glm::ivec2(1));
    int samples = 0;
    if (plan.quality.msaaSamples > 0) {
      GLint most = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &most);
      // Capped at what the driver offers; 0 falls through to the paths without multisampling.
      samples = std::min(plan.quality.msaaSamples, static_cast<int>(most));
    }
    GLuint drawTo = 0;
    if (samples > 0) {
      fit(multisampled, size, samples);
      drawTo = multisampled.fbo;
    } else if (size != plan.screen) {
      fit(scaled, size, 0);
      drawTo = scaled.fbo;
    }
    // Bound only now, because fit() ends with the window's framebuffer bound when it has to make a
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTo);
    glViewport(0, 0, size.x, size.y);
    if (plan.passes.empty() || drawTo != 0) {
      // Nothing looks at the scene: a black screen under the UI, as a missing camera would be.
      glDisable(GL_SCISSOR_TEST);
      // An offscreen target is also cleared, since it still holds the last frame and the cameras
      // may not cover it fully.
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Taken from the rounded size, not from the share: 1023 pixels at 0.75 give 767, so the scale
    // is about 0.7498 and viewports still end at the target's edge.
    const glm::vec2 scale = glm::vec2(size) / glm::max(glm::vec2(plan.screen), glm::vec2(1.0f));
    for (const CameraPass& pass : plan.passes) cameraPass(plan, pass, scale);
    if (drawTo == 0) return;
    // The last camera left its scissor on, and blits are clipped by it too.
    glDisable(GL_SCISSOR_TEST);
    if (samples > 0) {
      // The samples resolve at their own size into a plain target, which then fills the window.
      fit(scaled, size, 0);
      blit(multisampled.fbo, size, scaled.fbo, size);
    }
    blit(scaled.fbo, size, 0, plan.screen);
  }

  // The shadow map must be filled before the scene samples it, and the UI comes last so the
  // stretched scene does not cover it. The counter moves on before idle meshes are dropped, so one
  // drawn in this frame has an age of 1.
  void render(const FramePlan& plan) {
    stats = {};
    shadowPass(plan);
    scenePasses(plan);
    uiPass(plan);
    glBindVertexArray(0);
    ++frame;
    dropIdleCombined();
  }
};

// Needs a current GL context; throws Error if one of the built-in shaders fails to compile or
// link.
GlRenderer::GlRenderer(std::filesystem::path contentDir) : impl_(std::make_unique<Impl>(std::move(contentDir))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(const FramePlan& plan) { impl_->render(plan); }

// Refers to the live counters, which the next render() resets; copy them to keep a frame's
// numbers.
const GpuStats& GlRenderer::stats() const { return impl_->stats; }

}  // namespace engine
