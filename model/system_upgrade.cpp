// Upgrades of system data read from files older than the current version.
#include "model/system_record.h"

namespace {

// Fitting first pads a short list at its end, so the insertion pushes out padding and not a stored
// entry. A list of 24 gets one padding slot and loses just that one.
void InsertByte(cByteList& v, int k, uint8_t x) {
  FitList(v, SYS_STOCK_TARGETS);
  InsertValueKeepSize(v, k, x);
}

void InsertTerm(cStringList& v, int k, const char* lpText) {
  FitList(v, SYS_TERMS);
  InsertValueKeepSize(v, k, cString(lpText));
}

}  // namespace

// The steps run in rising version order and do not exclude each other, so a version 200 file goes
// through each step from 201 on. Slot numbers belong to the layout reached at that point, which is
// why insertions must not be reordered.
void cEdSystem::Upgrade(int v) {
  if (v < 113) m_bTestFlowsAlways = 0;
  if (v < 157) m_bTitlePicture = 0;
  if (v < 167) m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;
  // Ends up in slot 18: the later insertions at 14 and 9 each move it up by one.
  if (v < 168) InsertByte(m_bbStock, 16, 1);
  if (v < 169) {
    FitList(m_vMapMenu, SYS_MAP_MENU);
    // Slot 1 still holds its old entry after the shift, so both of its fields are set below.
    InsertKeepSize(m_vMapMenu, 1);
    m_vMapMenu.At(1).m_bEnable = 1;
    m_vMapMenu.At(1).m_strText.Set("オートセーブ");
    // Inserted in reverse, since each insertion at 12 pushes the earlier ones up. The ON text ends
    // at 12, OFF at 13 and this one at 14, until the insertions at 8 and 9 move them to 14, 15 and
    // 16.
    InsertTerm(m_vstrTerms, 12, "保存先が不明です！一度は「セーブ」して下さい！");
    InsertTerm(m_vstrTerms, 12, "オートセーブＯＦＦ");
    InsertTerm(m_vstrTerms, 12, "オートセーブＯＮ");
  }
  if (v < 170) m_bEvenSpacing = 0;
  if (v < 181) {
    for (int i = 0; i < GAME_MODES && i < m_vRankings.Size(); ++i) {
      cByteList& c = m_vRankings.At(i).m_bbColumn;
      FitList(c, cEdRankingSetting::COLUMNS);
      c.At(3) = 0;
      c.At(4) = 0;
    }
    InsertTerm(m_vstrTerms, 8, "残りHP");
    InsertTerm(m_vstrTerms, 9, "残りSP");
  }
  if (v < 184) m_bReplayKeys = 1;
  if (v < 185) m_bClear1Up = 1;
  if (v < 187) {
    m_nBitmapFormat = 0;
    m_byTransR = 0;
    m_byTransG = 177;
    m_byTransB = 0;
  }
  if (v < 188) m_bStoryResetCommon = m_bChallengeResetCommon = m_bFreeResetCommon = 1;
  if (v < 191) {
    FitList(m_vnInfiniteLives, GAME_MODES);
    m_vnInfiniteLives.At(0) = m_vnInfiniteLives.At(1) = m_vnInfiniteLives.At(2) = 0;
    m_vnInfiniteLives.At(3) = 1;
    m_bStoryDeathToMap = 0;
    m_bStoryMapLives = 0;
  }
  if (v < 192) m_bTestResetCommon = 1;
  if (v < 193) {
    InsertTerm(m_vstrTerms, 22, "リトライ");
    InsertTerm(m_vstrTerms, 23, "マップへ戻る");
  }
  if (v < 201) InsertByte(m_bbStock, 14, 0);
  if (v < 202) {
    FitList(m_bbMusicLoop, SYS_SCENES);
    m_bbMusicLoop.SetAll(1);
  }
  if (v < 205) m_nFont = 60;
  if (v < 210) InsertByte(m_bbStock, 9, 0);
  if (v < 214) m_bCompatAutoScroll = 1;
  if (v < 224) m_bStoryClearedRetry = m_bChallengeClearedRetry = 0;
  if (v < 261) m_bCompatGiantFlyer = 1;
  if (v < 272) m_bDeathEffectByCommand = 0;
  if (v < 286) {
    FitList(m_vIniOptions, SYS_INI_OPTIONS);
    InsertKeepSize(m_vIniOptions, 0);
    m_vIniOptions.At(0).SetNumber("Direct3D", 1);
    // Slot 3 was slot 2 before the insertion above; a stored default of 5 becomes 2.
    if (m_vIniOptions.At(3).m_nDefault > 2) m_vIniOptions.At(3).m_nDefault = 2;
  }
  if (v < 287) m_bInvincibleEffect = 1;
  // Needs the bitmap format settled: before 187 it was set to 0 above, which gives 1 here, while
  // later files use their stored format.
  if (v < 289) m_bColourAnimation = m_nBitmapFormat == 0 ? 1 : 0;
  if (v < 501) {
    FitList(m_bbResetOnDeath, SYS_STOCK_TARGETS);
    m_bbResetOnDeath.SetAll(0);
  }
  if (v < 515) m_nInvincibleSpeed = 16;
  if (v < 525) m_bCompatFlowCheck = 1;
}
