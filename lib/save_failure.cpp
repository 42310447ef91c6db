/*
 * Turns the system error number of the last failed file write into a Japanese reason for the
 * save-failure box. SetLastSaveError stores the number per thread. SaveErrorReason maps it through
 * the platform's fault class to a fixed phrase, or falls back to the system's own text wrapped in
 * an "unexpected error" line. SaveFailedBox puts the path line first and adds that reason below it
 * only when a number is stored.
 */
#include "lib/save_failure.h"

#include "lib/message_box.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace {

// Kept per thread so a failure recorded on one thread never shows in another thread's box; 0 means
// nothing is recorded.
thread_local int t_LastSaveError = 0;

struct sReason {
    platform::eFileFault fault;
    const char* text;
};

// What a save meets on a disk: full, closed to the user, or the name taken
// by something that is no file.
const sReason kReasons[] = {
    {platform::eFileFault::DiskFull, "ディスクの空き容量が足りません"},
    {platform::eFileFault::QuotaReached, "ディスクの使用量の上限に達しました"},
    {platform::eFileFault::Refused, "書き込みが許可されていません"},
    {platform::eFileFault::ReadOnlyDisk, "ディスクが読み取り専用です"},
    {platform::eFileFault::NoFolder, "保存先のフォルダが見つかりません"},
    {platform::eFileFault::FolderInTheWay, "同じ名前のフォルダがあります"},
    {platform::eFileFault::NotAFile, "この名前のファイルには保存できません"},
    {platform::eFileFault::NameTooLong, "ファイル名が長すぎます"},
    {platform::eFileFault::LinkLoop, "リンクをたどりきれません"},
    {platform::eFileFault::FileTooLarge, "ファイルが大きすぎます"},
    {platform::eFileFault::DiskError, "ディスクの読み書きでエラーが起きました"},
    {platform::eFileFault::TooManyOpen, "開いているファイルが多すぎます"},
    {platform::eFileFault::OutOfMemory, "メモリが不足しています"},
    {platform::eFileFault::InUse, "ファイルが使用中です"},
    {platform::eFileFault::NameTaken, "一時ファイルを作れません"},
};

}  // namespace

int LastSaveError() { return t_LastSaveError; }

void SetLastSaveError(int error) { t_LastSaveError = error; }

std::string SaveErrorReason(int error) {
    const platform::eFileFault fault = platform::FileFaultOf(error);
    // The first entry whose fault matches is used, so a fault listed twice would only ever give
    // its first text.
    for (const sReason& r : kReasons)
        if (r.fault == fault) return r.text;
    return "予期しないエラーです（" + platform::Utf8ToCp932(platform::SystemErrorText(error)) + "）";
}

int SaveFailedBox(const std::string& path) {
    std::string text = path + " の保存に失敗！";
    // A stored 0 adds no second line, so the box then shows only the path.
    if (LastSaveError() != 0) text += "\n" + SaveErrorReason(LastSaveError()) + "。";
    return ErrorBox(text);
}
