// soundgen: writes every sound the game makes for itself into a folder as WAV files (16-bit
// mono), and prints each one's length and levels, to listen to and look at outside the game.
//   soundgen DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/SoundCue.h"
#include "sound/SoundSynth.h"
#include "sound/WavFile.h"

namespace {

// Renders each cue and then each ambient bed at one sample rate, prints a line of measurements for
// it and saves it in the folder named on the command line. A sound that cannot be written does not
// stop the rest; it turns the exit code into 1. Levels are relative to an amplitude of 1, and
// silence is shown as -200 dB because the logarithm of zero is not finite.
double Db(double v) {
    return v > 0 ? 20 * std::log10(v) : -200;
}

void Report(const char* name, const std::vector<float>& s, int rate) {
    // jump is the largest difference between two neighbouring samples; a large one can be heard as
    // a click.
    double peak = 0, sum = 0, jump = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(s[i])));
        sum += static_cast<double>(s[i]) * s[i];
        if (i > 0) jump = std::max(jump, static_cast<double>(std::abs(s[i] - s[i - 1])));
    }
    const double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    std::printf("%-14s %6.2f s  peak %6.1f dB  rms %6.1f dB  first %+.4f  last %+.4f  largest step %.4f\n",
                name, static_cast<double>(s.size()) / rate, Db(peak), Db(rms), s.empty() ? 0.0 : s.front(),
                s.empty() ? 0.0 : s.back(), jump);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: soundgen DIR   (writes every sound of the game there as WAV files)\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const int rate = SoundSynth::kSampleRate;
    const auto write = [&](const char* name, const std::vector<float>& s) {
        Report(name, s, rate);
        std::string error;
        if (WriteWav((dir / (std::string(name) + ".wav")).string(), s, rate, error)) return true;
        std::fprintf(stderr, "soundgen: cannot write %s.wav: %s\n", name, error.c_str());
        return false;
    };
    bool ok = true;
    // Counting starts at 1, so value 0 of the enumeration is not rendered; the same goes for the
    // beds.
    for (int c = 1; c < kSoundCueCount; ++c) {
        const auto cue = static_cast<SoundCue>(c);
        // write stands before ok, so it still runs after an earlier failure.
        ok = write(SoundCueName(cue), SoundSynth::RenderCue(cue, rate)) && ok;
    }
    for (int b = 1; b < kAmbientBedCount; ++b) {
        const auto bed = static_cast<AmbientBed>(b);
        ok = write(AmbientBedName(bed), SoundSynth::RenderBed(bed, rate)) && ok;
    }
    return ok ? 0 : 1;
}
