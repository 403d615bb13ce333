#include "editor/databases/picturepage.h"

const FILEPICKSPEC PictureFilePick = {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};

cPicturePage::cPicturePage(cCheckedVector<cEdPicture>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                           cWindowList* lpList)
    : cFileElementPage(DBPAGE_PICTURE, PictureFilePick, lpDatabase, lpParent, nMode, lpList) {}
