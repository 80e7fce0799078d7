/*
 * Turns the text of a scenario into a list of commands with their source positions, without
 * running any of them. parseScript cuts the text into lines, strips comments and hands each
 * remaining line to a Cursor, a reader with one position that its methods move forward.
 * parseCommand picks the grammar by the first word, and references and values are read by mutual
 * recursion, since a call inside a reference takes values as arguments. A method that tries one
 * form and finds another puts the position back before going on. Errors are ScriptErrors, to which
 * parseScript adds the file and line.
 */
#include "scenario/parser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "scenario/builtins.h"
#include "scenario/extensions.h"

namespace engine::scenario {

const char* opText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
  }
  return "?";
}

namespace {

// The cast is needed because std::isalpha and std::isalnum are undefined for negative values,
// which bytes from 0x80 up have where char is signed.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The line without its comment: `#` outside a string starts one.
std::string_view stripComment(std::string_view line) {
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inString) {
      // A backslash takes the next character with it, so an escaped quote does not end the string
      // and a # after it stays text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#') {
      return line.substr(0, i);
    }
  }
  return line;
}

// Reads one line's text left to right.
class Cursor {
 public:
  // Keeps a view of the text and a reference to `ext`, so both must outlive the cursor.
  Cursor(std::string_view text, const Extensions& ext) : s_(text), ext_(ext) {}

