// The shot, sword, summon, flow, message, warp and target dialogs opened through the
// opener table as the chooser opens them, on a scratch project: named databases, two
// palettes of different lengths, variable names, a data folder.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/resid.h"
#include "editor/app/editorglobals.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace cmdc_test {

// Sword type 0 swings for 5 + 7 tenths, type 1 for 30.
inline void NameDatabases() {
  auto named = [](auto& v, int n, const char* lpStem) {
    v.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[i].m_strName.Format("%s%d", lpStem, i);
  };
  named(Database.m_vAnime, 4, "anime");
  named(Database.m_vSound, 4, "sound");
  named(Database.m_vEffect, 4, "effect");
  named(Database.m_vSwordType, 2, "sword");
  Database.m_vSwordType[0].m_vPos.resize(2);
  Database.m_vSwordType[0].m_vPos[0].m_nTime = 5;
  Database.m_vSwordType[0].m_vPos[1].m_nTime = 7;
  Database.m_vSwordType[1].m_vPos.resize(1);
  Database.m_vSwordType[1].m_vPos[0].m_nTime = 30;
}

// Common palette: five entries of each kind ("c1".."c4" listed); stage palette: three
// ("s1", "s2").
template <class T>
void NamePalette(cCheckedVector<T>& v, int n, const char* lpStem) {
  v.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[i].m_strName.Format("%s%d", lpStem, i);
}

class CmdDialogTest : public ::testing::Test {
 protected:
  CmdDialogTest()
      : m_anime(Database.m_vAnime), m_sound(Database.m_vSound), m_effect(Database.m_vEffect),
        m_sword(Database.m_vSwordType), m_commonBlocks(GetCommonPalette().m_vBlocks),
        m_commonCharas(GetCommonPalette().m_vCharas), m_commonItems(GetCommonPalette().m_vItems) {
    CreateDirectoryA("data", nullptr);
    NameDatabases();
    cEdCommonPalette& common = GetCommonPalette();
    NamePalette(common.m_vBlocks, 5, "cb");
    NamePalette(common.m_vCharas, 5, "cc");
    NamePalette(common.m_vItems, 5, "ci");
    cEdStage& stage = GetCurrentStage();
    NamePalette(stage.m_vPalBlocks, 3, "sb");
    NamePalette(stage.m_vPalCharas, 3, "sc");
    NamePalette(stage.m_vPalItems, 3, "si");
    GetEditState().nEditTarget = EDIT_TARGET_CELL;
  }
  // The databases and the common palette as the other tests of the program had them.
  ~CmdDialogTest() override {
    GetEditState().nEditTarget = EDIT_TARGET_CELL;
    Database.m_vAnime = m_anime;
    Database.m_vSound = m_sound;
    Database.m_vEffect = m_effect;
    Database.m_vSwordType = m_sword;
    GetCommonPalette().m_vBlocks = m_commonBlocks;
    GetCommonPalette().m_vCharas = m_commonCharas;
    GetCommonPalette().m_vItems = m_commonItems;
  }

  testing_support::InTempFolder m_dir;
  cCheckedVector<cEdAnime> m_anime;
  cCheckedVector<cEdSound> m_sound;
  cCheckedVector<cEdEffect> m_effect;
  cCheckedVector<cEdSwordType> m_sword;
  cCheckedVector<cEdBlock> m_commonBlocks;
  cCheckedVector<cEdChara> m_commonCharas;
  cCheckedVector<cEdItem> m_commonItems;
};

// A command of the kind as the chooser hands it on: flow numbering, the kind set.
inline cEdCommand CommandOfKind(int nKind) {
  cEdCommand cmd;
  cmd.m_cNumbering = CMD_NUMBERING_CHARA;
  cmd.m_cKind = static_cast<int8_t>(nKind);
  return cmd;
}

// The kind's dialog opened through the chooser as a command list opens it: a new command
// by the kind's button, an existing one directly. act works it; a dialog act leaves open
// is closed by its close box. Returns the chooser's result.
template <class TDlg>
int RunKindDlg(cEdCommand& cmd, int bNew, const std::function<void(HWND, TDlg&)>& act) {
  auto onKind = [&](HWND h) { act(h, *static_cast<TDlg*>(TDlg::Instance())); };
  const int kind = cmd.m_cKind;
  const cmdtest::ChooserRun run = bNew ? cmdtest::RunNew(&cmd, kind, onKind) : cmdtest::RunKind(&cmd, kind, onKind);
  EXPECT_TRUE(run.bKindOpened) << kind;
  EXPECT_EQ(bNew != 0, run.bChooserShown) << kind;
  return run.nResult;
}

using cmdtest::Checked;
using cmdtest::Enabled;
inline int ComboPos(HWND h, WORD wId) { return static_cast<int>(SendDlgItemMessageA(h, wId, CB_GETCURSEL, 0, 0)); }
inline std::string ComboText(HWND h, WORD wId) {
  const int pos = ComboPos(h, wId);
  if (pos < 0) return "";
  char buf[256] = "";
  SendDlgItemMessageA(h, wId, CB_GETLBTEXT, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(buf));
  return buf;
}
inline int ComboCount(HWND h, WORD wId) { return static_cast<int>(SendDlgItemMessageA(h, wId, CB_GETCOUNT, 0, 0)); }
inline std::string Label(HWND h, WORD wId) {
  char buf[256] = "";
  GetDlgItemTextA(h, wId, buf, sizeof buf);
  return buf;
}
// A user's choice: the position, then the notification the combo sends.
inline void Choose(HWND h, WORD wId, int nPos) { windriver::ChooseItem(h, wId, nPos); }
// A user's click on a check box: the state flips, then BN_CLICKED.
inline void Toggle(HWND h, WORD wId) {
  windriver::SetCheck(h, wId, Checked(h, wId) ? BST_UNCHECKED : BST_CHECKED);
}

}  // namespace cmdc_test
