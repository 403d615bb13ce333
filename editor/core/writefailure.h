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

// A failure kept for later: the report line now, the box at TellNotedWriteFailures. A
// path noted again is told once; a later write of it, told or done, drops the note.
void NoteWriteFailed(const char* lpPath);
void DropWriteFailureNote(const char* lpPath);
// The box of TellWriteFailed for each noted path, then no note is left; the count told.
int TellNotedWriteFailures();

// rec to lpPath through the safe write; a failure is told. 1 when written.
template <class T>
int SaveOrTell(T& rec, const char* lpPath, const char* lpWhat = nullptr) {
  DropWriteFailureNote(lpPath);
  if (SaveSafely(rec, lpPath)) return 1;
  TellWriteFailed(lpWhat, lpPath);
  return 0;
}

// For a window being destroyed, where a box would run its modal loop in the middle of
// the teardown: rec to lpPath through the safe write, a failure noted (report line now,
// box later). 1 when written.
template <class T>
int SaveOrNote(T& rec, const char* lpPath) {
  if (SaveSafely(rec, lpPath)) {
    DropWriteFailureNote(lpPath);
    return 1;
  }
  NoteWriteFailed(lpPath);
  return 0;
}

// The common variables' names to lpPath (data\GValInfo.dat) through the safe write; a
// failure is told. 1 when written.
int SaveVarNamesOrTell(cVarNameList& names, const char* lpPath);
