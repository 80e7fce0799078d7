/*
 * Maps each LoopType to and from the name data uses for it. One table serves both directions and
 * the reflected setter, which on an unknown name leaves the value unchanged and lists the table's
 * names in the error.
 */
#include "tween/loop_type.h"

#include <array>

#include "tween/named_enum.h"

namespace tween {

namespace {
constexpr std::array<std::pair<LoopType, const char*>, 3> kNames = {{
    {LoopType::None, "none"},
    {LoopType::Loop, "loop"},
    {LoopType::PingPong, "pingPong"},
}};
}  // namespace

const char* loopTypeName(LoopType l) { return detail::nameOf<LoopType>(kNames, l); }
std::optional<LoopType> loopTypeFromName(std::string_view name) { return detail::valueOf<LoopType>(kNames, name); }

}  // namespace tween

bool engine::FieldTraits<tween::LoopType, void>::set(tween::LoopType& l, const Value& v, std::string& err) {
  return tween::detail::setNamed<tween::LoopType>(tween::kNames, "loop type", l, v, err);
}
