#include "editor/databases/databasewnd.h"

#include <new>
#include <string>
#include <vector>

#include "common/safedelete.h"
#include "common/win/mesbox.h"
#include "common/win/musicmanager.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/animepages.h"
#include "editor/databases/bgmpage.h"
#include "editor/databases/bmpcharapage.h"
#include "editor/databases/effectpages.h"
#include "editor/databases/picturepage.h"
#include "editor/databases/soundpage.h"
#include "editor/databases/swordpage.h"
#include "model/database_set.h"

const DBPAGEMAKER DatabasePageMakers[DBPAGE_COUNT] = {
    MakeAnimeSetPage,     // DBPAGE_ANIMESET
    MakeAnimePage,        // DBPAGE_ANIME
    MakeBmpCharaExcPage,  // DBPAGE_BMPCHARAEXC
    MakeSwordTypePage,    // DBPAGE_SWORDTYPE
    MakeEffectPage,       // DBPAGE_EFFECT
    MakeCharaEffectPage,  // DBPAGE_CHARAEFFECT
    MakeScrEffectPage,    // DBPAGE_SCREFFECT
    MakePicturePage,      // DBPAGE_PICTURE
    MakeSoundPage,        // DBPAGE_SOUND
    MakeBgmPage,          // DBPAGE_BGM
};

namespace {
cPropertySheet* g_lpDatabaseSheet = nullptr;

int DatabaseWndExists() { return g_lpDatabaseSheet != nullptr; }
int DatabaseWndAnimating() {
  const int page = CurrentDatabaseWnd() ? CurrentDatabaseWnd()->CurrentPage() : -1;
  return page == DBPAGE_ANIMESET || page == DBPAGE_ANIME;
}
void DatabaseWndFrame(int nStep) {
  if (CurrentDatabaseWnd()) CurrentDatabaseWnd()->OnFrame(nStep);
}
}  // namespace

const IDLEANIMATION DatabaseIdleAnimation = {DatabaseWndExists, DatabaseWndAnimating, DatabaseWndFrame};

cDatabaseWnd* CurrentDatabaseWnd() { return static_cast<cDatabaseWnd*>(g_lpDatabaseSheet); }

cDatabaseWnd::cDatabaseWnd(int bModeless, DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpOwner)
    : cPropertySheet(bModeless, lpParent, lpList) {
  Register(lplpOwner);
}

cDatabaseWnd::~cDatabaseWnd() {
  // The sheet goes first, so that every page sees its own window end while it exists.
  DestroyWindow();
  for (cDatabasePageOps*& page : m_lpPage) SafeDelete(page);
  m_pages.clear();
}

void cDatabaseWnd::Create() {
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    if (!DatabasePageMakers[i]) continue;
    m_lpPage[i] = DatabasePageMakers[i](m_lpParent, m_lpWindowList);
    if (!m_lpPage[i]) {
      OutOfMemoryExit();
      return;
    }
    m_nTab[i] = m_pages.Size();
    m_pages.push_back(m_lpPage[i]->Dialog());
  }
  Show();
  if (m_hSheet) SetWindowTextA(m_hSheet, "データベース");
}

int cDatabaseWnd::CurrentPage() {
  const int tab = GetCurPage();
  for (int i = 0; i < DBPAGE_COUNT; ++i)
    if (m_lpPage[i] && m_nTab[i] == tab) return i;
  return -1;
}

int cDatabaseWnd::ApplyAll() {
  // The databases as their files hold them, for a save that is refused.
  cDatabaseSet kept;
  kept.CopyElementsFrom(Database);
  for (int pass = 0; pass < 2; ++pass)
    for (cDatabasePageOps* page : m_lpPage)
      if (page) page->ApplyToDatabase();
  std::vector<std::string> failed, waiting;
  int why = DATABASE_WRITE_FAILED;
  const int saved = Database.SaveAll("", &failed, &waiting, &why);
  if (saved == DATABASE_SAVED) return 1;
  std::string names;
  if (saved == DATABASE_SAVE_WAITS) {
    // The save stands: the databases stay as the files will hold them once it is finished.
    for (const std::string& f : waiting) names += "\n" + f;
    ErrorMesBoxF("データベースの保存はまだ終わっていません。次のファイルが新しい内容に置き換えられるのを待っています：%s\n"
                 "保存の続きは、次の保存か、エディターまたはゲームの次の起動のときに行われます。",
                 names.c_str());
    return 1;
  }
  // No file was written: the databases stay as the files are, the pages keep their
  // working copies for another try or for Cancel.
  Database.CopyElementsFrom(kept);
  if (m_lpPage[DBPAGE_BMPCHARAEXC]) LoadCharaExcBitmaps(CharaExcBitmaps(), Database.m_vBmpCharaExc);
  for (const std::string& f : failed) names += "\n" + f;
  if (why == DATABASE_FILES_HELD)
    names += "\nほかのプログラム（ゲームなど）がデータベースのファイルを使用中か、このファイルを作れません。";
  else if (why == DATABASE_EARLIER_WAITS)
    names += "\n前回の保存がまだ終わっていません。上のファイル（前回の保存の新しい内容を待つファイルか、その保存の記録）が"
             "読み取り専用になっているか、ほかのプログラムが使用中などのため、前回の保存を終えられません。";
  else if (why == DATABASE_FILE_NOT_READ)
    names += "\n上のファイルは、データベースを読み込んだときに読み取れなかったため（ほかのプログラムが使用中だった、または新しいバージョンのデータだったなど）、"
             "その内容の代わりに初期状態の内容が表示されています。保存するとファイルの内容が失われるため、保存できません。"
             "ファイルは何も変わっていません。\n"
             "ほかのプログラムがファイルを使用していないことを確かめてから、エディターを起動し直してください。"
             "このウインドウの変更は失われます。";
  else if (why == DATABASE_SET_OUTDATED)
    // The editor reads the databases only as it opens the project: a restart, which loses
    // the window's edits, is the only way to a set that can be saved.
    names += "\n上のファイルは、データベースを読み込んだ後に、ほかのプログラム（別に起動したエディターなど）の保存で変わっています。"
             "このウインドウの変更を保存すると、その保存を取り消してしまうため、保存できません。"
             "この変更はファイルに何も書き込んでおらず、ファイルはほかのプログラムが保存した内容のままです。\n"
             "エディターはデータベースを読み込み直せないため、編集し直すにはエディターを起動し直してください。"
             "このウインドウの変更は失われます。";
  ErrorMesBoxF("データベースの保存に失敗しました！%s", names.c_str());
  return 0;
}

void cDatabaseWnd::OnFrame(int nStep) {
  const int page = CurrentPage();
  if (page < 0) return;
  m_lpPage[page]->FramePage(nStep);
}

void OnDatabaseWndClosed() {
  EditorMusic().Stop();
  if (pCurStageWnd) pCurStageWnd->OnDatabaseClosed();
}

DLG_CLASS* RunDatabaseWnd(cStageWnd& owner) {
  // An old window's close gives back what it took; the stage window's hiding holds.
  ReleaseWindow(g_lpDatabaseSheet);
  cDatabaseWnd* wnd = new (std::nothrow) cDatabaseWnd(1, &owner, &EditorWindows(), &g_lpDatabaseSheet);
  if (!wnd) {
    OutOfMemoryExit();
    return nullptr;
  }
  g_lpDatabaseSheet = wnd;
  wnd->Create();
  return nullptr;
}
