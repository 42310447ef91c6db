#pragma once
// The six pages of the system settings sheet (system_sheet.h), each bound to
// fields of the system record (EditorContext().System()):
//   "1" (248) title, font with its preview, general and compatibility switches;
//   "2" (277) the story, challenge and free modes and the single-stage test play;
//   "3" (249) stock, sound effects with "参照" and "再生", menu music, bitmap format;
//   "4" (250) status window items, title, world-map and option menus;
//   "5" (251) the game's terms and menu texts;
//   "6" (272) the System.ini key names and their defaults.
// The id tables list each group's controls in row order.
#include <cstdint>

#include "editor/settings/sheet_page.h"
#include "editor/shell/dialog_helpers.h"

class cSystemPage1 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 248;
    static constexpr uint16_t kTitleId = 1317;
    static constexpr uint16_t kFontId = 1454;
    static constexpr uint16_t kPreviewId = 1076;
    static constexpr uint16_t k1UpOnClearId = 1357, kScoreId = 1327, kScoreSpinId = 1328;
    static constexpr uint16_t kInvincibleId = 1361, kSpeedId = 1329, kSpeedSpinId = 1330;
    static constexpr int kPreviewWidth = 430;
    static constexpr int kPreviewHeight = 19;
    static constexpr int kPreviewCharWidth = 16;  // dots of a half-width character
    static const char* const kPreviewText;        // "abc ABC あいう 剣弾魔龍"

    cSystemPage1(cWindow* owner, cWindowManager* manager);
    void UpdateControlStates() override;
    void OnPaint() override { DrawFontPreview(); }
    // The sample text in the face the font combo shows (the default face
    // when it shows none), white on black.
    void DrawFontPreview();
    const cImage& Preview() const { return m_Preview.m_Ctrl.m_Canvas; }

protected:
    void AfterMessage() override { DrawFontPreview(); }

private:
    cCtrlEntry<cCtrlPicture> m_Preview;
};

class cSystemPage2 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 277;
    // Story, challenge, free.
    static constexpr uint16_t kLivesIds[3] = {1321, 1330, 1337};
    static constexpr uint16_t kLivesSpinIds[3] = {1322, 1331, 1338};
    static constexpr uint16_t kInfiniteIds[3] = {1327, 1328, 1344};
    static constexpr uint16_t kRankingOnIds[3] = {1325, 1335, 1342};
    // Score, remaining time, clear time, remaining HP, remaining SP.
    static constexpr uint16_t kRankingItemIds[3][5] = {
        {1326, 1323, 1324, 1350, 1351}, {1332, 1333, 1334, 1352, 1353}, {1339, 1340, 1341, 1354, 1355}};
    static constexpr uint16_t kSharedLivesId = 1320, kMapOnDeathId = 1356, kMapShowsLivesId = 1358;
    static constexpr uint16_t kWorldCountId = 1336, kWorldCountSpinId = 1343;

    cSystemPage2(cWindow* owner, cWindowManager* manager);
    void UpdateControlStates() override;
};

