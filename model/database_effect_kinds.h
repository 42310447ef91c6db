#pragma once
// The kinds of character effects and screen effects: for each kind its name,
// a remark on its speed with and without Direct3D, and the descriptors of its
// five parameters. One table each, shared by the database pages, the effect
// upgrade of old files and the Game; never copied.
#include <cstdint>

// One parameter of an effect kind. An empty label marks a parameter the kind
// does not use.
struct cEffectParamDesc {
    const char* label;
    int16_t min;
    int16_t max;
    int16_t def;
};

constexpr int kEffectParamCount = 5;
constexpr int kCharaEffectKindCount = 16;
constexpr int kScrEffectKindCount = 13;

struct cEffectKindTable {
    int kindCount;                // kinds run from 1 to kindCount; 0 is no effect
    const char* const* names;     // kind k at position k - 1, then ""
    const char* const* remarks;   // two lines, kind k at position k - 1, then ""
    const cEffectParamDesc (*params)[kEffectParamCount];  // rows for kinds 0 to kindCount
};

extern const cEffectKindTable kCharaEffectKinds;
extern const cEffectKindTable kScrEffectKinds;

// The descriptor of a parameter (0 to 4) of a kind; an empty descriptor for
// kind 0 and for anything outside the table.
const cEffectParamDesc& EffectParamDesc(const cEffectKindTable& table, int kind, int param);
// The name and remark of a kind; "" outside 1 to kindCount.
const char* EffectKindName(const cEffectKindTable& table, int kind);
const char* EffectKindRemark(const cEffectKindTable& table, int kind);
