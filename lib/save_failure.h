#pragma once
// Why a save failed, in the user's words. A save answers only 1 or 0 up
// through the record layers, so the system's error number of the last file
// write that failed is kept per thread (as errno is) until the box that
// reports it: every "<file> の保存に失敗！" box of both programs names the
// reason from it.
#include <string>

// The error number of this thread's last file write: 0 after one that
// succeeded.
int LastSaveError();
void SetLastSaveError(int error);

// The reason for a system error number, in Japanese (CP932): a full disk
// "ディスクの空き容量が足りません", a refused write "書き込みが許可されていません", ...
// An error without words of its own gives the system's text.
std::string SaveErrorReason(int error);

// "<path> の保存に失敗！" in an error box, with the reason of this thread's
// last failed write on the next line when there is one.
int SaveFailedBox(const std::string& path);
