#pragma once
// The system data ("data\System.dat"): the project-wide settings of the game
// being made: title and font, the rules of the game modes, the stock, the
// status window, every menu text and term, the system sounds and menu music,
// compatibility switches that keep older behaviours, and the System.ini keys
// with their factory defaults. The Editor writes it; the Game reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"

// A menu entry: whether it is offered, and its text.
class cEdSysText : public cRecord {
public:
    cEdSysText() { SetDefault(); }
    cEdSysText(int32_t show, const char* text) : m_bShow(show), m_Text(text) {}

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault();

    int32_t m_bShow = 0;
    std::string m_Text;
};

// A System.ini row: its key and the value used when the key is missing.
class cEdSysText2 : public cRecord {
public:
    cEdSysText2() { Clear(); }
    cEdSysText2(int32_t kind, const char* key, int32_t value) : m_nKind(kind), m_Key(key), m_nValue(value) {}

    void Register(int32_t version) override;
    RECORD_STORAGE

    int32_t m_nKind = 0;  // 0 a number (m_nValue), 1 a text (m_Value)
    std::string m_Key;
    int32_t m_nValue = 0;
    std::string m_Value;
};

// An item of the status window.
class cEdSysItem : public cRecord {
public:
    using cRecord::Load;

    cEdSysItem() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;

    int32_t m_bShow = 0;
    int32_t m_bSymbol = 0;      // the item's symbol image is drawn
    std::string m_Text;
    int32_t m_nDigits = 0;      // largest number of digits
    int32_t m_bShowNumber = 0;  // HP and SP also as a number (from version 204)
};

// The ranking settings of one game mode.
class cEdSysFlags : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdSysFlags() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    int32_t m_bOn = 0;
    // Which values enter the ranking: score, remaining time, clear time,
    // remaining HP, remaining SP.
    std::vector<uint8_t> m_Flags;
};

inline bool operator==(const cEdSysText& a, const cEdSysText& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdSysText2& a, const cEdSysText2& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdSysItem& a, const cEdSysItem& b) { return cRecord::IsEqual(a, b) == 1; }
bool operator==(const cEdSysFlags& a, const cEdSysFlags& b);

constexpr int kStockItemCount = 25;
constexpr int kStatusItemCount = 5;
constexpr int kGameModeSlots = 4;  // story, challenge, free, and one that no page edits
constexpr int kSysTermCount = 28;
constexpr int kSystemSoundCount = 17;
constexpr int kMenuBgmCount = 4;
constexpr int kTitleMenuCount = 7;
constexpr int kMapMenuCount = 4;
constexpr int kOptionMenuCount = 6;
constexpr int kIniKeyCount = 9;
constexpr int kRankingValueCount = 5;

// The System.ini rows, in file order.
enum eIniKey {
    kIniDirect3D,
    kIniWindowMode,
    kIniBpp,
    kIniVSync,
    kIniD3DFontCache,
    kIniDDFontCache,
    kIniDDVideoStretch,
    kIniShowFps,
    kIniFreeStage,
};

