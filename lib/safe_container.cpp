/*
 * Formats a bad-index message once, then sends it to the error log, the report log and a
 * close-for-bad-data request.
 */
#include "lib/safe_container.h"

#include "lib/app_hooks.h"
#include "lib/report_log.h"
#include "lib/str_util.h"

void ReportBadIndex(const char* format, int index, int size, int elementSize) {
    std::string message;
    StrFormat(message, format, index, size, elementSize);
    ErrorLog(message);
    ReportLog("%s", message.c_str());
    RequestCloseForBadData(message);
}
