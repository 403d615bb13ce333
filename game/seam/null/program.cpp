// Text drawing, program requests and input with no window: recorded or scripted.
#include "game/seam/null/program.h"

#include <cstdarg>
#include <string>

#include "common/cstring.h"
#include "game/seam/input.h"
#include "game/seam/null/recorder.h"
#include "game/seam/text.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;

// A null text is recorded as an empty one, because a null pointer must not reach %s.
int DrawFontWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpText) {
  RecordCall("DrawFontWindow(%d,%s,%d,%d,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight,
             lpText ? lpText : "");
  return 1;
}

namespace {
// The text a format gives, as the fonts would draw it.
std::string Formatted(const char* lpFormat, va_list ap) {
  char buf[REPORT_LINE_SIZE];
  // A null format gives an empty text. The result is copied into a std::string on return, so it
  // outlives buf.
  FormatBoundedV(buf, sizeof buf, lpFormat ? lpFormat : "", ap);
  return buf;
}
}  // namespace

int FontDraw(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpText) {
  RecordCall("FontDraw(%d,%s,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, lpText ? lpText : "");
  return 0;
}

// The text is formatted first and then recorded through %s, so a percent sign in the finished text
// isn't read as a format again: "%d%%" with 50 is recorded as "50%".
int FontDrawF(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  const std::string text = Formatted(lpFormat, ap);
  va_end(ap);
  RecordCall("FontDrawF(%d,%s,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, text.c_str());
  return 0;
}

void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
  RecordCall("FontDrawWindow(%d,%s,%d,%d,%d,%d)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight);
}

void FontDrawWindowF(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  const std::string text = Formatted(lpFormat, ap);
  va_end(ap);
  RecordCall("FontDrawWindowF(%d,%s,%d,%d,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight,
             text.c_str());
}

namespace nullplatform {

// Requests are recorded under names such as "RequestSound", not the method's name; a search with
// CallsStartingWith must use the recorded one.
void cRecordingProgram::Sound(int n) { RecordCall("RequestSound(%d)", n); }
// A plain query, answered from the script and not recorded.
int cRecordingProgram::SoundEntries() { return Recorder().nSoundEntries; }
void cRecordingProgram::Music(int nKind, int nNumber) { RecordCall("RequestMusic(%d,%d)", nKind, nNumber); }
void cRecordingProgram::DeviceReset() { RecordCall("RequestDeviceReset()"); }
int cRecordingProgram::NewGameFromStageFile() {
  RecordCall("NewGameFromStageFile()");
  return Recorder().nNewGameFromStageFile;
}

int cRecordingProgram::StageFileDialog() {
  RecordCall("RequestStageFileDialog()");
  return Recorder().nStageFileDialog;
}
void cRecordingProgram::CursorSound(DWORD dwInput, int nAxes, int n) {
  // Bit 1 of nAxes lets input bits 1 and 2 through, bit 2 lets 4 and 8 through. With dwInput 4,
  // nAxes 1 records nothing, while nAxes 2 or 3 records the sound. Input on both axes still gives
  // one line.
  const bool bAcross = (nAxes & 1) && (dwInput & 3);
  const bool bAlong = (nAxes & 2) && (dwInput & 12);
  if (bAcross || bAlong) RecordCall("DS_PlayCursorSound(%d)", n);
}
void cRecordingProgram::SetSoundEffectVolume(int nVolume) { RecordCall("SetSoundEffectVolume(%d)", nVolume); }
void cRecordingProgram::RestartMusic(int bOn) { RecordCall("RestartMusic(%d)", bOn); }

// Shares nReplayAnswer with SaveReplay, so a script sets both answers at once.
int cRecordingProgram::OpenReplay() {
  RecordCall("RequestOpenReplay()");
  return Recorder().nReplayAnswer;
}

int cRecordingProgram::SaveReplay(int nSlot) {
  RecordCall("RequestSaveReplay(%d)", nSlot);
  return Recorder().nReplayAnswer;
}

// Names come from the recorder's script.
bool cRecordingProgram::NameEntry(cString* lpName) {
  // Without a name to fill, the request is recorded with no argument and the scripted names are
  // left alone; the answer depends on the close flag.
  if (!lpName) {
    RecordCall("RequestNameEntry()");
    return !Recorder().bNameEntryClosed;
  }
  RecordCall("RequestNameEntry(%s)", lpName->GetStr());
  // Tested before the names, so a closed window uses none of them up.
  if (Recorder().bNameEntryClosed) return false;
  std::vector<std::string>& names = Recorder().NameEntries;
  // With no names left the entry still counts as accepted, and the name stays as the caller passed
  // it.
  if (names.empty()) return true;
  // The name has to be taken before the erase, which destroys the string it is read from.
  lpName->Set(names.front().c_str());
  names.erase(names.begin());
  return true;
}

// The read runs at once, or the answer a test scripted comes back.
int cRecordingProgram::RunOnLoadThread(const std::function<int()>& read) {
  RecordCall("RunOnLoadThread()");
  const int scripted = Recorder().nLoadThread;
  // The log line is written before the answer goes back; the other nonzero answers return without
  // one. In either case the read doesn't run.
  if (scripted == LOADRUN_QUIT) WriteErrorLog("msg.message == WM_QUIT");
  if (scripted != 0) return scripted;
  return read();
}

// Headless runs drive the stage's own loops inline.
int cRecordingProgram::RunOnPauseThread(const std::function<int()>& loop) {
  // Recorded before the loop runs, so the calls the loop makes come after this line.
  RecordCall("RunOnPauseThread()");
  return loop();
}

int cRecordingProgram::RunOnRankingThread(const std::function<int()>& loop) {
  RecordCall("RunOnRankingThread()");
  return loop();
}

// The object is built at the first call, so a static initialiser in another file can already use
// it.
cRecordingProgram& RecordingProgram() {
  static cRecordingProgram program;
  return program;
}

}  // namespace nullplatform

// A key stays down from frame to frame until the test takes it out of the set.
bool IsKeyDown(int nVirtualKey) { return Recorder().KeysDown.count(nVirtualKey) != 0; }

bool PollJoystick(int nId, JOYSTATE* lpState) {
  // Counted before the lookup, so polls of a joystick that doesn't answer show up too; an id's
  // first poll starts from zero.
  ++Recorder().JoystickPolls[nId];
  auto it = Recorder().Joysticks.find(nId);
  // The caller's state is left unwritten when nothing answers.
  if (it == Recorder().Joysticks.end()) return false;
  *lpState = it->second;
  return true;
}
