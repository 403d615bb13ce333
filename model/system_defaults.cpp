// Built-in system data of a project that has no System.dat.
#include "model/system_record.h"

namespace {

// Stock targets carried into the next stage by default; slots 9 and 18 are
// left to the fill value on purpose.
const struct {
  // The slot is written out because the list has gaps; an entry's place in the table means
  // nothing.
  int nSlot;
  uint8_t bStock;
} kStock[] = {{0, 1},  {1, 1},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},  {10, 0}, {11, 0},
              {12, 0}, {13, 1}, {14, 1}, {15, 0}, {16, 1}, {17, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 0}, {23, 0},
              {24, 0}};

// One entry per status item, matched by position. The two number-of-digits zeros belong to HP and
// SP.
const struct {
  int nDigits;
  const char* lpText;
} kStatus[SYS_STATUS_ITEMS] = {{4, "スコア"}, {3, "スコア"}, {0, "HP"}, {0, "SP"}, {2, "人"}};

// The position of a text is its menu slot, so reordering the texts would put them on other
// commands. The array takes its size from the constant: if SYS_TITLE_MENU grows without a new
// text, the last pointers are null and SetMenu passes them on.
const char* const kTitleMenu[SYS_TITLE_MENU] = {"はじめから", "つづきから", "チャレンジ", "フリー",
                                                "リプレイ",   "オプション", "しゅうりょう"};
const char* const kMapMenu[SYS_MAP_MENU] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
// Texts follow the slot meanings that the settings pages and the game use.
const char* const kOptionMenu[SYS_OPTION_MENU] = {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};

// Looked up by position, so equal texts are still separate terms: "スコア" stands at both 2 and 5,
// and "リトライ" at both 21 and 22. Removing a repeat would shift all the terms after it.
const char* const kTerms[SYS_TERMS] = {"ワールド",
                                       "ステージ",
                                       "スコア",
                                       "ハイスコア",
                                       "トータルスコア",
                                       "スコア",
                                       "残り時間",
                                       "クリア時間",
                                       "残りHP",
                                       "残りSP",
                                       "ステージに挑む",
                                       "やっぱりやめる",
                                       "セーブする",
                                       "やっぱりやめる",
                                       "オートセーブＯＮ",
                                       "オートセーブＯＦＦ",
                                       "保存先が不明です！一度は「セーブ」して下さい！",
                                       "タイトルへ戻る",
                                       "やっぱりやめる",
                                       "しゅうりょう",
                                       "つづける",
                                       "リトライ",
                                       "リトライ",
                                       "マップへ戻る",
                                       "Vキーでジャンルの切り替え",
                                       "スペースキーでタイトルへ戻る",
                                       "スペースキーで終了",
                                       "F3キーでランキングへ登録"};

// Sizes the menu to n before filling it, then enables each item. lpTexts must hold at least n
// texts.
void SetMenu(cCheckedVector<cEdMenuItem>& v, const char* const* lpTexts, int n) {
  FitList(v, n);
  for (int i = 0; i < n; ++i) {
    v.At(i).m_bEnable = 1;
    v.At(i).m_strText.Set(lpTexts[i]);
  }
}

}  // namespace

// Clears the record first, then sets what differs from the cleared state, so a new field needs a
// line here only if its default is something else. Each list is sized before its entries are set,
// because the entries are reached by index.
void cEdSystem::SetDefault() {
  Clear();
  m_nScorePer1Up = 100;
  m_bHideObjectsOnPause = 1;
  m_bSymbolText = 0;
  m_nFont = 60;
  m_bReplayKeys = 1;
  m_bTitlePicture = 1;
  m_bStoryResetCommon = m_bChallengeResetCommon = m_bFreeResetCommon = 1;
  m_bStoryClearedRetry = m_bChallengeClearedRetry = 1;
  m_nInvincibleSpeed = 16;

  FitList(m_bbStock, SYS_STOCK_TARGETS);
  for (const auto& s : kStock) m_bbStock.At(s.nSlot) = s.bStock;
  FitList(m_bbResetOnDeath, SYS_STOCK_TARGETS);
  m_bbResetOnDeath.SetAll(0);
  // Among the stock targets only slots 11 and 12 are reset on death; kStock has both at 0, so
  // neither is carried over to the next stage.
  m_bbResetOnDeath.At(11) = m_bbResetOnDeath.At(12) = 1;

  FitList(m_vStatusItems, SYS_STATUS_ITEMS);
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    cEdStatusItem& it = m_vStatusItems.At(i);
    it.m_bShow = 1;
    // Digits and text come from the same row of kStatus, while showing and the symbol are on for
    // all items.
    it.m_nDigits = kStatus[i].nDigits;
    it.m_bSymbol = 1;
    it.m_strText.Set(kStatus[i].lpText);
  }

  FitList(m_vRankings, GAME_MODES);
  for (int i = 0; i < GAME_MODES; ++i) {
    cEdRankingSetting& r = m_vRankings.At(i);
    // Test play is the one mode without a ranking, and its columns are switched off along with it.
    r.m_bRanking = i == MODE_TEST ? 0 : 1;
    FitList(r.m_bbColumn, cEdRankingSetting::COLUMNS);
    r.m_bbColumn.SetAll(i == MODE_TEST ? 0 : 1);
  }

  SetMenu(m_vTitleMenu, kTitleMenu, SYS_TITLE_MENU);
  SetMenu(m_vMapMenu, kMapMenu, SYS_MAP_MENU);
  SetMenu(m_vOptionMenu, kOptionMenu, SYS_OPTION_MENU);

  m_bStoryShareLives = m_bStoryDeathToMap = m_bStoryMapLives = 1;
  m_nChallengeWorlds = 40;
  m_bChallengeAllWorlds = 1;

  FitList(m_vnLives, GAME_MODES);
  // Modes 0 to 2 start with 5 lives and mode 3 with 99. The infinite lives flag is set for all
  // modes just below, separately from these counts.
  m_vnLives.At(0) = m_vnLives.At(1) = m_vnLives.At(2) = 5;
  m_vnLives.At(3) = 99;
  FitList(m_vnInfiniteLives, GAME_MODES);
  m_vnInfiniteLives.SetAll(1);

  m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;

  FitList(m_vstrTerms, SYS_TERMS);
  // Runs over SYS_TERMS, the size kTerms is declared with, so list and table stay the same length.
  for (int i = 0; i < SYS_TERMS; ++i) m_vstrTerms.At(i).Set(kTerms[i]);
  // The sound list is only sized; no sound names are set here.
  FitList(m_vstrSounds, SYS_SOUNDS);

  FitList(m_vnMusic, SYS_SCENES);
  m_vnMusic.SetAll(0);
  FitList(m_bbMusicLoop, SYS_SCENES);
  // Looping is on for every scene although the music numbers all start at 0.
  m_bbMusicLoop.SetAll(1);

  // Each slot holds an option name together with its value. The first five are numbers and the
  // last is a text, so it goes through SetText.
  FitList(m_vIniOptions, SYS_INI_OPTIONS);
  m_vIniOptions.At(0).SetNumber("Direct3D", 2);
  m_vIniOptions.At(1).SetNumber("WindowMode", 0);
  m_vIniOptions.At(2).SetNumber("Bpp", 0);
  m_vIniOptions.At(3).SetNumber("VSync", 2);
  m_vIniOptions.At(4).SetNumber("ShowFps", 1);
  m_vIniOptions.At(5).SetText("FreeStage", "");
}
