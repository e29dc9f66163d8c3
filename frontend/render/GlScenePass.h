#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "frontend/render/Gl.h"
#include "frontend/render/GlProgram.h"

namespace cs {

class Camera;
class Engine;

// The 3D view: every active MeshRenderer seen through the active camera, lit by the sun with a
// shadow map, under a gradient sky with distance fog. Renderers sharing a mesh are drawn in one
// instanced call, which keeps a busy town cheap even on a software rasteriser. Opaque parts go
// near to far, so hidden pixels fail the depth test before they are shaded.
class GlScenePass {
 public:
  static constexpr int kShadowMapSize = 1024;

  GlScenePass();
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Draws into `target` (0: the window); without a camera it clears to the fog colour.
  void Draw(const Engine& engine, glm::ivec2 viewport, GLuint target, DrawStats& stats);
  // What Draw shows without a camera; needs no pass, so no shader.
  static void Clear(const Engine& engine, GLuint target);
  // The shadow map's side in texels (at most kShadowMapSize): fewer when the view has fewer pixels.
  // Below the full size shadow edges are filtered with one lookup instead of four.
  void SetShadowMapSize(int size);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    MeshPtr mesh;  // kept alive, so its address is never reused for another mesh
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 normalMatrix[3];
    glm::vec4 color;
    glm::vec4 emissive;  // w: 1 for unlit
  };
  struct Batch {
    GpuMesh* mesh;
    std::size_t first, count;
    float depth;  // of the nearest instance's far side
  };
  struct Placed {
    float depth;  // how far the far side of its bounding sphere lies along the view
    Instance instance;
  };
  // Instances grouped by mesh, reused from frame to frame.
  struct Groups {
    std::unordered_map<const Mesh*, std::vector<Placed>> byMesh;
    void Clear() {
      for (auto& [mesh, list] : byMesh) list.clear();
    }
  };

  static Instance MakeInstance(const glm::mat4& model, const Material& material);
  GpuMesh& Upload(const MeshPtr& mesh);
  // Sorts what the camera sees into batches, and what may throw a shadow into the view.
  void Gather(const glm::mat4& view, const glm::mat4& viewProj, const glm::mat4& shadowVp,
              glm::vec3 sunDirection, bool shadows);
  void AppendGroups(Groups& groups, std::vector<Batch>& batches);
  void DrawBatches(const std::vector<Batch>& batches, DrawStats& stats);
  glm::mat4 ShadowMatrix(const Camera& camera, glm::vec3 sunDirection, float distance) const;

  // How many shadow-map lookups the lit shader makes a pixel: four on the full map, one on a
  // smaller one, none for parts out of the map or with the shadows off.
  enum Lookups { kFourTaps, kOneTap, kNoLookups, kLookupKinds };
  // The lit shader for those lookups, with or without the lamps; each compiled when first needed,
  // the other tap count's dropped.
  GlProgram& Lit(Lookups lookups, bool lamps);
  // The nearest spot and street lamps that can light what the camera sees, into lamps_.
  void GatherLamps(const Camera& camera, const glm::mat4& viewProj);

  static constexpr int kMaxLamps = 3;  // one spot and two lamps, as the shader's arrays hold
  struct Lamps {
    int count = 0;
    glm::vec4 position[kMaxLamps];   // w: 1 / range squared; slot 0 is the spot
    glm::vec4 color[kMaxLamps];      // w: minus the cosine where the spot's beam ends
    glm::vec4 direction[kMaxLamps];  // the spot's beam
  };

  // `program`, compiled on the first call.
  static GlProgram& Made(std::unique_ptr<GlProgram>& program, const char* name, const char* vertex,
                         const char* fragment);
  // Gives the shadow map the size last set, made on the first frame that draws a shadow: a night
  // has none, and a first frame at a lower scale would otherwise hold the full map and its own.
  void ShadowMapToSize();
  void DropShadowMap();

  std::unique_ptr<GlProgram> lit_[kLookupKinds][2];
  std::unique_ptr<GlProgram> depth_, sky_;
  Lamps lamps_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, instanceVbo_ = 0, emptyVao_ = 0;
  int shadowSize_ = kShadowMapSize;
  int shadowStorage_ = 0;  // the side the map has, 0 before it is made
  std::size_t instanceCapacity_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;

  Groups opaque_, unshadowed_, casters_;
  // Parts in the shadow map but out of view, with their bounding spheres.
  struct UnseenCaster {
    const Mesh* mesh;
    Instance instance;
    glm::vec3 center;
    float radius;
  };
  std::vector<UnseenCaster> unseenCasters_;
  std::vector<std::pair<const Mesh*, Placed>> transparent_;
  std::vector<Instance> upload_;
  std::vector<Batch> opaqueBatches_, unshadowedBatches_, casterBatches_, transparentBatches_;
};

}  // namespace cs
