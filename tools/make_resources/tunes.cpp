/*
 * Builds each tune as MIDI bytes from a fixed score table. The melody text is parsed straight into
 * notes. The chord list becomes timed cChord spans that drive both the chord track and the bass
 * track. Drums repeat a one-bar pattern. BuildTune stacks a conductor track with the tempo and
 * metre, then the part tracks, each opened by Part. Time is counted in sixteenths and turned into
 * ticks by kUnit, and the melody must span exactly as many sixteenths as the chord list has bars.
 */
#include "tools/make_resources/tunes.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "tools/make_resources/midi_writer.h"

namespace resources {

namespace {

// 96 ticks per quarter gives 24 ticks per sixteenth, so a bar is 16 units or 384 ticks.
constexpr uint32_t kUnit = kTicksPerQuarter / 4;  // a sixteenth note
constexpr int kUnitsPerBar = 16;
// Channel 9, counted from zero, is the General MIDI percussion channel.
constexpr int kDrumChannel = 9;

enum class eChords { Pad, Arpeggio, Stabs };
enum class eBass { Walk, Pump };
enum class eDrums { None, Light, Rock };

// Chord names are a letter A .. G, optionally followed by # or b, then optionally by m for minor.
struct cScore {
    const char* name;
    int tempo;
    // One entry per bar; two chord names in one entry share the bar.
    std::vector<const char*> chords;
    // Notes as name, octave and length in sixteenths ("F#5/2", "r/4" a rest);
    // "|" closes a bar, which must hold exactly 16 sixteenths.
    const char* melody;
    int melodyProgram;
    int chordProgram;
    eChords chordStyle;
    int bassProgram;
    eBass bassStyle;
    eDrums drums;
};

const cScore kScores[kTuneCount] = {
    {"Title", 112, {"C", "Am", "F", "G", "C", "Em", "F G", "C"},
     "G4/4 C5/4 E5/4 G5/4 | A5/6 G5/2 E5/8 | F5/4 A5/4 C6/4 A5/4 | G5/12 r/4 | "
     "E5/4 G5/4 C6/6 B5/2 | A5/4 G5/4 E5/8 | F5/4 E5/4 D5/4 B4/4 | C5/12 r/4 |",
     56, 48, eChords::Pad, 33, eBass::Walk, eDrums::Light},
    {"WorldMap", 126, {"F", "Dm", "Bb", "C", "F", "Dm", "Gm C", "F"},
     "A4/2 C5/2 F5/4 E5/2 D5/2 C5/4 | D5/4 F5/2 A5/2 G5/4 F5/4 | F5/2 D5/2 Bb4/4 D5/4 F5/4 | E5/6 D5/2 C5/8 | "
     "A4/2 C5/2 F5/4 A5/4 C6/4 | A5/4 F5/2 D5/2 F5/8 | G5/2 F5/2 E5/2 D5/2 C5/2 D5/2 E5/4 | F5/12 r/4 |",
     79, 24, eChords::Arpeggio, 32, eBass::Walk, eDrums::Light},
    {"Challenge", 148, {"Am", "F", "G", "E", "Am", "F", "Dm E", "Am"},
     "A4/2 C5/2 E5/2 A5/4 G5/2 E5/4 | F5/4 E5/2 D5/2 C5/4 A4/4 | B4/2 D5/2 G5/4 F5/2 E5/2 D5/4 | E5/6 G#5/2 B5/8 | "
     "A5/2 G5/2 E5/2 C5/2 A4/4 E5/4 | F5/2 G5/2 A5/4 C6/4 A5/4 | D5/2 F5/2 A5/4 B4/2 D5/2 G#5/4 | A5/12 r/4 |",
     81, 18, eChords::Stabs, 38, eBass::Pump, eDrums::Rock},
    {"Option", 92, {"G", "Em", "C", "D", "G", "Em", "Am D", "G"},
     "B4/4 D5/4 G5/6 F#5/2 | E5/8 D5/4 B4/4 | C5/4 E5/4 G5/4 E5/4 | D5/12 r/4 | "
     "B4/4 D5/4 G5/4 B5/4 | A5/6 G5/2 E5/8 | C5/4 E5/4 F#5/4 A5/4 | G5/12 r/4 |",
     11, 4, eChords::Arpeggio, 32, eBass::Walk, eDrums::None},
    {"Stage", 140,
     {"C", "C", "F", "G", "Am", "F", "G", "G", "C", "E", "Am", "F", "Dm", "G", "C", "G"},
     "C5/2 C5/2 E5/2 G5/2 r/2 G5/2 E5/4 | C6/4 B5/2 A5/2 G5/8 | A5/2 A5/2 C6/2 A5/2 r/2 G5/2 F5/4 | G5/4 F5/2 E5/2 D5/8 | "
     "E5/2 E5/2 A5/2 C6/2 r/2 B5/2 A5/4 | F5/4 A5/2 C6/2 A5/8 | G5/2 A5/2 B5/2 D6/2 r/2 C6/2 B5/4 | G5/12 r/4 | "
     "E5/2 G5/2 C6/4 B5/2 A5/2 G5/4 | G#5/2 B5/2 E6/4 D6/2 C6/2 B5/4 | C6/2 B5/2 A5/4 E5/4 A5/4 | F5/2 G5/2 A5/4 C6/4 A5/4 | "
     "D6/4 C6/2 A5/2 F5/4 D5/4 | G5/6 F5/2 E5/4 D5/4 | C5/2 E5/2 G5/2 C6/2 G5/2 E5/2 C5/4 | D5/4 G4/4 B4/4 D5/4 |",
     80, 16, eChords::Stabs, 34, eBass::Walk, eDrums::Rock},
    {"Boss", 160, {"Dm", "Dm", "Bb", "A", "Dm", "Gm", "Bb A", "Dm"},
     "D5/2 D5/2 F5/2 D5/2 A5/4 G5/4 | F5/2 E5/2 D5/2 E5/2 F5/4 A4/4 | Bb4/2 D5/2 F5/2 Bb5/2 A5/4 F5/4 | E5/4 C#5/4 A4/8 | "
     "D5/2 F5/2 A5/2 D6/2 C6/4 A5/4 | G5/2 Bb5/2 D6/4 C6/2 Bb5/2 A5/4 | Bb5/4 A5/4 G5/2 F5/2 E5/4 | D5/12 r/4 |",
     30, 19, eChords::Stabs, 38, eBass::Pump, eDrums::Rock},
};

// Gives semitones above C. The argument must be an upper-case A .. G, since it indexes the table
// directly.
int PitchClass(char letter) {
    static const int kClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
    return kClasses[letter - 'A'];
}

// Writes the melody; answers the number of sixteenths it spans.
int WriteMelody(cMidiTrack& track, int channel, const char* text) {
    // at counts sixteenths from the start and barStart marks the last bar line, so each "|" checks
    // the bar it closes.
    std::istringstream in(text);
    std::string token;
    int at = 0, barStart = 0;
    while (in >> token) {
        if (token == "|") {
            if (at - barStart != kUnitsPerBar) throw std::logic_error("a bar of the melody is not 16 sixteenths");
            barStart = at;
            continue;
        }
        const std::size_t slash = token.find('/');
        const int length = std::stoi(token.substr(slash + 1));
        if (token[0] != 'r') {
            std::size_t i = 1;
            int key = PitchClass(token[0]);
            if (token[i] == '#') ++key, ++i;
            else if (token[i] == 'b') --key, ++i;
            // Octaves put C4 at key 60: "A4" gives 9 + 12 * 5 = 69, and "Bb4" gives 11 - 1 + 60 =
            // 70.
            key += 12 * (std::stoi(token.substr(i, slash - i)) + 1);
            // Each note starts on its sixteenth and ends 4 ticks short of its full length, so a
            // 4-sixteenth note lasts 92 ticks.
            track.Note(channel, static_cast<uint32_t>(at) * kUnit, static_cast<uint32_t>(length) * kUnit - 4, key, 100);
        }
        at += length;
    }
    return at;
}

struct cChord {
    int root;    // pitch class
    bool minor;
    int start;   // sixteenths from the beginning
    int length;  // sixteenths
};

// Each bar's entry splits into equal parts. For example, "F G" in bar 6 gives F at sixteenth 96
// and G at 104, each 8 sixteenths long.
std::vector<cChord> Chords(const cScore& s) {
    std::vector<cChord> chords;
    for (std::size_t bar = 0; bar < s.chords.size(); ++bar) {
        std::istringstream in(s.chords[bar]);
        std::vector<std::string> names;
        for (std::string name; in >> name;) names.push_back(name);
        const int each = kUnitsPerBar / static_cast<int>(names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string& n = names[k];
            int root = PitchClass(n[0]);
            std::size_t i = 1;
            if (i < n.size() && n[i] == '#') ++root, ++i;
            else if (i < n.size() && n[i] == 'b') --root, ++i;
            // Adding 12 before the modulo keeps a flattened C (pitch class -1) at 11. minor is set
            // only when an m follows the letter and any accidental.
            chords.push_back({(root + 12) % 12, i < n.size() && n[i] == 'm',
                              static_cast<int>(bar) * kUnitsPerBar + static_cast<int>(k) * each, each});
        }
    }
    return chords;
}

void WriteChords(cMidiTrack& track, int channel, eChords style, const std::vector<cChord>& chords) {
    for (const cChord& c : chords) {
        // Roots above G drop an octave, keeping every root between 56 and 67: A gives 57 and G
        // gives 67.
        const int root = 60 + c.root - (c.root > 7 ? 12 : 0);
        // These are the root, the third (3 semitones up for minor, 4 for major), the fifth and the
        // octave. Pad and stabs use only the first three.
        const int keys[4] = {root, root + (c.minor ? 3 : 4), root + 7, root + 12};
        const uint32_t start = static_cast<uint32_t>(c.start) * kUnit;
        switch (style) {
        case eChords::Pad:
            for (int k = 0; k < 3; ++k) track.Note(channel, start, static_cast<uint32_t>(c.length) * kUnit, keys[k], 58);
            break;
        case eChords::Arpeggio: {
            // Eighth notes go up and down the chord, so a chord of 8 sixteenths plays only the
            // first four steps of the order.
            static const int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int step = 0; step < c.length / 2; ++step)
                track.Note(channel, start + static_cast<uint32_t>(step) * 2 * kUnit, 2 * kUnit, keys[kOrder[step % 8]], 62);
            break;
        }
        case eChords::Stabs:
            // Plays one triad per beat on the off-beat eighth (units 2, 6, 10 and 14 of a full
            // bar), each 2 * 24 - 6 = 42 ticks long.
            for (int beat = 0; beat < c.length / 4; ++beat)
                for (int k = 0; k < 3; ++k)
                    track.Note(channel, start + static_cast<uint32_t>(beat * 4 + 2) * kUnit, 2 * kUnit - 6, keys[k], 66);
            break;
        }
    }
}

void WriteBass(cMidiTrack& track, int channel, eBass style, const std::vector<cChord>& chords) {
    for (const cChord& c : chords) {
        // Bass roots lie between 36 and 47, an octave and more below the chords.
        const int root = 36 + c.root;
        const uint32_t start = static_cast<uint32_t>(c.start) * kUnit;
        if (style == eBass::Pump) {
            // Eighth notes on the root, with every fourth one an octave up.
            for (int step = 0; step < c.length / 2; ++step)
                track.Note(channel, start + static_cast<uint32_t>(step) * 2 * kUnit, 2 * kUnit - 6,
                           root + (step % 4 == 3 ? 12 : 0), 92);
        } else {
            // Quarter notes on the root, the fifth, the octave and the fifth again.
            static const int kWalk[4] = {0, 7, 12, 7};
            for (int beat = 0; beat < c.length / 4; ++beat)
                track.Note(channel, start + static_cast<uint32_t>(beat) * 4 * kUnit, 4 * kUnit - 8, root + kWalk[beat % 4], 88);
        }
    }
}

void WriteDrums(cMidiTrack& track, eDrums style, int bars) {
    constexpr int kKick = 36, kSnare = 38, kSideStick = 37, kClosedHat = 42, kCrash = 49;
    for (int bar = 0; bar < bars; ++bar) {
        // Each bar starts 384 ticks after the previous one. The pattern is the same in every bar,
        // apart from the rock crash on bar 0.
        const uint32_t base = static_cast<uint32_t>(bar) * kTicksPerBar;
        auto hit = [&](int unit, int key, int velocity) {
            track.Note(kDrumChannel, base + static_cast<uint32_t>(unit) * kUnit, kUnit, key, velocity);
        };
        if (style == eDrums::Rock) {
            // Kicks fall on beats 1 and 3 and on the eighth after beat 3, and snares on beats 2
            // and 4. Closed hats play every eighth, louder on the beats.
            for (int u : {0, 8, 10}) hit(u, kKick, 96);
            for (int u : {4, 12}) hit(u, kSnare, 90);
            for (int u = 0; u < kUnitsPerBar; u += 2) hit(u, kClosedHat, u % 4 == 0 ? 70 : 52);
            if (bar == 0) hit(0, kCrash, 80);
        } else {
            // Kick on beats 1 and 3, side stick on beats 2 and 4, and a closed hat on each
            // off-beat eighth.
            for (int u : {0, 8}) hit(u, kKick, 78);
            for (int u : {4, 12}) hit(u, kSideStick, 64);
            for (int u = 2; u < kUnitsPerBar; u += 4) hit(u, kClosedHat, 48);
        }
    }
}

// Controllers 7 and 10 are the General MIDI channel volume and pan. 64 is centre, so the chords at
// 44 sit left of the other parts.
cMidiTrack Part(const char* name, int channel, int program, int volume, int pan) {
    cMidiTrack t(name);
    t.Program(channel, program);
    t.Controller(channel, 0, 7, volume);
    t.Controller(channel, 0, 10, pan);
    return t;
}

}  // namespace

