// What the editor does when a file it writes could not be written: the user is told
// which file in a box, the report file gets a line naming it, and the caller keeps its
// modified state. The safe write has left the old file as it was.
#pragma once

#include "common/safewrite.h"
#include "model/gvalinfo.h"

// The box ("<what> <path> の保存に失敗しました！", or without <what> when it is null or
// empty, caption "エラー") and the report line.
void TellWriteFailed(const char* lpWhat, const char* lpPath);

// write(path) through the safe write to lpPath; a failure is told. 1 when written.
template <class Write>
int WriteOrTell(const char* lpPath, Write write, const char* lpWhat = nullptr) {
  if (WriteSafely(lpPath, write)) return 1;
  TellWriteFailed(lpWhat, lpPath);
  return 0;
}

// A failure kept for later: the box at TellNotedWriteFailures. A path noted again is
// told once; a later write of it, told or done, drops the note.
void NoteWriteFailed(const char* lpPath);
void DropWriteFailureNote(const char* lpPath);
// The box of TellWriteFailed for each noted path, then no note is left; the count told.
int TellNotedWriteFailures();

// rec to lpPath through the safe write; a failure is told. 1 when written (or, for a
// by-product, skipped as the safe write skips it).
template <class T>
int SaveOrTell(T& rec, const char* lpPath, const char* lpWhat = nullptr, int nAsk = WRITE_ASKED) {
  DropWriteFailureNote(lpPath);
  if (SaveSafely(rec, lpPath, nAsk)) return 1;
  TellWriteFailed(lpWhat, lpPath);
  return 0;
}

// The editor's own settings (its configuration) are written whenever a window goes or a
// dialog keeps a choice, a dozen times a session, without the user asking: a file that
// cannot be written is told once a session, at its first failure, and the report names
// the failure once until the file is written again. The session starts with
// StartWriteFailureSession.
void StartWriteFailureSession();
// The outcome of one write of a settings file; with bBoxNow 0 a box still due waits for
// TellNotedWriteFailures (a window being destroyed, where a box would run its modal loop
// in the middle of the teardown).
void SettingsWriteFailed(const char* lpPath, int bBoxNow);
void SettingsWritten(const char* lpPath);

// rec to lpPath through the safe write, a failure told as settings are. 1 when written.
// Nobody asks for it: a settings file that could not be read is left as it is.
template <class T>
int SaveSettingsOrTell(T& rec, const char* lpPath) {
  const int ok = SaveSafely(rec, lpPath, WRITE_BY_PRODUCT);
  ok ? SettingsWritten(lpPath) : SettingsWriteFailed(lpPath, 1);
  return ok;
}
// The same from a window's teardown: a box still due comes later.
template <class T>
int SaveSettingsOrNote(T& rec, const char* lpPath) {
  const int ok = SaveSafely(rec, lpPath, WRITE_BY_PRODUCT);
  ok ? SettingsWritten(lpPath) : SettingsWriteFailed(lpPath, 0);
  return ok;
}

// The common variables' names to lpPath (data\GValInfo.dat) through the safe write; a
// failure is told. 1 when written.
int SaveVarNamesOrTell(cVarNameList& names, const char* lpPath);
