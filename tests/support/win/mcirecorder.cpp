/*
 * Stands in for the MCI send function: each command is logged and answered from the lists a test
 * fills, with no device touched.
 */
#include "tests/support/win/mcirecorder.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << "{" << s.id << ", 0x" << std::hex << s.msg << ", 0x" << s.flags << std::dec << ", " << s.text << "}";
}

McIRecorder* McIRecorder::self = nullptr;

McIRecorder::McIRecorder() {
  self = this;
  old = SetMciSendCommand(Send);
}

McIRecorder::~McIRecorder() {
  SetMciSendCommand(old);
  self = nullptr;
}

MCIERROR WINAPI McIRecorder::Send(MCIDEVICEID id, UINT msg, DWORD_PTR flags, DWORD_PTR params) {
  Sent s{id, msg, flags, ""};
  MCIERROR r = 0;
  if (msg == MCI_OPEN) {
    auto* p = reinterpret_cast<MCI_OPEN_PARMSA*>(params);
    s.text = std::string(p->lpstrDeviceType) + ":" + p->lpstrElementName;
    // A refused open uses up no id: from a fresh recorder, a bad file and then a good one give the
    // good one id 1.
    if (self->badFiles.count(p->lpstrElementName))
      r = MCIERR_FILE_NOT_FOUND;
    else
      p->wDeviceID = self->next++;
  } else if (msg == MCI_PLAY) {
    auto* p = reinterpret_cast<MCI_PLAY_PARMS*>(params);
    s.text = std::to_string(p->dwCallback) + "," + std::to_string(p->dwFrom);
  } else if (msg == MCI_CLOSE && self->badCloses.count(id)) {
    r = MCIERR_INVALID_DEVICE_ID;
  }
  // Only an open may carry id 0, since ids start at 1; a refused command is still logged below.
  if (id == 0 && msg != MCI_OPEN) r = MCIERR_INVALID_DEVICE_ID;
  self->sent.push_back(s);
  return r;
}

}  // namespace testing_support
