/*
 * Draws one frame of the 3D view with instanced meshes. Draw builds the camera and sun matrices,
 * and Gather uses them to cull the enabled renderers and group the rest into batches. These go
 * first into the shadow map, then to the target as opaque parts, followed by the sky and the
 * blended parts. A frame's instances share one array and one vertex buffer, and a batch is a range
 * of them with the same mesh. Meshes, shaders and the shadow map are made when first needed and
 * kept for later frames, so a GL context must be current throughout.
 */
#include "frontend/render/GlScenePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"

namespace cs {
namespace {

// Per-vertex: position, normal. Per-instance: model matrix, normal matrix, colour, emissive.
constexpr const char* kInstanceInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmissive;
)";

// The input locations are tied to the C++ side: Upload points 0 and 1 at the vertex data,
// DrawBatches points 2 to 10 at the Instance fields. A mat4 takes four locations, so the model
// matrix fills 2 to 5.
const std::string kLitVertex = std::string(kInstanceInputs) + R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
// The sun's projection is affine, so its texture coordinates interpolate exactly.
out vec3 vShadow;
// Colours are the same all over a part: flat inputs cost the serial triangle setup nothing.
flat out vec4 vColor;
flat out vec4 vEmissive;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vShadow = (uShadowMatrix * world).xyz;
  vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
  vColor = iColor;
  vEmissive = iEmissive;
  gl_Position = uViewProj * world;
}
)";

// Has no #version line because Lit puts one in front, along with the defines that pick the
// variant. A surface turned away from the sun skips the lookup, as its direct term is 0 anyway.
// The bias grows from 0.0008 on a face square to the light to 0.0028 on one edge-on to it. Shadows
// reach full strength 1/12 of the map's width inside its border. Fog keeps exp(-d * d) of the
// colour: at density 0.01 and a distance of 100 that is about 0.37.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec4 vEmissive;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float Sunlit(vec3 n) {
#if defined(NO_SHADOWS)
  return 1.0;
#endif
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Slope-scaled bias keeps faces that graze the light free of acne.
  float bias = 0.0008 + 0.002 * (1.0 - abs(dot(n, uSunDirection)));
  float z = p.z - bias;
#if defined(FOUR_TAPS)
  // Four linear-filtered comparisons around the point blend a 4 x 4 texel patch, so shadow edges
  // are soft ramps instead of the map's stair steps.
  float d = 0.75 * uShadowTexel;
  float lit = 0.25 * (texture(uShadowMap, vec3(p.x - d, p.y - d, z)) + texture(uShadowMap, vec3(p.x + d, p.y - d, z)) +
                      texture(uShadowMap, vec3(p.x - d, p.y + d, z)) + texture(uShadowMap, vec3(p.x + d, p.y + d, z)));
#else
  // A half-size map's texels are twice as wide, so one linear-filtered comparison ramps over
  // about as much ground as the four do on the full map.
  float lit = texture(uShadowMap, vec3(p.xy, z));
#endif
  // Fade out towards the map's edge so the shadowed area has no visible border.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, fade);
}

#if defined(LAMPS)
// The night's lights: one spot (the car's headlights) and the two street lamps nearest the view.
// Each fades with the square of its reach used up, the spot softly at the edge of its beam; an
// unused one is black. Written out light by light: a software rasteriser runs a loop over a
// uniform array as gathers, and every light costs each pixel whether it reaches it or not.
uniform vec4 uLampPosition[3];
uniform vec4 uLampColor[3];
uniform vec4 uLampDirection[3];
vec3 Lamp(vec3 n, vec4 position, vec3 color) {
  vec3 d = position.xyz - vWorld;
  float d2 = dot(d, d);
  float near = max(1.0 - d2 * position.w, 0.0);
  return color * (near * near * max(dot(n, d), 0.0) * inversesqrt(d2 + 1e-4));
}
vec3 Lamps(vec3 n) {
  vec3 d = uLampPosition[0].xyz - vWorld;
  float d2 = dot(d, d);
  float inv = inversesqrt(d2 + 1e-4);
  float near = max(1.0 - d2 * uLampPosition[0].w, 0.0);
  float beam = clamp((uLampColor[0].w - dot(d, uLampDirection[0].xyz) * inv) * 8.0, 0.0, 1.0);
  vec3 spot = uLampColor[0].rgb * (near * near * beam * max(dot(n, d), 0.0) * inv);
  return spot + Lamp(n, uLampPosition[1], uLampColor[1].rgb) + Lamp(n, uLampPosition[2], uLampColor[2].rgb);
}
#endif

