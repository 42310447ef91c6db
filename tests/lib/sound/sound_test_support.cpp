/*
 * Builds inputs and fakes for the music tests. It assembles MIDI files byte by byte from tracks,
 * encodes an Ogg Vorbis sine tone with libvorbis, records what a MIDI sink receives in a
 * thread-safe list, and sets up a playback that uses the test's clock and no thread of its own.
 * Track methods append events, each prefixed with its delta time. Smf writes a header and wraps
 * each track in an MTrk chunk. The sink and the test share one Recorder through a shared_ptr, and
 * Add wakes any WaitFor. Loading this file registers a null audio environment with gtest.
 */
#include "tests/lib/sound/sound_test_support.h"

#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/null_audio.h"

namespace soundtest {

// Starts from the low 7 bits and puts each higher group in front with the top bit set. For example
// 480 = 3 × 128 + 96 gives 0x83 0x60, and 0 gives a single 0x00.
std::vector<uint8_t> Vlq(uint32_t value) {
    std::vector<uint8_t> out{static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), static_cast<uint8_t>((value & 0x7F) | 0x80));
    return out;
}

// The delta goes first as a VLQ, then the bytes exactly as given. There is no running status, so
// every event carries its own status byte.
Track& Track::Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    const auto d = Vlq(delta);
    m_Bytes.insert(m_Bytes.end(), d.begin(), d.end());
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

Track& Track::NoteOn(uint32_t delta, int channel, int key, int velocity) {
    // The channel must be 0–15 to stay within the low nibble of the status byte.
    return Event(delta, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
}

Track& Track::NoteOff(uint32_t delta, int channel, int key) {
    return Event(delta, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

Track& Track::Tempo(uint32_t delta, uint32_t t) {
    // Meta type 0x51 with length 3, then microseconds per quarter in three big-endian bytes; for
    // example 500000 gives 07 A1 20.
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(t >> 16), static_cast<uint8_t>(t >> 8),
                         static_cast<uint8_t>(t)});
}

Track& Track::Meta(uint32_t delta, uint8_t type, const std::string& text) {
    Event(delta, {0xFF, type});
    // The text length is written as a VLQ, so text longer than 127 bytes takes a multi-byte count.
    const auto n = Vlq(static_cast<uint32_t>(text.size()));
    m_Bytes.insert(m_Bytes.end(), n.begin(), n.end());
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    return *this;
}

Track& Track::SysEx(uint32_t delta, const std::vector<uint8_t>& body) {
    Event(delta, {0xF0});
    const auto n = Vlq(static_cast<uint32_t>(body.size()));
    m_Bytes.insert(m_Bytes.end(), n.begin(), n.end());
    m_Bytes.insert(m_Bytes.end(), body.begin(), body.end());
    return *this;
}

Track& Track::End(uint32_t delta) { return Event(delta, {0xFF, 0x2F, 0x00}); }

// All fields are big-endian: a 32-bit length, then the 16-bit format, track count and division.
// The caller passes the length, so a test can write a wrong one.
std::vector<uint8_t> Header(int length, int format, int tracks, int division) {
    return {'M', 'T', 'h', 'd', static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), static_cast<uint8_t>(format >> 8),
            static_cast<uint8_t>(format), static_cast<uint8_t>(tracks >> 8), static_cast<uint8_t>(tracks),
            static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division)};
}

std::vector<uint8_t> Chunk(const char* tag, const std::vector<uint8_t>& body) {
    const uint32_t n = static_cast<uint32_t>(body.size());
    std::vector<uint8_t> out(tag, tag + 4);
    // The four-byte size is big-endian, and tag must point to at least four characters.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(n >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> Smf(int format, int division, const std::vector<Track>& tracks) {
    // A length of 6 covers the three 16-bit header fields.
    std::vector<uint8_t> out = Header(6, format, static_cast<int>(tracks.size()), division);
    for (const Track& t : tracks) {
        const auto c = Chunk("MTrk", t.Bytes());
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(int frames, int rate, int channels) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // On failure the result is an empty vector; 0.3 is the VBR quality.
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_page og;
    ogg_packet op, header, comments, codebooks;
    auto putPage = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // The three header packets are flushed onto their own pages before any audio packet goes in.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) putPage(og);
    const int block = 1024;
    // The loop runs while done <= frames, so one extra pass with n == 0 marks the end of the
    // stream. For 2205 frames the passes are 1024, 1024, 157, then the end marker. For 0 frames
    // the end marker comes at once, giving headers with no samples.
    for (int done = 0; done <= frames;) {
        const int n = std::min(block, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * (done + i) / rate);
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
            done = frames + 1;
        }
        // Takes every block the analyser has ready and every packet from each block, writing out
        // pages as they fill.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) putPage(og);
            }
        }
    }
    while (ogg_stream_flush(&os, &og) != 0) putPage(og);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<SentEvent> Recorder::Events() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Returns a copy taken under the lock, so a caller can read while another thread keeps adding.
    return m_Events;
}

std::vector<SentEvent> Recorder::Shorts() {
    std::vector<SentEvent> out;
    for (const SentEvent& e : Events())
        if (e.kind == "short") out.push_back(e);
    return out;
}

void Recorder::Clear() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Events.clear();
}

void Recorder::Add(SentEvent event) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(std::move(event));
    }
    // Notifies after the lock is released, so the woken waiter can take the lock at once.
    m_Arrived.notify_all();
}

bool Recorder::WaitFor(const std::string& kind, uint8_t firstByte) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The predicate scans every event so far, so an event recorded before the wait began also
    // counts. The wait gives false after 30 seconds.
    return m_Arrived.wait_for(lock, std::chrono::seconds(30), [&] {
        for (const SentEvent& e : m_Events)
            if (e.kind == kind && !e.bytes.empty() && e.bytes[0] == firstByte) return true;
        return false;
    });
}

namespace {

class RecordingSinkImpl : public platform::audio::MidiSink {
public:
    explicit RecordingSinkImpl(std::shared_ptr<Recorder> r) : m_Recorder(std::move(r)) {}
    void ShortMessage(uint8_t status, uint8_t d1, uint8_t d2) override { m_Recorder->Add({"short", {status, d1, d2}}); }
    void SysEx(const uint8_t* bytes, std::size_t size) override {
        m_Recorder->Add({"sysex", std::vector<uint8_t>(bytes, bytes + size)});
    }
    void SoundOff() override { m_Recorder->Add({"off", {}}); }
    void Reset() override { m_Recorder->Add({"reset", {}}); }

private:
    std::shared_ptr<Recorder> m_Recorder;
};

// Registered at static initialisation, so the environment is in place before any test in the
// binary runs.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new t4test::NullAudioOutput);

}  // namespace

std::unique_ptr<platform::audio::MidiSink> RecordingSink(std::shared_ptr<Recorder> recorder) {
    return std::make_unique<RecordingSinkImpl>(std::move(recorder));
}

sMidiPlayback ManualPlayback(FakeClock& clock, std::shared_ptr<Recorder> recorder) {
    sMidiPlayback playback;
    playback.clock = &clock;
    // Every sink opened records into the same recorder. The error argument is ignored and opening
    // never fails.
    playback.openSink = [recorder](std::string*) { return RecordingSink(recorder); };
    // With no thread of its own, tests move playback by advancing the clock and stepping the
    // sequencer.
    playback.ownThread = false;
    return playback;
}

}  // namespace soundtest
