/*
 * Turns kill reports into golds and level points, and carries the level to its win or its loss.
 * Reaching the target schedules PlayerVictory, which schedules WinDelay, which calls
 * GameOverUI(true) to show the dialog and record progress. A loss comes through GameOverUI(false)
 * or timeover. Both ends share winShown_: once it is set, a repeated win or a late loss returns
 * early. The dialogs also change the world's time scale and listener volume, which onWake puts
 * back to 1 for the next scene.
 */
#include "level/ui_manager.h"

#include <string>

#include "core/world.h"
#include "level/game_manager.h"
#include "level/level_stats.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<UIManager> UIManager::instance;

namespace {
// The two win delays add up: the victory image comes 1 s after the target is reached, and the win
// dialog 5 s after that, 6 s in all.
constexpr float kVictoryDelay = 1.0f;
constexpr float kWinDialogDelay = 5.0f;
constexpr float kVoiceOverDelay = 1.0f;
constexpr float kReplacementDelay = 7.0f;

// Null when there is no game manager or it has no stats, so callers check the result before use.
LevelStats* currentStats() { return GameManager::instance ? GameManager::instance->levelStats.get() : nullptr; }
}  // namespace

void UIManager::onWake() {
  // A pause or a loss leaves the time scale at 0, and leaving through Restart or Menu does not
  // reset it; without this the new scene would start frozen.
  world().time().timeScale = 1;
  instance = this;
  ResumeAllAudios();
  platform::setListenerVolume(world(), 1);
}

void UIManager::prepareLevelUi() {
  // A second run would hide the bars and controls again and write the golds over the points label.
  if (uiPrepared_) return;
  uiPrepared_ = true;
  mode = world().prefs().getInt(keys::kMode, 0);
  if (GameManager::instance) setActive(GameManager::instance->bars, false);
  setActive(playerControls, false);
  // The label shows the wallet's golds only until ShowLevelPoints first replaces them with the
  // points of this level.
  setText(gainedPTS, std::to_string(wallet::golds(world())));
}

void UIManager::ShowLevelPoints() {
  setText(gainedPTS, std::to_string(currentPoints));
  setText(freemodePTS, std::to_string(currentPoints));
  if (LevelStats* stats = currentStats()) setText(totalPTS, std::to_string(stats->pointsToWin));
}

void UIManager::AddToReward(int enemyPoints) {
  // Points reach the wallet with each kill, not at the win; currentPoints counts the same points
  // towards the level's target.
  wallet::addGolds(world(), enemyPoints);
  currentPoints += enemyPoints;
  ++kills;
  ShowLevelPoints();
  checkTarget();
}

void UIManager::AddToReward(int enemyPoints, int spawnvalue) {
  invoke("VoiceOverSOunds", kVoiceOverDelay);
  wallet::addGolds(world(), enemyPoints);
  currentPoints += enemyPoints;
  ++kills;
  ShowLevelPoints();
  // The replacement is scheduled before the target is checked, so a kill that wins the level
  // schedules one too.
  SpawnEnemy(spawnvalue);
  checkTarget();
}

void UIManager::checkTarget() {
  LevelStats* stats = currentStats();
  // Meeting the target exactly is enough: with pointsToWin at 100, 90 points return here and 100
  // go on. Without stats there is no target and no win from points.
  if (!stats || currentPoints < stats->pointsToWin) return;
  setActiveAll(hidecanvas, false);
  setActive(levelcompletehurdle, true);
  // Every later report at the target would run the whole victory again and pay the level's
  // points into "LevelPoints" once more; the level is won once.
  if (victoryScheduled_) return;
  victoryScheduled_ = true;
  invoke("PlayerVictory", kVictoryDelay);
}

void UIManager::VoiceOverSOunds() {
  // The pick below needs at least one clip.
  if (voiceover.empty()) return;
  const auto& clip = voiceover[static_cast<size_t>(world().random().range(0, static_cast<int>(voiceover.size())))];
  platform::playOnce(platform::sourceOn(object()), clip);
}

void UIManager::PlayerVictory() {
  platform::setListenerVolume(world(), 0);
  setActive(victoryImg, true);
  invoke("WinDelay", kWinDialogDelay);
}

void UIManager::WinDelay() {
  // WinAnimationDelay opens the same dialog without setting iscomplete.
  iscomplete = true;
  GameOverUI(true);
}

void UIManager::LoseDelay() { GameOverUI(false); }

