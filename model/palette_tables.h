#pragma once
// Option names of the palette entries' fields, shared by the entry pages and
// the project options page. Each list ends with an empty string; a field
// stores the position of the chosen name (the passing faction at value + 1).

// Palette kinds offered by each kind of record.
extern const char* const kPaletteKindPlacedNames[];       // placed objects: none, common, stage
extern const char* const kPaletteKindStageEntryNames[];   // stage palette entries: none, common
extern const char* const kPaletteKindFromStageNames[];    // default of "ステージ→配置": none, stage (0 and 2)
extern const char* const kPaletteKindCommonEntryNames[];  // common palette entries, default records: none
extern const char* const kPaletteKindReversedNames[];     // stage, common
extern const char* const kMarkDisplayNames[];
extern const char* const kBlockTypeNames[];
extern const char* const kPassFactionNames[];
extern const char* const kBlockActionNames[];
extern const char* const kItemKindNames[];        // a placed or stage palette block's item: none, common, stage
extern const char* const kItemKindCommonNames[];  // a common palette or default block's item: none, common
extern const char* const kTakeRuleNames[];
// Characters.
extern const char* const kControlNames[];
extern const char* const kPlayerNoNames[];
extern const char* const kFlightNames[];
extern const char* const kInvincibleNames[];
extern const char* const kInvincibleColourNames[];
extern const char* const kSightShapeNames[];
extern const char* const kBodyHitBoxNames[];
extern const char* const kActionRangeNames[];
extern const char* const kActionRuleNames[];
// The captions of the inheritance groups of each class, in group order
// (the character's flow group has no caption of its own).
extern const char* const kBlockGroupNames[];
extern const char* const kCharaGroupNames[];
extern const char* const kItemGroupNames[];
