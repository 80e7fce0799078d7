#pragma once
// A scenario script as the parser leaves it: one command per line, each with its file and line,
// references and values already taken apart. The interpreter reads nothing else.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "reflect/value.h"
#include "store/pref_value.h"

namespace engine::scenario {

// Where a command was written, for messages.
struct Location {
  std::string file;
  int line = 0;
};

struct ValueExpr;

// One link of a reference after its head: `.name`, `.name[i]`, `.Op(args)` or `:Type`.
struct Step {
  enum class Kind { Member, Call, Component };
  Kind kind = Kind::Member;
  std::string name;
  std::optional<int> index;     // `.field[i]`, `.child[i]`
  std::vector<ValueExpr> args;  // of a call
};

// A REF: `/Root/Child`, `Type`, `Type[i]` or a built-in, then its steps.
struct Ref {
  enum class Head { Path, Type, BuiltIn };
  Head head = Head::Path;
  std::vector<std::string> segments;  // of a path
  std::string name;                   // the type or built-in name
  std::optional<int> index;           // `Type[i]`
  std::vector<Step> steps;
  std::string text;                   // as written
};

// A VALUE: a literal, `$NAME` (optionally `+ N` / `- N`) or another REF.
struct ValueExpr {
  enum class Kind { Literal, Variable, Ref };
  Kind kind = Kind::Literal;
  Value literal;
  std::string variable;
  Value delta;  // none, or the signed number added to the variable
  Ref ref;
  std::string text;  // as written
  bool isNoneLiteral() const { return kind == Kind::Literal && literal.is<std::monostate>(); }
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// The text of an operator as scripts write it.
const char* opText(CompareOp op);

// What `expect`, `until` and `let` read: a REF, a count or a stored preference.
struct Subject {
  enum class Kind { Ref, CountTag, CountType, Pref };
  Kind kind = Kind::Ref;
  Ref ref;
  std::string name;  // the tag, type or preference key
  PrefKind prefKind = PrefKind::Int;
};

struct SeedCommand {
  std::uint64_t seed = 0;
};
struct PrefCommand {
  PrefKind kind = PrefKind::Int;
  std::string key;
  ValueExpr value;
};
struct LoadCommand {
  std::string scene;
  std::optional<int> buildIndex;
};
struct FramesCommand {
  std::int64_t count = 0;
};
struct SecondsCommand {
  double seconds = 0;
};
struct UntilCommand {
  Subject subject;
  CompareOp op = CompareOp::Eq;
  ValueExpr value;
  double within = 0;
};
struct SetCommand {
  Ref target;
  ValueExpr value;
};
struct CallCommand {
  Ref target;  // its last step is the call
};
struct LetCommand {
  std::string name;
  Subject subject;
};
struct ExpectCommand {
  Subject subject;
  CompareOp op = CompareOp::Eq;
  ValueExpr value;
};
// `expect SUBJECT contains|lacks "TEXT"`.
struct ExpectRecordCommand {
  std::string subject;
  bool contains = true;
  std::string text;
};
// A command word an extension handles; `args` is the rest of the line, trimmed.
struct ExtensionCommand {
  std::string word;
  std::string args;
};

using CommandBody = std::variant<SeedCommand, PrefCommand, LoadCommand, FramesCommand, SecondsCommand, UntilCommand,
                                 SetCommand, CallCommand, LetCommand, ExpectCommand, ExpectRecordCommand,
                                 ExtensionCommand>;

struct Command {
  Location where;
  std::string expression;  // what an expectation failure quotes: the line after its command word
  CommandBody body;
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

}  // namespace engine::scenario
