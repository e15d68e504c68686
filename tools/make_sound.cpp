// Writes the win sound, wav/plix.wav: a short rising chime of three bell-like notes, 16-bit mono.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

// Synthesises the chime sample by sample in memory, then writes it out as a WAV file. The path
// comes from the first argument or falls back to a relative default. Since the samples are
// computed first, the header can state its sizes up front, and no seek back is needed.
constexpr int SampleRate = 22050;

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Shifting before masking puts the lowest byte first whatever the host's byte order: 22050
        // (0x5622) goes out as 22 56.
        out.put(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "wav/plix.wav";
    struct Note {
        double start;     // seconds
        double frequency; // hertz
    };
    constexpr Note Notes[] = {{0.00, 659.25}, {0.12, 783.99}, {0.24, 1046.50}};
    constexpr double Length = 1.2;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(Length * SampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double value = 0.0;
        for (const Note& note : Notes) {
            const double local = t - note.start;
            if (local < 0.0) {
                continue;
            }
            // A 5 ms ramp from zero avoids a click when the note enters.
            const double attack = std::min(local / 0.005, 1.0);
            const double decay = std::exp(-local * 4.0);
            const double phase = 2.0 * std::numbers::pi * note.frequency * local;
            value += attack * decay * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
        }
        // Each note stays within 1.3, so three overlapping peak below 3.9 * 0.25 = 0.975, inside
        // the clamp.
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(value * 0.25, -1.0, 1.0) * 32767));
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "make_sound: cannot write %s\n", path);
        return 1;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2); // PCM
    writeLittleEndian(out, 1, 2); // mono
    writeLittleEndian(out, SampleRate, 4);
    // Bytes per second, then bytes per frame: one channel of two bytes.
    writeLittleEndian(out, SampleRate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out.write("data", 4);
    writeLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        writeLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out ? 0 : 1;
}
