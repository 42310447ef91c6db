/*
 * Writes the warning to the report log first, then shows it in a box with an OK button.
 */
#include "lib/instance_check.h"

#include "lib/message_box.h"
#include "lib/report_log.h"

void ReportInstanceCheckUnavailable() {
    ReportLog("二重起動の確認ができません（ロックファイルを使えません）");
    ShowMessageBox(nullptr,
                   "二重起動の確認ができません。\nロックファイルを置ける自分専用のフォルダがありません。\n"
                   "このまま起動しますが、同時に二つ起動しないようにしてください。",
                   "二重起動", win::MB_OK | win::MB_ICONWARNING);
}