  void skipSpace() {
    while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
  }
  bool atEnd() {
    skipSpace();
    return pos_ >= s_.size();
  }
  // Past the end this gives '\0', so callers can look ahead without checking the length first.
  char peek(size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
  size_t pos() const { return pos_; }
  void setPos(size_t p) { pos_ = p; }
  std::string_view slice(size_t from, size_t to) const { return trim(s_.substr(from, to - from)); }
  std::string_view rest() const { return trim(s_.substr(pos_)); }

  // What is left, for messages.
  std::string near() const {
    std::string_view r = rest();
    if (r.empty()) return "the end of the line";
    if (r.size() > 24) return fmt::format("'{}...'", r.substr(0, 24));
    return fmt::format("'{}'", r);
  }

  // With no name at the position this returns an empty string and has moved past the spaces only;
  // callers use that as the test for a missing word. A name cannot start with a digit.
  std::string word() {
    skipSpace();
    size_t start = pos_;
    if (pos_ < s_.size() && isIdentStart(s_[pos_]))
      while (pos_ < s_.size() && isIdentChar(s_[pos_])) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }
  std::string requireWord(std::string_view what) {
    std::string w = word();
    if (w.empty()) throw ScriptError(fmt::format("expected {}, found {}", what, near()));
    return w;
  }
  // The next word, if it is exactly `w` (not a longer word starting with it).
  bool acceptWord(std::string_view w) {
    skipSpace();
    // Taken after the spaces, so a refused word leaves the position at its first character and
    // another form can be tried from there.
    size_t start = pos_;
    if (word() == w) return true;
    pos_ = start;
    return false;
  }
  bool accept(char c) {
    skipSpace();
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  void require(char c, std::string_view what) {
    if (!accept(c)) throw ScriptError(fmt::format("expected {}, found {}", what, near()));
  }
  void requireEnd() {
    if (!atEnd()) throw ScriptError(fmt::format("unexpected {} at the end of the line", near()));
  }
  // A single `=` (not the start of `==`).
  void requireAssign() {
    skipSpace();
    // Looking at the second character makes `set X == 1` an error here instead of leaving `= 1` to
    // be read as the value.
    if (peek() != '=' || peek(1) == '=') throw ScriptError(fmt::format("expected '=', found {}", near()));
    ++pos_;
  }

  std::string string() {
    skipSpace();
    if (peek() != '"') throw ScriptError(fmt::format("expected a string in double quotes, found {}", near()));
    ++pos_;
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) throw ScriptError("a string is not closed: it needs a closing '\"'");
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c == '\\') {
        if (pos_ >= s_.size()) throw ScriptError("a string is not closed: it needs a closing '\"'");
        char e = s_[pos_++];
        if (e != '"' && e != '\\')
          throw ScriptError(fmt::format("unknown escape '\\{}' in a string (only \\\" and \\\\ are escapes)", e));
        out += e;
      } else {
        out += c;
      }
    }
  }

  // Looks for an optional sign, an optional point and then a digit, so 3, -2 and +.5 count and a
  // lone - does not. Only spaces are skipped; number() does the reading.
  bool atNumber() {
    skipSpace();
    size_t p = pos_;
    if (p < s_.size() && (s_[p] == '-' || s_[p] == '+')) ++p;
    if (p < s_.size() && s_[p] == '.') ++p;
    return p < s_.size() && isDigit(s_[p]);
  }

  // An int (no point, no exponent) or a float.
  Value number() {
    skipSpace();
    size_t start = pos_;
    if (peek() == '-' || peek() == '+') ++pos_;
    bool isFloat = false;
    // Digits and points are gathered loosely and from_chars judges the result: `1.2.3` is taken
    // whole, but the conversion stops at the second point, so `end` falls short and the text is
    // refused.
    while (pos_ < s_.size() && (isDigit(s_[pos_]) || s_[pos_] == '.')) {
      if (s_[pos_] == '.') isFloat = true;
      ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (peek() == '-' || peek() == '+') ++pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    }
    std::string text(s_.substr(start, pos_ - start));
    // A letter right after the number is an error, not the start of a next word: `5px` is refused
    // as '5p'.
    if (pos_ < s_.size() && (isIdentChar(s_[pos_]) || s_[pos_] == '.'))
      throw ScriptError(fmt::format("'{}' is not a number", text + std::string(1, s_[pos_])));
    if (text.empty() || text == "-" || text == "+") throw ScriptError(fmt::format("expected a number, found {}", near()));
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped.
    std::string digits = text.front() == '+' ? text.substr(1) : text;
    if (!isFloat) {
      long long v = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
      if (ec != std::errc() || end != digits.data() + digits.size())
        throw ScriptError(fmt::format("'{}' is not a number", text));
      // Read as long long first, so that a value just outside int, such as 2147483648, gets its
      // own message.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ScriptError(fmt::format("{} is out of the range of an int", text));
      return Value(static_cast<int>(v));
    }
    float f = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), f);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(f))
      throw ScriptError(fmt::format("'{}' is not a number", text));
    return Value(f);
  }

  double seconds(std::string_view what) {
    if (!atNumber()) throw ScriptError(fmt::format("{} needs a number of seconds, found {}", what, near()));
    float f = 0;
    number().toFloat(f);
    if (f < 0) throw ScriptError(fmt::format("{} needs a number of seconds of at least 0, got {}", what, f));
    return f;
  }

  std::int64_t count(std::string_view what) {
    skipSpace();
    // Anything that is not a number becomes an empty Value, so a missing count and a negative one
    // end in the same message.
    Value v = atNumber() ? number() : Value();
    auto i = v.tryAs<int>();
    if (!i || *i < 0) throw ScriptError(fmt::format("{} needs a whole number of at least 0", what));
    return *i;
  }

  CompareOp op() {
    skipSpace();
    char a = peek(), b = peek(1);
    auto take = [&](size_t n, CompareOp o) {
      pos_ += n;
      return o;
    };
    // The two-character operators are tried first; otherwise `<=` would be taken as `<` and leave
    // `=` in front of the value.
    if (a == '=' && b == '=') return take(2, CompareOp::Eq);
    if (a == '!' && b == '=') return take(2, CompareOp::Ne);
    if (a == '<' && b == '=') return take(2, CompareOp::Le);
    if (a == '>' && b == '=') return take(2, CompareOp::Ge);
    if (a == '<') return take(1, CompareOp::Lt);
    if (a == '>') return take(1, CompareOp::Gt);
    if (a == '=') throw ScriptError("a comparison is written '==', not '='");
    throw ScriptError(fmt::format("expected a comparison (== != < <= > >=), found {}", near()));
  }

  // A name of a path: anything up to `/ . : [ ] " ,` or a comparison, spaces inside allowed
  // ("Player Sensor"), parentheses when balanced ("Canvas (1)").
  std::string segment() {
    size_t start = pos_;
    // Counts the parentheses open inside the name. In the argument list `(/Canvas (1))` the first
    // closing one matches the name's own; the next finds none open, ends the segment and is left
    // for the list.
    int depth = 0;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '/' || c == '.' || c == ':' || c == '[' || c == ']' || c == '"' || c == ',' || c == '=' || c == '!' ||
          c == '<' || c == '>' || c == '#')
        break;
      if (c == '(') ++depth;
      if (c == ')' && depth-- == 0) break;
      ++pos_;
    }
    std::string_view seg = s_.substr(start, pos_ - start);
    while (!seg.empty() && isSpace(seg.back())) seg.remove_suffix(1);
    // Steps back over trailing spaces: in `/Player Sensor == none` the name is `Player Sensor` and
    // the reader stands at the space before the operator.
    pos_ = start + seg.size();
    if (seg.empty() || isSpace(seg.front()))
      throw ScriptError(fmt::format("expected an object name after '/', found {}", near()));
    return std::string(seg);
  }

  // The caller has already taken the opening bracket. The result is never negative, which the
  // casts to size_t in RefEvaluator rely on.
  int index() {
    skipSpace();
    Value v = atNumber() ? number() : Value();
    auto i = v.tryAs<int>();
    if (!i || *i < 0) throw ScriptError("an index in [ ] must be a whole number of at least 0");
    require(']', "']'");
    return *i;
  }

  // Reads the head, then as many steps as follow. Spaces are not skipped before a point, colon or
  // bracket, so these must touch the name they follow.
  Ref ref() {
    skipSpace();
    Ref r;
    size_t start = pos_;
    if (peek() == '/') {
      r.head = Ref::Head::Path;
      do {
        ++pos_;
        r.segments.push_back(segment());
      } while (peek() == '/');
    } else if (isIdentStart(peek())) {
      std::string name = word();
      // If name and member together are a known built-in, they form the head. Otherwise the
      // position returns to the point, and the same member is read below as the first step after a
      // type.
      size_t afterName = pos_;
      if (peek() == '.') {
        ++pos_;
        std::string member = word();
        if (!member.empty() && findBuiltIn(name + "." + member, ext_)) {
          r.head = Ref::Head::BuiltIn;
          r.name = name + "." + member;
        } else {
          pos_ = afterName;
        }
      }
      if (r.name.empty()) {
        r.head = Ref::Head::Type;
        r.name = name;
        if (peek() == '[') {
          ++pos_;
          r.index = index();
        }
      }
    } else {
      throw ScriptError(fmt::format("expected a reference (/Path, Type or Type[i]), found {}", near()));
    }
    while (true) {
      if (peek() == '.') {
        ++pos_;
        Step s;
        s.name = word();
        if (s.name.empty()) throw ScriptError(fmt::format("expected a name after '.', found {}", near()));
        if (peek() == '(') {
          ++pos_;
          s.kind = Step::Kind::Call;
          if (!accept(')')) {
            // Arguments are full values, so a call can take references that hold calls of their
            // own.
            do s.args.push_back(value());
            while (accept(','));
            require(')', "')' or ',' in the argument list");
          }
        } else if (peek() == '[') {
          ++pos_;
          s.index = index();
        }
        r.steps.push_back(std::move(s));
      } else if (peek() == ':') {
        ++pos_;
        Step s;
        s.kind = Step::Kind::Component;
        s.name = word();
        if (s.name.empty()) throw ScriptError(fmt::format("expected a component type after ':', found {}", near()));
        r.steps.push_back(std::move(s));
      } else {
        break;
      }
    }
    r.text = std::string(slice(start, pos_));
    return r;
  }

  ValueExpr value() {
    skipSpace();
    ValueExpr v;
    size_t start = pos_;
    if (peek() == '"') {
      v.literal = string();
    } else if (peek() == '$') {
      ++pos_;
      v.kind = ValueExpr::Kind::Variable;
      v.variable = word();
      if (v.variable.empty()) throw ScriptError(fmt::format("expected a name after '$', found {}", near()));
      // An offset may follow after spaces, as in `$start + 3`; `before` is where to return when no
      // sign comes.
      size_t before = pos_;
      skipSpace();
      if (peek() == '+' || peek() == '-') {
        bool minus = peek() == '-';
        ++pos_;
        skipSpace();
        // The sign is already taken, so the number must come without one: `$x - 3` stores a delta
        // of -3, while `$x - -3` is refused. The int negated below is therefore never negative,
        // and negating it cannot overflow.
        if (!atNumber() || peek() == '-' || peek() == '+')
          throw ScriptError(fmt::format("expected a number after '{}', found {}", minus ? '-' : '+', near()));
        Value n = number();
        if (minus) {
          if (auto i = n.tryAs<int>()) n = Value(-*i);
          else n = Value(-n.as<float>());
        }
        v.delta = n;
      } else {
        pos_ = before;
      }
    } else if (atNumber()) {
      v.literal = number();
    } else {
      size_t before = pos_;
      std::string w = word();
      char next = peek();
      // true, false and none are literals only when they stand alone. With a point, bracket, colon
      // or parenthesis right after them they are read again as the start of a reference.
      bool plain = next != '.' && next != '[' && next != ':' && next != '(';
      if (plain && w == "true") v.literal = true;
      else if (plain && w == "false") v.literal = false;
      else if (plain && w == "none") v.literal = Value();
      else {
        pos_ = before;
        v.kind = ValueExpr::Kind::Ref;
        v.ref = ref();
      }
    }
    v.text = std::string(slice(start, pos_));
    return v;
  }

  // A preference key: a quoted string or a bare name up to a space or '='.
  std::string prefKey() {
    skipSpace();
    if (peek() == '"') return string();
    size_t start = pos_;
    // Stopping at the operator characters lets `pref int lives=3` work without spaces around the
    // sign.
    while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '=' && s_[pos_] != '!' && s_[pos_] != '<' &&
           s_[pos_] != '>' && s_[pos_] != '"')
      ++pos_;
    if (pos_ == start) throw ScriptError(fmt::format("expected a preference key, found {}", near()));
    return std::string(s_.substr(start, pos_ - start));
  }

  PrefKind prefKind() {
    std::string k = word();
    if (k == "int") return PrefKind::Int;
    if (k == "float") return PrefKind::Float;
    if (k == "string") return PrefKind::String;
    throw ScriptError(fmt::format("a preference is int, float or string, not '{}'", k));
  }

  // A tag: a quoted string or a bare word up to a space.
  std::string tag() {
    skipSpace();
    if (peek() == '"') return string();
    size_t start = pos_;
    while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '=' && s_[pos_] != '!' && s_[pos_] != '<' &&
           s_[pos_] != '>')
      ++pos_;
    if (pos_ == start) throw ScriptError(fmt::format("expected a tag, found {}", near()));
    return std::string(s_.substr(start, pos_ - start));
  }

  Subject subject() {
    skipSpace();
    size_t start = pos_;
    Subject s;
    // `count` and `pref` are not reserved. If what follows does not fit, the position goes back
    // and the word is read as the start of a reference, as in `count.size`.
    if (acceptWord("count")) {
      if (acceptWord("tag")) {
        s.kind = Subject::Kind::CountTag;
        s.name = tag();
        return s;
      }
      if (acceptWord("type")) {
        s.kind = Subject::Kind::CountType;
        s.name = requireWord("a component type");
        return s;
      }
      pos_ = start;
    } else if (acceptWord("pref")) {
      skipSpace();
      // A name after `pref` settles the form, so an unknown kind is an error from prefKind and is
      // not retried as a reference.
      if (isIdentStart(peek())) {
        s.kind = Subject::Kind::Pref;
        s.prefKind = prefKind();
        s.name = prefKey();
        return s;
      }
      pos_ = start;
    }
    s.kind = Subject::Kind::Ref;
    s.ref = ref();
    return s;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  const Extensions& ext_;
};

