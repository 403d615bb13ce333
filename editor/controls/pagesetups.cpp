/*
 * Holds the per-list settings and row texts that the header's MakeListSetup and a record list's
 * FillRows use. A settings row supplies the limits, numbering and end row of a LISTSETUP, and its
 * last four values go to ApplyCommandSet once the list is attached. The row text functions only
 * write into the string they are given, so they can run again at each refill. The template
 * instantiations at the end pair with the header's extern declarations.
 */
#include "editor/controls/pagesetups.h"

// nFirst 1 hides element 0, and nMax counts shown elements only, so the vector itself may grow to
// 1000 entries.
const LISTSETTINGS DatabaseListSettings = {1, 1, 1, 999, 1, 1, 0, IDA_LIST_ADD_1, IDR_LISTMENU_ADD_1, 0, 1};
const LISTSETTINGS AnimeSetListSettings = {1, 1, 1, 999, 0, 1, 0, IDA_LIST_ADD_1, IDR_LISTMENU_ADD_1, 0, 1};
// With nMin and nMax both 4, a list of four elements is at both limits, so adding and deleting are
// refused alike.
const LISTSETTINGS MotionListSettings = {0, 0, 4, 4, 0, 0, 0, 0, 0, 0, 0};
const LISTSETTINGS FrameListSettings = {1, 0, 1, 99, 0, 1, 0, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1};
// nMin 0 lets the list run empty; the end row can still be current then, so Attach leaves
// bAllowNone at 0.
const LISTSETTINGS ConditionListSettings = {1, 0, 0, 99, 0, 1, 0, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1};
const LISTSETTINGS StageBackListSettings = {1, 1, 0, 8, 0, 1, 0, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1};
const LISTSETTINGS SwordTypeListSettings = {1, 1, 1, 99, 0, 1, 0, IDA_LIST_ADD_1, IDR_LISTMENU_ADD_1, 0, 1};
const LISTSETTINGS SwordPosListSettings = {1, 0, 1, 99, 0, 1, 0, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1};

int ApplyCommandSet(cListCtrlBase* lpList, const LISTSETTINGS& s) {
  if (!s.wAccelTable) return 1;
  return lpList->SetCommandSet(s.wAccelTable, s.wMenu, s.nMode, s.nKind);
}

void MotionRowText(cString* lpRow, int, const cEdAnime& motion) {
  lpRow->Format("%s ×%d", motion.m_strName.GetStr(), motion.m_vFrame.Size());
}

// The casts hand the variadic Format the int that %d reads, whatever the field's own type.
void AnimeFrameRowText(cString* lpRow, int, const cEdAnimeFrame& frame) {
  if (frame.m_bCommand)
    lpRow->Format("実行 %d-%d", static_cast<int>(frame.m_nFrame), static_cast<int>(frame.m_nTime));
  else
    lpRow->Format("%d-%d", static_cast<int>(frame.m_nFrame), static_cast<int>(frame.m_nTime));
}

void EffectFrameRowText(cString* lpRow, int, const cEdEffectFrame& frame) {
  lpRow->Format("%d-%d", static_cast<int>(frame.m_nFrame), static_cast<int>(frame.m_nTime));
}

void SwordPosRowText(cString* lpRow, int, const cEdSwordPos& pos) {
  // A direction outside the names (a damaged file) still gets a row.
  const bool known = pos.m_nDir >= 0 && pos.m_nDir < 5;
  lpRow->Format("%s(%d,%d) 横%d 縦%d 時間%d", known ? SwordDirectionName[pos.m_nDir] : "?", static_cast<int>(pos.m_nX),
                static_cast<int>(pos.m_nY), static_cast<int>(pos.m_nWidth), static_cast<int>(pos.m_nHeight),
                static_cast<int>(pos.m_nTime));
}

void StageBackRowText(cString* lpRow, int, const cEdStageBack& back) {
  const char* mark = back.m_bShowFromStart ? "○" : "‐";
  if (back.m_bFillColor)
    lpRow->Format("%s 色番号%d", mark, static_cast<int>(back.m_nColor));
  else
    lpRow->Format("%s %s", mark, back.m_strImage.GetStr());
}

// An element type declared extern in the header needs its line here, or its list members stay
// undefined at link time.
template class cRecordListCtrl<cEdAnime>;
template class cRecordListCtrl<cEdCond>;
template class cRecordListCtrl<cEdAnimeFrame>;
template class cRecordListCtrl<cEdAnimeSet>;
template class cRecordListCtrl<cEdBgm>;
template class cRecordListCtrl<cEdBmpCharaExc>;
template class cRecordListCtrl<cEdEffect>;
template class cRecordListCtrl<cEdEffectFrame>;
template class cRecordListCtrl<cEdStageBack>;
template class cRecordListCtrl<cEdCharaEffect>;
template class cRecordListCtrl<cEdPicture>;
template class cRecordListCtrl<cEdScrEffect>;
template class cRecordListCtrl<cEdSound>;
template class cRecordListCtrl<cEdSwordType>;
template class cRecordListCtrl<cEdSwordPos>;
