#pragma once
// For the loaders of data files (scenes, materials, clips, controllers, settings): a JSON value
// that knows where it sits in its file, so every complaint names the file and the place
// ("layers[0].states[2].to").

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// Parses a data file's text. Throws Error naming `label` (with line and column for syntax
// errors) when it is not JSON, or is nested deeper than any data file needs.
nlohmann::json parseJson(const std::string& label, const std::string& text);

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string where)
      : value_(&value), file_(std::move(file)), where_(std::move(where)) {}
  JsonNode(const nlohmann::json& value, const std::string& file, std::string where)
      : JsonNode(value, std::make_shared<const std::string>(file), std::move(where)) {}

  // Throws Error "FILE: WHERE: message".
  [[noreturn]] void fail(std::string_view message) const;
  const std::string& where() const { return where_; }
  const std::string& file() const { return *file_; }
  const nlohmann::json& raw() const { return *value_; }

  bool isObject() const { return value_->is_object(); }
  bool isArray() const { return value_->is_array(); }
  bool isString() const { return value_->is_string(); }
  bool isNumber() const { return value_->is_number(); }
  bool isNull() const { return value_->is_null(); }

  // Requires an object whose keys are all in `allowed`; a typo never passes silently.
  void allowKeys(std::initializer_list<std::string_view> allowed) const;
  // A member that must be there.
  JsonNode operator[](std::string_view key) const;
  // A member that may be absent.
  std::optional<JsonNode> find(std::string_view key) const;
  // Requires an array.
  size_t size() const;
  JsonNode at(size_t index) const;

  float number() const;
  // A finite number at least `min`.
  float numberAtLeast(float min) const;
  int integer() const;
  bool boolean() const;
  std::string string() const;
  std::string nonEmptyString() const;
  glm::vec2 vec2() const;
  glm::vec3 vec3() const;
  // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a].
  glm::vec4 colour() const;
  // A path under content/: relative, without "..".
  std::string assetPath() const;
  // "an integer", "a string", … for messages.
  const char* typeName() const;

 private:
  std::string child(std::string_view key) const;

  const nlohmann::json* value_;
  std::shared_ptr<const std::string> file_;
  std::string where_;
};

// A parsed data file; its root node is named "(top level)" in messages.
class JsonDocument {
 public:
  // Throws Error naming `label`, with line and column, when the text is not JSON.
  JsonDocument(std::string label, const std::string& text);
  JsonNode root() const { return JsonNode(doc_, label_, ""); }

 private:
  std::shared_ptr<const std::string> label_;
  nlohmann::json doc_;
};

}  // namespace engine
