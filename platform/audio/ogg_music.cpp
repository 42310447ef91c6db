#include "platform/audio/ogg_music.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/os/files.h"

namespace platform::audio {
namespace {

// libvorbisfile reads through these, over a file we opened ourselves.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
    return std::fread(buffer, size, count, static_cast<FILE*>(source));
}
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<FILE*>(source), static_cast<long>(offset), whence);
}
int CloseCallback(void* source) { return std::fclose(static_cast<FILE*>(source)); }
long TellCallback(void* source) { return std::ftell(static_cast<FILE*>(source)); }

const char* VorbisError(int code) {
    switch (code) {
        case OV_EREAD: return "read error";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "damaged Vorbis header";
        case OV_EFAULT: return "decoder fault";
        default: return "damaged Ogg data";
    }
}

bool SupportedLayout(const vorbis_info* info) {
    return info && info->channels >= 1 && info->channels <= 8 && info->rate > 0;
}

}  // namespace

// The open file, the converter of the current link's layout to the mix format,
// and the converted samples waiting to be mixed.
struct OggMusic::Decoder {
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    long rate = 0;
    int link = -1;
    int64_t passFrames = 0;  // decoded since the last rewind
    SDL_AudioStream* stream = nullptr;
    std::vector<float> block;    // one decoded block, interleaved
    std::vector<float> ready;    // converted, in the mix format
    std::size_t readyRead = 0;   // samples of ready already mixed

    ~Decoder() {
        if (stream) SDL_FreeAudioStream(stream);
        if (open) ov_clear(&file);
    }
    bool MakeStream(const vorbis_info* info) {
        if (stream) SDL_FreeAudioStream(stream);
        channels = info->channels;
        rate = info->rate;
        stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                    AUDIO_F32SYS, kMixChannels, kMixRate);
        return stream != nullptr;
    }
    std::size_t ReadyCount() const { return ready.size() - readyRead; }
    // Moves what the converter has finished into ready.
    void Collect() {
        if (readyRead > 0) {  // keep only what is still to be mixed
            ready.erase(ready.begin(), ready.begin() + static_cast<std::ptrdiff_t>(readyRead));
            readyRead = 0;
        }
        const int bytes = SDL_AudioStreamAvailable(stream);
        if (bytes <= 0) return;
        const std::size_t old = ready.size();
        ready.resize(old + static_cast<std::size_t>(bytes) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, ready.data() + old, bytes);
        ready.resize(old + static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
    }
    void Flush() {
        SDL_AudioStreamFlush(stream);
        Collect();
    }
    void Restart() {
        passFrames = 0;
        SDL_AudioStreamClear(stream);
        ready.clear();
        readyRead = 0;
    }
};

std::shared_ptr<OggMusic> OggMusic::Open(const std::string& nativePath, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<OggMusic>();
    };
    // Only a regular file is streamed (a FIFO in its place must not hang the program).
    FILE* f = platform::OpenRegularFileStream(nativePath);
    if (!f) return fail("cannot open the file");
    auto decoder = std::make_unique<Decoder>();
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    const int result = ov_open_callbacks(f, &decoder->file, nullptr, 0, callbacks);
    if (result != 0) {
        std::fclose(f);  // a failed open leaves the file to us
        return fail(VorbisError(result));
    }
    decoder->open = true;
    const vorbis_info* info = ov_info(&decoder->file, -1);
    if (!SupportedLayout(info)) return fail("unsupported channel layout or rate");
    if (!ov_seekable(&decoder->file)) return fail("the file cannot be rewound");
    if (!decoder->MakeStream(info)) return fail(SDL_GetError());
    return std::shared_ptr<OggMusic>(new OggMusic(std::move(decoder)));
}

OggMusic::OggMusic(std::unique_ptr<Decoder> decoder) : m_Decoder(std::move(decoder)) {}

OggMusic::~OggMusic() = default;

void OggMusic::SetLoopCount(int32_t count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LoopCount = count < 0 ? 0 : count;
}

void OggMusic::Play() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Decoder->Restart();
        m_RepeatsDone = 0;
        m_Ended = false;
        m_Playing = ov_pcm_seek(&m_Decoder->file, 0) == 0;
    }
    WakeOutput();
}

void OggMusic::Stop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Playing = false;
}

bool OggMusic::IsPlaying() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Playing;
}

int32_t OggMusic::RepeatsDone() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_RepeatsDone;
}

void OggMusic::SetGain(float gain) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gain = gain;
}

bool OggMusic::Refill() {
    Decoder& d = *m_Decoder;
    for (int holes = 0;;) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&d.file, &pcm, 1024, &link);
        if (got == OV_HOLE && ++holes < 1000) continue;  // a gap in the data: go on after it
        if (got < 0) return false;                       // damaged beyond repair: the piece ends here
        if (got == 0) {
            // A piece without samples would repeat forever without sounding.
            const bool again = m_LoopCount == kEndless || m_RepeatsDone < m_LoopCount;
            if (!again || d.passFrames == 0 || ov_pcm_seek(&d.file, 0) != 0) return false;
            if (m_RepeatsDone < kEndless) ++m_RepeatsDone;
            d.passFrames = 0;
            continue;  // the converter keeps its state, so the repeat is seamless
        }
        d.passFrames += got;
        if (link != d.link) {
            // A chained file may change its layout from one link to the next.
            const vorbis_info* info = ov_info(&d.file, link);
            if (!SupportedLayout(info)) return false;
            if (info->channels != d.channels || info->rate != d.rate) {
                d.Flush();
                if (!d.MakeStream(info)) return false;
            }
            d.link = link;
        }
        d.block.resize(static_cast<std::size_t>(got) * d.channels);
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < d.channels; ++c) d.block[static_cast<std::size_t>(i) * d.channels + c] = pcm[c][i];
        if (SDL_AudioStreamPut(d.stream, d.block.data(), static_cast<int>(d.block.size() * sizeof(float))) != 0)
            return false;
        d.Collect();
        return true;
    }
}

void OggMusic::MixInto(float* out, int frames) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Playing) return;
    Decoder& d = *m_Decoder;
    const std::size_t want = static_cast<std::size_t>(frames) * kMixChannels;
    while (!m_Ended && d.ReadyCount() < want) {
        if (!Refill()) {
            d.Flush();
            m_Ended = true;
        }
    }
    const std::size_t n = std::min(want, d.ReadyCount());
    const float* from = d.ready.data() + d.readyRead;
    for (std::size_t i = 0; i < n; ++i) out[i] += from[i] * m_Gain;
    d.readyRead += n;
    if (m_Ended && d.ReadyCount() == 0) m_Playing = false;
}

}  // namespace platform::audio
