/*
 * Composes a level's objective in the voice of the form being played and wraps it in the object
 * that shows it. The profile's group picks a title and an attack phrase, the level index picks the
 * sentence, and the points target and time limit fill it in. The text also travels without its
 * sender: levelgen.cpp stores it in LevelStats and appends it to an arrival alert, so it must read
 * well on its own.
 */
#include "objectives.h"

#include <cctype>

#include "ship.h"

namespace levelgen {

namespace {

// How a form is greeted and how it destroys things ({} is what it destroys).
struct Words {
  const char* title;
  // Holds one {} only: attack() passes a single argument, and a second placeholder would make fmt
  // throw.
  const char* attack;
};

// A group not named here, "Classic" among them, gets the pilot's words, so renaming a group
// changes its voice without any error.
Words wordsOf(const Profile& p) {
  if (p.group == "Mech") return {"mech pilot", "blast {} with the mech's guns and missiles"};
  if (p.group == "Dragon") return {"dragon", "take to the air and burn {} with your fire"};
  if (p.group == "Car") return {"driver", "ram and gun down {}"};
  if (p.group == "Lion") return {"hunter", "pounce on {} with tooth and claw"};
  return {"pilot", "punch, kick and blast {}"};
}

// std::toupper is undefined for negative values, which a plain char can hold, hence the cast.
std::string capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// The pattern is chosen at run time, so fmt::runtime opts out of the compile-time format check.
std::string attack(const Words& w, const std::string& what) { return fmt::format(fmt::runtime(w.attack), what); }

}  // namespace

std::string objectiveText(int index, const Profile& p) {
  const Words w = wordsOf(p);
  const std::string target = fmt::format("enemies worth {} points", pointsToWin(index));
  const std::string clock = clockText(timeLimit(index));
  const bool robot = p.group == "Classic";
  switch (index) {
    case 0:
      return fmt::format("Welcome, {}. Follow the arrow through the three checkpoints; enemy robots are on their "
                         "way. {} to earn {} points. Close this box when you are ready.",
                         w.title, capitalised(attack(w, "one")), pointsToWin(index));
    case 1:
      return fmt::format("Every enemy robot you destroy pays 500 points and 500 golds, and another one comes after "
                         "it. {}.", capitalised(attack(w, target)));
    case 2:
      return fmt::format("Watch the clock: for the last 30 seconds it warns you. {}; you have {}.",
                         capitalised(attack(w, target)), clock);
    case 3:
      return fmt::format("{}The checkpoints lead round the ring road. {}.",
                         robot ? "Green packs store health: press the health button to spend one for 25 health. "
                                 "The car transformation is yours from now on. "
                               : "",
                         capitalised(attack(w, target)));
    case 4:
      return fmt::format("Gift boxes pay 50 golds: the checkpoints lead past them. From the next level on the "
                         "enemies come without warning. {}.", capitalised(attack(w, target)));
    case kShipLevel:
      return fmt::format("An enemy ship lies off the north shore. {}; you have {}.", capitalised(attack(w, target)),
                         clock);
    default:
      // The attack phrase stays in lower case here because the title opens the sentence: "Driver:
      // ram and gun down enemies worth ...".
      return fmt::format("{}: {}; you have {}.", capitalised(w.title), attack(w, target), clock);
  }
}

ordered_json objectiveSender(int index, const Profile& p) {
  const char* sender = index < kFirstPromptedObjective ? "UserMessages" : "PromptMessage";
  return {{"name", "Objective"},
          {"components",
           {{{"type", sender}, {"EnableMessageService", true}, {"EnableMessage", objectiveText(index, p)}}}}};
}

}  // namespace levelgen
