// What the database pages and their element windows hand to the control templates: the
// list settings, the row texts of the element types and the fixed combo texts.
#pragma once

#include "common/cstring.h"
#include "editor/controls/listresid.h"
#include "editor/controls/recordlist.h"
#include "model/behaviour_cond.h"
#include "model/database_elements.h"
#include "model/stage_parts.h"

// The LISTSETUP values after the vectors and the row text, and the command set; a list
// without commands has wAccelTable 0.
struct LISTSETTINGS {
  int bMulti, bNumbered, nMin, nMax, nFirst, bEndRow, bAllowNone;
  WORD wAccelTable, wMenu;
  int nMode, nKind;
};

// Element lists of the Anime, Bgm, Bmp_CharaExc and Effect databases (element 0 hidden).
extern const LISTSETTINGS DatabaseListSettings;
// The AnimeSet database list shows element 0 too.
extern const LISTSETTINGS AnimeSetListSettings;
// The four motions of an anime set: no commands, no end row.
extern const LISTSETTINGS MotionListSettings;
// Frames of an anime or an effect: insert and delete, never below one frame.
extern const LISTSETTINGS FrameListSettings;
// The conditions of a block, chara, flow or item: several selected, at most 99, the end
// row always current, and deleting may empty the list. Its list box is 1044 on the data
// pages and 1086 on the flow page.
extern const LISTSETTINGS ConditionListSettings;
enum { IDC_CONDITION_LIST = 1044, IDC_FLOW_CONDITION_LIST = 1086 };
// The backgrounds of a stage: numbered, several selected, none to eight.
extern const LISTSETTINGS StageBackListSettings;
// Sword types: element 0 listed, at most 99.
extern const LISTSETTINGS SwordTypeListSettings;
// The positions of a sword type: insert and delete, one to 99, never empty.
extern const LISTSETTINGS SwordPosListSettings;

template <class T>
LISTSETUP<T> MakeListSetup(WORD wId, cCheckedVector<T>* lpSrc, cCheckedVector<T>* lpWork, T* lpBuf,
                           typename LISTSETUP<T>::RowTextFn lpfnRowText, const LISTSETTINGS& s) {
  LISTSETUP<T> setup;
  setup.Set(wId, lpSrc, lpWork, lpBuf, s.bMulti, lpfnRowText, s.bNumbered, s.nMin, s.nMax, s.nFirst, s.bEndRow,
            s.bAllowNone);
  return setup;
}

// A condition list over the page's working vector; the row text is the behaviour
// editors' summary of a condition.
inline LISTSETUP<cEdCond> ConditionListSetup(WORD wId, cCheckedVector<cEdCond>* lpWork,
                                            LISTSETUP<cEdCond>::RowTextFn lpfnRowText) {
  return MakeListSetup<cEdCond>(wId, nullptr, lpWork, nullptr, lpfnRowText, ConditionListSettings);
}

// The command set of the settings, after the list is attached; 1 when it has none.
int ApplyCommandSet(cListCtrlBase* lpList, const LISTSETTINGS& s);

// Appends default elements until the database holds at least n.
template <class T>
void EnsureElements(cCheckedVector<T>* lpVector, int n) {
  while (lpVector->Size() < n) lpVector->push_back(T());
}

// Row texts.
template <class T>
void NameRowText(cString* lpRow, int, const T& element) {
  lpRow->Set(element.m_strName.GetStr());
}
void MotionRowText(cString* lpRow, int nIndex, const cEdAnime& motion);
void AnimeFrameRowText(cString* lpRow, int nIndex, const cEdAnimeFrame& frame);
void EffectFrameRowText(cString* lpRow, int nIndex, const cEdEffectFrame& frame);
// Direction name, offset, size and display time of a sword position.
void SwordPosRowText(cString* lpRow, int nIndex, const cEdSwordPos& pos);
// "○" shown from the start or "‐", then the colour number or the image file.
void StageBackRowText(cString* lpRow, int nIndex, const cEdStageBack& back);

extern template class cRecordListCtrl<cEdAnime>;
extern template class cRecordListCtrl<cEdCond>;
extern template class cRecordListCtrl<cEdAnimeFrame>;
extern template class cRecordListCtrl<cEdAnimeSet>;
extern template class cRecordListCtrl<cEdBgm>;
extern template class cRecordListCtrl<cEdBmpCharaExc>;
extern template class cRecordListCtrl<cEdEffect>;
extern template class cRecordListCtrl<cEdEffectFrame>;
extern template class cRecordListCtrl<cEdStageBack>;
extern template class cRecordListCtrl<cEdCharaEffect>;
extern template class cRecordListCtrl<cEdPicture>;
extern template class cRecordListCtrl<cEdScrEffect>;
extern template class cRecordListCtrl<cEdSound>;
extern template class cRecordListCtrl<cEdSwordType>;
extern template class cRecordListCtrl<cEdSwordPos>;
