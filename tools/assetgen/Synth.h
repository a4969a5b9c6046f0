#pragma once

// A small additive synthesiser: instruments that add into a looping stereo buffer.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int SAMPLE_RATE = 44100;

double note_frequency(int midi);

class LoopBuffer {
public:
    LoopBuffer(double seconds, int channels);
    int frames() const { return _frames; }
    int channels() const { return _channels; }
    // Adds a sample; past the end it wraps to the start, so tails ring into the loop point.
    void add(long frame, int channel, double value);
    void normalise(double peak);
    // Ping-pong echo that wraps like every note does: `taps` repeats, each `gain` times softer.
    void echo(double delay_seconds, double gain, int taps);
    void mix_in(const LoopBuffer& other, double gain);
    QByteArray wav() const;  // 16-bit PCM
private:
    int _frames;
    int _channels;
    std::vector<double> _data;
};

// Instruments. `start` in seconds, `length` in seconds, `gain` linear.
void pad(LoopBuffer& b, double start, double length, int midi, double gain);
void pluck(LoopBuffer& b, double start, double length, int midi, double gain, double pan = 0);
void bell(LoopBuffer& b, double start, double length, int midi, double gain, double pan = 0);
void bass(LoopBuffer& b, double start, double length, int midi, double gain);
void brush(LoopBuffer& b, double start, double gain, std::uint32_t seed);

}  // namespace assetgen
