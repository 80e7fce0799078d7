#include "ui/rect_transform.h"

namespace engine {

Rect RectTransform::place(const Rect& parent) const {
  const glm::vec2 boxMin = parent.min() + anchorMin * parent.size();
  const glm::vec2 boxMax = parent.min() + anchorMax * parent.size();
  const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
  const glm::vec2 pivotAt = boxMin + pivot * (boxMax - boxMin) + anchoredPosition;
  const glm::vec2 origin = pivotAt - pivot * size;
  return {origin.x, origin.y, size.x, size.y};
}

}  // namespace engine
