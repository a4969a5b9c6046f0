// Sound effects and the three looping music tracks, synthesised from note tables.

#include "Job.h"
#include "Synth.h"

#include <QProcess>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

namespace assetgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Semitones above C. The -100 for an unknown letter keeps a melody note up to octave 7 below zero,
// so render_track treats it as a rest.
int pitch_class(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -100;
    }
}

// Any negative midi value is silent, but its beats still move the melody on.
struct Note {
    int midi;      // -1 for a rest
    double beats;
};

// "E5 1 G5 1 - 2": note name with octave (or - for a rest), then its length in beats.
std::vector<Note> parse_melody(std::string_view text) {
    // Reads tokens in pairs. Bar lines count as spaces and are not checked against the lengths, so
    // they only help the reader.
    std::vector<Note> notes;
    std::size_t i = 0;
    auto token = [&]() {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '|') ++i;
        return text.substr(start, i - start);
    };
    while (true) {
        const std::string_view name = token();
        const std::string_view len = token();
        // An empty token means the end of the text; a last name without a length is dropped.
        if (name.empty() || len.empty()) break;
        int midi = -1;
        if (name != "-") {
            int pc = pitch_class(name[0]);
            std::size_t k = 1;
            // Shifts the pitch and steps k to the octave, which must be a single digit. "Bb5"
            // gives 11 - 1 = 10, then 12 * 6 + 10 = 82.
            if (k < name.size() && name[k] == '#') ++pc, ++k;
            else if (k < name.size() && name[k] == 'b') --pc, ++k;
            midi = 12 * ((name[k] - '0') + 1) + pc;
        }
        // std::stod throws if the length is not a number.
        notes.push_back({midi, std::stod(std::string(len))});
    }
    return notes;
}

// A triad per bar: "C", "Am", "Bb", "Gm". Voiced between G3 and F#4.
std::vector<int> triad(std::string_view chord) {
    // After the letter only a b and then an m are understood.
    int root = pitch_class(chord[0]);
    std::size_t k = 1;
    if (k < chord.size() && chord[k] == 'b') --root, ++k;
    const bool minor = k < chord.size() && chord[k] == 'm';
    // Adding 12 keeps a flattened C from going negative. Only the root is held to 55 to 66: G
    // gives 67 and drops to 55, while F stays at 65 and its fifth reaches 72.
    int r = 60 + ((root + 12) % 12);
    if (r > 66) r -= 12;
    return {r, r + (minor ? 3 : 4), r + 7};
}

// The number of chords sets the loop length at four beats each. The melody should add up to the
// same number of beats, since notes past the end wrap round onto the start.
struct Track {
    double bpm;
    std::vector<std::string_view> chords;  // one per bar
    std::string_view melody;
    enum class Lead { Pluck, Bell } lead;
    bool arpeggio;
    bool brushes;
};

// Pipes the WAV through oggenc's standard input and output, with no temporary file. Every failure
// prints a message and returns an empty array.
QByteArray encode_ogg(const QByteArray& wav) {
    // A fixed stream serial keeps the file byte-identical from build to build.
    QProcess enc;
    enc.start(QStringLiteral("oggenc"), {"-Q", "--serial", "20240601", "-q", "3", "-o", "-", "-"});
    if (!enc.waitForStarted(10000)) {
        std::fprintf(stderr, "assetgen: oggenc is not available (install vorbis-tools)\n");
        return {};
    }
    enc.write(wav);
    // Closing the channel tells oggenc that the input is complete, once the queued bytes are
    // written.
    enc.closeWriteChannel();
    if (!enc.waitForFinished(60000) || enc.exitCode() != 0) {
        std::fprintf(stderr, "assetgen: oggenc failed: %s\n", enc.readAllStandardError().constData());
        return {};
    }
    return enc.readAllStandardOutput();
}

