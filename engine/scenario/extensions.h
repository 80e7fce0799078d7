#pragma once
// How engine concerns add to the scenario language without the interpreter knowing them:
// commands (`press`, `click`), "expect X contains/lacks" subjects (`sound`, `analytics`) and
// built-in values (`Audio.masterVolume`).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "reflect/value.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace engine::scenario {

// A script mistake (unknown command, object, field; bad value): exit status 2.
class ScriptError : public Error {
 public:
  using Error::Error;
};

// Resolves a REF of the script language; an extension command can take a REF argument.
struct RefResolver {
  // The object a REF names (a `/Path`, `Type` or `Type[i]`, or a REF ending in an object).
  std::function<Object*(std::string_view ref)> object;
  // The value a REF reads.
  std::function<Value(std::string_view ref)> value;
};

struct CommandContext {
  World& world;
  RefResolver& refs;
  std::string file;
  int line = 0;
};

// Runs the command on the rest of its line (after the command word, trimmed). Throws
// ScriptError on bad arguments.
using CommandHandler = std::function<void(CommandContext&, std::string_view args)>;
// Checks a command's arguments when the script is read, so a malformed line stops the script
// before its first frame; throws ScriptError. The handler still sees the same text.
using ArgsCheck = std::function<void(std::string_view args)>;
// For `expect SUBJECT contains "TEXT"`: whether TEXT was recorded since the last `load`.
using RecordQuery = std::function<bool(World&, std::string_view text)>;
// Marks the start of a new record at each `load`.
using RecordMark = std::function<void(World&)>;

struct BuiltIn {
  std::function<Value(World&)> get;
  std::function<void(World&, const Value&)> set;  // empty when read-only
};

class Extensions {
 public:
  void addCommand(std::string name, CommandHandler handler, ArgsCheck check = {}) {
    checks_[name] = std::move(check);
    commands_[std::move(name)] = std::move(handler);
  }
  void addRecord(std::string subject, RecordQuery query, RecordMark mark = {}) {
    records_[std::move(subject)] = {std::move(query), std::move(mark)};
  }
  void addBuiltIn(std::string name, BuiltIn b) { builtIns_[std::move(name)] = std::move(b); }

  const CommandHandler* command(std::string_view name) const {
    auto it = commands_.find(std::string(name));
    return it == commands_.end() ? nullptr : &it->second;
  }
  // The command's argument check, or null when it takes any text.
  const ArgsCheck* commandCheck(std::string_view name) const {
    auto it = checks_.find(std::string(name));
    return it == checks_.end() || !it->second ? nullptr : &it->second;
  }
  struct Record {
    RecordQuery query;
    RecordMark mark;
  };
  const Record* record(std::string_view subject) const {
    auto it = records_.find(std::string(subject));
    return it == records_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Record>& records() const { return records_; }
  const BuiltIn* builtIn(std::string_view name) const {
    auto it = builtIns_.find(std::string(name));
    return it == builtIns_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, CommandHandler> commands_;
  std::map<std::string, ArgsCheck> checks_;
  std::map<std::string, Record> records_;
  std::map<std::string, BuiltIn> builtIns_;
};

}  // namespace engine::scenario
