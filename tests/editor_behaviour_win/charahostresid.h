/* A stand-in first page for the chara window's pages "2" and "3" (plain #defines:
   windres reads this file too). */
#ifndef KORVANE_CHARAHOSTRESID_H
#define KORVANE_CHARAHOSTRESID_H

#define IDD_CHARAHOST_FIRST 29970

#endif
