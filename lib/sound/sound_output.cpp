/*
 * Opens the shared audio device on demand and turns record file names into existing native files
 * for the players; the only state is the one-time report flag.
 */
#include "lib/sound/sound_output.h"

#include <atomic>

#include "lib/paths.h"
#include "lib/report_log.h"
#include "platform/audio/audio_output.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"

void EnsureSoundOutput() {
    static std::atomic<bool> reported{false};
    std::string error;
    if (platform::audio::OpenOutput(&error)) return;
    // exchange lets only the first failing call log, even across threads; later calls still try to
    // open the device, silently.
    if (!reported.exchange(true))
        ReportLog("サウンドデバイスを開けません %s", platform::Utf8ToCp932(error).c_str());
}

std::string MediaFilePath(const std::string& fileName) {
    if (fileName.empty()) return std::string();
    std::string native = NativeDataPath(fileName);
    if (native.empty() || !platform::FileExists(native) || platform::IsDirectory(native)) return std::string();
    return native;
}
