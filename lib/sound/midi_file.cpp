/*
 * Turns a Standard MIDI File held in memory into a single-track image, and reads events back out
 * of such an image. BuildMidiImage checks the header and walks the chunks, handing each MTrk body
 * to ParseTrack, which expands running status into sTrackEvent records. WriteImage then merges the
 * per-track lists by absolute time into the output. The records point into the file's bytes, so
 * the file must stay alive until WriteImage returns. cMidiFile reads a named file this way and
 * logs any refusal.
 */
#include "lib/sound/midi_file.h"

#include <cstring>
#include <functional>
#include <queue>
#include <utility>

#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/str_util.h"

namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// A bounded reader over part of a file.
struct sCursor {
    const uint8_t* p;
    const uint8_t* end;
    bool AtEnd() const { return p >= end; }
    // A variable-length quantity of at most four bytes, seven bits each.
    bool Vlq(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (p >= end) return false;
            const uint8_t b = *p++;
            // Seven bits per byte, most significant first: 81 00 gives (1 << 7) | 0 = 128. A byte
            // with its top bit clear ends the number.
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) break;
        }
        return true;
    }
    bool Skip(std::size_t n) {
        // Comparing against the remaining count, rather than moving the pointer first, keeps p
        // from passing end even for a huge count read from the file.
        if (static_cast<std::size_t>(end - p) < n) return false;
        p += n;
        return true;
    }
};

// An event of one track: absolute time, status, and its data bytes as the
// file holds them (for F0/F7 and FF including the count).
struct sTrackEvent {
    // Absolute ticks, the running sum of the track's deltas; data points into the file buffer and
    // is valid only while that buffer lives.
    uint64_t time;
    uint8_t status;
    const uint8_t* data;
    std::size_t size;
};

enum class eTrack { Ok, Truncated, NoEnd, NoStatus };

// Pushes events in file order, so their times never decrease, and stops at the first end-of-track
// meta event; later bytes in the chunk are ignored and endTime gets that event's time.
eTrack ParseTrack(const uint8_t* begin, const uint8_t* end, std::vector<sTrackEvent>& events, uint64_t& endTime) {
    sCursor c{begin, end};
    uint64_t time = 0;
    uint8_t status = 0;  // the running status starts afresh in every track
    for (;;) {
        if (c.AtEnd()) return eTrack::NoEnd;
        uint32_t delta = 0;
        if (!c.Vlq(delta) || c.AtEnd()) return eTrack::Truncated;
        time += delta;
        // A byte with its top bit set is a new status; otherwise the previous one repeats, so 90
        // 3C 40 followed by 00 3C 00 is read as a second 90 event.
        if (*c.p & 0x80) status = *c.p++;
        if (status == 0) return eTrack::NoStatus;
        // Starts right after the status byte, so for FF it covers the type, count and body, and
        // for F0/F7 the count and body; the image copies these bytes unchanged.
        const uint8_t* data = c.p;
        uint8_t metaType = 0;
        if (status == 0xF0 || status == 0xF7) {
            uint32_t count = 0;
            if (!c.Vlq(count) || !c.Skip(count)) return eTrack::Truncated;
        } else if (status == 0xFF) {
            uint32_t count = 0;
            if (c.AtEnd()) return eTrack::Truncated;
            metaType = *c.p++;
            if (!c.Vlq(count) || !c.Skip(count)) return eTrack::Truncated;
        } else if (!c.Skip(status >= 0xC0 && status <= 0xDF ? 1 : 2)) {
            return eTrack::Truncated;
        }
        if (status == 0xFF && metaType == 0x2F) {  // end of track: not stored
            endTime = time;
            return eTrack::Ok;
        }
        events.push_back({time, status, data, static_cast<std::size_t>(c.p - data)});
    }
}

std::string TrackReason(eTrack result, int track) {
    switch (result) {
        case eTrack::NoEnd: return StrPrintf("Init トラック%dに終端がない", track);
        case eTrack::NoStatus: return StrPrintf("Init トラック%dに状態バイトがない", track);
        default: return StrPrintf("Init トラック%dが途中で切れている", track);
    }
}

bool Refuse(std::string& reason, std::string text) {
    reason = std::move(text);
    return false;
}

bool ValidTimeDivision(uint16_t division) {
    if (division == 0) return false;
    if (!(division & 0x8000)) return true;
    // Top bit set: the high byte is the negated frame rate. For example, 0xE728 gives
    // -(int8_t)0xE7 = 25 fps and 0x28 = 40 ticks per frame.
    const int fps = -static_cast<int8_t>(division >> 8);
    return (fps == 24 || fps == 25 || fps == 29 || fps == 30) && (division & 0xFF) != 0;
}

void PutVlq(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    // The lowest seven bits go in first without a continuation bit, higher groups with it, and the
    // buffer is written backwards: 200 becomes 81 48.
    bytes[n++] = value & 0x7F;
    while (value >>= 7) bytes[n++] = static_cast<uint8_t>((value & 0x7F) | 0x80);
    while (n > 0) out.push_back(bytes[--n]);
}