void main() {
  vec3 color = vColor.rgb;
  if (vEmissive.w < 0.5) {
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, -uSunDirection), 0.0);
    float shade = direct > 0.0 ? Sunlit(n) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float shadowed = mix(1.0, shade, uShadowStrength);
    vec3 light = ambient * mix(1.0, 0.82, 1.0 - shadowed) + uSunColor * direct * shade;
#if defined(LAMPS)
    light += Lamps(n);
#endif
    color = color * light + vEmissive.rgb;
  }
  float d = length(vWorld - uCamera) * uFogDensity;
  color = mix(uFogColor, color, exp(-d * d));
  fragColor = vec4(color, vColor.a);
}
)";

// Takes the same instance inputs as the lit shader, so the meshes' vertex arrays and DrawBatches
// serve both passes. Here uViewProj is the sun's matrix.
const std::string kDepthVertex = std::string(kInstanceInputs) + R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen at the far plane, coloured by the height of the view ray.
// The view ray from the near to the far plane varies linearly across the screen, so it is found
// at the corners and only normalised per pixel.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Up to a ray height of -0.02 the sky is pure fog colour, so ground lost in fog meets a sky of the
// same colour; the gradient takes over fully by 0.12. The disc's power is 512 + 64 + 16 + 8 = 600,
// the glow's 8 + 4 = 12.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float up = clamp(ray.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon, uSkyTop, pow(up, 0.55));
  sky = mix(uFogColor, sky, smoothstep(-0.02, 0.12, ray.y));
  float sun = max(dot(ray, -uSunDirection), 0.0);
  // The sun's disc and glow: powers 600 and 12 by squaring, which a software rasteriser does in
  // a dozen multiplications where pow() costs a logarithm and an exponential each.
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
  float s512 = s64 * s64;  // 128
  s512 *= s512;             // 256
  s512 *= s512;
  sky += uSunColor * (s512 * s64 * s16 * s8 * 0.8 + s8 * s4 * 0.12);
  fragColor = vec4(sky, 1.0);
}
)";