// The win branch returns before the lose branch and leaves time running, while a loss sets the
// time scale to 0. Without a game manager the dialogs still open; its sounds are skipped and the
// event names level 0.
void UIManager::GameOverUI(bool result) {
  GameManager* gm = GameManager::instance.get();
  const int levelNo = gm ? gm->levelNo : 0;
  auto& prefs = world().prefs();
  if (result) {
    if (winShown_) return;  // progress and the event are recorded once per level
    winShown_ = true;
    StopAllAudios();
    if (gm) setActive(gm->levelcompletesound, true);
    setActive(WinDialouge, true);
    setText(totalcoins, std::to_string(wallet::golds(world())));
    addToInt(prefs, keys::kLevelPoints, currentPoints);
    auto key = currentLevelKey(mode);
    // On the last level there is no next one to offer, so Next is hidden and nothing is unlocked.
    // If the mode gives no key, the other branch runs and UnlockLevel is still called.
    if (key && prefs.getInt(*key, 0) == kLastLevelIndex) {
      setActive(Next, false);
    } else {
      UnlockLevel();
    }
    platform::progressionStart(world(), "Level " + std::to_string(levelNo) + " Won");
    MissileLaunch(false);
    return;
  }
  // A loss still pending when the win came (a death's delayed call) must not cover it.
  if (winShown_) return;
  StopAllAudios();
  if (gm) platform::playOnce(gm->myAudio, loseAud);
  setActive(LoseDialouge, true);
  platform::setListenerVolume(world(), 0);
  if (gm) setActive(gm->levelfailedsound, true);
  MissileLaunch(false);
  world().time().timeScale = 0;
  platform::progressionStart(world(), "Level " + std::to_string(levelNo) + " Lost");
}

// Lighter than GameOverUI(false): it sends no progression event and leaves the launchers, muted
// sources and listener volume alone. TimerUI sets the volume to 0 itself before calling.
void UIManager::timeover() {
  if (winShown_) return;  // a won level stays won
  if (GameManager::instance) platform::playOnce(GameManager::instance->myAudio, loseAud);
  setActive(LoseDialouge, true);
  world().time().timeScale = 0;
}

void UIManager::UnlockLevel() { recordUnlock(world().prefs(), mode); }

void UIManager::Pause() {
  StopAllAudios();
  setActive(PauseDialouge, true);
  world().time().timeScale = 0;
  MissileLaunch(false);
  platform::setListenerVolume(world(), 0);
}

// Undoes Pause step by step, so a switch added to one needs its opposite in the other.
void UIManager::Resume() {
  ResumeAllAudios();
  setActive(PauseDialouge, false);
  MissileLaunch(true);
  world().time().timeScale = 1;
  platform::setListenerVolume(world(), 1);
}

void UIManager::Restart() { Loading("GamePlay"); }

void UIManager::Menu() { Loading("MainMenu"); }

void UIManager::NextLevel() {
  // The stored level moves on before the load starts, so the scene being loaded can find the new
  // value.
  advanceCurrentLevel(world().prefs(), mode);
  Loading("GamePlay");
}

void UIManager::Loading(const std::string& sceneName) { startRoutine(loadingRoutine(sceneName)); }

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's string could dangle by the time the error is logged.
engine::Routine UIManager::loadingRoutine(std::string sceneName) {
  setActive(LoadingDialouge, true);
  asyncOperation = world().scenes().loadAsync(sceneName);
  // The local pointer keeps this load's operation alive across the wait, even if another Loading
  // call replaces asyncOperation meanwhile.
  auto op = asyncOperation;
  co_await engine::wait::sceneLoaded(*op);
  if (!op->error.empty()) {
    // The level stays; without this the loading dialog would cover it for good.
    engine::log::error("UIManager: loading {} failed: {}", sceneName, op->error);
    setActive(LoadingDialouge, false);
  }
}

void UIManager::MissileLaunch(bool launch) {
  for (const auto& m : missile)
    if (m) platform::setSeeking(*m, launch);
}

void UIManager::DisableAllControls() { setActiveAll(Controls, false); }
// Each of these switches one set on and leaves the others as they are, so changing from one form
// to another needs DisableAllControls first.
void UIManager::EnableRobotControls() { setActiveAt(Controls, 0, true); }
void UIManager::EnableCrocControls() { setActiveAt(Controls, 1, true); }
void UIManager::EnablercccanvasControls() { setActiveAt(Controls, 2, true); }

void UIManager::StopAllAudios() {
  for (const auto& s : stopAudios) platform::setMuted(s, true);
  // Once gameOver is set, the players' sounds are left as they are. ResumeAllAudios has no such
  // condition and unmutes them regardless.
  if (!(GameManager::instance && GameManager::instance->gameOver)) setPlayersMuted(true);
}

