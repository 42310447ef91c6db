/*
 * Holds the game-wide system settings: version-gated fields followed by a fixed run of lists
 * (stock flags, status items, lives, ranking, terms, sounds, menu music, menus, ini keys). Load
 * reads the fields, then each list the file's version holds, upgrades an older file step by step,
 * fits every list to its built-in length and resets out-of-range menu music. Save validates, then
 * writes the fields and all the lists. ForEachList gives the one list order that Load, Save and
 * equality share, so a list added there reaches all three.
 */
#include "model/system_data.h"

#include "model/model_context.h"

const char* const kSystemFileName = "System.dat";

// Two mode names and a closing empty entry; mode 0, the first, is also the one Upgrade ties to
// m_bColourAnimation8.
const char* const kColourModeNames[] = {"256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", ""};

const char* const kSystemFontNames[] = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif", "WST_Czec",
    "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier", "MS Sans Serif",
    "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR", "Arial Baltic", "Courier New",
    "Courier New CE", "Courier New CYR", "Courier New Greek", "Courier New TUR", "Courier New Baltic",
    "Lucida Console", "Lucida Sans Unicode", "Times New Roman", "Times New Roman CE", "Times New Roman CYR",
    "Times New Roman Greek", "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol", "Verdana",
    "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium", "Palatino Linotype", "Tahoma",
    "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami", "Latha", "Mangal", "MV Boli", "Raavi", "Shruti",
    "Tunga", "Sylfaen", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS UI Gothic", "ＭＳ 明朝", "ＭＳ Ｐ明朝",
    "Microsoft Sans Serif", "Gulim", "GulimChe", "Dotum", "DotumChe", "Batang", "BatangChe", "Gungsuh",
    "GungsuhChe", "SimSun", "NSimSun", "SimSun-PUA", "SimHei", "MingLiU", "PMingLiU", "Arial Narrow",
    "Book Antiqua", "Bookman Old Style", "Century", "Century Gothic", "Garamond", "MS Outlook", "HGｺﾞｼｯｸE",
    "HGPｺﾞｼｯｸE", "HGSｺﾞｼｯｸE", "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB", "HGP創英角ｺﾞｼｯｸUB", "HGS創英角ｺﾞｼｯｸUB",
    "HG創英角ﾎﾟｯﾌﾟ体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体", "HG正楷書体-PRO", "InMusicSym", "Kartika", "Vrinda",
    "メイリオ", "MT Extra", "HGｺﾞｼｯｸM", "HGPｺﾞｼｯｸM", "HGSｺﾞｼｯｸM", "HG行書体", "HGP行書体", "HGS行書体",
    "HG教科書体", "HGP教科書体", "HGS教科書体", "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E", "HGS明朝E",
    "HG創英ﾌﾟﾚｾﾞﾝｽEB", "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", ""};
// The table holds kSystemFontCount names plus the closing empty entry, so adding a name without
// raising the count stops the build.
static_assert(sizeof(kSystemFontNames) / sizeof(kSystemFontNames[0]) == kSystemFontCount + 1,
              "the font field indexes this table");

