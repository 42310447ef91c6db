// The code-execution command: the expression engine with the Game's policy.
#include "game/actors/code_exec.h"

#include <algorithm>

#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/status_ops.h"
#include "lib/message_box.h"
#include "model/command.h"
#include "model/expression.h"
#include "model/random.h"

namespace {

// The upper bound BindMember gives the maximum HP and SP, so an assignment keeps them between 1
// and this.
constexpr int32_t kValueLimit = 999999;

// Set by RunStage when a stage fails and cleared only by EvaluateCode, so a failure from
// ParseExpression or EvalExpression stays visible until the next EvaluateCode.
bool g_bCodeError = false;

// What the words of a text mean for the character that runs it.
class cPlayCodePolicy : public cExprPolicy {
public:
    // The policy keeps a reference, so the character must outlive it; RunStage builds one per
    // stage on the stack.
    explicit cPlayCodePolicy(cChara& chara) : m_Chara(chara) {}

    void ShowError(const std::string& message) override { ErrorBoxF("%s", message.c_str()); }
    void ShowDebugError(const std::string& message) override { DebugErrorBoxF("%s", message.c_str()); }
    cRandom& Random() override { return g_Random; }
    // An unknown name before a dot is dropped once a word was completed
    // since the start or the last dot.
    bool IgnoreUnknownObject(const std::string&, bool tokenSinceMark) override { return tokenSinceMark; }

    // The subject comes from the token's object: the own character, its target, the hero, or none
    // for the system. An unknown object shows an error box; a missing target or hero fails without
    // one.
    bool Bind(cExprToken& token, const std::string& word) override {
        cChara* subject = nullptr;
        switch (token.object) {
            case expr::My: subject = &m_Chara; break;
            case expr::Target: subject = m_Chara.m_pTarget; break;
            case expr::Hero: subject = g_pPlayScene->Hero(); break;
            case expr::System: break;
            default: ErrorBoxF("オブジェクトの設定エラー!"); return false;
        }
        if (!subject && token.object != expr::System) return false;
        token.subject = subject;
        switch (token.kind) {
            case expr::Variable:
                // The variable number is the leading integer of the word after its first
                // character.
                return Take(token, VariableCell(token.variableKind, ExprLeadingInt(word.substr(1))));
            // On the system object the subject is null, so a character member there fails.
            case expr::CharaMember: return subject && BindMember(token, *subject);
            case expr::SystemMember:
                if (!Take(token, SystemStatusCell(token.systemMember))) return false;
                // The value from SystemStatusValue replaces the one Take read from the cell.
                token.value = SystemStatusValue(token.systemMember);
                return true;
            default: token.value = ExprLeadingInt(word); return true;
        }
    }

    void Store(const cExprToken& target, int32_t value) override {
        if (target.kind == expr::SystemMember) {
            if (target.systemMember == sstat::Lives && LivesUnlimited()) return;
            ExprWriteStorage(target, value);
            ReapplyAutoScroll(target.systemMember);
            return;
        }
        ExprWriteStorage(target, value);
        if (target.kind != expr::CharaMember) return;
        cChara& s = *static_cast<cChara*>(target.subject);
        switch (target.member) {
            case expr::MemberOfStatus(cstat::Hp):
                // HP of another character dropping below 1 marks a pending death in the scene; the
                // running character's own HP does not.
                if (&s != &m_Chara && s.m_nHp < 1) g_pPlayScene->m_bDeathPending = 1;
                break;
            // After a new maximum, current HP is clamped into 1 to the definition's maximum; for
            // example HP 80 with a maximum set to 50 becomes 50.
            case expr::MemberOfStatus(cstat::MaxHp): s.m_nHp = std::clamp(s.m_nHp, 1, s.m_Def.m_HP); break;
            case expr::MemberOfStatus(cstat::MaxSp): s.m_nSp = std::clamp(s.m_nSp, 1, s.m_Def.m_SP); break;
            case expr::MemberOfStatus(cstat::Sight):
                // Only the hero's sight is converted to dots and rebuilds the view mask; for other
                // characters the value is only stored.
                if (IsHero(s)) {
                    s.m_nSight = cChara::SightInDots(s.m_Def.m_SightRange);
                    g_pPlayScene->RebuildViewMask();
                }
                break;
            default: break;
        }
    }

private:
    static bool Take(cExprToken& token, const sStatusCell& cell) {
        // A null cell leaves the token unbound and fails the bind.
        if (!cell.cell) return false;
        token.storage = cell.cell;
        token.width = cell.width;
        token.lower = cell.lower;
        token.upper = cell.upper;
        token.value = ReadStatusCell(cell);
        return true;
    }

    // v1..v8 and the character statuses, with the ranges an assignment
    // keeps: HP and SP up to their maximum, the maximums at least 1.
    static bool BindMember(cExprToken& token, cChara& s) {
        if (token.member < expr::kFirstStatusMember)
            return Take(token, CharaStatusCell(s, cstat::CharaVar, token.member + 1));
        // Status members map in order from HP: the first status member gives cstat::Hp.
        const int type = token.member - expr::kFirstStatusMember + cstat::Hp;
        if (!Take(token, CharaStatusCell(s, type, 0))) return false;
        switch (token.member) {
            case expr::MemberOfStatus(cstat::Hp): token.upper = s.m_Def.m_HP; break;
            case expr::MemberOfStatus(cstat::Sp): token.upper = s.m_Def.m_SP; break;
            case expr::MemberOfStatus(cstat::MaxHp):
            case expr::MemberOfStatus(cstat::MaxSp): token.lower = 1; token.upper = kValueLimit; break;
            default: break;
        }
        return true;
    }

    cChara& m_Chara;
};

}  // namespace

// HP and SP are remembered before the run, so the gauges show the difference; HP going from 30 to
// 25 shows -5. After an error no gauge is shown, though assignments already made stay.
int EvaluateCode(const std::string& text, cChara& chara) {
    g_bCodeError = false;
    const int32_t hp = chara.m_nHp;
    const int32_t sp = chara.m_nSp;
    ParseExpression(text, chara);
    if (g_bCodeError) return 0;
    if (chara.m_nHp != hp) chara.ShowHpGauge(chara.m_nHp - hp);
    if (chara.m_nSp != sp) chara.ShowSpGauge(chara.m_nSp - sp);
    return 1;
}

namespace {
// Runs a stage of the engine for the character; an error sets the flag.
template <class Stage>
int RunStage(cChara& chara, Stage stage) {
    // Each stage gets a fresh policy and engine; only the failure survives, in the global flag.
    cPlayCodePolicy policy(chara);
    cExprEngine engine(policy);
    const int32_t value = stage(engine);
    if (engine.Failed()) g_bCodeError = true;
    return value;
}
}  // namespace

int ParseExpression(const std::string& text, cChara& chara) {
    return RunStage(chara, [&text](cExprEngine& e) { return e.Reduce(text); });
}

int EvalExpression(const std::string& text, cChara& chara) {
    return RunStage(chara, [&text](cExprEngine& e) { return e.EvalFlat(text); });
}

bool CodeErrorOccurred() { return g_bCodeError; }

// The result of the evaluation is dropped, so an error only shows its box.
void DoRunCode(cChara& chara, const cEdCommand& command) { EvaluateCode(command.m_Text, chara); }

void CmdRunCode(cChara& chara, cCommandRun& run) { DoRunCode(chara, run.Command()); }