void UIManager::ResumeAllAudios() {
  for (const auto& s : stopAudios) platform::setMuted(s, false);
  setPlayersMuted(false);
}

void UIManager::setPlayersMuted(bool muted) {
  for (const auto& p : players)
    if (p) platform::setMutedInTree(*p, muted);
}

void UIManager::SpawnEnemy(int value) { startRoutine(spawnEnemyRoutine(value)); }

engine::Routine UIManager::spawnEnemyRoutine(int value) {
  co_await engine::wait::seconds(kReplacementDelay);
  // The manager and its count are read after the wait, since both may have changed in those 7 s.
  // With alwaysActiveEnemies at 3, a num of 2 spawns a replacement and a num of 3 does not.
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->num < gm->alwaysActiveEnemies) {
    gm->spOnce = false;
    gm->SpawnEnemyOnce(value);
  }
}

void UIManager::reflect(engine::Reflector<UIManager>& r) {
  r.field("playerControls", &UIManager::playerControls)
      .field("missile", &UIManager::missile)
      .field("Controls", &UIManager::Controls)
      .field("PauseDialouge", &UIManager::PauseDialouge)
      .field("LoadingDialouge", &UIManager::LoadingDialouge)
      .field("WinDialouge", &UIManager::WinDialouge)
      .field("LoseDialouge", &UIManager::LoseDialouge)
      .field("Next", &UIManager::Next)
      .field("currentPoints", &UIManager::currentPoints)
      .field("kills", &UIManager::kills)
      .field("gainedPTS", &UIManager::gainedPTS)
      .field("freemodePTS", &UIManager::freemodePTS)
      .field("totalPTS", &UIManager::totalPTS)
      .field("loseAud", &UIManager::loseAud)
      .field("stopAudios", &UIManager::stopAudios)
      .field("mode", &UIManager::mode)
      .field("players", &UIManager::players)
      .field("playercotroller", &UIManager::playercotroller)
      .field("iscomplete", &UIManager::iscomplete)
      .field("victoryImg", &UIManager::victoryImg)
      .field("totalcoins", &UIManager::totalcoins)
      .field("levelcompletehurdle", &UIManager::levelcompletehurdle)
      .field("hidecanvas", &UIManager::hidecanvas)
      .field("voiceover", &UIManager::voiceover);
  // AddToReward is overloaded, so its address is ambiguous without the casts; they pick the
  // one-argument and the two-argument version, both registered under the same name.
  r.op("AddToReward", static_cast<void (UIManager::*)(int)>(&UIManager::AddToReward))
      .op("AddToReward", static_cast<void (UIManager::*)(int, int)>(&UIManager::AddToReward))
      .op("ShowLevelPoints", &UIManager::ShowLevelPoints)
      .op("PlayerVictory", &UIManager::PlayerVictory)
      .op("WinDelay", &UIManager::WinDelay)
      .op("LoseDelay", &UIManager::LoseDelay)
      .op("WinAnimationDelay", &UIManager::WinAnimationDelay)
      .op("victoryanim", &UIManager::victoryanim)
      .op("LoseTimeDelay", &UIManager::LoseTimeDelay)
      .op("GameOverUI", &UIManager::GameOverUI)
      .op("timeover", &UIManager::timeover)
      .op("UnlockLevel", &UIManager::UnlockLevel)
      .op("VoiceOverSOunds", &UIManager::VoiceOverSOunds)
      .op("Pause", &UIManager::Pause)
      .op("Resume", &UIManager::Resume)
      .op("Restart", &UIManager::Restart)
      .op("Menu", &UIManager::Menu)
      .op("NextLevel", &UIManager::NextLevel)
      .op("Loading", &UIManager::Loading)
      .op("MissileLaunch", &UIManager::MissileLaunch)
      .op("DisableAllControls", &UIManager::DisableAllControls)
      .op("EnableRobotControls", &UIManager::EnableRobotControls)
      .op("EnableCrocControls", &UIManager::EnableCrocControls)
      .op("EnablercccanvasControls", &UIManager::EnablercccanvasControls)
      .op("StopAllAudios", &UIManager::StopAllAudios)
      .op("ResumeAllAudios", &UIManager::ResumeAllAudios)
      .op("SpawnEnemy", &UIManager::SpawnEnemy);
  r.singleton(&UIManager::instance);
}

}  // namespace ironshift