class cEdSystem : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdSystem() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();
    // Menu music numbers not below the size of the database's music table
    // become 0; in the Game negative ones too.
    void Validate();

    std::string m_GameTitle;
    int32_t m_b1UpOnClear = 0;          // 1UP by score at stage clear (from 185)
    int32_t m_n1UpScore = 0;            // score per extra life
    int32_t m_bHideObjectsOnPause = 0;  // "ポーズ中に配置物を表示しない"
    int32_t m_bSymbolLetters = 0;       // letters a to z show "bmp\Symbol.bmp"
    int32_t m_nFont = 0;                // index of kSystemFontNames (from 205)
    int32_t m_bUniformPitch = 0;        // even character spacing (from 170)
    int32_t m_bTestFlowsAlways = 0;     // test-play flows outside a test play (from 113)
    int32_t m_bReplayKeys = 0;          // replay saving with F1/F2 (from 184)
    int32_t m_bTitleImage = 0;          // the title shows "bmp\GameMode.bmp" (from 157)
    int32_t m_bSharedLives = 0;         // story: lives shared by the whole story
    int32_t m_bMapOnDeath = 0;          // story: back to the map after each death (from 191)
    int32_t m_bMapShowsLives = 0;       // story: the map shows the lives (from 191)
    int32_t m_nWorldCount = 0;          // challenge: number of worlds
    int32_t m_bAllWorldsOpen = 0;       // challenge: every world can be chosen
    int32_t m_bStoryHighScore = 0;      // (from 167)
    int32_t m_bStoryTotalScore = 0;     // (from 167)
    int32_t m_bStoryRestoreVars = 0;    // common variables back after a death (from 188)
    int32_t m_bStoryRetry = 0;          // retry from the pause menu (from 224)
    int32_t m_bChallengeHighScore = 0;
    int32_t m_bChallengeTotalScore = 0;
    int32_t m_bChallengeRestoreVars = 0;
    int32_t m_bChallengeRetry = 0;
    int32_t m_bFreeRestoreVars = 0;
    int32_t m_bTestRestoreVars = 0;     // single-stage test play (from 192)
    int32_t m_nColourMode = 0;          // kColourModeNames (from 187)
    uint8_t m_byKeyR = 0;               // transparent colour of 24-bit bitmaps (from 187)
    uint8_t m_byKeyG = 0;
    uint8_t m_byKeyB = 0;
    // Compatibility switches: each keeps a behaviour of older versions.
    int32_t m_bOldAutoScrollMoves = 0;  // charge and homing moves, aiming shots lose the auto-scroll speed (from 214)
    int32_t m_bOldGiantFlyer = 0;       // start position of enlarged flying characters (from 261)
    int32_t m_bDeathEffectByStatus = 0; // a status or code kill runs the death effect (from 272)
    int32_t m_bInvincibleEffect = 0;    // (from 287)
    int32_t m_nInvincibleEffectSpeed = 0;  // 1 to 32 (from 515)
    int32_t m_bColourAnimation8 = 0;    // invincibility colours cycle on 8-bit screens (from 289)
    int32_t m_bOldFlowConditions = 0;   // conditions may be tested several times a frame (from 525)
    int32_t m_bOldThunderShots = 0;     // the thunder formation ignores its interval (from 555)

    cSafeVector<uint8_t> m_StockTargets;          // kStockItemCount
    cSafeVector<uint8_t> m_StockResetAfterDeath;  // kStockItemCount (from 501)
    cSafeVector<cEdSysItem> m_StatusItems;        // world score, score, HP, SP, lives
    cSafeVector<int32_t> m_InitialLives;          // per game mode slot
    cSafeVector<int32_t> m_InfiniteLives;         // per game mode slot (from 191)
    cSafeVector<cEdSysFlags> m_Ranking;           // per game mode slot (from 186)
    cSafeVector<std::string> m_Terms;             // kSysTermCount
    cSafeVector<std::string> m_SeFiles;           // kSystemSoundCount wave files
    // Music of title, story, challenge, options. In the Editor a negative
    // number stays as stored and names no music: check it where it is used.
    cSafeVector<int32_t> m_MenuBgm;
    cSafeVector<uint8_t> m_MenuBgmLoop;           // (from 202)
    cSafeVector<cEdSysText> m_TitleMenu;
    cSafeVector<cEdSysText> m_MapMenu;
    cSafeVector<cEdSysText> m_OptionMenu;
    cSafeVector<cEdSysText2> m_IniKeys;

private:
    void Upgrade();
};

bool operator==(const cEdSystem& a, const cEdSystem& b);

extern const char* const kSystemFileName;  // "System.dat"
// Font names; the font field stores the index, so the order is file data.
extern const char* const kSystemFontNames[];
constexpr int kSystemFontCount = 122;  // before the closing ""
constexpr int kDefaultSystemFont = 60;  // "ＭＳ Ｐゴシック"
// "256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", "".
extern const char* const kColourModeNames[];
