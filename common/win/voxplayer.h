// Ogg music through the outside library Vox.dll, one Vox object per music player.
#pragma once

#include <windows.h>

#include "common/win/vox.h"

class cVoxPlayer {
 public:
  cVoxPlayer() = default;
  cVoxPlayer(const cVoxPlayer&) = delete;
  cVoxPlayer& operator=(const cVoxPlayer&) = delete;
  ~cVoxPlayer() { Exit(); }

  // Loads the library; 0 when it or its CreateVox is missing, after an error box unless
  // bBox is 0 (a thread that may not open one: its caller tells the player).
  int Init(int bBox = 1);
  // n objects; without the library there are none (0).
  int Create(int n);
  int Play(int nPlayer, const char* lpPath, int bLoop);
  void Stop();
  // Releases the objects and the library; FreeLibrary's result, 0 without a library.
  int Exit();

  int PlayerCount() const { return m_nCount; }
  int Current() const { return m_nCurrent; }
  HMODULE Library() const { return m_hLibrary; }
  VOXOBJECT* Object(int nPlayer) const {
    return nPlayer >= 0 && nPlayer < m_nCount ? m_lpObjects[nPlayer] : nullptr;
  }

 private:
  void ReleaseObjects();

  VOXOBJECT** m_lpObjects = nullptr;
  int m_nCount = 0;
  int m_nCurrent = -1;
  HMODULE m_hLibrary = nullptr;
  CREATEVOX m_lpCreateVox = nullptr;
};

// What Init's box says.
extern const char VoxFailureText[];

// The library name Init loads, "Vox.dll" unless a test names another; returns the old one.
const char* SetVoxLibraryName(const char* lpName);
