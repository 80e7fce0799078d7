#pragma once
// Scene objects that send messages by being enabled or disabled: UserMessages feeds the
// objective box, PromptMessage and AlertMessages the prompt.

#include <string>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// The fields and callbacks the three senders share; `Send` delivers one text.
template <typename Self>
class MessageSender : public engine::Component {
 public:
  bool EnableMessageService = false;
  bool DisableMessageService = false;
  std::string EnableMessage, DisableMessage;

  void onEnable() override {
    if (EnableMessageService) Self::Send(EnableMessage);
  }
  void onDisable() override {
    // A scene being unloaded disables everything; nobody is left to read the message.
    if (DisableMessageService && !this->object().destroyPending()) Self::Send(DisableMessage);
  }

  static void reflectFields(engine::Reflector<Self>& r) {
    using Base = MessageSender<Self>;
    r.field("EnableMessageService", static_cast<bool Self::*>(&Base::EnableMessageService))
        .field("DisableMessageService", static_cast<bool Self::*>(&Base::DisableMessageService))
        .field("EnableMessage", static_cast<std::string Self::*>(&Base::EnableMessage))
        .field("DisableMessage", static_cast<std::string Self::*>(&Base::DisableMessage));
  }
};

class UserMessages : public MessageSender<UserMessages> {
 public:
  static void Send(const std::string& text);
  static void reflect(engine::Reflector<UserMessages>& r) { reflectFields(r); }
};

class PromptMessage : public MessageSender<PromptMessage> {
 public:
  static void Send(const std::string& text);
  static void reflect(engine::Reflector<PromptMessage>& r) { reflectFields(r); }
};

class AlertMessages : public MessageSender<AlertMessages> {
 public:
  static void Send(const std::string& text);
  static void reflect(engine::Reflector<AlertMessages>& r) { reflectFields(r); }
};

// Hides its own object `hidetime` seconds after it is shown.
class hideinfopanel : public engine::Component {
 public:
  float hidetime = 0;

  void HidePanel() { object().setActive(false); }
  void onEnable() override { invoke("HidePanel", hidetime); }

  static void reflect(engine::Reflector<hideinfopanel>& r) {
    r.field("hidetime", &hideinfopanel::hidetime);
    r.op("HidePanel", &hideinfopanel::HidePanel);
  }
};

// A bare freeze button: silence and time scale 0, no dialog.
class pause : public engine::Component {
 public:
  void PauseButton();

  static void reflect(engine::Reflector<pause>& r) { r.op("PauseButton", &pause::PauseButton); }
};

}  // namespace ironshift
