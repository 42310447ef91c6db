/*
 * Synthesises short sound effects into a floating-point mix and encodes them as RIFF wave files.
 * Each effect function sizes a cSynth to its duration. It then adds notes (a waveform with an
 * exponential pitch sweep, shaped by a cEnvelope) and noise bursts, which sum where they overlap.
 * Finally it reads the mix back as clipped 8-bit samples. BuildSystemSounds and BuildEffectSounds
 * call the effect functions in a fixed order and wrap each result with EncodeWave8.
 */
#include "tools/make_resources/waves.h"

#include <algorithm>
#include <cmath>

#include "model/random.h"
#include "tools/make_resources/byte_writer.h"

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class eShape { Square, Pulse, Triangle, Sine, Saw };

// Attack, then a fall to the sustain level over the decay, held, and a
// release at the end of the note.
struct cEnvelope {
    // Times are in seconds. sustain is a level from 0 to 1, relative to the peak reached after the
    // attack.
    double attack = 0.003;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

struct cNote {
    double start;     // seconds
    double length;    // seconds
    double from, to;  // frequency in Hz, swept exponentially
    eShape shape;
    double volume;
    cEnvelope envelope;
};

// The decay branch runs only when decay is above zero, since a t that fails the attack test is
// never below attack + 0. For kPluck at t = 0.062: 1 - 0.65 * 0.06 / 0.12 = 0.675.
double Level(const cEnvelope& e, double t, double length) {
    double level = e.sustain;
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    const double left = length - t;
    // The release scales whichever level applies and reaches 0 at the note's end. For a 0.22 s
    // note with a 0.05 s release, the level at t = 0.2 is multiplied by 0.4.
    if (left < e.release) level *= std::max(0.0, left / e.release);
    return level;
}

double Wave(eShape shape, double phase) {
    // Only the fractional part of the phase is used, so the phase may grow without bound.
    const double f = phase - std::floor(phase);
    switch (shape) {
    case eShape::Square: return f < 0.5 ? 1.0 : -1.0;
    case eShape::Pulse: return f < 0.25 ? 1.0 : -1.0;
    case eShape::Triangle: return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
    case eShape::Sine: return std::sin(2 * kPi * f);
    case eShape::Saw: return 2.0 * f - 1.0;
    }
    return 0.0;
}

class cSynth {
public:
    // The mix length truncates seconds * kWaveRate, so 0.035 s gives 771 samples.
    explicit cSynth(double seconds) : m_Mix(static_cast<std::size_t>(seconds * kWaveRate), 0.0) {}