namespace {

// Upgrade inserts entries at fixed indexes, so this order must match its results: the three texts
// put at 12 for files before 169 come out ON, OFF, message, and the two added at 8 and 9 for files
// before 181 push them to 14..16, where they stand here.
const char* const kDefaultTerms[kSysTermCount] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
    "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ",
    "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};

const char* const kDefaultTitleMenu[kTitleMenuCount] = {"はじめから", "つづきから", "チャレンジ", "フリー",
                                                        "リプレイ", "オプション", "しゅうりょう"};
// Files before 169 get the autosave entry inserted at index 1, its place here.
const char* const kDefaultMapMenu[kMapMenuCount] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
// Entry 0 is the colour (tint) row, as the options screen and the system page
// use the entries.
const char* const kDefaultOptionMenu[kOptionMenuCount] = {"カラー", "BGM", "SE", "ランキング登録",
                                                          "ランキング登録名", "もどる"};

// Stock items carried from stage to stage by default: graphics, basic
// animation set, maximum HP and SP, body-hit power and impact, impact
// resistance, ease of stopping, action.
constexpr int kDefaultStockTargets[] = {0, 1, 13, 14, 16, 17, 19, 20, 21};
// Remaining HP and SP are reset after a death.
constexpr int kDefaultStockResets[] = {11, 12};

// Each entry is built as T(1, text), the same form Upgrade uses for the map-menu entry it inserts.
template <class T>
cSafeVector<T> Texts(const char* const* texts, int count) {
    cSafeVector<T> list;
    for (int i = 0; i < count; ++i) list.push_back(T(1, texts[i]));
    return list;
}

// The lists that follow the fields in the file, in file order: f(the member,
// the first version whose files hold it). Files of older versions lack it;
// every file written holds all of them.
template <class F>
void ForEachList(F&& f) {
    f(&cEdSystem::m_StockTargets, 0);
    // Files before 501 hold no reset flags; Upgrade then gives them all zeros.
    f(&cEdSystem::m_StockResetAfterDeath, 501);
    f(&cEdSystem::m_StatusItems, 0);
    f(&cEdSystem::m_InitialLives, 0);
    // Files before 191 lack this list, and Upgrade sets it to {0, 0, 0, 1} for them.
    f(&cEdSystem::m_InfiniteLives, 191);
    f(&cEdSystem::m_Ranking, 186);
    f(&cEdSystem::m_Terms, 0);
    f(&cEdSystem::m_SeFiles, 0);
    f(&cEdSystem::m_MenuBgm, 0);
    // Absent before 202; Upgrade then turns looping on for every menu tune.
    f(&cEdSystem::m_MenuBgmLoop, 202);
    f(&cEdSystem::m_TitleMenu, 0);
    f(&cEdSystem::m_MapMenu, 0);
    f(&cEdSystem::m_OptionMenu, 0);
    f(&cEdSystem::m_IniKeys, 0);
}

// Each kind of list in its own file form: byte lists, int32 lists, string
// lists and record lists, each behind its int32 count. A failed read leaves
// the stream failed.
void LoadList(cRecordReader& in, cSafeVector<uint8_t>& list) { LoadFlags(in, list); }
void LoadList(cRecordReader& in, cSafeVector<int32_t>& list) { LoadInts(in, list); }
// The list is cleared only once the count is accepted, so a rejected count leaves it as it was; a
// string that fails midway leaves it partly filled, with the stream failed.
void LoadList(cRecordReader& in, cSafeVector<std::string>& list) {
    int32_t count = 0;
    if (!in.ReadCount(count, 4)) return;
    list.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        if (!in.ReadString(text)) return;
        list.push_back(std::move(text));
    }
}
// The plain overloads above win over this template for bytes, ints and strings, so it takes only
// record lists.
template <class T>
void LoadList(cRecordReader& in, cSafeVector<T>& list) {
    LoadRecordList<T>(in, list);
}

void SaveList(cRecordWriter& out, cSafeVector<uint8_t>& list) { SaveFlags(out, list); }
void SaveList(cRecordWriter& out, cSafeVector<int32_t>& list) { SaveInts(out, list); }
void SaveList(cRecordWriter& out, cSafeVector<std::string>& list) {
    // The count goes out as an int32 ahead of the strings, the form the string LoadList reads
    // back.
    out.WriteInt32(static_cast<int32_t>(list.size()));
    for (const std::string& text : list) out.WriteString(text);
}
template <class T>
void SaveList(cRecordWriter& out, cSafeVector<T>& list) {
    SaveRecordList(out, list);
}

