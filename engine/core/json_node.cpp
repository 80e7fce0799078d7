/*
 * Turns a data file's text into checked values, so a loader gets either what it asked for or an
 * Error naming the file and the place. Text goes through a cheap nesting scan, then the parser,
 * and JsonDocument keeps the result. Each step down from its root makes a new JsonNode with a
 * longer path, and the typed readers check kind and range before they convert. Nodes point into
 * the parsed value without owning it, so that value must outlive them; the file label is shared.
 */
#include "core/json_node.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "core/error.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Deeper data than this is a mistake, and would only risk the stack.
constexpr int kMaxDepth = 96;

// Counts open brackets before the real parse. It doesn't match bracket kinds or notice a missing
// one, since the parser reports those; 96 levels pass and the 97th throws.
void checkNesting(const std::string& label, const std::string& text) {
  // Outside strings only quotes and brackets matter; a string is skipped to its closing quote
  // with memchr (level files are megabytes of names and numbers).
  static constexpr auto kOutside = [] {
    std::array<signed char, 256> t{};
    t['"'] = 2;
    t['['] = t['{'] = 1;
    t[']'] = t['}'] = -1;
    return t;
  }();
  int depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    // The cast matters where char is signed: a UTF-8 byte above 127 would otherwise index before
    // the table.
    const signed char k = kOutside[static_cast<unsigned char>(*p++)];
    if (k == 0) continue;
    if (k == 2) {
      for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote) return;  // unterminated: the parser says where
        // Counts the backslashes just before the quote, going back no further than p. One (\")
        // leaves the string open and the search goes on; two (\\") are an escaped backslash, so
        // the quote closes it.
        const char* escapes = quote;
        while (escapes > p && escapes[-1] == '\\') --escapes;
        p = quote + 1;
        if ((quote - escapes) % 2 == 0) break;  // an odd run of backslashes escapes the quote
      }
      continue;
    }
    depth += k;
    if (depth > kMaxDepth) throw Error(fmt::format("{}: nested more than {} levels deep", label, kMaxDepth));
  }
}

}  // namespace

json parseJson(const std::string& label, const std::string& text) {
  checkNesting(label, text);
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // A byte offset means nothing to a person; a line and column do.
    const size_t byte = std::min<size_t>(e.byte, text.size());
    int line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    // Drops the library's own prefix, which repeats the position in its own form.
    std::string what = e.what();
    const auto pos = what.find("syntax error");
    throw Error(fmt::format("{}:{}:{}: malformed JSON: {}", label, line, col,
                            pos == std::string::npos ? what : what.substr(pos)));
  } catch (const json::exception& e) {
    // A number too large for any type, and the like.
    throw Error(fmt::format("{}: malformed JSON: {}", label, e.what()));
  }
}

// label_ must stay declared before doc_, because parsing doc_ already reads the label for its
// messages.
JsonDocument::JsonDocument(std::string label, const std::string& text)
    : label_(std::make_shared<const std::string>(std::move(label))), doc_(parseJson(*label_, text)) {}

void JsonNode::fail(std::string_view message) const {
  throw Error(fmt::format("{}: {}: {}", *file_, where_.empty() ? "(top level)" : where_, message));
}