// Backing and lead are built in separate buffers, then the lead is echoed, mixed in, and the sum
// normalised. That order matters: echoing after the mix would repeat the bass, and normalising
// before it would let the lead push the peak up again. At 96 bpm a bar lasts 2.5 s, so 16 chords
// make a 40 s loop.
QByteArray render_track(const Track& track) {
    const double beat = 60.0 / track.bpm;
    const double bar = 4 * beat;
    LoopBuffer b(bar * double(track.chords.size()), 2);
    for (std::size_t i = 0; i < track.chords.size(); ++i) {
        const double t = double(i) * bar;
        const std::vector<int> tri = triad(track.chords[i]);
        for (int n : tri) pad(b, t, bar, n, 0.05);
        // Holds for 1.8 of its 2 beats, so it is already releasing when the second bass note
        // enters.
        bass(b, t, beat * 1.8, tri[0] - 24, 0.22);
        bass(b, t + 2 * beat, beat * 1.8, tri[0] - (track.arpeggio ? 12 : 24), 0.16);
        if (track.arpeggio) {
            // Eight eighth notes index into the triad, an octave up, leaning left on even steps
            // and right on odd ones.
            static constexpr int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int k = 0; k < 8; ++k)
                pluck(b, t + k * beat / 2, beat / 2, tri[std::size_t(order[k])] + 12, 0.05, k % 2 ? 0.35 : -0.35);
        }
        if (track.brushes)
            for (int k = 0; k < 4; ++k) brush(b, t + (k + 0.5) * beat, 0.05, std::uint32_t(i * 4 + std::size_t(k)));
    }
    // The lead gets a soft dotted-eighth echo of its own, so the bass stays dry and clear.
    LoopBuffer lead(bar * double(track.chords.size()), 2);
    double t = 0;
    int index = 0;
    for (const Note& n : parse_melody(track.melody)) {
        const double len = n.beats * beat;
        if (n.midi >= 0) {
            // Cycles through -0.2, 0 and 0.2. Rests do not advance index, so only sounding notes
            // take a turn.
            const double pan = (index++ % 3 - 1) * 0.2;
            if (track.lead == Track::Lead::Bell) bell(lead, t, len, n.midi, 0.16, pan);
            else pluck(lead, t, len, n.midi, 0.2, pan);
        }
        t += len;
    }
    // Three quarters of a beat is the dotted eighth; the three repeats have gains of 0.35, 0.12
    // and 0.04.
    lead.echo(beat * 0.75, 0.35, 3);
    b.mix_in(lead, 1.0);
    b.normalise(0.6);  // about -4.4 dBFS at the loudest: background, not foreground
    return encode_ogg(b.wav());
}

// Adjacent string literals join with nothing between them, so the bar line ending each row also
// separates its last length from the next note.
const Track MAIN_MENU{
    .bpm = 96,
    .chords = {"C", "Am", "F", "G", "C", "Am", "G", "C", "F", "G", "Em", "Am", "F", "G", "C", "C"},
    .melody = "E5 1 G5 1 A5 1 G5 1 | E5 2 C5 2 | C5 1 D5 1 E5 1 G5 1 | D5 4 |"
              "E5 1 G5 1 A5 1 C6 1 | B5 2 G5 2 | A5 1 G5 1 E5 1 D5 1 | C5 4 |"
              "A5 2 G5 1 F5 1 | G5 2 D5 2 | E5 1 G5 1 B5 1 G5 1 | A5 4 |"
              "A5 1 G5 1 F5 1 E5 1 | D5 2 G5 2 | E5 1 D5 1 C5 1 D5 1 | C5 4",
    .lead = Track::Lead::Pluck,
    .arpeggio = false,
    .brushes = false,
};