// Makes a list exactly as long as the built-in one: missing entries are
// taken from it, surplus ones dropped.
template <class List>
void FitTo(List& list, const List& builtIn) {
    // With a built-in length of 28, a list of 30 is cut to 28, and a list of 25 gets entries
    // 25..27 copied from the built-in one.
    if (list.size() > builtIn.size()) list.resize(builtIn.size());
    for (std::size_t i = list.size(); i < builtIn.size(); ++i) list.push_back(builtIn[i]);
}

// Both programs index these lists by their fixed counts (stock items, status
// items, game modes, terms, sounds, menu entries, ini keys), so a damaged
// file's list of another length is brought to the count.
void FitListsToBuiltIn(cEdSystem& s) {
    const cEdSystem builtIn;
    // The version is ignored: every list is fitted, whether the file held it or not.
    ForEachList([&](auto member, int32_t) { FitTo(s.*member, builtIn.*member); });
    // FitTo fixes only the number of ranking slots; each slot's flags are padded with 0 or cut to
    // kRankingValueCount.
    for (cEdSysFlags& ranking : s.m_Ranking) ranking.m_Flags.resize(kRankingValueCount, 0);
}

}  // namespace

// ---- element records

void cEdSysText::Register(int32_t) {
    ClearFields();
    RegisterField(&m_bShow);
    RegisterString(&m_Text);
}

void cEdSysText::SetDefault() {
    Clear();
    m_bShow = 1;
}

void cEdSysText2::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nKind);
    RegisterString(&m_Key);
    RegisterField(&m_nValue);
    RegisterString(&m_Value);
}

void cEdSysItem::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_bShow);
    RegisterField(&m_bSymbol);
    RegisterString(&m_Text);
    RegisterField(&m_nDigits);
    // Files before 204 lack this field; Load then sets it to 1, while SetDefault gives new data 0.
    if (version >= 204) RegisterField(&m_bShowNumber);
}

void cEdSysItem::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (g_FileVersion < 204) m_bShowNumber = 1;
}

void cEdSysFlags::Register(int32_t) {
    ClearFields();
    RegisterField(&m_bOn);
}

void cEdSysFlags::SetDefault() {
    Clear();
    m_Flags.assign(kRankingValueCount, 0);
}

void cEdSysFlags::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // The flags follow the registered fields and are read only when those were read.
    LoadFlags(in, m_Flags);
}

void cEdSysFlags::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveFlags(out, m_Flags);
}

bool operator==(const cEdSysFlags& a, const cEdSysFlags& b) {
    // m_Flags is not among the registered fields, so it is compared on its own.
    return cRecord::IsEqual(a, b) && a.m_Flags == b.m_Flags;
}

// ---- cEdSystem

