#include "game/app/win/program/media.h"

#include <atomic>

#include "common/checked.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"
#include "game/seam/program.h"

DSSOUNDTABLE SoundTable;
// Never destroyed at exit: a music thread left running may be inside a device.
cMusicManager& MusicManager = *new cMusicManager;
char MusicOggNames[MUSIC_SLOTS][MUSIC_OGG_NAME_SIZE] = {"bgm\\Title.ogg"};
char MusicMidiNames[MUSIC_SLOTS][MUSIC_MIDI_NAME_SIZE] = {"bgm\\Title.mid"};

namespace {
// A checked read of a list: a bad index is reported, closes the game and reads element 0.
int CheckedIndex(int nIndex, int nSize, int nElemSize) {
  if (nIndex >= 0 && nIndex < nSize) return nIndex;
  ReportIndexError('V', nIndex, nSize, nElemSize, CLOSE_POST);
  return 0;
}

// Between the world map and its menu the music goes on.
bool KeepsPlaying(const MUSICREQUEST& q) {
  const int r = q.nRunning, p = q.nPrevious;
  return q.nKind == MUSIC_WORLDMAP &&
         ((r == SCENE_WORLDMAP && p == SCENE_MAPMENU) || (r == SCENE_MAPMENU && p == SCENE_WORLDMAP));
}
}  // namespace

void PlaySoundEntry(int n) {
  const int nCount = SoundTable.Size();
  if (nCount == 0) return;
  DS_Play(&SoundTable[CheckedIndex(n, nCount, SOUND_ENTRY_SIZE)], 0);
}

namespace {
// Whether the player has been told that the Ogg library is missing, and whether the
// game thread is to have the main window tell it.
std::atomic<bool> g_bOggFailureTold{false};
std::atomic<bool> g_bOggFailureWaits{false};

int InitMusicPlayers(int bBox) { return MusicManager.Init(1, MusicOggNames, MusicMidiNames, MUSIC_SLOTS, bBox); }
}  // namespace

bool StartMusic(int bOn) {
  g_bOggFailureWaits = false;
  // Start-up runs on the main thread, before the game thread: the box may open here.
  g_bOggFailureTold = bOn && !InitMusicPlayers(1);
  return StartMusicThread();
}

void PlaySceneMusic(const MUSICREQUEST& r) {
  const int nKind = r.nKind, nNumber = r.nNumber;
  if (nKind == MUSIC_RESTART) {
    // Off releases the players, so no later scene plays; on sets them up for the next
    // scene's music, also in a run that started with the music off.
    MusicManager.Exit();
    // This is the music thread: it opens no box and never touches the display.
    if (nNumber && !InitMusicPlayers(0)) {
      if (g_bOggFailureTold.exchange(true))
        ReportF("%s", VoxFailureText);
      else
        g_bOggFailureWaits = true;
    }
    return;
  }
  if (nKind < MUSIC_TITLE || nKind > MUSIC_STAGE) return;
  int nBgm = 0, bLoop = 0;
  if (nKind == MUSIC_STAGE) {
    if (nNumber == 0) {
      MusicManager.Stop();
      return;
    }
    nBgm = nNumber;
    bLoop = r.bStageLoop;
  } else {
    const cIntList& music = SystemData.m_vnMusic;
    const cByteList& loops = SystemData.m_bbMusicLoop;
    if (music.Size() == 0 || loops.Size() == 0) return;
    nBgm = music[CheckedIndex(nKind, music.Size(), sizeof(int32_t))];
    bLoop = loops[CheckedIndex(nKind, loops.Size(), 1)];
  }
  if (Database.m_vBgm.Size() == 0) return;
  const cEdBgm& bgm = Database.m_vBgm[CheckedIndex(nBgm, Database.m_vBgm.Size(), sizeof(cEdBgm))];
  MusicManager.SetFile(nKind, bgm.m_strFile.GetStr());
  MusicManager.Play(0, nKind, bLoop, 0, KeepsPlaying(r) ? 0 : 1);
}

void TellMusicFailure() {
  if (!g_bOggFailureWaits.exchange(false)) return;
  // The main window shows it while this thread, the one that draws, waits.
  DDHandOver();
  SendMessageA(GetMainWindow(), WM_MUSICFAILED, 0, 0);
}