class cSystemPage3 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 249;
    static constexpr int kStockRows = 25;
    static constexpr uint16_t kStockIds[kStockRows] = {1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335,
                                                       1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344,
                                                       1345, 1346, 1347, 1348, 1408, 1416, 1417};
    static constexpr uint16_t kResetIds[kStockRows] = {1457, 1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465,
                                                       1466, 1467, 1468, 1469, 1470, 1471, 1472, 1473, 1474,
                                                       1475, 1476, 1477, 1478, 1479, 1480, 1481};
    static constexpr int kSoundRows = 17;
    static constexpr uint16_t kSoundPathIds[kSoundRows] = {1355, 1358, 1361, 1364, 1367, 1370, 1373, 1376, 1379,
                                                           1382, 1385, 1388, 1391, 1394, 1397, 1400, 1405};
    static constexpr uint16_t kSoundBrowseIds[kSoundRows] = {1356, 1359, 1362, 1365, 1368, 1371, 1374, 1377, 1380,
                                                             1383, 1386, 1389, 1392, 1395, 1398, 1401, 1406};
    static constexpr uint16_t kSoundPlayIds[kSoundRows] = {1357, 1360, 1363, 1366, 1369, 1372, 1375, 1378, 1381,
                                                           1384, 1387, 1390, 1393, 1396, 1399, 1402, 1407};
    static constexpr int kMusicRows = 4;
    static constexpr uint16_t kMusicComboIds[kMusicRows] = {1349, 1352, 1354, 1404};
    static constexpr uint16_t kMusicPlayIds[kMusicRows] = {1350, 1351, 1353, 1403};
    static constexpr uint16_t kMusicLoopIds[kMusicRows] = {1453, 1454, 1455, 1456};
    static constexpr uint16_t kColourModeId = 1409;
    static constexpr uint16_t kColourIds[3] = {1410, 1412, 1414};  // red, green, blue
    static constexpr uint16_t kColourSpinIds[3] = {1411, 1413, 1415};
    static constexpr int kPathBytes = 260;

    cSystemPage3(cWindow* owner, cWindowManager* manager);
    void UpdateControlStates() override;

    // The music of row i as its combo shows it, slot 0, looping.
    void PlayMenuBgm(int row);
    // The wave chooser in wave\; a file inside the program folder fills the
    // path edit of row i with its relative path.
    void BrowseSound(int row);
    // The path edit of row i as it stands, through the Editor's preview player.
    void PlaySound(int row);
    const cTextList& MusicNames() const { return m_MusicNames; }

protected:
    void OnPageCommand(int id, int code) override;

private:
    cTextList m_MusicNames;
};

class cSystemPage4 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 250;
    static constexpr int kItems = 5;
    static constexpr uint16_t kItemShowIds[kItems] = {1358, 1361, 1364, 1367, 1370};
    static constexpr uint16_t kItemSymbolIds[kItems] = {1359, 1362, 1365, 1368, 1371};
    static constexpr uint16_t kItemTextIds[kItems] = {1002, 1003, 1004, 1005, 1006};
    // "最大桁数" of items 0, 1 and 4, "数値を表示" of items 2 and 3.
    static constexpr uint16_t kItemLastIds[kItems] = {1360, 1363, 1369, 1391, 1372};
    static constexpr uint16_t kItemSpinIds[kItems] = {1373, 1323, 0, 0, 1326};
    static constexpr int kMenuRows = 17;  // title (7), world map (4), options (6)
    static constexpr uint16_t kMenuCheckIds[kMenuRows] = {1374, 1375, 1376, 1377, 1378, 1379, 1383, 1380, 1381,
                                                          1382, 1390, 1384, 1385, 1386, 1387, 1388, 1389};
    static constexpr uint16_t kMenuTextIds[kMenuRows] = {1007, 1008, 1009, 1010, 1011, 1012, 1016, 1013, 1014,
                                                         1015, 1023, 1017, 1018, 1019, 1020, 1021, 1022};
    static constexpr uint16_t kTitleImageId = 1366;

    cSystemPage4(cWindow* owner, cWindowManager* manager);
    void UpdateControlStates() override;

private:
    bool ShowsDigits(int item) const { return kItemSpinIds[item] != 0; }
};

class cSystemPage5 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 251;
    struct cTermEdit {
        uint16_t id;
        int maxChars;  // double-byte characters count once
    };
    static constexpr int kTerms = 28;
    static const cTermEdit kTermEdits[kTerms];

    cSystemPage5(cWindow* owner, cWindowManager* manager);
};

class cSystemPage6 : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 272;
    static constexpr int kRows = 9;
    static constexpr uint16_t kKeyIds[kRows] = {1418, 1419, 1420, 1421, 1422, 1432, 1435, 1438, 1441};
    static constexpr uint16_t kDefaultIds[kRows] = {1423, 1426, 1428, 1430, 1425, 1433, 1436, 1439, 1442};
    static constexpr uint16_t kSpinIds[kRows] = {1424, 1427, 1429, 1431, 1434, 1437, 1440, 1443, 0};
    static constexpr int kKeyBytes = 64;
    static constexpr int kTextBytes = 260;

    // The default edit of each row is chosen by the row's kind now: a
    // number 0..99 with its arrows, or a text.
    cSystemPage6(cWindow* owner, cWindowManager* manager);
};
