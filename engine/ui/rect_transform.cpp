#include "ui/rect_transform.h"

#include <glm/common.hpp>

#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

Rect RectTransform::place(const Rect& parent) const {
  const glm::vec2 boxMin = parent.min() + anchorMin * parent.size();
  const glm::vec2 boxMax = parent.min() + anchorMax * parent.size();
  const glm::vec3& scale = transform().localScale();
  // A scale tween overshooting past zero shows nothing rather than a flipped box.
  const glm::vec2 size = glm::max(((boxMax - boxMin) + sizeDelta) * glm::vec2(scale.x, scale.y), glm::vec2(0.0f));
  const glm::vec2 pivotAt = boxMin + pivot * (boxMax - boxMin) + anchoredPosition;
  const glm::vec2 origin = pivotAt - pivot * size;
  return {origin.x, origin.y, size.x, size.y};
}

}  // namespace engine