void cEdSystem::Register(int32_t v) {
    ClearFields();
    RegisterString(&m_GameTitle);
    if (v >= 185) RegisterField(&m_b1UpOnClear);
    RegisterField(&m_n1UpScore);
    RegisterField(&m_bHideObjectsOnPause);
    RegisterField(&m_bSymbolLetters);
    if (v >= 205) RegisterField(&m_nFont);
    if (v >= 170) RegisterField(&m_bUniformPitch);
    if (v >= 113) RegisterField(&m_bTestFlowsAlways);
    if (v >= 184) RegisterField(&m_bReplayKeys);
    if (v >= 157) RegisterField(&m_bTitleImage);
    RegisterField(&m_bSharedLives);
    if (v >= 191) {
        RegisterField(&m_bMapOnDeath);
        RegisterField(&m_bMapShowsLives);
    }
    RegisterField(&m_nWorldCount);
    RegisterField(&m_bAllWorldsOpen);
    if (v >= 167) {
        RegisterField(&m_bStoryHighScore);
        RegisterField(&m_bStoryTotalScore);
    }
    if (v >= 188) RegisterField(&m_bStoryRestoreVars);
    if (v >= 224) RegisterField(&m_bStoryRetry);
    if (v >= 167) {
        RegisterField(&m_bChallengeHighScore);
        RegisterField(&m_bChallengeTotalScore);
    }
    if (v >= 188) RegisterField(&m_bChallengeRestoreVars);
    if (v >= 224) RegisterField(&m_bChallengeRetry);
    if (v >= 188) RegisterField(&m_bFreeRestoreVars);
    if (v >= 192) RegisterField(&m_bTestRestoreVars);
    if (v >= 187) {
        RegisterField(&m_nColourMode);
        RegisterField(&m_byKeyR);
        RegisterField(&m_byKeyG);
        RegisterField(&m_byKeyB);
    }
    if (v >= 214) RegisterField(&m_bOldAutoScrollMoves);
    // Files 221 to 259 hold a field registered against g_DiscardInt instead of a member, so it
    // keeps its place in the stream but is not kept here; 260 holds neither.
    if (v >= 221 && v < 260) RegisterField(&g_DiscardInt);
    if (v >= 261) RegisterField(&m_bOldGiantFlyer);
    if (v >= 272) RegisterField(&m_bDeathEffectByStatus);
    if (v >= 287) RegisterField(&m_bInvincibleEffect);
    // Registration follows file order, not version order: this 515 field sits between those of 287
    // and 289.
    if (v >= 515) RegisterField(&m_nInvincibleEffectSpeed);
    if (v >= 289) RegisterField(&m_bColourAnimation8);
    if (v >= 525) RegisterField(&m_bOldFlowConditions);
    if (v >= 555) RegisterField(&m_bOldThunderShots);
}

void cEdSystem::SetDefault() {
    Clear();
    m_n1UpScore = 100;
    m_bHideObjectsOnPause = 1;
    m_nFont = kDefaultSystemFont;
    m_bReplayKeys = 1;
    m_bTitleImage = 1;
    m_bSharedLives = 1;
    m_bMapOnDeath = 1;
    m_bMapShowsLives = 1;
    m_nWorldCount = 40;
    m_bAllWorldsOpen = 1;
    m_bStoryHighScore = m_bStoryTotalScore = m_bStoryRestoreVars = m_bStoryRetry = 1;
    m_bChallengeHighScore = m_bChallengeTotalScore = m_bChallengeRestoreVars = m_bChallengeRetry = 1;
    m_bFreeRestoreVars = 1;
    m_nInvincibleEffectSpeed = 16;

    m_StockTargets.assign(kStockItemCount, 0);
    // Nine stock items start carried; every other entry stays 0.
    for (int i : kDefaultStockTargets) m_StockTargets[i] = 1;
    m_StockResetAfterDeath.assign(kStockItemCount, 0);
    for (int i : kDefaultStockResets) m_StockResetAfterDeath[i] = 1;

    struct {
        const char* text;
        int32_t digits;
    } const items[kStatusItemCount] = {{"スコア", 4}, {"スコア", 3}, {"HP", 0}, {"SP", 0}, {"人", 2}};
    m_StatusItems.assign(kStatusItemCount, cEdSysItem());
    for (int i = 0; i < kStatusItemCount; ++i) {
        cEdSysItem& item = m_StatusItems[i];
        item.m_bShow = item.m_bSymbol = 1;
        item.m_Text = items[i].text;
        item.m_nDigits = items[i].digits;
        item.m_bShowNumber = 0;
    }

    m_Ranking.assign(kGameModeSlots, cEdSysFlags());
    for (int i = 0; i < kGameModeSlots; ++i) {
        // Every game-mode slot but the last has ranking on with all its values on; the last has
        // both off.
        const uint8_t on = i < kGameModeSlots - 1 ? 1 : 0;
        m_Ranking[i].m_bOn = on;
        m_Ranking[i].m_Flags.assign(kRankingValueCount, on);
    }

    m_TitleMenu = Texts<cEdSysText>(kDefaultTitleMenu, kTitleMenuCount);
    m_MapMenu = Texts<cEdSysText>(kDefaultMapMenu, kMapMenuCount);
    m_OptionMenu = Texts<cEdSysText>(kDefaultOptionMenu, kOptionMenuCount);

    // These lengths, four entries each, are also what FitTo holds loaded lists to.
    m_InitialLives = {5, 5, 5, 99};
    m_InfiniteLives = {1, 1, 1, 1};
    m_Terms.assign(kDefaultTerms, kDefaultTerms + kSysTermCount);
    m_SeFiles.assign(kSystemSoundCount, std::string());
    m_MenuBgm.assign(kMenuBgmCount, 0);
    m_MenuBgmLoop.assign(kMenuBgmCount, 1);

    // Upgrade indexes this order with kIniDirect3D and kIniVSync; files before 286 get Direct3D
    // inserted with value 1, not the default 2.
    m_IniKeys = {cEdSysText2(0, "Direct3D", 2),      cEdSysText2(0, "WindowMode", 0),
                 cEdSysText2(0, "Bpp", 0),           cEdSysText2(0, "VSync", 2),
                 cEdSysText2(0, "D3D_FontCache", 0), cEdSysText2(0, "DD_FontCache", 1),
                 cEdSysText2(0, "DD_VideoStretch", 0), cEdSysText2(0, "ShowFps", 1),
                 cEdSysText2(1, "FreeStage", 0)};
}

