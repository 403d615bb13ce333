/*
 * Supplies the picture page by giving the shared file-element page its file-dialog settings and
 * the project's picture list; the maker returns null when memory runs out.
 */
#include "editor/databases/picturepage.h"
#include "model/database_set.h"

#include <new>

const FILEPICKSPEC PictureFilePick = {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};

cPicturePage::cPicturePage(cCheckedVector<cEdPicture>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                           cWindowList* lpList)
    : cFileElementPage(DBPAGE_PICTURE, PictureFilePick, lpDatabase, lpParent, nMode, lpList) {}

cDatabasePageOps* MakePicturePage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cPicturePage(&Database.m_vPicture, lpParent, 2, lpList);
}
