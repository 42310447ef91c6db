/*
 * Keeps one catalog for the whole program, filled by cCommandFamily constructors. It holds the
 * kind dialog factories keyed by dialog id and the formatters per numbering and kind. Formatter
 * lookups read derived tables rather than the raw registrations. The tables are rebuilt lazily
 * whenever a registration has cleared the built flag, so a family registered after a first lookup
 * still takes effect.
 */
#include "editor/flow/command_catalog.h"

#include <map>

#include "editor/flow/command_text.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

struct cCatalog {
    std::map<uint16_t, CommandDlgFactory> dialogs;
    CommandFormatter chara[kCharaFormatterCount] = {};
    CommandFormatter item[kItemFormatterCount] = {};
    // The tables the lists read: the registered formatters, the common head
    // for the others, entry 0 empty. Built on first use after registration.
    CommandFormatter charaTable[kCharaFormatterCount] = {};
    CommandFormatter itemTable[kItemFormatterCount] = {};
    bool built = false;
};

// Registration runs while the program's objects are constructed, in no
// fixed order, so the catalog is made on first use.
cCatalog& Catalog() {
    static cCatalog catalog;
    return catalog;
}

void CommonHeadOnly(std::string& text, const cEdCommand& command) { DescribeCmdHead(text, command); }

void BuildTables(cCatalog& catalog) {
    // The loop starts at 1, so entry 0 of each table stays null.
    for (int kind = 1; kind < kCharaFormatterCount; ++kind)
        catalog.charaTable[kind] = catalog.chara[kind] ? catalog.chara[kind] : CommonHeadOnly;
    for (int kind = 1; kind < kItemFormatterCount; ++kind) {
        CommandFormatter own = catalog.item[kind];
        // Item kind 1 never borrows. An item kind from 2 up without its own formatter uses the
        // character formatter at kind + kItemKindOffset, and falls back to the common head if that
        // is missing too.
        if (!own && kind >= 2) own = catalog.chara[kind + kItemKindOffset];
        catalog.itemTable[kind] = own ? own : CommonHeadOnly;
    }
    catalog.built = true;
}

}  // namespace

cCommandFamily::cCommandFamily(std::initializer_list<cCommandDlgEntry> dialogs,
                               std::initializer_list<cCommandFormatterEntry> formatters) {
    cCatalog& catalog = Catalog();
    for (const cCommandDlgEntry& entry : dialogs) catalog.dialogs[entry.dialogId] = entry.factory;
    for (const cCommandFormatterEntry& entry : formatters) {
        // Entries with kind 0, a kind past the table or another numbering are dropped without
        // notice. A later entry for the same kind replaces an earlier one, as the dialog map does
        // for ids.
        if (entry.set == kCommandSetChara && entry.kind >= 1 && entry.kind < kCharaFormatterCount)
            catalog.chara[entry.kind] = entry.formatter;
        else if (entry.set == kCommandSetItem && entry.kind >= 1 && entry.kind < kItemFormatterCount)
            catalog.item[entry.kind] = entry.formatter;
    }
    // Any registration invalidates the tables, so the next CommandFormatters call rebuilds them.
    catalog.built = false;
}

CommandDlgFactory FindCommandDlgFactory(uint16_t dialogId) {
    const auto& dialogs = Catalog().dialogs;
    auto it = dialogs.find(dialogId);
    return it == dialogs.end() ? nullptr : it->second;
}

cFormatterTable CommandFormatters(int set) {
    cCatalog& catalog = Catalog();
    if (!catalog.built) BuildTables(catalog);
    // Any numbering other than the item one gets the character table.
    if (set == kCommandSetItem) return {catalog.itemTable, kItemFormatterCount};
    return {catalog.charaTable, kCharaFormatterCount};
}

std::string DescribeCommand(const cEdCommand& command) {
    std::string text;
    if (command.m_Set != kCommandSetChara && command.m_Set != kCommandSetItem) return text;
    const cFormatterTable table = CommandFormatters(command.m_Set);
    // Entry 0 is null in both tables, so kind 0 passes this check and still yields empty text.
    if (command.m_Kind < 0 || command.m_Kind >= table.count) return text;
    if (CommandFormatter formatter = table.entries[command.m_Kind]) formatter(text, command);
    return text;
}
