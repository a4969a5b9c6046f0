/*
 * Synthesises notes as sums of sine waves, or filtered noise, and adds them into a LoopBuffer of
 * interleaved samples. Each instrument passes a per-frame body to each_frame, which supplies the
 * frame number and the time since the note began. LoopBuffer::add wraps frames round the ends, so
 * a tail that outlasts the loop sounds at its start and the seam is not cut. Notes pile up without
 * a limit, so call normalise after the last addition and before wav, which clips whatever exceeds
 * full scale.
 */
#include "Synth.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Smooth attack/release so no note clicks at its edges.
double envelope(double t, double length, double attack, double release) {
    // This also covers a release of zero: any t past length returns here, before the division
    // below.
    if (t < 0 || t > length + release) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (t > length) a *= std::max(0.0, 1.0 - (t - length) / release);
    // Smoothstep flattens both ends of the ramp: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay
    // put.
    return a * a * (3 - 2 * a);
}

}  // namespace

// Note 69 is A at 440 Hz and 12 semitones double the frequency, so 81 gives 880.
double note_frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The length must round to at least one frame, because add divides by _frames. The size of _data
// depends on _frames, which therefore has to be declared before it.
LoopBuffer::LoopBuffer(double seconds, int channels)
    : _frames(int(std::lround(seconds * SAMPLE_RATE))), _channels(channels),
      _data(std::size_t(_frames) * std::size_t(channels), 0.0) {}

void LoopBuffer::add(long frame, int channel, double value) {
    long f = frame % _frames;
    // The remainder keeps the sign of frame in C++. With 100 frames, 105 lands on 5 and -3 on 97.
    if (f < 0) f += _frames;
    _data[std::size_t(f) * std::size_t(_channels) + std::size_t(channel)] += value;
}

void LoopBuffer::normalise(double peak) {
    double top = 0;
    for (double v : _data) top = std::max(top, std::abs(v));
    // A silent buffer stays as it is instead of being divided by zero. Quiet buffers are scaled up
    // as well as loud ones down.
    if (top <= 0) return;
    for (double& v : _data) v *= peak / top;
}

void LoopBuffer::echo(double delay_seconds, double gain, int taps) {
    // Taps read this copy, because add changes _data during the loop and repeats would otherwise
    // be echoed again.
    const std::vector<double> dry = _data;
    const long delay = long(std::lround(delay_seconds * SAMPLE_RATE));
    double g = 1;
    for (int t = 1; t <= taps; ++t) {
        // The gain shrinks with each tap, and in stereo odd taps swap sides while even ones
        // return.
        g *= gain;
        for (long f = 0; f < _frames; ++f)
            for (int ch = 0; ch < _channels; ++ch)
                add(f + t * delay, (ch + t) % _channels, dry[std::size_t(f) * std::size_t(_channels) + std::size_t(ch)] * g);
    }
}

// Pairs samples by index, so both buffers need the same channel count; anything past the shorter
// one is ignored.
void LoopBuffer::mix_in(const LoopBuffer& other, double gain) {
    const std::size_t n = std::min(_data.size(), other._data.size());
    for (std::size_t i = 0; i < n; ++i) _data[i] += other._data[i] * gain;
}

QByteArray LoopBuffer::wav() const {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // WAV is little-endian, while QDataStream writes big-endian by default. The tags go through
    // writeRawData because streaming a char pointer would add a length prefix.
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = quint32(_data.size() * 2);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + bytes);
    s.writeRawData("WAVEfmt ", 8);
    // Format 1 is plain PCM. A stereo frame takes 2 * 2 = 4 bytes, and the byte rate is that times
    // the sample rate.
    s << quint32(16) << quint16(1) << quint16(_channels) << quint32(SAMPLE_RATE)
      << quint32(SAMPLE_RATE * _channels * 2) << quint16(_channels * 2) << quint16(16);
    s.writeRawData("data", 4);
    s << bytes;
    // Clamping first keeps the rounded value within 16 bits.
    for (double v : _data) s << qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    return out;
}

template <typename Body>
void each_frame(double start, double span, const Body& body) {
    const long first = long(std::lround(start * SAMPLE_RATE));
    const long count = long(std::lround(span * SAMPLE_RATE));
    for (long i = 0; i < count; ++i) body(first + i, double(i) / SAMPLE_RATE);
}

