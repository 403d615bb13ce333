/*
 * Ties the inheritance check boxes to their flags by position alone: a box's place in the id
 * table, not its id, is decoded into kind, situation and property group. The table's order must
 * therefore match the walk in InheritBoxAt; the fit check looks at its length only.
 */
#include "editor/core/prjoptionrules.h"

CTRLENABLES PrjGeneralEnables(int bAutoGamePath) { return {{IDC_PRJ_GAME_PATH, bAutoGamePath == 0}}; }

const int kInheritBoxIds[INHERIT_BOXES + 1] = {
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301, 1366,
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328, 1367,
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300, 1365,
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299, 1301, 1303, 1369, 1371, 1375,
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1329, 1370, 1373, 1374, 1376,
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1300, 1302, 1368, 1372, 1377,
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1363,
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1364,
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1362,
    -1,
};

int InheritBoxAt(int n, INHERITBOX* lpOut) {
  if (n < 0) return 0;
  for (int kind = PLACE_BLOCK; kind < PLACE_KINDS; ++kind) {
    const int groups = cEdPrjOption::GroupCount(kind);
    // With 11 block and 37 chara groups, position 80 passes the 33 block boxes and becomes 47
    // among the charas: situation 47 / 37 = 1, group 47 % 37 = 10.
    if (n < groups * INHERIT_SITUATIONS) {
      lpOut->nKind = kind;
      lpOut->nSituation = n / groups;
      lpOut->nEntry = n % groups;
      return 1;
    }
    n -= groups * INHERIT_SITUATIONS;
  }
  // Past the last kind; lpOut has not been written.
  return 0;
}

int InheritIdTableFits(const int* lpIds) {
  // Stopping at an early -1 keeps the scan from reading beyond the end of a table that is too
  // short.
  for (int n = 0; n < INHERIT_BOXES; ++n)
    if (lpIds[n] == -1) return 0;
  return lpIds[INHERIT_BOXES] == -1;
}

const char kInheritMismatchBox[] = "継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)";
const char kInheritMismatchReport[] = "継承データの数が一致しません！";

const int kInheritSourceIds[PLACE_KINDS][INHERIT_SITUATIONS] = {
    {1255, 1304, 1256},
    {1266, 1305, 1267},
    {1230, 1306, 1254},
};

