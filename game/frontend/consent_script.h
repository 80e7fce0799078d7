#pragma once
// The first screen's privacy dialog: shown until the player accepts it once ("IsFirstTime"),
// then the start-up screen follows by build index.

#include <string>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

class ConsentScript : public engine::Component {
 public:
  int nextSceneIndex = 1;
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  engine::Handle<engine::Object> dialog;  // the first child, taken on the first frame

  // Accepts: remembered for good, then on to the next scene.
  void Yes();
  // Goes on without remembering; the dialog shows again next time.
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<ConsentScript>& r) {
    r.field("nextSceneIndex", &ConsentScript::nextSceneIndex)
        .field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
        .field("TermConditionsLink", &ConsentScript::TermConditionsLink)
        .field("dialog", &ConsentScript::dialog);
    r.op("Yes", &ConsentScript::Yes)
        .op("No", &ConsentScript::No)
        .op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .op("openTermPolicy", &ConsentScript::openTermPolicy);
  }
};

}  // namespace ironshift