const char* JsonNode::typeName() const {
  switch (value_->type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

std::string JsonNode::child(std::string_view key) const {
  return where_.empty() ? std::string(key) : fmt::format("{}.{}", where_, key);
}

// Stops at the first unknown key and fails on that member's own node, so the message points at the
// misspelt key and not at the object around it.
void JsonNode::allowKeys(std::initializer_list<std::string_view> allowed) const {
  if (!value_->is_object()) fail(fmt::format("expected an object, got {}", typeName()));
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known = false;
    for (auto a : allowed) known = known || a == it.key();
    if (!known) {
      std::string list;
      for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      JsonNode(*it, file_, child(it.key())).fail(fmt::format("unknown key (known: {})", list));
    }
  }
}

JsonNode JsonNode::operator[](std::string_view key) const {
  auto found = find(key);
  if (!found) fail(fmt::format("missing \"{}\"", key));
  return *found;
}

// Only a missing key gives nullopt; a key present with the value null comes back as a node.
// Anything but an object throws.
std::optional<JsonNode> JsonNode::find(std::string_view key) const {
  if (!value_->is_object()) fail(fmt::format("expected an object, got {}", typeName()));
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return JsonNode(*it, file_, child(key));
}

size_t JsonNode::size() const {
  if (!value_->is_array()) fail(fmt::format("expected an array, got {}", typeName()));
  return value_->size();
}

JsonNode JsonNode::at(size_t index) const {
  if (index >= size()) fail(fmt::format("has no entry {}", index));
  return JsonNode((*value_)[index], file_, fmt::format("{}[{}]", where_, index));
}

float JsonNode::number() const {
  if (!value_->is_number()) fail(fmt::format("expected a number, got {}", typeName()));
  const double d = value_->get<double>();
  // Checked while still a double, because narrowing a value beyond float's range is undefined;
  // 1e39 fails here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail("number out of range");
  return static_cast<float>(d);
}

float JsonNode::numberAtLeast(float min) const {
  const float f = number();
  if (f < min) fail(fmt::format("must be at least {}, got {}", min, f));
  return f;
}

// Refuses 2.0, which is stored as a float. Unsigned values are compared as unsigned, since one
// above the long long range could turn negative and slip past the upper limit.
int JsonNode::integer() const {
  if (!value_->is_number_integer()) fail(fmt::format("expected an integer, got {}", typeName()));
  if (value_->is_number_unsigned()
          ? value_->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())
          : (value_->get<long long>() > std::numeric_limits<int>::max() ||
             value_->get<long long>() < std::numeric_limits<int>::min()))
    fail("integer out of range");
  return static_cast<int>(value_->get<long long>());
}

bool JsonNode::boolean() const {
  if (!value_->is_boolean()) fail(fmt::format("expected true or false, got {}", typeName()));
  return value_->get<bool>();
}

std::string JsonNode::string() const {
  if (!value_->is_string()) fail(fmt::format("expected a string, got {}", typeName()));
  return value_->get<std::string>();
}

std::string JsonNode::nonEmptyString() const {
  std::string s = string();
  if (s.empty()) fail("must not be empty");
  return s;
}

glm::vec2 JsonNode::vec2() const {
  if (!value_->is_array() || value_->size() != 2) fail(fmt::format("expected [x, y], got {}", typeName()));
  return {at(0).number(), at(1).number()};
}

glm::vec3 JsonNode::vec3() const {
  if (!value_->is_array() || value_->size() != 3) fail(fmt::format("expected [x, y, z], got {}", typeName()));
  return {at(0).number(), at(1).number(), at(2).number()};
}

glm::vec4 JsonNode::colour() const {
  if (value_->is_string()) {
    const std::string s = value_->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      glm::vec4 c(1.0f);
      // Each pass reads two hex digits into one channel. "#ff8000" gives 1, 128/255 (about 0.5)
      // and 0, then stops, leaving alpha at the 1 it started with.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
          const char ch = s[k];
          const unsigned d = (ch >= '0' && ch <= '9')   ? unsigned(ch - '0')
                             : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                             : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                                        : 99u;
          // A character that is no hex digit was given 99, so it ends up here.
          if (d > 15) fail(fmt::format("bad colour \"{}\"", s));
          v = v * 16 + d;
        }
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
      }
      return c;
    }
    fail(fmt::format("bad colour \"{}\": use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", s));
  }
  if (value_->is_array() && (value_->size() == 3 || value_->size() == 4)) {
    // Array channels are taken as written, neither divided by 255 nor clamped; three entries leave
    // alpha at 1.
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < value_->size(); ++i) c[static_cast<int>(i)] = at(i).number();
    return c;
  }
  fail(fmt::format("expected a colour (\"#rrggbb\" or [r, g, b, a]), got {}", typeName()));
}

std::string JsonNode::assetPath() const {
  const std::string p = nonEmptyString();
  const std::filesystem::path rel(p);
  if (rel.is_absolute()) fail(fmt::format("\"{}\" must be a path relative to content/", p));
  // Compares whole path parts, so "a..b.png" passes while "maps/../x" fails. The disk isn't
  // consulted, and the text is returned unchanged.
  for (const auto& part : rel)
    if (part == "..") fail(fmt::format("\"{}\" must not contain \"..\"", p));
  return p;
}

}  // namespace engine
