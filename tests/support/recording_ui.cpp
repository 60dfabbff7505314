/*
 * Records each dialog call in the public fields and answers every question with answer.
 */
#include "tests/support/recording_ui.h"

namespace tw::testing {

void RecordingUi::ShowMessage(const std::string& text) { messages.push_back(text); }

bool RecordingUi::AskYesNo(const std::string& text) {
  questions.push_back(text);
  buttons.push_back("Yes/No");
  return answer;
}

bool RecordingUi::AskOkCancel(const std::string& text) {
  questions.push_back(text);
  buttons.push_back("OK/Cancel");
  return answer;
}

void RecordingUi::Beep(int type) {
  ++beeps;
  beepTypes.push_back(type);
}

// Counts net, so a test can check that every hourglass shown was taken down again (back to 0).
void RecordingUi::SetHourglass(bool on) { hourglass += on ? 1 : -1; }

void RecordingUi::ProcessMessages() {
  ++pumps;
  if (onProcessMessages) onProcessMessages();
}

}  // namespace tw::testing
