/*
 * Plays music through objects that a dynamically loaded library makes and that are called through
 * their function tables. Init has to succeed before Create can make objects; Play then picks one
 * by index. At most one is current: Play stops it before starting another, and m_nCurrent returns
 * to -1 after Stop or a failed load.
 */
#include "common/win/voxplayer.h"

#include <new>

#include "common/win/mesbox.h"

const char VoxFailureText[] = "oggの初期化に失敗！";

namespace {
const char kVoxLibrary[] = "Vox.dll";
const char* g_lpLibraryName = kVoxLibrary;
}  // namespace

const char* SetVoxLibraryName(const char* lpName) {
  const char* old = g_lpLibraryName;
  g_lpLibraryName = lpName ? lpName : kVoxLibrary;
  return old;
}

int cVoxPlayer::Init(int bBox) {
  // A repeated Init keeps the module it has, so the single FreeLibrary in Exit balances the load;
  // a new library name counts only after Exit.
  if (!m_hLibrary) m_hLibrary = LoadLibraryA(g_lpLibraryName);
  m_lpCreateVox = m_hLibrary ? reinterpret_cast<CREATEVOX>(reinterpret_cast<void*>(GetProcAddress(m_hLibrary, "CreateVox"))) : nullptr;
  if (!m_lpCreateVox) {
    if (bBox) ErrorMesBoxF("%s", VoxFailureText);
    return 0;
  }
  return 1;
}

void cVoxPlayer::ReleaseObjects() {
  Stop();
  for (int i = 0; i < m_nCount; ++i)
    if (m_lpObjects[i]) m_lpObjects[i]->lpTable->Release(m_lpObjects[i]);
  delete[] m_lpObjects;
  m_lpObjects = nullptr;
  m_nCount = 0;
}

int cVoxPlayer::Create(int n) {
  // Objects of an earlier set would otherwise go on playing out of reach.
  ReleaseObjects();
  if (!m_lpCreateVox || n <= 0) return 0;
  m_lpObjects = new (std::nothrow) VOXOBJECT*[n]();
  if (!m_lpObjects) {
    OutOfMemoryExit();
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    VOXOBJECT* obj = m_lpCreateVox();
    if (!obj) {
      OutOfMemoryExit();
      return 0;
    }
    m_lpObjects[i] = obj;
    // Raised after each stored object, so ReleaseObjects visits only filled slots.
    m_nCount = i + 1;
  }
  return 1;
}

int cVoxPlayer::Play(int nPlayer, const char* lpPath, int bLoop) {
  if (!lpPath || !*lpPath) return 0;
  // Without the library there are no players, and the caller goes on to MIDI.
  VOXOBJECT* obj = Object(nPlayer);
  if (!obj) return 0;
  // A bad path or index has returned by now and left the current music playing; a failed load
  // below leaves silence.
  Stop();
  const VOXTABLE* ops = obj->lpTable;
  ops->Reset(obj);
  if (!ops->Load(obj, lpPath)) {
    m_nCurrent = -1;
    return 0;
  }
  ops->SetLoop(obj, bLoop ? VOX_LOOP_FOREVER : 0);
  ops->Play(obj);
  m_nCurrent = nPlayer;
  return 1;
}

void cVoxPlayer::Stop() {
  VOXOBJECT* obj = Object(m_nCurrent);
  if (obj) obj->lpTable->Stop(obj);
  m_nCurrent = -1;
}

int cVoxPlayer::Exit() {
  // The objects go first, because their Release code lies in the library unloaded below.
  ReleaseObjects();
  m_lpCreateVox = nullptr;
  if (!m_hLibrary) return 0;
  int result = FreeLibrary(m_hLibrary) ? 1 : 0;
  m_hLibrary = nullptr;
  return result;
}
