// Background music: numbered slots, each an Ogg and a MIDI file name, played on one of
// the players, Ogg through Vox.dll first and the MIDI file second.
#pragma once

#include "common/checked.h"
#include "common/win/midiplayer.h"
#include "common/win/voxplayer.h"

enum { MUSIC_OGG_NAME_SIZE = 260, MUSIC_MIDI_NAME_SIZE = 264 };
enum eMusicKind { MUSIC_ANY = 0, MUSIC_OGG = 1, MUSIC_MIDI = 2 };  // slot kinds; playing kinds use 0 for none

class cMusicManager {
 public:
  cMusicManager() = default;
  cMusicManager(const cMusicManager&) = delete;
  cMusicManager& operator=(const cMusicManager&) = delete;
  ~cMusicManager() { Exit(); }

  // The name tables stay the caller's and must outlive the manager. Without the Ogg
  // library the set-up still completes, with MIDI only, and 0 is returned, after the
  // Ogg player's box unless bBox is 0.
  int Init(int nPlayers, char (*lpOggNames)[MUSIC_OGG_NAME_SIZE], char (*lpMidiNames)[MUSIC_MIDI_NAME_SIZE],
           int nSlots, int bBox = 1);
  int SetPlayerCount(int n);
  int SetFile(int nSlot, const char* lpPath);
  int Play(int nPlayer, int nSlot, int bLoop, int bPauseMidi, int bForce);
  void Stop();
  void Exit();

  int IsEnabled() const { return m_bEnabled; }
  int CurrentSlot() const { return m_nCurrent; }
  int SlotCount() const { return m_vSlotKinds.Size(); }
  int SlotKind(int nSlot) { return m_vSlotKinds.At(nSlot); }
  int PlayingKind(int nPlayer) { return m_vPlayingKinds.At(nPlayer); }
  cVoxPlayer& Vox() { return m_Vox; }
  cMidiPlayer& Midi() { return m_Midi; }

 private:
  bool CheckSlot(int nSlot, const char* lpCaller);
  bool CheckPlayer(int nPlayer);

  int m_bEnabled = 0;
  cVoxPlayer m_Vox;
  char (*m_lpOggNames)[MUSIC_OGG_NAME_SIZE] = nullptr;
  cMidiPlayer m_Midi;
  char (*m_lpMidiNames)[MUSIC_MIDI_NAME_SIZE] = nullptr;
  int m_nCurrent = -1;
  cCheckedVector<int> m_vSlotKinds;
  cCheckedVector<int> m_vPlayingKinds;
};
