#include "lib/save_failure.h"

#include <cerrno>

#include "lib/message_box.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace {

thread_local int t_LastSaveError = 0;

struct sReason {
    int error;
    const char* text;
};

// What a save meets on a disk: full, closed to the user, or the name taken
// by something that is no file.
const sReason kReasons[] = {
    {ENOSPC, "ディスクの空き容量が足りません"},
    {EDQUOT, "ディスクの使用量の上限に達しました"},
    {EACCES, "書き込みが許可されていません"},
    {EPERM, "書き込みが許可されていません"},
    {EROFS, "ディスクが読み取り専用です"},
    {ENOENT, "保存先のフォルダが見つかりません"},
    {ENOTDIR, "保存先のフォルダが見つかりません"},
    {EISDIR, "同じ名前のフォルダがあります"},
    {EINVAL, "この名前のファイルには保存できません"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {ELOOP, "リンクをたどりきれません"},
    {EFBIG, "ファイルが大きすぎます"},
    {EIO, "ディスクの読み書きでエラーが起きました"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリが不足しています"},
    {EBUSY, "ファイルが使用中です"},
    {ETXTBSY, "ファイルが使用中です"},
    {EEXIST, "一時ファイルを作れません"},
};

}  // namespace

int LastSaveError() { return t_LastSaveError; }

void SetLastSaveError(int error) { t_LastSaveError = error; }

std::string SaveErrorReason(int error) {
    for (const sReason& r : kReasons)
        if (r.error == error) return r.text;
    return "予期しないエラーです（" + platform::Utf8ToCp932(platform::SystemErrorText(error)) + "）";
}

int SaveFailedBox(const std::string& path) {
    std::string text = path + " の保存に失敗！";
    if (LastSaveError() != 0) text += "\n" + SaveErrorReason(LastSaveError()) + "。";
    return ErrorBox(text);
}
