/*
 * Chooses for each slot between an Ogg and a MIDI file and starts it on one player. SetFile stores
 * the path in the caller's tables and notes the slot's kind by its extension; Play reads both
 * back, tries Vox first and MIDI second, and stops or pauses the other. Init must come first:
 * until then, and after Exit, SetFile and Play do nothing and report success.
 */
#include "common/win/musicmanager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/report.h"

int cMusicManager::Init(int nPlayers, char (*lpOggNames)[MUSIC_OGG_NAME_SIZE],
                        char (*lpMidiNames)[MUSIC_MIDI_NAME_SIZE], int nSlots, int bBox) {
  m_bEnabled = 1;
  m_Midi.Clear();
  int ok = m_Vox.Init(bBox);
  if (!ok) WriteErrorLog("m_Vox.Init失敗！");
  // Without the library the players, names and slots are still set up, so MIDI plays
  // and nothing reaches an empty list.
  SetPlayerCount(nPlayers);
  m_lpOggNames = lpOggNames;
  m_lpMidiNames = lpMidiNames;
  m_vSlotKinds.Reset(nSlots);
  m_vSlotKinds.SetAll(MUSIC_ANY);
  return ok;
}

int cMusicManager::SetPlayerCount(int n) {
  if (n < 0) n = 0;
  m_Midi.SetCount(n);
  m_vPlayingKinds.Reset(n);
  m_vPlayingKinds.SetAll(0);
  m_Vox.Create(n);
  return 1;
}

bool cMusicManager::CheckSlot(int nSlot, const char* lpCaller) {
  if (nSlot >= 0 && nSlot < m_vSlotKinds.Size() && m_lpOggNames && m_lpMidiNames) return true;
  ReportAndErrorLogF("Music %s スロット%d がない（%d 個）", lpCaller, nSlot, m_vSlotKinds.Size());
  return false;
}

bool cMusicManager::CheckPlayer(int nPlayer) {
  if (nPlayer >= 0 && nPlayer < m_vPlayingKinds.Size()) return true;
  ReportAndErrorLogF("Music Play プレイヤー%d がない（%d 個）", nPlayer, m_vPlayingKinds.Size());
  return false;
}

int cMusicManager::SetFile(int nSlot, const char* lpPath) {
  if (!m_bEnabled) return 1;
  if (!CheckSlot(nSlot, "SetFile")) return 0;
  char* ogg = m_lpOggNames[nSlot];
  char* midi = m_lpMidiNames[nSlot];
  std::string ext;
  // A name longer than a path may be is no file: cut to fit it would be another one.
  if (!lpPath || std::strlen(lpPath) >= MUSIC_OGG_NAME_SIZE || !GetExtension(ext, lpPath)) {
    ogg[0] = '\0';
    midi[0] = '\0';
    m_vSlotKinds.At(nSlot) = MUSIC_ANY;
    return 0;
  }
  if (ext == "mid" || ext == "MID") {
    std::string name;
    // cMidiPlayer plays only a lower-case extension, so SONG.MID is stored as SONG.mid. The Ogg
    // name keeps its old text, which the slot's kind stops Play from using.
    ChangeExtension(name, lpPath, "mid");
    FormatBounded(midi, MUSIC_MIDI_NAME_SIZE, "%s", name.c_str());
    m_vSlotKinds.At(nSlot) = MUSIC_MIDI;
    return 1;
  }
  if (ext == "ogg" || ext == "OGG") {
    FormatBounded(ogg, MUSIC_OGG_NAME_SIZE, "%s", lpPath);
    m_vSlotKinds.At(nSlot) = MUSIC_OGG;
    return 1;
  }
  // Another extension returns 0, yet the path goes under both names and Play will still offer it
  // to the players.
  FormatBounded(ogg, MUSIC_OGG_NAME_SIZE, "%s", lpPath);
  FormatBounded(midi, MUSIC_MIDI_NAME_SIZE, "%s", lpPath);
  m_vSlotKinds.At(nSlot) = MUSIC_ANY;
  return 0;
}

int cMusicManager::Play(int nPlayer, int nSlot, int bLoop, int bPauseMidi, int bForce) {
  if (!m_bEnabled) return 1;
  // Repeating the current slot leaves the music alone, even for another player or loop setting.
  // Stop does not clear m_nCurrent, so restarting the same slot after it takes bForce.
  if (nSlot == m_nCurrent && !bForce) return 1;
  if (!CheckSlot(nSlot, "Play") || !CheckPlayer(nPlayer)) return 0;
  m_nCurrent = nSlot;
  int kind = m_vSlotKinds.At(nSlot);
  if (kind == MUSIC_ANY || kind == MUSIC_OGG) {
    if (m_Vox.Play(nPlayer, m_lpOggNames[nSlot], bLoop)) {
      m_vPlayingKinds.At(nPlayer) = MUSIC_OGG;
      // bPauseMidi counts for a slot of either kind; an Ogg slot stops and rewinds the MIDI
      // streams.
      m_Midi.Stop(kind == MUSIC_ANY ? bPauseMidi : 0);
      return 1;
    }
  }
  if (kind == MUSIC_ANY || kind == MUSIC_MIDI) {
    if (m_Midi.Play(nPlayer, m_lpMidiNames[nSlot], bLoop)) {
      m_vPlayingKinds.At(nPlayer) = MUSIC_MIDI;
      m_Vox.Stop();
      return 1;
    }
  }
  m_vPlayingKinds.At(nPlayer) = 0;
  // With no slot current, the next request for this one is tried again instead of passing for
  // already playing.
  m_nCurrent = -1;
  m_Vox.Stop();
  m_Midi.Stop(0);
  return 0;
}

void cMusicManager::Stop() {
  if (!m_bEnabled) return;
  m_Midi.Stop(0);
  m_Vox.Stop();
}

void cMusicManager::Exit() {
  m_Vox.Exit();
  m_Midi.Clear();
  m_vPlayingKinds.Reset(0);
  m_vSlotKinds.Reset(0);
  // Nothing plays any more, so no slot is current: a later Init plays its first request.
  m_nCurrent = -1;
  m_bEnabled = 0;
}