CommandBody parseExpect(Cursor& c, const Extensions& ext) {
  // The first word has to be read before the form is known. In `expect log contains "x"` the
  // second word decides; in `expect Door.open == true` neither word follows Door, so the reader
  // goes back and starts again with a subject.
  size_t start = c.pos();
  std::string subject = c.word();
  const bool contains = !subject.empty() && c.acceptWord("contains");
  if (contains || (!subject.empty() && c.acceptWord("lacks"))) {
    ExpectRecordCommand r;
    r.subject = subject;
    r.contains = contains;
    // `log` is the one record accepted without asking the extensions.
    if (subject != "log" && !ext.record(subject))
      throw ScriptError(fmt::format("nothing records '{}': expect {} contains needs a known record", subject, subject));
    r.text = c.string();
    c.requireEnd();
    return r;
  }
  c.setPos(start);
  ExpectCommand e;
  e.subject = c.subject();
  e.op = c.op();
  e.value = c.value();
  c.requireEnd();
  return e;
}

// The cursor stands just after the command word. `expression` comes in as the rest of the line,
// and only `until` replaces it, to leave out the time limit. `seed` and extension commands take
// the rest of the line whole; the other commands must require the end of the line, or extra text
// would go unnoticed.
CommandBody parseCommand(const std::string& word, Cursor& c, const Extensions& ext, std::string& expression) {
  if (word == "seed") {
    c.skipSpace();
    std::string_view r = c.rest();
    std::uint64_t v = 0;
    // from_chars into an unsigned type takes no sign, so -1 fails, and the test of `end` refuses
    // text after the digits, as in `7 8`.
    auto [end, ec] = std::from_chars(r.data(), r.data() + r.size(), v);
    if (r.empty() || ec != std::errc() || end != r.data() + r.size())
      throw ScriptError(fmt::format("seed needs a whole number of at least 0, found '{}'", r));
    return SeedCommand{v};
  }
  if (word == "pref") {
    PrefCommand p;
    p.kind = c.prefKind();
    p.key = c.prefKey();
    c.requireAssign();
    p.value = c.value();
    c.requireEnd();
    return p;
  }
  if (word == "load") {
    LoadCommand l;
    c.skipSpace();
    if (c.peek() == '"') {
      l.scene = c.string();
    } else if (c.atNumber()) {
      Value v = c.number();
      auto i = v.tryAs<int>();
      if (!i || *i < 0) throw ScriptError("a build index is a whole number of at least 0");
      l.buildIndex = *i;
    } else {
      // A bare scene name ends at the first space, so `load Main Menu` fails at requireEnd and
      // needs quotes. A name that starts with a digit needs them too, since it would be read as a
      // number.
      std::string_view r = c.rest();
      size_t n = 0;
      while (n < r.size() && !isSpace(r[n])) ++n;
      l.scene = std::string(r.substr(0, n));
      c.setPos(c.pos() + n);
      if (l.scene.empty()) throw ScriptError("load needs a scene name or build index");
    }
    c.requireEnd();
    return l;
  }
  if (word == "frames") {
    FramesCommand f{c.count("frames")};
    c.requireEnd();
    return f;
  }
  if (word == "seconds") {
    SecondsCommand s{c.seconds("seconds")};
    c.requireEnd();
    return s;
  }
  if (word == "until") {
    // `within S` closes the line; a path value could otherwise swallow the word.
    std::string_view r = c.rest();
    size_t at = std::string_view::npos;
    // Searches from the right for the last `within` with a space on both sides. In `until /Stay
    // within range.active == true within 5` the head is `/Stay within range.active == true` and
    // the tail ` 5`. Testing i > 0 also keeps i - 1 from wrapping round.
    for (size_t i = r.rfind("within"); i != std::string_view::npos && i > 0; i = r.rfind("within", i - 1)) {
      bool wordStart = isSpace(r[i - 1]);
      bool wordEnd = i + 6 < r.size() && isSpace(r[i + 6]);
      if (wordStart && wordEnd) {
        at = i;
        break;
      }
    }
    if (at == std::string_view::npos) throw ScriptError("until needs 'within SECONDS' at the end");
    std::string head(trim(r.substr(0, at)));
    std::string tail(r.substr(at + 6));
    Cursor hc(head, ext);
    UntilCommand u;
    u.subject = hc.subject();
    u.op = hc.op();
    u.value = hc.value();
    hc.requireEnd();
    Cursor tc(tail, ext);
    u.within = tc.seconds("within");
    tc.requireEnd();
    expression = head;
    return u;
  }
  if (word == "set") {
    SetCommand s;
    s.target = c.ref();
    c.requireAssign();
    s.value = c.value();
    c.requireEnd();
    return s;
  }
  if (word == "call") {
    CallCommand k;
    k.target = c.ref();
    // The last step itself must be a call: `A.Run()` passes, `A.Run().x` does not.
    if (k.target.steps.empty() || k.target.steps.back().kind != Step::Kind::Call)
      throw ScriptError("call needs an operation: call REF.Operation(ARGS)");
    c.requireEnd();
    return k;
  }
  if (word == "let") {
    LetCommand l;
    l.name = c.requireWord("a name");
    c.requireAssign();
    l.subject = c.subject();
    c.requireEnd();
    return l;
  }
  if (word == "expect") return parseExpect(c, ext);
  if (ext.command(word)) {
    // The optional check sees the argument text now, so a ScriptError it throws gets the file and
    // line while the script is still being parsed.
    if (const ArgsCheck* check = ext.commandCheck(word)) (*check)(c.rest());
    return ExtensionCommand{word, std::string(c.rest())};
  }
  throw ScriptError(fmt::format("unknown command '{}'", word));
}

}  // namespace