// 16 bars at 108 bpm, about 35.6 s. The rests are written out so that the melody fills all 64
// beats.
const Track GAMEPLAY{
    .bpm = 108,
    .chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C", "Bb", "C", "Am", "Dm", "Gm", "C", "F", "F"},
    .melody = "A5 1 C6 1 A5 1 G5 1 | F5 2 - 2 | D5 1 F5 1 G5 1 A5 1 | G5 4 |"
              "A5 1 C6 1 D6 1 C6 1 | A5 2 F5 2 | G5 1 A5 1 Bb5 1 A5 1 | G5 4 |"
              "D6 2 C6 1 A5 1 | C6 2 G5 2 | A5 1 G5 1 E5 1 C5 1 | D5 4 |"
              "D5 1 F5 1 G5 1 Bb5 1 | A5 1 G5 1 E5 1 C5 1 | F5 4 | - 4",
    .lead = Track::Lead::Pluck,
    .arpeggio = true,
    .brushes = true,
};

// 12 bars at 72 bpm, which again makes 40 s.
const Track ENDING{
    .bpm = 72,
    .chords = {"Am", "F", "C", "G", "Am", "F", "G", "C", "F", "G", "Am", "Am"},
    .melody = "E5 2 A5 2 | C6 2 A5 2 | G5 3 E5 1 | D5 4 |"
              "E5 2 A5 2 | C6 2 D6 2 | B5 3 G5 1 | C6 4 |"
              "A5 2 C6 2 | B5 2 D6 2 | C6 2 B5 1 A5 1 | A5 4",
    .lead = Track::Lead::Bell,
    .arpeggio = false,
    .brushes = false,
};

// A soft wooden tick: a short high partial over a low knock.
QByteArray click() {
    LoopBuffer b(0.06, 1);
    for (int i = 0; i < b.frames(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // Brings the last 10 ms down to zero, so the sound does not stop on a jump. The matching
        // 1.5 ms rise below softens the start.
        const double fade = std::min(1.0, (0.06 - t) / 0.01);
        b.add(i, 0, (0.6 * std::sin(TAU * 1650 * t) * std::exp(-t * 140) +
                     0.5 * std::sin(TAU * 320 * t) * std::exp(-t * 70)) * std::min(1.0, t / 0.0015) * fade);
    }
    b.normalise(0.7);
    return b.wav();
}

// Two quick rising chimes: unmistakable, never harsh.
QByteArray alert() {
    // The second chime enters at 0.14 s while the first still rings at over a third of its level,
    // so the two overlap.
    LoopBuffer b(0.75, 1);
    const double starts[] = {0.0, 0.14};
    const double freqs[] = {note_frequency(84), note_frequency(91)};  // C6, G6
    for (int i = 0; i < b.frames(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        double v = 0;
        for (int k = 0; k < 2; ++k) {
            const double u = t - starts[k];
            if (u < 0) continue;
            // The overtone sits just off the octave at 2.01 and carries an extra decay, so it
            // colours the strike and leaves a purer tone behind.
            v += (std::sin(TAU * freqs[k] * u) + 0.3 * std::sin(TAU * freqs[k] * 2.01 * u) * std::exp(-u * 12)) *
                 std::exp(-u * 7) * std::min(1.0, u / 0.003);
        }
        b.add(i, 0, v * std::min(1.0, (0.75 - t) / 0.05));
    }
    b.normalise(0.7);
    return b.wav();
}

}  // namespace

// Building the list renders nothing; the work happens when a job's bytes function is called. The
// tracks need lambdas because render_track takes an argument.
Jobs sound_jobs() {
    return {
        {.path = "assets/sounds/sfx/click.wav", .image = {}, .bytes = click},
        {.path = "assets/sounds/sfx/alert.wav", .image = {}, .bytes = alert},
        {.path = "assets/sounds/bgm/main_menu.ogg", .image = {}, .bytes = [] { return render_track(MAIN_MENU); }},
        {.path = "assets/sounds/bgm/gameplay.ogg", .image = {}, .bytes = [] { return render_track(GAMEPLAY); }},
        {.path = "assets/sounds/bgm/ending.ogg", .image = {}, .bytes = [] { return render_track(ENDING); }},
    };
}

}  // namespace assetgen
