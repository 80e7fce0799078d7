#pragma once
// Children kept as parsed data until they are needed. A scene or template entry with
// "deferChildren": true (a level of the level set: only the one played is ever built) keeps
// its "children" unbuilt; they are built, exactly as the loader would have built them, when
// the object first becomes active in the scene or anything looks into them (child, find, a
// search among inactive components). Copies of a template share the data.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
struct TypeInfo;

struct DeferredChildren {
  std::shared_ptr<const nlohmann::json> document;  // the file, kept alive
  const nlohmann::json* children = nullptr;        // the entry's "children" array
  std::string label;                               // the file, for errors
  std::string path;                                // the entry's path in the file
  bool inTemplate = false;
  // A template's "/Root/..." references mean its root: the ancestor this many levels up,
  // whose name in the file is `rootName`.
  int depthBelowRoot = 0;
  std::string rootName;
  // Every component type the children would have (templates' included), so a search for one
  // type builds only what may hold it.
  std::vector<const TypeInfo*> types;
};

// Builds `parent`'s kept children under it (and, on a live object, into the scene); throws
// Error naming the file, the object path and the field on bad data, leaving them kept.
void buildDeferredChildrenOf(Object& parent);

}  // namespace engine
