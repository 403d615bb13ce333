/*
 * Turns the values a settings page shows into lists of control ids with their enabled flags, and
 * decides whether a changed undo count may stand. The enable functions touch no window: they pair
 * row i of an id table with element i of the value array, so table and array must keep the same
 * order. FindEnable then looks a control up in such a list. ApplyUndoCount alone changes state, in
 * the stage and the editing state.
 */
#include "editor/core/settingrules.h"

const char kUndoMemoryMessage[] = "メモリ不足により、「元に戻せる回数」が変更できませんでした！";

unsigned long long UndoCountNeed(int nWidth, int nHeight, int nMore) {
  // Tested before the cast, since a negative count would turn into a huge unsigned one. Three more
  // steps need six snapshots.
  if (nMore <= 0) return 0;
  return cUndoHistory::GetSnapshotSize(nWidth, nHeight) * static_cast<unsigned long long>(nMore) * 2ull;
}

int ApplyUndoCount(EditState& es, cEdStage& stage, int nOldCount) {
  const int now = stage.m_nUndoCount;
  if (now == nOldCount) return UNDO_COUNT_UNCHANGED;
  // Only the added steps are weighed: going from 10 to 15 asks for the memory of 5. A smaller
  // count skips the test. A refusal returns before AllocUndo, so the history keeps its steps.
  if (now > nOldCount && GetUndoFreeMemory() < UndoCountNeed(stage.m_nWidth, stage.m_nHeight, now - nOldCount)) {
    stage.m_nUndoCount = nOldCount;
    return UNDO_COUNT_REFUSED;
  }
  es.AllocUndo(stage);
  return UNDO_COUNT_REALLOCATED;
}

// Ids repeat between pages: 1327 is an edit here, an "∞" box in kSysModeIds and a stock control in
// kSysStockIds. A list therefore holds for its own page only.
CTRLENABLES SysGeneralEnables(int bStageClearLife, int bInvincibleEffect) {
  return {{1327, bStageClearLife != 0}, {1329, bInvincibleEffect != 0}};
}

const SYSMODEIDS kSysModeIds[3] = {
    {1321, 1327, 1325, {1326, 1323, 1324, 1350, 1351}},
    {1330, 1328, 1335, {1332, 1333, 1334, 1352, 1353}},
    {1337, 1344, 1342, {1339, 1340, 1341, 1354, 1355}},
};

CTRLENABLES SysModeEnables(const SYSMODEVALUES& v) {
  CTRLENABLES out;
  for (int m = 0; m < 3; ++m) {
    const SYSMODEIDS& ids = kSysModeIds[m];
    // The lives edit works against its box: it is enabled while "∞" is off.
    out.push_back({ids.nLives, v.bInfinite[m] == 0});
    for (int c : ids.nColumns) out.push_back({c, v.bRankingOn[m] != 0});
  }
  out.push_back({IDC_SYS_BACK_TO_MAP, v.bShareLives != 0});
  out.push_back({IDC_SYS_LIVES_ON_MAP, v.bShareLives != 0});
  return out;
}

std::vector<int> SysModeClears(const SYSMODEVALUES& v) {
  // Tests the same flag as the last two entries of SysModeEnables, so the boxes cleared are the
  // ones disabled there.
  if (v.bShareLives) return {};
  return {IDC_SYS_BACK_TO_MAP, IDC_SYS_LIVES_ON_MAP};
}

// The reset ids run on from 1457 with the row, but the stock ids jump from 1348 to 1408 after row
// 21, so they have to be looked up.
const SYSSTOCKIDS kSysStockIds[SYS_STOCK_ROWS] = {
    {1327, 1457}, {1328, 1458}, {1329, 1459}, {1330, 1460}, {1331, 1461}, {1332, 1462}, {1333, 1463},
    {1334, 1464}, {1335, 1465}, {1336, 1466}, {1337, 1467}, {1338, 1468}, {1339, 1469}, {1340, 1470},
    {1341, 1471}, {1342, 1472}, {1343, 1473}, {1344, 1474}, {1345, 1475}, {1346, 1476}, {1347, 1477},
    {1348, 1478}, {1408, 1479}, {1416, 1480}, {1417, 1481},
};
const int kSysColourIds[3] = {1410, 1412, 1414};
const int kSysColourSpinIds[3] = {1411, 1413, 1415};

