// The stock: parts of a player character's state stored at a stage clear and
// given back at the start of a later stage. The system data says which items
// take part; m_StockItems says which were stored.
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"

namespace {

// An item takes part only while its system-data target entry is nonzero.
bool IsStockTarget(int item) { return g_System.m_StockTargets.At(item) != 0; }

// Copies the definition fields that a stock item carries; false for the
// items that are not fields of the definition.
bool CopyDefinitionItem(int item, cEdChara& to, const cEdChara& from) {
    switch (item) {
    case kStockGraphic:
        to.m_GraphicNo = from.m_GraphicNo;
        to.m_GraphicSource = from.m_GraphicSource;
        to.m_GraphicShift = from.m_GraphicShift;
        return true;
    case kStockAnimeSet: to.m_AnimeSet = from.m_AnimeSet; return true;
    case kStockDepth: to.m_Depth = from.m_Depth; return true;
    case kStockTransparent: to.m_Transparent = from.m_Transparent; return true;
    case kStockCharaEffect:
        to.m_StartEffect = from.m_StartEffect;
        to.m_StartEffectMode = from.m_StartEffectMode;
        to.m_StartEffectLoop = from.m_StartEffectLoop;
        return true;
    case kStockFixedFacing: to.m_FixedFacing = from.m_FixedFacing; return true;
    case kStockFlight: to.m_Flight = from.m_Flight; return true;
    case kStockInvincible: to.m_Invincible = from.m_Invincible; return true;
    case kStockSize: to.m_Size = from.m_Size; return true;
    case kStockScrollSync: to.m_ScrollSync = from.m_ScrollSync; return true;
    case kStockSight:
        to.m_SightShape = from.m_SightShape;
        to.m_SightRange = from.m_SightRange;
        return true;
    case kStockMaxHp: to.m_HP = from.m_HP; return true;
    case kStockMaxSp: to.m_SP = from.m_SP; return true;
    case kStockBodyHitBox: to.m_BodyHitBox = from.m_BodyHitBox; return true;
    case kStockBodyPower: to.m_BodyPower = from.m_BodyPower; return true;
    case kStockBodyKnockback: to.m_BodyKnockback = from.m_BodyKnockback; return true;
    case kStockDefence: to.m_Defence = from.m_Defence; return true;
    case kStockKnockbackResist: to.m_KnockbackResist = from.m_KnockbackResist; return true;
    case kStockInertiaBrake: to.m_InertiaBrake = from.m_InertiaBrake; return true;
    case kStockFlows: to.m_Flows = from.m_Flows; return true;
    default: return false;
    }
}

}  // namespace

// Stores the current values of each targeted item for one player and marks each item as stored.
// Untargeted items keep their old stock and mark. The marks in m_StockItems have no player index,
// so storing for one player marks the item for every player.
void cEdStory::StoreStock(int player, const cEdChara& definition, int32_t hp, int32_t sp, int16_t effect,
                          int8_t effectMode, int8_t effectLoop, int32_t timeLeft, int32_t lives, int32_t bgm) {
    // This flag is set before the loop, even when no item is a target.
    m_bStockSaved = 1;
    cEdStoryChara& stock = m_StockCharas.At(player);
    for (int item = 0; item < kStoryStockItems; ++item) {
        if (!IsStockTarget(item)) continue;
        switch (item) {
        // The effect comes from the arguments, not from the definition that is passed in.
        case kStockCharaEffect:
            // The character's running effect, not the one its definition starts with.
            stock.m_Chara.m_StartEffect = effect;
            stock.m_Chara.m_StartEffectMode = effectMode;
            stock.m_Chara.m_StartEffectLoop = effectLoop;
            break;
        case kStockHp: stock.m_nHp = hp; break;
        case kStockSp: stock.m_nSp = sp; break;
        case kStockTimeLeft: stock.m_nTimeLeft = timeLeft; break;
        case kStockLives: stock.m_nLives = lives; break;
        case kStockBgm: stock.m_nBgm = bgm; break;
        // The remaining items are definition fields, copied from the given definition. An item
        // number with no case in CopyDefinitionItem copies nothing but is still marked below.
        default: CopyDefinitionItem(item, stock.m_Chara, definition); break;
        }
        m_StockItems.At(item) = 1;
    }
}

// Writes one player's stored items back. Time limit and music go into the loaded stage, lives go
// into the progress record, and definition fields go into the given definition.
void cEdStory::RestoreStock(int player, cEdChara& definition) {
    // Nothing happens until StoreStock has run at least once.
    if (!m_bStockSaved) return;
    const cEdStoryChara& stock = m_StockCharas.At(player);
    for (int item = 0; item < kStoryStockItems; ++item) {
        if (item == kStockHp || item == kStockSp) continue;  // RestoreStockHpSp
        // An item is restored only when it is a target now and its mark is still set. A target
        // added after the store, or unmarked after a death, is skipped.
        if (!IsStockTarget(item) || !m_StockItems.At(item)) continue;
        switch (item) {
        case kStockTimeLeft: g_LoadedStage.m_TimeLimit = stock.m_nTimeLeft; break;
        case kStockLives: m_nLives = stock.m_nLives; break;
        case kStockBgm: g_LoadedStage.m_Bgm = stock.m_nBgm; break;
        default:
            CopyDefinitionItem(item, definition, stock.m_Chara);
            // A stored graphic number 0 is given back as 1, while any other number is kept as it
            // is.
            if (item == kStockGraphic && definition.m_GraphicNo == 0) definition.m_GraphicNo = 1;
            break;
        }
    }
}

// HP and SP go back into the caller's variables under the same two conditions as the other items.
// A variable that is not restored keeps its value.
void cEdStory::RestoreStockHpSp(int player, int32_t& hp, int32_t& sp) {
    if (!m_bStockSaved) return;
    const cEdStoryChara& stock = m_StockCharas.At(player);
    if (IsStockTarget(kStockHp) && m_StockItems.At(kStockHp)) hp = stock.m_nHp;
    if (IsStockTarget(kStockSp) && m_StockItems.At(kStockSp)) sp = stock.m_nSp;
}

// Clears the stored mark of each item flagged for reset after death. The stored values stay, but
// they are not restored again until a new store sets the mark.
void cEdStory::ResetStockAfterDeath() {
    const cSafeVector<uint8_t>& reset = g_System.m_StockResetAfterDeath;
    // The loop runs over the size of the reset table, and entry i clears the mark of item i.
    for (int item = 0; item < reset.Size(); ++item)
        if (reset[static_cast<std::size_t>(item)]) m_StockItems.At(item) = 0;
}