    void Play(const cNote& n) {
        double phase = 0.0;
        const std::size_t first = static_cast<std::size_t>(n.start * kWaveRate);
        const std::size_t count = static_cast<std::size_t>(n.length * kWaveRate);
        for (std::size_t i = 0; i < count && first + i < m_Mix.size(); ++i) {
            const double t = static_cast<double>(i) / kWaveRate;
            // Exponential sweep: halfway through a note going from 250 Hz to 1000 Hz, the
            // frequency is 500 Hz. from must not be zero.
            const double freq = n.from * std::pow(n.to / n.from, t / n.length);
            // Accumulating the phase, instead of using freq * t, keeps the wave continuous while
            // the frequency changes.
            phase += freq / kWaveRate;
            // Notes add into the mix, so overlapping notes sum and may go past ±1 until Samples
            // clips them. Samples past the mix's end are dropped by the loop test.
            m_Mix[first + i] += n.volume * Level(n.envelope, t, n.length) * Wave(n.shape, phase);
        }
    }
    // Noise that holds each random value for hold samples (longer holds sound lower).
    void Noise(double start, double length, double volume, int hold, const cEnvelope& envelope, uint32_t seed) {
        cRandom random(seed);
        double value = 0.0;
        const std::size_t first = static_cast<std::size_t>(start * kWaveRate);
        const std::size_t count = static_cast<std::size_t>(length * kWaveRate);
        for (std::size_t i = 0; i < count && first + i < m_Mix.size(); ++i) {
            // A hold below 1 counts as 1, which picks a new value every sample.
            if (i % static_cast<std::size_t>(std::max(hold, 1)) == 0) value = random.Range(-10000, 10000) / 10000.0;
            m_Mix[first + i] += volume * Level(envelope, static_cast<double>(i) / kWaveRate, length) * value;
        }
    }
    // 8-bit unsigned samples, clipped.
    std::vector<uint8_t> Samples() const {
        std::vector<uint8_t> out(m_Mix.size());
        for (std::size_t i = 0; i < m_Mix.size(); ++i)
            out[i] = static_cast<uint8_t>(128 + std::lround(std::clamp(m_Mix[i], -1.0, 1.0) * 127.0));
        return out;
    }

private:
    std::vector<double> m_Mix;
};

// Equal-tempered frequency of a MIDI note number.
double Hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

const cEnvelope kBlip{0.002, 0.0, 1.0, 0.015};
const cEnvelope kPluck{0.002, 0.12, 0.35, 0.05};
// Sustain 0 means the level reaches silence 0.302 s into the note, so any longer note is silent
// from then on.
const cEnvelope kBell{0.002, 0.30, 0.0, 0.02};
// With a 0.6 s release, a note of 0.6 s or less fades over its whole length.
const cEnvelope kFade{0.005, 0.0, 1.0, 0.6};

// A run of equal notes.
void Run(cSynth& s, double start, double step, std::initializer_list<int> notes, eShape shape, double volume,
         const cEnvelope& envelope, double length = 0.0) {
    // Notes start step seconds apart. With no length given, each lasts exactly one step; a longer
    // length makes them overlap.
    double t = start;
    for (int n : notes) {
        s.Play({t, length > 0 ? length : step, Hz(n), Hz(n), shape, volume, envelope});
        t += step;
    }
}

std::vector<uint8_t> CursorMove() {
    cSynth s(0.05);
    s.Play({0, 0.045, 1320, 1320, eShape::Pulse, 0.35, kBlip});
    return s.Samples();
}

std::vector<uint8_t> Decide() {
    cSynth s(0.17);
    s.Play({0, 0.06, Hz(81), Hz(81), eShape::Square, 0.35, kBlip});
    s.Play({0.06, 0.11, Hz(88), Hz(88), eShape::Square, 0.35, kBlip});
    return s.Samples();
}

std::vector<uint8_t> Cancel() {
    cSynth s(0.17);
    s.Play({0, 0.06, Hz(76), Hz(76), eShape::Square, 0.35, kBlip});
    s.Play({0.06, 0.11, Hz(69), Hz(64), eShape::Square, 0.35, kBlip});
    return s.Samples();
}

std::vector<uint8_t> Error() {
    cSynth s(0.27);
    s.Play({0, 0.1, 190, 175, eShape::Saw, 0.45, kBlip});
    s.Play({0.13, 0.13, 160, 145, eShape::Saw, 0.45, kBlip});
    return s.Samples();
}

std::vector<uint8_t> MenuCall() {
    cSynth s(0.22);
    Run(s, 0, 0.04, {72, 76, 79, 84}, eShape::Triangle, 0.5, kBlip);
    s.Play({0.16, 0.06, Hz(88), Hz(88), eShape::Triangle, 0.4, kBlip});
    return s.Samples();
}

std::vector<uint8_t> Save() {
    cSynth s(0.62);
    // Each 0.42 s bell overlaps the next two, joined by a quieter 0.3 s copy an octave up.
    Run(s, 0, 0.1, {84, 88, 91}, eShape::Sine, 0.3, kBell, 0.42);
    Run(s, 0, 0.1, {96, 100, 103}, eShape::Sine, 0.08, kBell, 0.3);
    s.Play({0.3, 0.32, Hz(96), Hz(96), eShape::Sine, 0.3, kBell});
    return s.Samples();
}

std::vector<uint8_t> PageSwitch() {
    cSynth s(0.14);
    s.Noise(0, 0.13, 0.3, 1, {0.02, 0.0, 1.0, 0.09}, 7);
    s.Play({0, 0.12, 500, 1400, eShape::Triangle, 0.25, kBlip});
    return s.Samples();
}

std::vector<uint8_t> Damage() {
    cSynth s(0.26);
    s.Play({0, 0.25, 420, 70, eShape::Square, 0.4, {0.002, 0.0, 1.0, 0.08}});
    s.Noise(0, 0.15, 0.3, 3, {0.001, 0.0, 1.0, 0.1}, 11);
    return s.Samples();
}

std::vector<uint8_t> HeroDeath() {
    cSynth s(0.92);
    Run(s, 0, 0.09, {79, 78, 77, 76}, eShape::Square, 0.3, kBlip);
    // The four steps end at 4 * 0.09 = 0.36 s. Then two tones, an octave apart, each fall 27
    // semitones together.
    s.Play({0.36, 0.55, Hz(75), Hz(48), eShape::Square, 0.32, {0.002, 0.0, 1.0, 0.25}});
    s.Play({0.36, 0.55, Hz(63), Hz(36), eShape::Triangle, 0.3, {0.002, 0.0, 1.0, 0.25}});
    return s.Samples();
}

std::vector<uint8_t> EnemyDeath() {
    cSynth s(0.32);
    s.Noise(0, 0.3, 0.45, 2, {0.001, 0.25, 0.0, 0.05}, 23);
    s.Play({0, 0.2, 900, 140, eShape::Square, 0.28, {0.001, 0.0, 1.0, 0.06}});
    return s.Samples();
}

std::vector<uint8_t> BlockJump() {
    cSynth s(0.17);
    s.Play({0, 0.16, 250, 800, eShape::Pulse, 0.38, {0.002, 0.0, 1.0, 0.05}});
    return s.Samples();
}

std::vector<uint8_t> MessageNotice() {
    cSynth s(0.3);
    s.Play({0, 0.12, Hz(86), Hz(86), eShape::Sine, 0.45, kPluck});
    s.Play({0.1, 0.19, Hz(91), Hz(91), eShape::Sine, 0.45, kBell});
    return s.Samples();
}

std::vector<uint8_t> MessageNext() {
    cSynth s(0.035);
    s.Play({0, 0.03, 2100, 1900, eShape::Triangle, 0.35, kBlip});
    return s.Samples();
}

std::vector<uint8_t> WarningCount() {
    cSynth s(0.13);
    s.Play({0, 0.12, 1000, 1000, eShape::Square, 0.38, kBlip});
    s.Play({0, 0.12, 2000, 2000, eShape::Sine, 0.1, kBlip});
    return s.Samples();
}

std::vector<uint8_t> StageClear() {
    cSynth s(0.92);
    Run(s, 0, 0.1, {72, 76, 79}, eShape::Square, 0.22, kBlip);
    Run(s, 0, 0.1, {60, 64, 67}, eShape::Triangle, 0.3, kBlip);
    // The held chord starts at 0.3 s, right after the three 0.1 s arpeggio steps, and fades over
    // its 0.6 s.
    for (int n : {84, 88, 91}) s.Play({0.3, 0.6, Hz(n), Hz(n), eShape::Square, 0.12, kFade});
    s.Play({0.3, 0.6, Hz(48), Hz(48), eShape::Triangle, 0.35, kFade});
    return s.Samples();
}

std::vector<uint8_t> ExtraLife() {
    cSynth s(0.38);
    Run(s, 0, 0.06, {88, 91, 100, 96, 98, 103}, eShape::Square, 0.3, kBlip);
    return s.Samples();
}

std::vector<uint8_t> Ranking() {
    cSynth s(0.6);
    Run(s, 0, 0.05, {84, 88, 91, 96, 100, 103, 108}, eShape::Triangle, 0.4, kPluck, 0.2);
    // The same climb, half a step later and an octave higher, played quieter.
    Run(s, 0.025, 0.05, {96, 100, 103, 108, 112, 115}, eShape::Sine, 0.12, kBell, 0.2);
    return s.Samples();
}

// ---- the sound table's effects: jump, shot, coin, heart

std::vector<uint8_t> JumpSound() {
    cSynth s(0.2);
    s.Play({0, 0.18, 330, 990, eShape::Square, 0.3, {0.002, 0.0, 1.0, 0.06}});
    return s.Samples();
}

std::vector<uint8_t> ShotSound() {
    cSynth s(0.12);
    s.Play({0, 0.1, 1800, 500, eShape::Pulse, 0.3, kBlip});
    s.Noise(0, 0.05, 0.15, 1, {0.001, 0.04, 0.0, 0.01}, 7);
    return s.Samples();
}

std::vector<uint8_t> CoinSound() {
    cSynth s(0.3);
    s.Play({0, 0.07, Hz(83), Hz(83), eShape::Square, 0.3, kBlip});
    s.Play({0.07, 0.22, Hz(88), Hz(88), eShape::Square, 0.3, kPluck});
    return s.Samples();
}

std::vector<uint8_t> HeartSound() {
    cSynth s(0.42);
    Run(s, 0, 0.08, {72, 76, 79, 84}, eShape::Triangle, 0.4, kPluck, 0.12);
    s.Play({0.32, 0.1, Hz(88), Hz(88), eShape::Sine, 0.25, kBell});
    return s.Samples();
}

}  // namespace