const SYSSOUNDIDS kSysSoundIds[SYS_SOUNDS] = {
    {1355, 1356, 1357}, {1358, 1359, 1360}, {1361, 1362, 1363}, {1364, 1365, 1366}, {1367, 1368, 1369},
    {1370, 1371, 1372}, {1373, 1374, 1375}, {1376, 1377, 1378}, {1379, 1380, 1381}, {1382, 1383, 1384},
    {1385, 1386, 1387}, {1388, 1389, 1390}, {1391, 1392, 1393}, {1394, 1395, 1396}, {1397, 1398, 1399},
    {1400, 1401, 1402}, {1405, 1406, 1407},
};
const SYSMUSICIDS kSysMusicIds[SYS_SCENES] = {
    {1349, 1350, 1453}, {1352, 1351, 1454}, {1354, 1353, 1455}, {1404, 1403, 1456},
};

CTRLENABLES SysSoundEnables(int nFormat, const unsigned char* lpStock) {
  CTRLENABLES out;
  // For other formats FindEnable returns null for the colour edits.
  if (nFormat == 0 || nFormat == 1)
    for (int id : kSysColourIds) out.push_back({id, nFormat == 1});
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) out.push_back({kSysStockIds[i].nReset, lpStock[i] != 0});
  return out;
}

const SYSSTATUSIDS kSysStatusIds[SYS_STATUS_ITEMS] = {
    {1358, 1359, 1002, 1360, 1373, 9, 0},
    {1361, 1362, 1003, 1363, 1323, 9, 0},
    {1364, 1365, 1004, 0, 0, 0, 1369},
    {1367, 1368, 1005, 0, 0, 0, 1391},
    // The text of "残り人数" has an id of its own: 1006 is every page's hidden header picture.
    {1370, 1371, 1024, 1372, 1326, 2, 0},
};

// The rows do not follow the ids: row 6 is 1383 and row 10 is 1390. Sorting them would tie lpMenu
// to the wrong texts.
const SYSMENUIDS kSysMenuIds[SYS_MENU_ENTRIES] = {
    {1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010}, {1378, 1011}, {1379, 1012},
    {1383, 1016}, {1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023}, {1384, 1017},
    {1385, 1018}, {1386, 1019}, {1387, 1020}, {1388, 1021}, {1389, 1022},
};

CTRLENABLES SysMenuEnables(const int* lpShow, const int* lpSymbol, const int* lpMenu) {
  CTRLENABLES out;
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    const SYSSTATUSIDS& ids = kSysStatusIds[i];
    const bool show = lpShow[i] != 0;
    out.push_back({ids.nSymbol, show});
    // The text needs the item shown and its symbol off; a hidden item disables both.
    out.push_back({ids.nText, show && lpSymbol[i] == 0});
    // An id of 0 means no such control and must not enter the list.
    if (ids.nDigits) out.push_back({ids.nDigits, show});
  }
  for (int i = 0; i < SYS_MENU_ENTRIES; ++i) out.push_back({kSysMenuIds[i].nText, lpMenu[i] != 0});
  return out;
}

const SYSTERMIDS kSysTermIds[SYS_TERMS] = {
    {1375, 8},  {1376, 8},  {1377, 8},  {1378, 8},  {1379, 8},  {1380, 8},  {1381, 8},
    {1382, 8},  {1383, 8},  {1384, 8},  {1385, 12}, {1386, 12}, {1387, 12}, {1388, 12},
    {1389, 12}, {1390, 12}, {1391, 24}, {1392, 12}, {1393, 12}, {1394, 12}, {1395, 12},
    {1396, 12}, {1397, 12}, {1398, 12}, {1399, 16}, {1400, 16}, {1401, 16}, {1402, 16},
};

const SYSINIIDS kSysIniIds[SYS_INI_OPTIONS] = {
    {1418, 1423, 1424}, {1419, 1426, 1427}, {1420, 1428, 1429},
    {1421, 1430, 1431}, {1422, 1425, 1434}, {1432, 1433, 0},
};

// The result points into the list, so it is valid only while the list lives unchanged.
const CTRLENABLE* FindEnable(const CTRLENABLES& list, int nId) {
  for (const CTRLENABLE& e : list)
    if (e.nId == nId) return &e;
  return nullptr;
}