void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Merges the tracks by time; at equal times the lower track comes first.
void WriteImage(const std::vector<std::vector<sTrackEvent>>& tracks, uint16_t division, std::vector<uint8_t>& image) {
    static const uint8_t kHeader[22] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 'M', 'T', 'r', 'k', 0, 0, 0, 0};
    std::size_t total = 0;
    for (const auto& t : tracks) total += t.size();
    image.assign(kHeader, kHeader + sizeof kHeader);
    image.reserve(sizeof kHeader + total * 4);
    image[12] = static_cast<uint8_t>(division >> 8);
    image[13] = static_cast<uint8_t>(division);

    using Head = std::pair<uint64_t, std::size_t>;  // time, track
    // A min-heap holding the next event of each non-empty track; pairs compare by time and then by
    // track, so at equal times the lower track comes out first.
    std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads;
    std::vector<std::size_t> next(tracks.size(), 0);
    for (std::size_t t = 0; t < tracks.size(); ++t)
        if (!tracks[t].empty()) heads.push({tracks[t][0].time, t});
    uint64_t previous = 0;
    while (!heads.empty()) {
        const std::size_t t = heads.top().second;
        heads.pop();
        const sTrackEvent& e = tracks[t][next[t]++];
        PutVlq(image, static_cast<uint32_t>(e.time - previous));
        previous = e.time;
        // Every status byte is written, with no running status, and ReadMidiImageEvent depends on
        // that.
        image.push_back(e.status);
        image.insert(image.end(), e.data, e.data + e.size);
        if (next[t] < tracks[t].size()) heads.push({tracks[t][next[t]].time, t});
    }
    PutBe32(image.data() + 18, static_cast<uint32_t>(image.size() - sizeof kHeader));
}

}  // namespace

bool BuildMidiImage(const std::vector<uint8_t>& file, std::vector<uint8_t>& image, std::string& reason) {
    image.clear();
    const std::size_t size = file.size();
    const uint8_t* f = file.data();
    if (size < 8 || std::memcmp(f, "MThd", 4) != 0) return Refuse(reason, "Init 標準MIDIでない(4)");
    if (Be32(f + 4) != 6 || size < 14) return Refuse(reason, "Init 標準MIDIでない(6)");
    const uint16_t format = Be16(f + 8);
    if (format == 2) return Refuse(reason, "Init 対応フォーマットが2でない");
    if (format > 2) return Refuse(reason, "Init 対応フォーマットが0または1でない");
    const uint16_t division = Be16(f + 12);
    if (!ValidTimeDivision(division)) return Refuse(reason, "Init 時間単位が不正");
    // Counts MTrk chunks only; chunks of other types in between are skipped without being counted,
    // and bytes after the last counted track are ignored.
    const int trackCount = Be16(f + 10);
    if (trackCount == 0) return Refuse(reason, "Init トラックがない");

    std::vector<std::vector<sTrackEvent>> tracks;
    uint64_t lastTime = 0;
    std::size_t pos = 14;
    while (static_cast<int>(tracks.size()) < trackCount) {
        if (size - pos < 8) {
            if (tracks.empty()) return Refuse(reason, "Init 標準MIDIでない(4)");
            return Refuse(reason, StrPrintf("Init トラック%dがない", static_cast<int>(tracks.size()) + 1));
        }
        const uint32_t length = Be32(f + pos + 4);
        // Checked against what remains after the 8-byte chunk header, so a chunk body never
        // reaches past the file and pos never passes size.
        if (length > size - pos - 8) return Refuse(reason, "Init チャンクの長さがファイルを超えている");
        const uint8_t* body = f + pos + 8;
        if (std::memcmp(f + pos, "MTrk", 4) == 0) {  // other chunks are skipped
            tracks.emplace_back();
            uint64_t endTime = 0;
            const eTrack result = ParseTrack(body, body + length, tracks.back(), endTime);
            if (result != eTrack::Ok) return Refuse(reason, TrackReason(result, static_cast<int>(tracks.size())));
            if (endTime > lastTime) lastTime = endTime;
        }
        pos += 8 + static_cast<std::size_t>(length);
    }
    // One end of track for the whole piece, when the longest track ends.
    static const uint8_t kEndOfTrack[2] = {0x2F, 0x00};
    // Goes into the last track at the latest end time. Because the heap emits lower tracks first
    // at equal times, this event comes out after every other one.
    tracks.back().push_back({lastTime, 0xFF, kEndOfTrack, 2});
    WriteImage(tracks, division, image);
    return true;
}

bool ReadMidiFile(const std::string& fileName, std::vector<uint8_t>& image, std::string& reason) {
    image.clear();
    std::vector<uint8_t> file;
    if (!ReadDataFile(fileName, file)) {
        reason = "Create ファイルが開けません";
        return false;
    }
    return BuildMidiImage(file, image, reason);
}

// Unlike sTrackEvent data, payload here starts after the count (and after the type for FF), so it
// is only the message body. Returns false when the event or its payload runs past the image.
bool ReadMidiImageEvent(const std::vector<uint8_t>& image, std::size_t pos, sMidiEvent& event) {
    if (pos >= image.size()) return false;
    sCursor c{image.data() + pos, image.data() + image.size()};
    if (!c.Vlq(event.delta) || c.AtEnd()) return false;
    event.status = *c.p++;
    event.metaType = 0;
    uint32_t count = 0;
    if (event.status == 0xF0 || event.status == 0xF7) {
        if (!c.Vlq(count)) return false;
    } else if (event.status == 0xFF) {
        if (c.AtEnd()) return false;
        event.metaType = *c.p++;
        if (!c.Vlq(count)) return false;
    } else {
        count = event.status >= 0xC0 && event.status <= 0xDF ? 1 : 2;
    }
    event.payload = c.p;
    event.payloadSize = count;
    if (!c.Skip(count)) return false;
    event.next = static_cast<std::size_t>(c.p - image.data());
    return true;
}

cMidiFile::cMidiFile(const std::string& fileName) : m_FileName(fileName) {
    std::string reason;
    if (!ReadMidiFile(fileName, m_Image, reason)) ReportLog("Midi %s %s", m_FileName.c_str(), reason.c_str());
}