// The number of chord entries is the tune's length in bars. n must lie in 0 .. kTuneCount - 1.
int TuneBars(int n) { return static_cast<int>(kScores[n].chords.size()); }

std::vector<uint8_t> BuildTune(int n) {
    const cScore& s = kScores[n];
    const int bars = TuneBars(n);
    std::vector<cMidiTrack> tracks;
    cMidiTrack conductor(s.name);
    conductor.Tempo(0, s.tempo);
    conductor.TimeSignature(0, 4, 2);
    tracks.push_back(conductor);

    cMidiTrack melody = Part("Melody", 0, s.melodyProgram, 100, 64);
    // A melody that does not exactly fill the chord bars throws, so a mismatched score stops the
    // build.
    if (WriteMelody(melody, 0, s.melody) != bars * kUnitsPerBar)
        throw std::logic_error("the melody and the chords differ in length");
    tracks.push_back(melody);
    // The chord and bass tracks share this one parsed list, so they change harmony together.
    const std::vector<cChord> chords = Chords(s);
    cMidiTrack chordTrack = Part("Chords", 1, s.chordProgram, 78, 44);
    WriteChords(chordTrack, 1, s.chordStyle, chords);
    tracks.push_back(chordTrack);
    cMidiTrack bass = Part("Bass", 2, s.bassProgram, 96, 64);
    WriteBass(bass, 2, s.bassStyle, chords);
    tracks.push_back(bass);
    if (s.drums != eDrums::None) {
        cMidiTrack drums = Part("Drums", kDrumChannel, 0, 84, 64);
        WriteDrums(drums, s.drums, bars);
        tracks.push_back(drums);
    }
    // The length passed is a whole number of bars: 8 bars give 3072 ticks.
    return EncodeMidiFile(kTicksPerQuarter, tracks, static_cast<uint32_t>(bars) * kTicksPerBar);
}

}  // namespace resources
