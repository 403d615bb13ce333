/*
 * Extends the shared file page with a giant check box and size combo bound to the edit buffer, and
 * reloads the editor's character bitmaps from the database on each apply.
 */
#include "editor/databases/bmpcharapage.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/app/editorservices.h"
#include "model/database_set.h"
#include "model/placeable_vocab.h"

const FILEPICKSPEC BmpCharaFilePick = {"bmp\\chara_sp\\", "専用bmpの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};

cBmpCharaExcPage::cBmpCharaExcPage(cCheckedVector<cEdBmpCharaExc>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                                   cWindowList* lpList)
    : cFileElementPage(DBPAGE_BMPCHARAEXC, BmpCharaFilePick, lpDatabase, lpParent, nMode, lpList) {
  SetupGroups(&m_checks, {{IDC_DB_SAMEASFILE, &m_buf.m_bSameAsFile}, {IDC_BMPCHARA_GIANT, &m_buf.m_bGiant}});
  SetupGroups(&m_giantSize, {ComboSetup<int>(IDC_BMPCHARA_GIANT_SIZE, &m_buf.m_nGiantSize, GiantFactorText, 2)});
}

void cBmpCharaExcPage::AttachPageCtrls() { AddCtrls(m_giantSize); }

void cBmpCharaExcPage::UpdatePage() {
  cFileElementPage::UpdatePage();
  // Reads the check box, not m_buf: OnCommand calls UpdatePage before StoreFields, so the buffer
  // may still hold the old state.
  EnableCtrl(IDC_BMPCHARA_GIANT_SIZE, IsDlgButtonChecked(GetHwnd(), IDC_BMPCHARA_GIANT) == BST_CHECKED);
}

void cBmpCharaExcPage::ApplyToDatabase() {
  cFileElementPage::ApplyToDatabase();
  // Must follow the base apply, which updates the database read here. A failure is only reported;
  // ApplyAll still goes on to save.
  if (!LoadCharaExcBitmaps(CharaExcBitmaps(), *m_lpDatabase)) ErrorMesBoxF("キャラの専用bmpの生成に失敗しました！");
}

cDatabasePageOps* MakeBmpCharaExcPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cBmpCharaExcPage(&Database.m_vBmpCharaExc, lpParent, 2, lpList);
}
