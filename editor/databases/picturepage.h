// The pages whose element is a named file (pictures, character bitmaps, sounds, music):
// a path with its "参照" and the name that may follow the file. Page 7, the picture
// page, is that and nothing more.
#pragma once

#include <cstring>

#include "editor/databases/dbpage.h"
#include "editor/databases/pictureresid.h"
#include "model/database_files.h"

template <class TPage, class T>
class cFileElementPage : public cDatabasePage<TPage, T> {
 public:
  cFileElementPage(int nPage, const FILEPICKSPEC& pick, cCheckedVector<T>* lpDatabase, DLG_CLASS* lpParent,
                   int nMode, cWindowList* lpList)
      : cDatabasePage<TPage, T>(nPage, lpDatabase, lpParent, nMode, lpList), m_pick(pick) {
    SetupGroups(&this->m_texts, {TextSetup(IDC_DB_NAME, &this->m_buf.m_strName, 12, 1),
                                 TextSetup(IDC_DB_PATH, &this->m_buf.m_strFile, MAX_PATH, 0)});
    SetupGroups(&this->m_checks, {{IDC_DB_SAMEASFILE, &this->m_buf.m_bSameAsFile}});
    SetupGroups(&this->m_buttons, {{IDC_DB_NEW}, {IDC_DB_CLEAR}, {IDC_DB_COUNT}, {IDC_DB_BROWSE}});
  }

  int OnPageCommand(WORD wId, WORD wCode, WPARAM) {
    if (wCode == BN_CLICKED && wId == IDC_DB_BROWSE && PickFileInto(this, IDC_DB_PATH, m_pick)) this->Self()->OnFilePicked();
    return 0;
  }
  void UpdatePage() { ApplyNameRule(this, IDC_DB_PATH); }
  void OnFilePicked() {}

 protected:
  // The buffer's file as a writable path (players may rewrite the extension); 0 when
  // there is none or it does not fit.
  int CurrentFile(char (&path)[MAX_PATH]) const {
    const cString& file = this->m_buf.m_strFile;
    if (file.IsEmpty() || file.Size() >= sizeof path) return 0;
    memcpy(path, file.GetStr(), file.Size() + 1);
    return 1;
  }

  const FILEPICKSPEC& m_pick;
};

class cPicturePage : public cFileElementPage<cPicturePage, cEdPicture> {
 public:
  cPicturePage(cCheckedVector<cEdPicture>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);
};

extern const FILEPICKSPEC PictureFilePick;

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakePicturePage(DLG_CLASS* lpParent, cWindowList* lpList);
