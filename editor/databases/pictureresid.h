/* Control ids of the pages whose element is a named file, beyond the common ones
   (plain #defines: windres reads this file too). */
#ifndef KORVANE_PICTURERESID_H
#define KORVANE_PICTURERESID_H

/* The sound and music pages' test play */
#define IDC_DB_PLAY 1309
/* The character-bitmap page */
#define IDC_BMPCHARA_GIANT 14391
#define IDC_BMPCHARA_GIANT_SIZE 1266

#endif
