#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
  explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
  ~Scene();

  std::string name;

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* addRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> releaseRoot(GameObject* object);
  // "Root/Child" from this scene's roots.
  GameObject* find(std::string_view path) const;
  // Destroys every object now (unloading).
  void clear();

private:
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace hs