Script parseScript(std::string_view text, const std::string& file, const Extensions& ext) {
  Script script;
  script.file = file;
  int lineNo = 0;
  size_t pos = 0;
  // After the last line `pos` becomes text.size() + 1, which ends the loop; a final line feed only
  // adds one empty line. Blank and comment lines are counted too, so the numbers match the file.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = trim(stripComment(raw));
    if (line.empty()) continue;
    try {
      Cursor c(line, ext);
      std::string word = c.word();
      // A space or the end must follow the command word, so `frames=5` is an unknown command.
      if (word.empty() || (c.peek() != '\0' && !isSpace(c.peek())))
        throw ScriptError(fmt::format("unknown command '{}'", line.substr(0, line.find_first_of(" \t"))));
      Command cmd;
      cmd.where = {file, lineNo};
      // Set before the body is parsed, because parseCommand may shorten it.
      cmd.expression = std::string(c.rest());
      cmd.body = parseCommand(word, c, ext, cmd.expression);
      script.commands.push_back(std::move(cmd));
    } catch (const ScriptError& e) {
      throw ScriptError(fmt::format("{}:{}: {}", file, lineNo, e.what()));
    }
  }
  return script;
}

Script readScript(const std::filesystem::path& file, const Extensions& ext) {
  // Binary mode leaves line ends as they are; parseScript removes the \r itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(fmt::format("{}: cannot read the scenario file", file.string()));
  std::ostringstream ss;
  ss << in.rdbuf();
  return parseScript(ss.str(), file.string(), ext);
}

// Allows a comment and outer spaces as a script line does. Errors carry no file or line here,
// since only parseScript adds them.
Ref parseRef(std::string_view text, const Extensions& ext) {
  Cursor c(trim(stripComment(text)), ext);
  Ref r = c.ref();
  c.requireEnd();
  return r;
}

}  // namespace engine::scenario
