/*
 * Holds one command and reads, writes, upgrades and repairs it. Load reads the registered fields,
 * then an optional movement record, an optional shot record, nested flows and the integer
 * parameters. It upgrades older files, drops test-play flows and validates. Nested flows can hold
 * commands again, so Load counts its depth per thread. cParamEditor lets Upgrade read and write
 * parameters past the end of an old list.
 */
#include "model/command.h"

#include "model/command_tables.h"
#include "model/database_sword.h"
#include "model/flow.h"
#include "model/model_context.h"

namespace {

// A flow-change command carries flows whose commands could carry flows again.
// Files the Editor writes nest one level; a damaged file must not be able to
// nest deep enough to exhaust the stack.
constexpr int kMaxCommandNesting = 16;
// Thread-local, so loads running on different threads keep separate depths.
thread_local int t_CommandNesting = 0;

class cNestingGuard {
public:
    // The count rises even when the load is refused, and the destructor lowers it on every return
    // path. The 17th nested Load fails.
    cNestingGuard() { ++t_CommandNesting; }
    ~cNestingGuard() { --t_CommandNesting; }
    bool TooDeep() const { return t_CommandNesting > kMaxCommandNesting; }
};

// The parameter list of a command being upgraded. Rows that read or write an
// entry first make sure it exists, so an old or damaged command never indexes
// past its parameters.
class cParamEditor {
public:
    explicit cParamEditor(cSafeVector<int32_t>& params) : m_P(params) {}
    // Shrinks or grows; new entries are 0.
    void Resize(int n) { m_P.resize(static_cast<std::size_t>(n), 0); }
    void AtLeast(int n) {
        if (m_P.Size() < n) Resize(n);
    }
    int32_t& operator[](int i) {
        // Any access grows the list with zeros up to i + 1 entries, even a read. For example,
        // p[13] on a 10-entry list makes it 14 long.
        AtLeast(i + 1);
        return m_P[static_cast<std::size_t>(i)];
    }
    // Resizes to n, moves entries k to n-2 up one place and sets entry k.
    void InsertAt(int n, int k, int32_t value) {
        InsertShifted(m_P, static_cast<std::size_t>(n), static_cast<std::size_t>(k), value);
    }

private:
    cSafeVector<int32_t>& m_P;
};

// A status index moved up by one where a status was inserted before it.
void ShiftStatusParams(cParamEditor& p, int threshold) {
    // Just reading these entries can grow a short list to 14 entries, even when nothing is
    // shifted.
    if (p[0] == 0 && p[3] != 2 && p[4] >= threshold) ++p[4];
    if (p[6] == 2 && p[12] != 2 && p[13] >= threshold) ++p[13];
}

// The kinds whose first parameter is a database index, with the value that
// replaces an index outside its table.
struct cIndexParam {
    int kind;
    eDbTable table;
    int32_t reset;
};
// Anime sets reset to 0; every other table resets to 1.
constexpr cIndexParam kIndexParams[] = {
    {cmd::ChangeBaseAnimeSet, eDbTable::AnimeSet, 0}, {cmd::RunAnime, eDbTable::Anime, 1},
    {cmd::RunEffect, eDbTable::Effect, 1},           {cmd::RunCharaEffect, eDbTable::CharaEffect, 1},
    {cmd::RunScreenEffect, eDbTable::ScrEffect, 1},  {cmd::ShowPicture, eDbTable::Picture, 1},
    {cmd::PlaySe, eDbTable::Sound, 1},               {cmd::PlayBgm, eDbTable::Bgm, 1},
};

}  // namespace

cEdCommand::cEdCommand() = default;
cEdCommand::~cEdCommand() = default;
cEdCommand::cEdCommand(cEdCommand&& other) noexcept = default;
cEdCommand& cEdCommand::operator=(cEdCommand&& other) noexcept = default;

cEdCommand::cEdCommand(const cEdCommand& other) : cRecord(other) { CopyFrom(other); }

