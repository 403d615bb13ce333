// The database window: one modeless sheet with a page per database. Applying writes every
// page's working copy back and saves the ten files; closing revalidates the stage window.
#pragma once

#include "common/win/propsheet.h"
#include "editor/databases/dbpage.h"

class cStageWnd;

class cDatabaseWnd : public cPropertySheet {
 public:
  // lplpOwner: the pointer the window list clears when it deletes the closed sheet.
  cDatabaseWnd(int bModeless, DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpOwner);
  ~cDatabaseWnd() override;

  void Create();
  // Every page's apply step twice, then the save of all ten files or none: when one
  // cannot be written it is named in an error box, no file changes, the databases are
  // put back as they were and the apply reports 0. A save that stands but waits to
  // replace a file names it in a box and that the save will be finished; the databases
  // keep what the files will hold.
  int ApplyAll();
  void OnFrame(int nStep);

  // Null for a page that is not made.
  cDatabasePageOps* Page(int nPage) const { return m_lpPage[nPage]; }
  // The page shown, by table index; -1 when none.
  int CurrentPage();

 private:
  cDatabasePageOps* m_lpPage[DBPAGE_COUNT] = {};
  int m_nTab[DBPAGE_COUNT] = {};  // tab index of each made page
};

// Makes page n of the window, or null while that page is not built.
typedef cDatabasePageOps* (*DBPAGEMAKER)(DLG_CLASS* lpParent, cWindowList* lpList);
extern const DBPAGEMAKER DatabasePageMakers[DBPAGE_COUNT];

// The one database window of the editor, null when none is open.
cDatabaseWnd* CurrentDatabaseWnd();
// The stage window's command: an open window is deleted unapplied, a new one is made over
// the hidden and disabled other windows. The stage window's creator slot; returns null,
// as the window list, not the slot, owns the sheet.
DLG_CLASS* RunDatabaseWnd(cStageWnd& owner);
// The window's part of the editor's idle tick.
extern const struct IDLEANIMATION DatabaseIdleAnimation;
// Closing: the music stops and the stage window adjusts to the databases.
void OnDatabaseWndClosed();
