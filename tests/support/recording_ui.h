// The dialog-level services (sys::UiHooks) as the tests give them: every
// message box and question recorded, questions answered as the test says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/services.h"

namespace tw::testing {

class RecordingUi : public sys::UiHooks {
 public:
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  void Beep(int type) override;
  void SetHourglass(bool on) override;
  void ProcessMessages() override;

  std::vector<std::string> messages;
  // Every question, and its buttons: "Yes/No" or "OK/Cancel".
  std::vector<std::string> questions, buttons;
  // The answer to every question (Yes or OK when true).
  bool answer = true;
  // Beeps heard, and their types in order.
  int beeps = 0;
  std::vector<int> beepTypes;
  // Hourglasses shown less those taken down.
  int hourglass = 0;
  // ProcessMessages calls, and what runs at each.
  int pumps = 0;
  std::function<void()> onProcessMessages;
};

}  // namespace tw::testing