cEdCommand& cEdCommand::operator=(const cEdCommand& other) {
    if (this != &other) {
        cRecord::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

void cEdCommand::CopyFrom(const cEdCommand& other) {
    m_Set = other.m_Set;
    m_Kind = other.m_Kind;
    m_Params = other.m_Params;
    m_Text = other.m_Text;
    m_Time = other.m_Time;
    m_CloneFactor = other.m_CloneFactor;
    m_Parallel = other.m_Parallel;
    m_Sound = other.m_Sound;
    m_SoundOnScreenOnly = other.m_SoundOnScreenOnly;
    m_Anime = other.m_Anime;
    m_Flows = other.m_Flows;
    // A copy gets new movement and shot records, so editing the copy never changes the original.
    // Moves still hand the pointers over.
    m_Move = other.m_Move ? std::make_shared<cEdMove>(*other.m_Move) : nullptr;
    m_Shot = other.m_Shot ? std::make_shared<cEdShot>(*other.m_Shot) : nullptr;
}

// Parameters, movement, shot and flows are not registered fields. Load and Save handle them after
// the base record.
void cEdCommand::Register(int32_t) {
    ClearFields();
    RegisterField(&m_Set);
    RegisterField(&m_Kind);
    RegisterField(&m_Time);
    RegisterField(&m_CloneFactor);
    RegisterField(&m_Parallel);
    RegisterField(&m_Sound);
    RegisterField(&m_SoundOnScreenOnly);
    RegisterField(&m_Anime);
    RegisterString(&m_Text);
}

cEdMove& cEdCommand::NewMove() {
    m_Move = std::make_shared<cEdMove>();
    return *m_Move;
}

cEdShot& cEdCommand::NewShot() {
    m_Shot = std::make_shared<cEdShot>();
    return *m_Shot;
}

int cEdCommand::CharaKind() const { return CharaKindOf(m_Set, m_Kind); }

void cEdCommand::Load(cRecordReader& in) {
    cNestingGuard nesting;
    if (nesting.TooDeep()) {
        in.Fail("commands nested too deeply");
        return;
    }
    cRecord::Load(in);
    if (in.Failed()) return;
    // Each record is dropped before its presence flag is read, so a reused command never keeps an
    // old record when the file has none.
    m_Move.reset();
    if (in.ReadInt32() != 0) NewMove().Load(in);
    m_Shot.reset();
    // The failure check stops a second flag from being read after the movement record failed.
    if (!in.Failed() && in.ReadInt32() != 0) NewShot().Load(in);
    if (in.Failed() || !LoadRecordList<cEdFlow>(in, m_Flows)) return;
    if (!LoadInts(in, m_Params)) return;
    if (g_FileVersion < kCurrentDataVersion) Upgrade(g_FileVersion);
    FilterTestPlayFlows(m_Flows);
    Validate();
}

void cEdCommand::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
    // Presence flags are 1 or 0, read back by Load as zero or nonzero.
    out.WriteInt32(m_Move ? 1 : 0);
    if (m_Move) m_Move->Save(out);
    out.WriteInt32(m_Shot ? 1 : 0);
    if (m_Shot) m_Shot->Save(out);
    SaveRecordList(out, m_Flows);
    SaveInts(out, m_Params);
}

// Every step whose version is above the file's runs, in version order. Take a pre-168 status
// operation with p[0] 0, p[3] 1 and p[4] 12: the 168 step makes p[4] 13, then the 203 step makes
// it 14.
void cEdCommand::Upgrade(int32_t v) {
    const int kind = CharaKind();
    const bool chara = m_Set == kCommandSetChara;
    cParamEditor p(m_Params);
    if (v < 145 && kind == cmd::StageClear) p.Resize(5);
    if (v < 166 && kind == cmd::PlayBgm) {
        p.Resize(2);
        p[1] = 1;
    }
    if (v < 168 && kind == cmd::StatusOperation) ShiftStatusParams(p, 10);
    // The list becomes 10 long, entries 2 to 8 move up one, and entry 2 becomes 0.
    if (v < 189 && kind == cmd::SetTarget) p.InsertAt(10, 2, 0);
    if (v < 194 && kind == cmd::ShowPicture) p.InsertAt(14, 6, 1);
    if (v < 195 && (kind == cmd::RunCharaEffect || kind == cmd::RunScreenEffect)) p.InsertAt(3, 1, 0);
    if (v < 203 && chara && (kind == cmd::SummonChara || kind == cmd::SummonItem)) p.Resize(0);
    if (v < 203 && chara && kind == cmd::FlowOperation) p.Resize(3);
    if (v < 203 && kind == cmd::StatusOperation) ShiftStatusParams(p, 5);
    if (v < 210 && kind == cmd::StatusOperation2 && p[0] != 2 && p[1] >= 6) ++p[1];
    if (v < 219 && kind == cmd::ChangeGraphic && p[0] == 3) {
        // The value is capped after the increment, so 119 becomes 120 and then returns to 119.
        ++p[1];
        if (p[1] > 119) p[1] = 119;
    }
    if (v < 220 && chara && kind == cmd::Shot && m_Shot) {
        ++m_Shot->m_Graphic;
        if (m_Shot->m_Graphic > 119) m_Shot->m_Graphic = 119;
    }
    if (v < 514 && chara && kind == cmd::ChargeMove && m_Move) {
        m_Move->m_Angle = 0;
        m_Move->m_AngleClone = 0;
        m_Move->m_MirrorRotation = 1;
    }
    if (v < 545 && kind == cmd::Message) {
        p.Resize(17);
        p[10] = 1;
    }
    if (v < 545 && kind == cmd::ShowPicture) {
        p.Resize(14);
        p[11] = 0;
    }
    // For files before 545 this overrides the 1 set just above; p[10] is 1 only when p[0] is 0 or
    // 7.
    if (v < 546 && kind == cmd::Message) p[10] = (p[0] == 0 || p[0] == 7) ? 1 : 0;
    if (v < 547 && kind == cmd::Message) {
        p.Resize(17);
        p[11] = 0;
        p[12] = 0;
        p[13] = 0;
        p[14] = 1;
        p[15] = 0;
    }
    if (v < 547 && kind == cmd::ShowPicture) {
        p.Resize(14);
        p[12] = 0;
        p[13] = 0;
    }
    if (v < 556 && kind == cmd::Message) {
        p.Resize(17);
        p[16] = 1;
    }
}

void cEdCommand::Validate() {
    if (OutsideTable(m_Anime, eDbTable::Anime)) m_Anime = 0;
    if (OutsideTable(m_Sound, eDbTable::Sound)) m_Sound = 0;
    if (m_Set == kCommandSetChara || m_Set == kCommandSetItem) {
        // Only character and item commands are trimmed or padded to their kind's parameter count;
        // other sets keep their list as read.
        m_Params.resize(static_cast<std::size_t>(CommandParamCount(m_Set, m_Kind)), 0);
        ValidateKindParams();
    }
    for (cEdFlow& flow : m_Flows) flow.Validate();
}

void cEdCommand::ValidateKindParams() {
    const int kind = CharaKind();
    if (m_Set == kCommandSetChara && kind == cmd::Sword && m_Shot) {
        if (OutsideTable(m_Shot->m_Trajectory, eDbTable::SwordType)) m_Shot->m_Trajectory = 0;
        // The sword's time comes from its type, so a value stored in the file is replaced.
        m_Time = SwordTypeTime(ModelContext().SwordPositionTimes(m_Shot->m_Trajectory));
    }
    if (m_Params.empty()) return;
    int32_t& p0 = m_Params[0];
    // The kind is in character numbering, so item commands match the table entries too.
    for (const cIndexParam& param : kIndexParams)
        if (param.kind == kind && OutsideTable(p0, param.table)) p0 = param.reset;
}

void cEdCommand::CheckRefs() {
    const int kind = CharaKind();
    const bool chara = m_Set == kCommandSetChara;
    if (chara && (kind == cmd::Shot || kind == cmd::Sword) && m_Shot) {
        cEdShot& s = *m_Shot;
        if ((s.m_ItemPalette == kPaletteCommon || s.m_ItemPalette == kPaletteStage) &&
            OutsidePalette(s.m_ItemEntry, ePaletteClass::Item, s.m_ItemPalette)) {
            s.m_ItemPalette = 0;
            s.m_ItemEntry = 0;
        }
    }
    // Summon palettes 0 and 1 are compared as kinds 1 and 2. An entry past its list resets to 1,
    // not 0.
    if (chara && kind >= cmd::SummonBlock && kind <= cmd::SummonItem && m_Shot) {
        cEdShot& s = *m_Shot;
        static const ePaletteClass kSummoned[3] = {ePaletteClass::Block, ePaletteClass::Chara, ePaletteClass::Item};
        if ((s.m_SummonPalette == 0 || s.m_SummonPalette == 1) &&
            OutsidePalette(s.m_SummonEntry, kSummoned[kind - cmd::SummonBlock], s.m_SummonPalette + 1))
            s.m_SummonEntry = 1;
    }
    // The size check comes first, since m_Params is indexed directly here. This check does not
    // depend on the command set.
    if (kind == cmd::GetItem && m_Params.size() >= 2 && (m_Params[0] == 0 || m_Params[0] == 1) &&
        OutsidePalette(m_Params[1], ePaletteClass::Item, m_Params[0] + 1))
        m_Params[1] = 1;
    for (cEdFlow& flow : m_Flows) flow.CheckRefs();
}

bool cEdCommand::operator==(const cEdCommand& other) const {
    if (!IsEqual(*this, other)) return false;
    // Both records missing counts as equal; one missing makes the commands differ; otherwise the
    // contents are compared.
    if ((m_Move == nullptr) != (other.m_Move == nullptr) || (m_Move && *m_Move != *other.m_Move)) return false;
    if ((m_Shot == nullptr) != (other.m_Shot == nullptr) || (m_Shot && *m_Shot != *other.m_Shot)) return false;
    return m_Params == other.m_Params && ListsEqual(m_Flows, other.m_Flows);
}