void pad(LoopBuffer& b, double start, double length, int midi, double gain) {
    const double f = note_frequency(midi);
    // The 1.2 s release runs on under the next chord's slow attack, so the chords blend into each
    // other.
    const double attack = std::min(0.8, length * 0.4), release = 1.2;
    each_frame(start, length + release, [&](long frame, double t) {
        const double e = envelope(t, length, attack, release) * gain;
        for (int ch = 0; ch < b.channels(); ++ch) {
            // Two slightly detuned voices per side make the pad breathe.
            const double d = ch == 0 ? 0.997 : 1.003;
            double v = 0;
            // Harmonics weaken as 1/k². The added k staggers their phases; the envelope starts at
            // zero, so the offset causes no click.
            for (int k = 1; k <= 4; ++k) v += std::sin(TAU * f * k * d * t + k) / (k * k);
            // 2 - d mirrors the detuning, so each side holds one voice below pitch and one above.
            v += 0.5 * std::sin(TAU * f * (2 - d) * t);
            b.add(frame, ch, v * e * 0.5);
        }
    });
}

void pluck(LoopBuffer& b, double start, double length, int midi, double gain, double pan) {
    const double f = note_frequency(midi);
    // Even a short note rings for a full second, over the notes that follow. The envelope's
    // release ends exactly at span.
    const double span = std::max(length, 0.6) + 0.4;
    each_frame(start, span, [&](long frame, double t) {
        const double body = std::sin(TAU * f * t) * std::exp(-t * 5.5);
        const double tine = 0.25 * std::sin(TAU * f * 4 * t) * std::exp(-t * 22);
        const double e = envelope(t, span - 0.05, 0.004, 0.05) * gain;
        const double v = (body + tine) * e;
        if (b.channels() == 1) b.add(frame, 0, v);
        else {
            // With pan 0.2 the left side gets 0.56 and the right 0.84; a centred note gets 0.7 on
            // both.
            b.add(frame, 0, v * (1 - pan) * 0.7);
            b.add(frame, 1, v * (1 + pan) * 0.7);
        }
    });
}

void bell(LoopBuffer& b, double start, double length, int midi, double gain, double pan) {
    const double f = note_frequency(midi);
    // Rings for at least 2.5 s. The overtones at 2.76 and 5.4 times the pitch are not whole
    // multiples, which gives the metallic colour, and they fade sooner than the fundamental.
    const double span = std::max(length, 1.5) + 1.0;
    each_frame(start, span, [&](long frame, double t) {
        const double v = (std::sin(TAU * f * t) * std::exp(-t * 1.6) +
                          0.35 * std::sin(TAU * f * 2.76 * t) * std::exp(-t * 3.5) +
                          0.12 * std::sin(TAU * f * 5.4 * t) * std::exp(-t * 7)) *
                         envelope(t, span - 0.1, 0.003, 0.1) * gain;
        if (b.channels() == 1) b.add(frame, 0, v);
        else {
            b.add(frame, 0, v * (1 - pan) * 0.7);
            b.add(frame, 1, v * (1 + pan) * 0.7);
        }
    });
}

void bass(LoopBuffer& b, double start, double length, int midi, double gain) {
    const double f = note_frequency(midi);
    each_frame(start, length + 0.15, [&](long frame, double t) {
        const double v = (std::sin(TAU * f * t) + 0.2 * std::sin(TAU * 2 * f * t)) *
                         envelope(t, length, 0.02, 0.15) * std::exp(-t * 0.8) * gain;
        // Goes equally to every channel, which keeps the low end centred.
        for (int ch = 0; ch < b.channels(); ++ch) b.add(frame, ch, v);
    });
}

void brush(LoopBuffer& b, double start, double gain, std::uint32_t seed) {
    // Soft filtered noise: a brushed hi-hat that never gets sharp.
    std::uint32_t x = seed * 2654435761u + 1;
    double prev = 0, low = 0;
    each_frame(start, 0.09, [&](long frame, double t) {
        // An xorshift step, which would stay at zero for good if x were zero; the + 1 above gives
        // seed 0 a usable start.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double n = double(x) / 4294967296.0 * 2 - 1;
        // Smoothing takes off the sharpest highs, and the difference from the previous value then
        // removes the lows.
        low += (n - low) * 0.5;
        const double hp = low - prev;
        prev = low;
        const double v = hp * std::exp(-t * 45) * gain;
        for (int ch = 0; ch < b.channels(); ++ch) b.add(frame, ch, v);
    });
}

}  // namespace assetgen