// The six planes of a clip volume, pointing inwards (Gribb and Hartmann's extraction).
struct Frustum {
  // With the unit normal in xyz, dot(xyz, p) + w is the signed distance of p from the plane,
  // positive on the inner side.
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns but the planes come from rows, so after the transpose t[i] is row i. A
    // point is inside when -w <= x <= w in clip space, which gives row 3 + row 0 and row 3 - row
    // 0; y and z work alike.
    glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = t[3] + t[i];
      planes[2 * i + 1] = t[3] - t[i];
    }
    // Without this the plane values would not be world distances and could not be compared with a
    // radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  // A sphere near a corner of the volume can pass although it lies outside. That costs a needless
  // draw but drops nothing visible.
  bool Touches(glm::vec3 center, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
  }
  // Whether a sphere moved from `center` to `end` touches the inside.
  bool TouchesSwept(glm::vec3 center, glm::vec3 end, float radius) const {
    // The distance to a plane changes linearly along the path, so its maximum is at one of the two
    // ends and testing those covers everything between.
    for (const glm::vec4& p : planes)
      if (std::max(glm::dot(glm::vec3(p), center), glm::dot(glm::vec3(p), end)) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

GlScenePass::GlScenePass() {
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
}

// The shader programs are not deleted here: GlProgram's own destructor does it, with the same
// check for a context.
GlScenePass::~GlScenePass() {
  if (!GlContextCurrent()) return;
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  DropShadowMap();
}

// Zeroing shadowStorage_ is what makes the next ShadowMapToSize build a new map.
void GlScenePass::DropShadowMap() {
  if (!shadowFbo_) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  shadowFbo_ = shadowTexture_ = 0;
  shadowStorage_ = 0;
}

// The value of lookups indexes lit_, names and defines alike, so the arrays must keep the enum's
// order. The returned reference holds until a call has to build the other tap count, which frees
// this one; a kNoLookups call frees nothing.
GlProgram& GlScenePass::Lit(Lookups lookups, bool lamps) {
  std::unique_ptr<GlProgram>& program = lit_[lookups][lamps ? 1 : 0];
  if (!program && lookups != kNoLookups) {
    // The taps follow the shadow map's size, which changes only with the render scale: the other
    // count's shaders are not drawn again soon, and freed first their memory takes this one.
    for (auto& stale : lit_[lookups == kFourTaps ? kOneTap : kFourTaps]) stale.reset();
  }
  if (!program) {
    static const char* const names[] = {"lit", "lit, one shadow tap", "lit, out of the shadow map"};
    static const char* const defines[] = {"#define FOUR_TAPS\n", "", "#define NO_SHADOWS\n"};
    // GLSL wants #version first, and the defines must stand before the code that tests them.
    std::string fragment = std::string("#version 330 core\n") + defines[lookups] +
                           (lamps ? "#define LAMPS\n" : "") + kLitFragment;
    program = std::make_unique<GlProgram>(std::string(names[lookups]) + (lamps ? ", lamps" : ""),
                                          kLitVertex.c_str(), fragment.c_str());
  }
  return *program;
}

void GlScenePass::GatherLamps(const Camera& camera, const glm::mat4& viewProj) {
  // The spot and the lamps nearest the ground the camera looks at: those light most of what is seen.
  const Transform& eye = camera.transform();
  glm::vec3 focus = eye.position() + eye.forward() * 12.0f;
  const Frustum seen(viewProj);
  std::vector<std::pair<float, PointLight*>> spots, lamps;
  for (PointLight* l : PointLight::Enabled()) {
    glm::vec3 at = l->transform().position();
    // A range above 0 also guards the division in put. Ranking by distance less range favours
    // lamps that reach the focus: one 20 away with range 15 scores 5 and beats one 10 away with
    // range 3, which scores 7.
    if (l->range > 0.0f && l->intensity > 0.0f && seen.Touches(at, l->range))
      (l->coneDegrees > 0.0f ? spots : lamps).emplace_back(glm::distance(at, focus) - l->range, l);
  }
  auto nearest = [](auto& list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  nearest(spots);
  nearest(lamps);
  lamps_ = Lamps{};
  for (glm::vec4& p : lamps_.position) p.w = 1.0f;  // the unused ones reach nothing
  // With the inverse squared range in w, the shader finds the share of reach used up in one
  // multiplication: at half the range that is 0.25, leaving (1 - 0.25) squared, about 0.56.
  // coneDegrees is measured from the beam's axis: at 30 the beam starts at cosine 0.866 and is
  // full from 0.866 + 1/8 = 0.991, about 8 degrees off the axis.
  auto put = [&](int slot, const PointLight& l) {
    lamps_.position[slot] = glm::vec4(l.transform().position(), 1.0f / (l.range * l.range));
    // The beam's edge, negated as the shader compares it.
    lamps_.color[slot] = glm::vec4(l.color * l.intensity, -std::cos(glm::radians(l.coneDegrees)));
    lamps_.direction[slot] = glm::vec4(glm::normalize(l.transform().forward()), 0.0f);
    lamps_.count++;
  };
  // Slot 0 is the one the shader shapes as a beam, so without a spot it stays black and the lamps
  // still start at slot 1. The count therefore tells how many slots are used, not where the used
  // ones end.
  if (!spots.empty()) put(0, *spots.front().second);
  // kMaxLamps has to match the arrays of 3 in the lit shader, since Draw uploads that many
  // entries.
  for (std::size_t i = 0; i < lamps.size() && i + 1 < kMaxLamps; ++i)
    put(static_cast<int>(i) + 1, *lamps[i].second);
}

// Only notes the wanted size; the texture follows in the next Draw with shadows. Call it before
// Draw, because ShadowMatrix and Gather compute with this size too.
void GlScenePass::SetShadowMapSize(int size) {
  shadowSize_ = std::clamp(size, 64, kShadowMapSize);
}

void GlScenePass::ShadowMapToSize() {
  if (shadowStorage_ == shadowSize_) return;
  // The old size goes first: given a new size in place, the driver holds both for a moment.
  DropShadowMap();
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Turns a sampler2DShadow lookup into a comparison that gives 1, lit, where the point is no
  // farther from the sun than the stored depth. Linear filtering then blends neighbouring results
  // rather than depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  shadowStorage_ = shadowSize_;
  // 16 bits resolve the sun's 400 m of depth to 6 mm, far finer than the shadow bias, in half the
  // memory of 24 (which a software driver keeps in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum noColour = GL_NONE;  // glDrawBuffers, which OpenGL ES has too
  // The framebuffer has no colour attachment, and OpenGL 3.3 treats it as incomplete while a draw
  // or read buffer still names one.
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
}

GlProgram& GlScenePass::Made(std::unique_ptr<GlProgram>& program, const char* name, const char* vertex,
                             const char* fragment) {
  if (!program) program = std::make_unique<GlProgram>(name, vertex, fragment);
  return *program;
}

// Caches by the mesh's address and sends the data once, so vertices or indices changed later do
// not reach the GPU. Gather calls this before it groups a part, because the batches look meshes up
// with at(), which throws for a missing one.
GlScenePass::GpuMesh& GlScenePass::Upload(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) return it->second;
  GpuMesh& g = meshes_[mesh.get()];
  g.mesh = mesh;
  g.indexCount = static_cast<GLsizei>(mesh->indices().size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glGenBuffers(1, &g.ibo);
  // The vertex array bound now records this index buffer, so DrawBatches need only bind the vertex
  // array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  // These inputs advance once per instance. Their pointers depend on where a batch starts in the
  // instance buffer, so DrawBatches sets them before each draw.
  for (GLuint loc = 2; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return g;
}

GlScenePass::Instance GlScenePass::MakeInstance(const glm::mat4& model, const Material& m) {
  Instance i;
  i.model = model;
  // The inverse transpose keeps normals at right angles to unevenly scaled surfaces: a scale of
  // (2, 1, 1) becomes (0.5, 1, 1). The fragment shader restores unit length.
  glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
  for (int c = 0; c < 3; ++c) i.normalMatrix[c] = glm::vec4(n[c], 0.0f);
  i.color = m.color;
  // The lit shader tests w against 0.5. An unlit part skips the lighting and the emissive term,
  // and shows its plain colour under the fog.
  i.emissive = glm::vec4(m.emissive, m.unlit ? 1.0f : 0.0f);
  return i;
}

void GlScenePass::Gather(const glm::mat4& view, const glm::mat4& viewProj, const glm::mat4& shadowVp,
                         glm::vec3 sunDirection, bool shadows) {
  opaque_.Clear();
  unshadowed_.Clear();
  casters_.Clear();
  transparent_.clear();
  unseenCasters_.clear();
  // With nothing in view this stays at the maximum, and the sweep length below is then clamped to
  // 0.
  float lowestSeen = std::numeric_limits<float>::max();
  const Frustum seen(viewProj), lit(shadowVp);
  for (MeshRenderer* r : MeshRenderer::Enabled()) {
    if (!r->mesh || r->mesh->indices().empty()) continue;
    const Mesh& mesh = *r->mesh;
    glm::mat4 model = r->transform().LocalToWorld();
    // A bounding sphere is enough to skip what lies outside the view or the shadow map; on a
    // software rasteriser the vertices of unseen props cost as much as the seen ones.
    glm::vec3 center = glm::vec3(model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
    // The longest axis is used so that the sphere still encloses an unevenly scaled part. A 2 x 2
    // x 1 box has a diagonal of 3 and so a radius of 1.5; scaled by (1, 2, 1) it gets 3.
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    float radius = 0.5f * glm::length(mesh.boundsMax() - mesh.boundsMin()) * scale;
    bool inView = seen.Touches(center, radius);
    bool casts = shadows && r->castShadows && !r->material.transparent() && lit.Touches(center, radius);
    if (!inView && !casts) continue;
    // Depth is taken at the far side of the sphere: a prop at 10 with radius 1 sorts as 11, while
    // a ground plate at 5 with radius 50 sorts as 55 and is drawn after it.
    const Placed placed{(view * glm::vec4(center, 1.0f)).z + radius, MakeInstance(model, r->material)};
    const Instance& inst = placed.instance;
    Upload(r->mesh);
    if (inView) {
      // The reach is the rotated box's half height in the world, tighter than the sphere. Half
      // extents of (1, 2, 3) reach 2 when upright and 3 when tipped a quarter turn about x.
      glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
      float reach =
          std::abs(model[0].y) * half.x + std::abs(model[1].y) * half.y + std::abs(model[2].y) * half.z;
      lowestSeen = std::min(lowestSeen, center.y - reach);
    }
    if (inView && r->material.transparent())
      transparent_.push_back({&mesh, placed});
    else if (inView && shadows && lit.Touches(center, radius))
      opaque_.byMesh[&mesh].push_back(placed);
    else if (inView)
      unshadowed_.byMesh[&mesh].push_back(placed);
    // A caster out of view has to wait, as lowestSeen is not final until the loop has seen every
    // part.
    if (casts && inView)
      casters_.byMesh[&mesh].push_back(placed);
    else if (casts)
      unseenCasters_.push_back({&mesh, inst, center, radius});
  }
  // An unseen part matters only if its shadow can land on something seen: everything seen lies
  // above lowestSeen, so the part's sphere swept down the sun's ray to there must touch the view.
  // The filtered lookup reads neighbouring texels too, so the sphere grows by a few of them.
  const float texel =
      2.0f / (static_cast<float>(shadowSize_) * glm::length(glm::vec3(glm::row(shadowVp, 0))));
  for (const UnseenCaster& c : unseenCasters_) {
    // A level or rising ray does not come down to lowestSeen, and dividing by a y near 0 would
    // give a huge length, so such casters are kept untested.
    bool reaches = sunDirection.y >= -1e-3f;
    if (!reaches) {
      // How far the ray runs until the top of the sphere is down at lowestSeen: a top at 10 over a
      // lowest point of 0, with a sun y of -0.5, gives 20.
      float along = std::max(0.0f, (c.center.y + c.radius - lowestSeen) / -sunDirection.y);
      reaches = seen.TouchesSwept(c.center, c.center + sunDirection * along, c.radius + 3.0f * texel);
    }
    if (reaches) casters_.byMesh[c.mesh].push_back({0.0f, c.instance});
  }
  // Far to near, so nearer glass blends over what lies behind it.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const auto& a, const auto& b) { return a.second.depth > b.second.depth; });

  upload_.clear();
  opaqueBatches_.clear();
  unshadowedBatches_.clear();
  casterBatches_.clear();
  transparentBatches_.clear();
  // Every mesh is uploaded by now, so the batches can hold pointers into meshes_. Sorting the
  // batches changes only the drawing order; their ranges in upload_ stay where they are.
  AppendGroups(opaque_, opaqueBatches_);
  AppendGroups(unshadowed_, unshadowedBatches_);
  // Near to far by each batch's nearest part: the ground and the road, whose far sides lie far
  // away, come after the props standing on them.
  for (auto* batches : {&opaqueBatches_, &unshadowedBatches_})
    std::sort(batches->begin(), batches->end(),
              [](const Batch& a, const Batch& b) { return a.depth < b.depth; });
  AppendGroups(casters_, casterBatches_);
  // Only neighbours with the same mesh share a batch, since the far-to-near order must survive: A
  // A B A becomes three batches of 2, 1 and 1.
  for (auto& [meshKey, placed] : transparent_) {
    GpuMesh* mesh = &meshes_.at(meshKey);
    if (transparentBatches_.empty() || transparentBatches_.back().mesh != mesh)
      transparentBatches_.push_back({mesh, upload_.size(), 0, placed.depth});
    upload_.push_back(placed.instance);
    transparentBatches_.back().count++;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Capacity counts instances, not bytes, and grows by half as much again to avoid a new
  // allocation for each added part: 2000 instances reserve 3000.
  if (upload_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max<std::size_t>(upload_.size() * 3 / 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                  upload_.data());
}

void GlScenePass::AppendGroups(Groups& groups, std::vector<Batch>& batches) {
  for (auto& [mesh, list] : groups.byMesh) {
    if (list.empty()) continue;
    std::sort(list.begin(), list.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    // The start is read before the instances are appended: with 5 already in upload_, a list of 3
    // becomes first 5, count 3.
    batches.push_back({&meshes_.at(mesh), upload_.size(), list.size(), list.front().depth});
    for (const Placed& p : list) upload_.push_back(p.instance);
  }
}

// Expects the caller to have a program in use. OpenGL 3.3 cannot start a draw at a given instance,
// so the instance pointers are moved to each batch's first one instead. They refer to the array
// buffer bound at that moment, hence the bind up front.
void GlScenePass::DrawBatches(const std::vector<Batch>& batches, DrawStats& stats) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (const Batch& b : batches) {
    glBindVertexArray(b.mesh->vao);
    auto at = [&](std::size_t field) { return reinterpret_cast<void*>(b.first * sizeof(Instance) + field); };
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(6 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            at(offsetof(Instance, normalMatrix) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    stats.drawCalls++;
    stats.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
  }
  glBindVertexArray(0);
}

glm::mat4 GlScenePass::ShadowMatrix(const Camera& camera, glm::vec3 sun, float distance) const {
  // A square around the ground the camera looks at, from far up the sun's ray.
  const Transform& t = camera.transform();
  glm::vec3 ahead = t.forward();
  ahead.y = 0.0f;
  // A camera looking straight down has no heading; its near-zero vector is left as it is instead
  // of being divided by its length.
  if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
  // For a distance of 70 the centre lies 31.5 ahead with a radius of 42, so along the view the
  // square runs from 10.5 behind the camera to 73.5 ahead.
  glm::vec3 center = t.position() + ahead * (distance * 0.45f);
  center.y = 0.0f;
  float radius = distance * 0.6f;
  // An up vector parallel to the sun's ray would leave lookAt without a sideways axis, so a nearly
  // vertical sun uses z.
  glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(center - sun * 200.0f, center, up);
  glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 400.0f);
  // Snap to whole texels so shadow edges do not crawl as the camera moves.
  glm::mat4 vp = proj * view;
  // Clip space is 2 wide, so half the map's size converts it to texels. If the world origin lands
  // on texel 100.3, the projection shifts by -0.3 texels, converted back to clip units.
  const float half = static_cast<float>(shadowSize_) * 0.5f;
  glm::vec4 origin = vp * glm::vec4(0, 0, 0, 1) * half;
  glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) / half;
  proj[3][0] += offset.x;
  proj[3][1] += offset.y;
  return proj * view;
}

void GlScenePass::Clear(const Engine& engine, GLuint target) {
  const RenderSettings& air = RenderSettings::Of(engine);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glClearColor(air.fogColor.r, air.fogColor.g, air.fogColor.b, 1.0f);
  // Colour only: nothing 3D follows, and a software driver would otherwise touch every page of the
  // window's depth buffer, which a view drawn below full size never uses.
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlScenePass::Draw(const Engine& engine, glm::ivec2 viewport, GLuint target, DrawStats& stats) {
  const RenderSettings& air = RenderSettings::Of(engine);
  Camera* camera = Camera::Active(engine);
  if (!camera) {
    Clear(engine, target);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  Light* sun = Light::Sun(engine);
  // The fallback direction keeps the matrices and shaders valid without a sun, while the black
  // colour removes its light.
  glm::vec3 sunDir = sun ? glm::normalize(sun->direction()) : glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));
  glm::vec3 sunColor = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
  glm::mat4 shadowVp = ShadowMatrix(*camera, sunDir, sun ? sun->shadowDistance : 70.0f);
  float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
  glm::mat4 view = camera->ViewMatrix();
  glm::mat4 viewProj = camera->ProjectionMatrix(aspect) * view;
  Gather(view, viewProj, shadowVp, sunDir, sun && sun->shadows);
  GatherLamps(*camera, viewProj);
  // Without casters every lookup would come out lit, so the pass is skipped, but an existing map
  // is kept for later frames.
  bool shadows = sun && sun->shadows && !casterBatches_.empty();
  if (!sun || !sun->shadows) DropShadowMap();  // a scene without them keeps no map
  const bool lamps = lamps_.count > 0;

  glEnable(GL_DEPTH_TEST);
  // The sky lies exactly at the cleared depth of 1, so a plain less-than test would reject it.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  if (shadows) {
    ShadowMapToSize();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces only: the depth stored is the far side of each part, which keeps lit faces
    // clear of self-shadowing without a large offset.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    GlProgram& depth = Made(depth_, "shadow depth", kDepthVertex.c_str(), kDepthFragment);
    depth.Use();
    depth.Set("uViewProj", shadowVp);
    DrawBatches(casterBatches_, stats);
    // Left on, the offset would shift the depths of the view itself.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  }

  glViewport(0, 0, viewport.x, viewport.y);
  glm::vec4 clear = camera->backgroundColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Meshes wind clockwise seen from outside in our left-handed world.
  glCullFace(GL_BACK);
  // From light clip space to shadow-map texture space.
  const glm::mat4 bias =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  // Uniforms belong to a program, so each lit variant needs its own set every frame. GL ignores
  // those a variant has compiled away, as their location is -1.
  auto use = [&](GlProgram& lit) {
    lit.Use();
    lit.Set("uViewProj", viewProj);
    lit.Set("uShadowMatrix", bias * shadowVp);
    lit.Set("uShadows", shadows ? 1 : 0);
    lit.Set("uShadowTexel", 1.0f / static_cast<float>(shadowSize_));
    lit.Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
    lit.Set("uSunDirection", sunDir);
    lit.Set("uSunColor", sunColor);
    lit.Set("uAmbientSky", air.ambientSky);
    lit.Set("uAmbientGround", air.ambientGround);
    lit.Set("uCamera", camera->transform().position());
    lit.Set("uFogColor", air.fogColor);
    // A density of 0 makes the shader's exp() return 1, which switches the fog off without another
    // variant.
    lit.Set("uFogDensity", air.fog ? air.fogDensity : 0.0f);
    lit.Set("uShadowMap", 0);
    if (!lamps) return;
    glUniform4fv(lit.Uniform("uLampPosition"), kMaxLamps, &lamps_.position[0].x);
    glUniform4fv(lit.Uniform("uLampColor"), kMaxLamps, &lamps_.color[0].x);
    glUniform4fv(lit.Uniform("uLampDirection"), kMaxLamps, &lamps_.direction[0].x);
  };
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Without shadows (a night's moon) every part is drawn as out of the map.
  GlProgram& lit = Lit(!shadows ? kNoLookups : shadowSize_ >= kShadowMapSize ? kFourTaps : kOneTap, lamps);
  use(lit);
  DrawBatches(opaqueBatches_, stats);
  // What lies outside the shadow map cannot be in shadow: its shader skips the lookups, which a
  // software rasteriser would otherwise run for every pixel whatever they return.
  if (!unshadowedBatches_.empty()) {
    GlProgram& unshadowed = Lit(kNoLookups, lamps);
    use(unshadowed);
    DrawBatches(unshadowedBatches_, stats);
  }

  // The sky fills what the town left empty, so it is shaded only where it shows.
  if (camera->clearFlags == Camera::ClearFlags::Skybox) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    GlProgram& sky = Made(sky_, "sky", kSkyVertex, kSkyFragment);
    sky.Use();
    sky.Set("uInverseViewProj", glm::inverse(viewProj));
    sky.Set("uSkyTop", air.skyTop);
    sky.Set("uSkyHorizon", air.skyHorizon);
    // With the fog off, the band at the horizon takes the horizon's own colour and so disappears.
    sky.Set("uFogColor", air.fog ? air.fogColor : air.skyHorizon);
    sky.Set("uSunDirection", sunDir);
    sky.Set("uSunColor", sunColor);
    // The corners come from gl_VertexID, but a core profile still refuses to draw without a vertex
    // array bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    stats.triangles++;
    glBindVertexArray(0);
    // The mask also governs glClear: left off, the next clear of a depth buffer would do nothing.
    glDepthMask(GL_TRUE);
  }

  // Blended parts come last so that the opaque parts and the sky are already there to show
  // through. They are tested against the depth but do not write it, so one pane cannot cut out
  // another.
  if (!transparentBatches_.empty()) {
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The unshadowed or the sky program may be in use by now; this one still holds the uniforms
    // set above.
    lit.Use();
    DrawBatches(transparentBatches_, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace cs