void cEdSystem::Validate() {
    // The Editor resets only numbers not below the music table's size, so a
    // load and a save keep a negative number as stored; the Game, which only
    // reads the file, compares them unsigned and so resets negative ones too.
    const int musicCount = ModelContext().DatabaseTableSize(eDbTable::Bgm);
    const bool game = ModelContext().IsGame();
    // With a music table of 10 entries, 10 and 12 become 0; -1 stays in the Editor and becomes 0
    // in the Game.
    for (int32_t& music : m_MenuBgm)
        if (music >= musicCount || (game && music < 0)) music = 0;
}

void cEdSystem::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    ForEachList([&](auto member, int32_t since) {
        // Once the stream fails, the lists after it are skipped, and Load returns before
        // upgrading.
        if (!in.Failed() && g_FileVersion >= since) LoadList(in, this->*member);
    });
    if (in.Failed()) return;
    // Upgrade runs before fitting because its inserts use indexes of the older layouts; padding
    // first would append current-layout entries that the inserts would then push past the end.
    if (g_FileVersion < kCurrentDataVersion) Upgrade();
    FitListsToBuiltIn(*this);
    Validate();
}

// Brings a file of an older version to the current model, oldest step first.
void cEdSystem::Upgrade() {
    // Each step works on the layout its version left behind, so the steps must stay in rising
    // version order.
    const int32_t v = g_FileVersion;
    if (v < 113) m_bTestFlowsAlways = 0;
    if (v < 157) m_bTitleImage = 0;
    if (v < 167) m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;
    if (v < 168) InsertShifted(m_StockTargets, kStockItemCount, 16, uint8_t(1));
    if (v < 169) {
        InsertShifted(m_MapMenu, kMapMenuCount, 1, cEdSysText(1, "オートセーブ"));
        InsertShifted(m_Terms, kSysTermCount, 12, std::string("保存先が不明です！一度は「セーブ」して下さい！"));
        InsertShifted(m_Terms, kSysTermCount, 12, std::string("オートセーブＯＦＦ"));
        InsertShifted(m_Terms, kSysTermCount, 12, std::string("オートセーブＯＮ"));
    }
    if (v < 170) m_bUniformPitch = 0;
    if (v < 181) {
        // The ranking list has not been fitted yet, so both its size and the slot count bound the
        // loop.
        for (int i = 0; i < kGameModeSlots && i < m_Ranking.Size(); ++i) {
            m_Ranking[i].m_Flags.resize(kRankingValueCount);
            // For such files, values 3 and 4 start off, as the stage's ranking items 3 and 4 do in
            // cEdStage::Upgrade.
            m_Ranking[i].m_Flags[3] = m_Ranking[i].m_Flags[4] = 0;
        }
        InsertShifted(m_Terms, kSysTermCount, 8, std::string("残りHP"));
        InsertShifted(m_Terms, kSysTermCount, 9, std::string("残りSP"));
    }
    if (v < 184) m_bReplayKeys = 1;
    if (v < 185) m_b1UpOnClear = 1;
    if (v < 187) {
        m_nColourMode = 0;
        m_byKeyR = 0;
        m_byKeyG = 177;
        m_byKeyB = 0;
    }
    if (v < 188) m_bStoryRestoreVars = m_bChallengeRestoreVars = m_bFreeRestoreVars = 1;
    if (v < 191) {
        m_InfiniteLives = {0, 0, 0, 1};
        m_bMapOnDeath = 0;
        m_bMapShowsLives = 0;
    }
    if (v < 192) m_bTestRestoreVars = 1;
    if (v < 193) {
        InsertShifted(m_Terms, kSysTermCount, 22, std::string("リトライ"));
        InsertShifted(m_Terms, kSysTermCount, 23, std::string("マップへ戻る"));
    }
    if (v < 201) InsertShifted(m_StockTargets, kStockItemCount, 14, uint8_t(0));
    if (v < 202) m_MenuBgmLoop.assign(kMenuBgmCount, 1);
    if (v < 205) m_nFont = kDefaultSystemFont;
    if (v < 210) InsertShifted(m_StockTargets, kStockItemCount, 9, uint8_t(0));
    if (v < 214) m_bOldAutoScrollMoves = 1;
    if (v < 224) m_bStoryRetry = m_bChallengeRetry = 0;
    if (v < 261) m_bOldGiantFlyer = 1;
    if (v < 272) m_bDeathEffectByStatus = 0;
    if (v < 286) {
        InsertShifted(m_IniKeys, kIniKeyCount, kIniDirect3D, cEdSysText2(0, "Direct3D", 1));
        // A VSync value above 2 is brought down to 2.
        if (m_IniKeys[kIniVSync].m_nValue >= 3) m_IniKeys[kIniVSync].m_nValue = 2;
    }
    if (v < 287) m_bInvincibleEffect = 0;
    // The default follows the stored colour mode: on for mode 0, off otherwise.
    if (v < 289) m_bColourAnimation8 = m_nColourMode == 0 ? 1 : 0;
    if (v < 501) m_StockResetAfterDeath.assign(kStockItemCount, 0);
    if (v < 515) m_nInvincibleEffectSpeed = 16;
    if (v < 525) m_bOldFlowConditions = 1;
    if (v < 555) m_bOldThunderShots = 1;
    if (v < 567) InsertShifted(m_IniKeys, kIniKeyCount, 4, cEdSysText2(0, "DD_VideoStretch", 0));
    if (v < 568) {
        // After DD_VideoStretch was put at 4 for files before 567, these two go at 4 and 5, moving
        // it to 6 as in the defaults.
        InsertShifted(m_IniKeys, kIniKeyCount, 4, cEdSysText2(0, "D3D_FontCache", 0));
        InsertShifted(m_IniKeys, kIniKeyCount, 5, cEdSysText2(0, "DD_FontCache", 1));
    }
}

void cEdSystem::Save(cRecordWriter& out) {
    // Validating first means the file holds menu music numbers already reset.
    Validate();
    cRecord::Save(out);
    // Every list is written, whatever version first held it.
    ForEachList([&](auto member, int32_t) { SaveList(out, this->*member); });
}

bool operator==(const cEdSystem& a, const cEdSystem& b) {
    bool same = cRecord::IsEqual(a, b) == 1;
    // Once a difference is found, the && stops comparing the remaining lists.
    ForEachList([&](auto member, int32_t) { same = same && a.*member == b.*member; });
    return same;
}