std::vector<std::vector<uint8_t>> BuildEffectSounds() {
    std::vector<std::vector<uint8_t>> files;
    for (auto make : {JumpSound, ShotSound, CoinSound, HeartSound}) files.push_back(EncodeWave8(make(), kWaveRate));
    return files;
}

std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size());
    // RIFF chunks hold an even number of bytes. An odd sample count gets one pad byte of 128, the
    // unsigned 8-bit mid level, which is left out of the data size.
    const uint32_t pad = dataBytes & 1;
    cByteWriter b;
    // The RIFF size counts "WAVE" (4), the fmt chunk header and body (8 + 16), the data header
    // (8), the samples and the pad. For example, 771 samples give 808.
    b.Text("RIFF").Le32(4 + 8 + 16 + 8 + dataBytes + pad).Text("WAVE");
    // PCM format 1 with one channel. The byte rate equals the sample rate because each mono 8-bit
    // frame is one byte, which also makes the block align 1.
    b.Text("fmt ").Le32(16).Le16(1).Le16(1).Le32(static_cast<uint32_t>(rate)).Le32(static_cast<uint32_t>(rate));
    b.Le16(1).Le16(8);
    b.Text("data").Le32(dataBytes).Append(samples);
    if (pad) b.U8(128);
    return b.Bytes();
}

std::vector<std::vector<uint8_t>> BuildSystemSounds() {
    using Maker = std::vector<uint8_t> (*)();
    // The order must match the system data's order given in the declaration. An entry inserted
    // here shifts every later sound.
    static const Maker kMakers[] = {CursorMove, Decide,      Cancel,        Error,       MenuCall,     Save,
                                    PageSwitch, Damage,      HeroDeath,     EnemyDeath,  BlockJump,    MessageNotice,
                                    MessageNext, WarningCount, StageClear, ExtraLife,   Ranking};
    std::vector<std::vector<uint8_t>> files;
    for (Maker make : kMakers) files.push_back(EncodeWave8(make(), kWaveRate));
    return files;
}

}  // namespace resources
