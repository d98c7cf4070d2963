/*
 * Makes the game's cues and ambient beds by arithmetic alone, from sines and seeded noise, so no
 * recorded sound is read. RenderBank walks the cue and bed indices; RenderCue and RenderBed pick a
 * recipe, and the recipe builds a mono buffer out of the shared pieces (Noise, Filter, the Rise
 * and Decay envelopes, Bursts, Crackles). Recipes work at whatever level comes out, and the
 * finishing step sets it: FinishCue by peak, FinishBed by rms under a ceiling. A bed is also
 * rendered longer than its loop and folded by CloseLoop before anything is laid over it with
 * AddWrapped. Seeds are constants and no state outlives a call, so the same rate gives the same
 * samples on one build.
 */
#include "sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SoundSynth {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

// The sound's own noise: never the game's random source, whose draws decide the world.
class Noise {
public:
    // A xorshift state of zero would stay zero for good and yield only zeros, so a zero seed is
    // swapped for a fixed nonzero one.
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 0x9e3779b9u) {}
    // In [0, 1).
    float Unit() {
        // Each call moves the state on by one, so the order and number of draws are part of a
        // sound: one extra draw in a recipe changes everything drawn after it from the same
        // generator.
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // The top 24 bits fit a float exactly, and the largest, 16777215 / 16777216, is still
        // below 1. Converting all 32 bits could round up to 1 and break the half-open range.
        return static_cast<float>(m_State >> 8) * (1.0f / 16777216.0f);
    }
    // In [-1, 1).
    float Next() { return Unit() * 2 - 1; }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t m_State;
};

// A state-variable filter (trapezoidal, so it stays stable while its cutoff moves).
class Filter {
public:
    // `m_Rate` is set before the body runs, which Set needs for its clamp. The filter starts from
    // rest, with both integrators at 0.
    Filter(int rate, float cutoff, float q) : m_Rate(static_cast<float>(rate)) { Set(cutoff, q); }
    // Recomputes the coefficients only and leaves the integrators alone, so recipes can call it
    // for each sample to sweep the cutoff without a jump. `q` must not be 0. The band output has a
    // gain of `q` at its centre, so a higher `q` is louder there as well as narrower.
    void Set(float cutoff, float q) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff stops at 0.45
        // of it. At a rate of 8000 a requested 4500 Hz becomes 3600.
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * m_Rate);
        const float g = std::tan(kPi * fc / m_Rate);
        m_K = 1 / q;
        m_A1 = 1 / (1 + g * (g + m_K));
        m_A2 = g * m_A1;
        m_A3 = g * m_A2;
    }
    // Takes the filter one sample forward and leaves all three outputs of that step in the fields.
    void Run(float x) {
        const float v3 = x - m_Ic2;
        const float v1 = m_A1 * m_Ic1 + m_A2 * v3;
        const float v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
        // The trapezoidal state update: twice the new output less the old state. Both outputs must
        // be worked out before either state is overwritten, since `v1` and `v2` read the old ones.
        m_Ic1 = 2 * v1 - m_Ic1;
        m_Ic2 = 2 * v2 - m_Ic2;
        m_Low = v2;
        m_Band = v1;
        m_High = x - m_K * v1 - v2;
    }
    // Low, Band and High each advance the filter, so call just one of them per input sample. A
    // sound that needs two passes of the same input uses two filters.
    float Low(float x) {
        Run(x);
        return m_Low;
    }
    float Band(float x) {
        Run(x);
        return m_Band;
    }
    float High(float x) {
        Run(x);
        return m_High;
    }

private:
    float m_Rate;
    float m_K = 1, m_A1 = 0, m_A2 = 0, m_A3 = 0;
    // The two integrator states, the filter's whole memory between samples.
    float m_Ic1 = 0, m_Ic2 = 0;
    float m_Low = 0, m_Band = 0, m_High = 0;
};

enum class Pass { Low, Band, High };

// Noise through a fixed filter: the raw stuff most of the sounds are cut from.
std::vector<float> FilteredNoise(size_t n, int rate, uint32_t seed, Pass pass, float cutoff, float q) {
    Noise noise(seed);
    Filter f(rate, cutoff, q);
    std::vector<float> out(n);
    for (float& s : out) {
        const float x = noise.Next();
        s = pass == Pass::Low ? f.Low(x) : pass == Pass::Band ? f.Band(x) : f.High(x);
    }
    return out;
}

// 0 -> 1 over `attack` seconds on a smooth curve, so no sound starts on a step.
float Rise(float t, float attack) {
    if (t <= 0) return 0;
    if (t >= attack) return 1;
    const float s = std::sin(0.5f * kPi * t / attack);
    return s * s;
}

// Holds 1 for times at or before 0, which lets callers shift `t` to delay the fall. After one
// `tau` it is at about 0.37, after two at about 0.14.
float Decay(float t, float tau) {
    return t <= 0 ? 1 : std::exp(-t / tau);
}

// A short strike at `start`: a smooth rise, then an exponential fall; 0 before it.
float Strike(float t, float start, float attack, float tau) {
    const float u = t - start;
    if (u <= 0) return 0;
    return Rise(u, attack) * Decay(u - attack, tau);
}

// Rounds down: 0.002 s at 44100 is 88.2, so 88. `seconds` must not be negative, as converting a
// negative float to an unsigned type is undefined.
size_t Samples(float seconds, int rate) {
    return static_cast<size_t>(seconds * static_cast<float>(rate));
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float Rms(const std::vector<float>& s) {
    if (s.empty()) return 0;
    // Summed in double: a 12 second bed at 44100 has 529200 samples, and a float total would lose
    // the small squares as it grew.
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Scale(std::vector<float>& s, float by) {
    for (float& x : s) x *= by;
}

// A cue's ends: a few milliseconds of fade at either end, so it starts and stops on zero
// whatever the envelope left there, then its level.
std::vector<float> FinishCue(std::vector<float> s, int rate, float peak) {
    // Each fade is held to a quarter of the clip so the two cannot meet in a very short one. At
    // 44100 they are 88 and 264 samples.
    const size_t in = std::min(s.size() / 4, Samples(0.002f, rate));
    const size_t out = std::min(s.size() / 4, Samples(0.006f, rate));
    for (size_t i = 0; i < in; ++i) s[i] *= Rise(static_cast<float>(i) / static_cast<float>(in), 1);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= Rise(static_cast<float>(i) / static_cast<float>(out), 1);
    // Clips of fewer than four samples get fades of length 0, so the ends are set to zero here by
    // hand.
    if (!s.empty()) {
        s.front() = 0;
        s.back() = 0;
    }
    // The level comes last, since the fades may have lowered the loudest sample. A silent clip has
    // a peak of 0 and is left as it is, which avoids dividing by it.
    if (const float p = Peak(s); p > 0) Scale(s, peak / p);
    return s;
}

// A bed rendered `overlap` samples longer than its loop: the extra tail is laid over the head
// with equal-power weights, so the loop's last sample runs on into its first. Everything that
// moves slowly in a bed moves with a period that divides the loop, so both ends match.
std::vector<float> CloseLoop(const std::vector<float>& raw, size_t loop) {
    const size_t overlap = raw.size() - loop;
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
    for (size_t i = 0; i < overlap; ++i) {
        // At i = 0 the weights are 0 and 1, so out[0] is raw[loop], the very sample that followed
        // raw[loop - 1]. Halfway both are 0.707, and the squares add up to 1 throughout, so
        // unrelated noise keeps its loudness across the blend. The head's near-zero weight at the
        // start also hides the filters settling from rest.
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(overlap);
        out[i] = raw[i] * std::sin(a) + raw[loop + i] * std::cos(a);
    }
    return out;
}

// A bed's level: its loudness, with its loudest moments held under a ceiling.
std::vector<float> FinishBed(std::vector<float> s, float loudness, float ceiling) {
    if (const float r = Rms(s); r > 0) Scale(s, loudness / r);
    if (const float p = Peak(s); p > ceiling) Scale(s, ceiling / p);
    return s;
}

// A slow movement of the bed: a sum of sines whose periods divide the loop.
float Swell(float t, float loopSeconds, float phase) {
    const float w = kTwoPi * t / loopSeconds;
    return 0.55f * std::sin(w + phase) + 0.3f * std::sin(3 * w + 1.7f * phase + 0.4f) +
           0.15f * std::sin(7 * w + 2.3f * phase + 1.1f);
}

// ---------------------------------------------------------------------------------------------
// Cues

std::vector<float> ButtonPress(int rate) {
    const size_t n = Samples(0.09f, rate);
    const std::vector<float> click = FilteredNoise(n, rate, 11, Pass::Low, 3500, 0.7f);
    std::vector<float> s(n);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The pitch slides from 560 Hz down to 500. While a pitch moves, the phase has to be added
        // up step by step; a sine of frequency times time would bend by the wrong amount.
        const float f = 500 + 60 * Decay(t, 0.01f);
        phase += kTwoPi * f / static_cast<float>(rate);
        // The phase is left unwrapped on purpose of the second partial: 2.02 is no whole number,
        // so taking a full turn off `phase` would make that sine jump.
        const float body = std::sin(phase) + 0.22f * std::sin(2.02f * phase);
        s[i] = body * Strike(t, 0, 0.0015f, 0.016f) + 0.5f * click[i] * Strike(t, 0, 0.0008f, 0.003f);
    }
    return s;
}

std::vector<float> CardLift(int rate) {
    const float length = 0.16f;
    const size_t n = Samples(length, rate);
    Noise noise(21);
    Filter f(rate, 1400, 0.9f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The band climbs evenly from 1400 Hz towards 4000 over the clip, passing 2700 halfway.
        // The filter keeps its state, so the sweep is continuous.
        f.Set(1400 + 2600 * t / length, 0.9f);
        s[i] = f.Band(noise.Next()) * Strike(t, 0, 0.03f, 0.04f);
    }
    return s;
}

std::vector<float> CardDrop(int rate) {
    const size_t n = Samples(0.18f, rate);
    const std::vector<float> pat = FilteredNoise(n, rate, 31, Pass::Low, 1600, 0.7f);
    const std::vector<float> slap = FilteredNoise(n, rate, 32, Pass::Band, 3000, 0.8f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        // The three layers share one start but fall at different speeds: slap first (6 ms), then
        // pat (20 ms), then the 140 Hz body (35 ms).
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float body = std::sin(kTwoPi * 140 * t) * Strike(t, 0, 0.003f, 0.035f);
        s[i] = pat[i] * Strike(t, 0, 0.002f, 0.02f) + 0.25f * body +
               0.3f * slap[i] * Strike(t, 0, 0.001f, 0.006f);
    }
    return s;
}

std::vector<float> PageTurn(int rate) {
    const float length = 0.42f;
    const size_t n = Samples(length, rate);
    Noise noise(41);
    Filter f(rate, 1000, 0.8f);
    const std::vector<float> flap = FilteredNoise(n, rate, 42, Pass::Low, 2000, 0.7f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Goes 0, 1, 0 over the clip and drives both the filter's centre (1000 to 2800 Hz) and the
        // loudness. `t` stays below `length`, so the arc isn't negative, which matters because a
        // fractional power of a negative number is NaN.
        const float arc = std::sin(kPi * t / length);
        f.Set(1000 + 1800 * arc, 0.8f);
        // A gain between 0.6 and 1.4 at about 17 Hz, with its own timing pushed about at 5 Hz so
        // the flutter isn't a steady tremolo.
        const float flutter = 1 + 0.4f * std::sin(kTwoPi * 17 * t + 0.7f * std::sin(kTwoPi * 5 * t));
        const float sweep = f.Band(noise.Next()) * std::pow(arc, 1.5f) * flutter;
        s[i] = sweep + 0.8f * flap[i] * Strike(t, 0.3f, 0.003f, 0.02f);
    }
    return s;
}

std::vector<float> TipChime(int rate) {
    const size_t n = Samples(1.8f, rate);
    struct Partial {
        float ratio, amplitude, tau;
    };
    // A small bell: the fundamental, its octave and twelfth, one inharmonic partial, and a
    // slightly detuned twin of the fundamental for a slow shimmer.
    constexpr Partial partials[] = {
        {1.0f, 1.0f, 0.9f}, {1.002f, 0.5f, 0.9f}, {2.0f, 0.3f, 0.5f},
        {3.0f, 0.1f, 0.3f}, {4.16f, 0.06f, 0.2f},
    };
    // The detuned twin is 659.25 * 0.002, about 1.3 Hz, away from the fundamental, so the two beat
    // roughly every 0.76 seconds.
    constexpr float f0 = 659.25f;
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0;
        for (const Partial& p : partials)
            v += p.amplitude * std::sin(kTwoPi * f0 * p.ratio * t) * Decay(t, p.tau);
        // The slowest partials are still at about 0.14 of their start after 1.8 seconds; the fade
        // in FinishCue brings the end to zero.
        s[i] = v * Rise(t, 0.006f);
    }
    return s;
}

// Short bursts of noise laid into one buffer, each with a smooth rise and a fall.
struct Burst {
    float start, length, amplitude;
};

// Bursts are added together, so they may overlap, and any part past `n` is dropped. One generator
// runs through them in list order, so changing a burst's length changes the noise in those after
// it. A burst of length 0 writes nothing and its division is never reached.
std::vector<float> Bursts(size_t n, int rate, uint32_t seed, const std::vector<Burst>& bursts, float attack) {
    Noise noise(seed);
    std::vector<float> s(n);
    for (const Burst& b : bursts) {
        const size_t from = Samples(b.start, rate);
        const size_t count = Samples(b.length, rate);
        for (size_t j = 0; j < count && from + j < n; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(rate);
            // Squared below, this reaches zero with no slope at the burst's end. Halfway through a
            // burst it leaves a quarter of the level.
            const float fall = 1 - u / b.length;
            s[from + j] += b.amplitude * noise.Next() * Rise(u, attack) * fall * fall;
        }
    }
    return s;
}

// Filters a finished buffer from rest into a new one. Several passes over the same input stay
// aligned in time, which SearchRustle and Eat use to split one noise into a bright and a dull
// layer.
std::vector<float> Filtered(const std::vector<float>& in, int rate, Pass pass, float cutoff, float q) {
    Filter f(rate, cutoff, q);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = pass == Pass::Low ? f.Low(in[i]) : pass == Pass::Band ? f.Band(in[i]) : f.High(in[i]);
    return out;
}

// Crackles: tiny clicks of bright noise, most of them faint, a few loud.
std::vector<float> Crackles(size_t n, int rate, uint32_t seed, float from, float to, float perSecond,
                            float loudest) {
    Noise noise(seed);
    std::vector<float> s(n);
    // Rounded down: FireCatch asks for 1.1 seconds at 14 a second, 15.4, and gets 15.
    const int count = static_cast<int>((to - from) * perSecond);
    for (int k = 0; k < count; ++k) {
        const float start = noise.Between(from, to);
        const float u = noise.Unit();
        // Cubing the even draw pushes most crackles low: a draw of 0.5 gives 0.1 + 0.9 * 0.125,
        // about 0.21 of `loudest`, and only draws near 1 come close to the full level.
        const float amplitude = loudest * (0.1f + 0.9f * u * u * u);
        const float tau = noise.Between(0.0008f, 0.003f);
        const size_t at = Samples(start, rate);
        // After six `tau` an exponential is down to about 0.0025, so the cut at the end is tiny.
        // The same generator supplies both the noise here and the next crackle's start, so another
        // sample rate, with other lengths, also moves the later crackles.
        const size_t length = Samples(6 * tau, rate);
        for (size_t j = 0; j < length && at + j < n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(rate);
            s[at + j] += amplitude * noise.Next() * Rise(t, 0.0002f) * Decay(t, tau);
        }
    }
    return Filtered(s, rate, Pass::High, 1800, 0.7f);
}

std::vector<float> FireCatch(int rate) {
    const size_t n = Samples(1.4f, rate);
    Noise noise(51);
    Filter f(rate, 150, 0.7f);
    const std::vector<float> crackle = Crackles(n, rate, 52, 0.15f, 1.25f, 14, 1.0f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The cutoff opens from 150 Hz towards 1650, fast at first: about 1100 Hz after a quarter
        // of a second.
        f.Set(150 + 1500 * (1 - Decay(t, 0.25f)), 0.7f);
        const float whoosh = f.Low(noise.Next()) * Strike(t, 0, 0.22f, 0.35f);
        // The shifted Decay holds the crackle at full level for the first 0.2 seconds, then lets
        // it fade.
        s[i] = whoosh + 0.6f * crackle[i] * Decay(t - 0.2f, 0.6f);
    }
    return s;
}

std::vector<float> SearchRustle(int rate) {
    const size_t n = Samples(0.8f, rate);
    // The layout has its own generator, apart from the noise inside the bursts, so where they fall
    // doesn't hang on the sample rate. Values in braces are evaluated left to right, which fixes
    // the order of the three draws. The latest burst ends before 0.75 seconds, inside the clip.
    Noise pick(61);
    std::vector<Burst> bursts;
    for (int k = 0; k < 8; ++k)
        bursts.push_back({pick.Between(0, 0.6f), pick.Between(0.05f, 0.15f), pick.Between(0.4f, 1.0f)});
    const std::vector<float> raw = Bursts(n, rate, 62, bursts, 0.015f);
    const std::vector<float> leaves = Filtered(raw, rate, Pass::Band, 3000, 0.7f);
    const std::vector<float> grit = Filtered(raw, rate, Pass::Band, 1200, 1.0f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = leaves[i] + 0.4f * grit[i];
    return s;
}

std::vector<float> FightThud(int rate) {
    // Two blows, the second a little weaker: a fight, not a single knock.
    const size_t n = Samples(0.8f, rate);
    const std::vector<float> hit = FilteredNoise(n, rate, 71, Pass::Low, 500, 0.7f);
    std::vector<float> s(n);
    // Driving the sine by 1.5 into tanh flattens its tops and adds overtones, but peaks at
    // tanh(1.5), about 0.905. Dividing by that brings the peak back to 1.
    const float shape = std::tanh(1.5f);
    constexpr float blows[][2] = {{0.0f, 1.0f}, {0.27f, 0.7f}};
    for (const auto& blow : blows) {
        // Each blow starts its own phase from 0, and its pitch drops afresh from 120 Hz towards
        // 50. The second is added over what is left of the first.
        float phase = 0;
        for (size_t i = Samples(blow[0], rate); i < n; ++i) {
            // Samples rounds down, so the first `t` can fall a hair below 0; Strike returns 0
            // there and Decay returns 1, so it does no harm.
            const float t = static_cast<float>(i) / static_cast<float>(rate) - blow[0];
            phase += kTwoPi * (50 + 70 * Decay(t, 0.04f)) / static_cast<float>(rate);
            const float body = std::tanh(1.5f * std::sin(phase)) / shape;
            s[i] +=
                blow[1] * (body * Strike(t, 0, 0.003f, 0.11f) + 0.5f * hit[i] * Strike(t, 0, 0.002f, 0.03f));
        }
    }
    return s;
}

std::vector<float> Eat(int rate) {
    const size_t n = Samples(0.75f, rate);
    Noise noise(81);
    std::vector<float> raw(n);
    constexpr float bites[][2] = {{0.0f, 1.0f}, {0.24f, 0.85f}, {0.49f, 0.7f}};
    for (const auto& bite : bites) {
        const size_t at = Samples(bite[0], rate);
        const size_t length = Samples(0.09f, rate);
        for (size_t j = 0; j < length && at + j < n; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(rate);
            // Grains: the crunch is noise let through in uneven bits.
            const float grain = noise.Unit() < 0.35f ? 1.0f : 0.15f;
            raw[at + j] += bite[1] * noise.Next() * grain * Strike(u, 0, 0.004f, 0.03f);
        }
    }
    const std::vector<float> crunch = Filtered(raw, rate, Pass::Band, 1800, 0.8f);
    const std::vector<float> body = Filtered(raw, rate, Pass::Low, 400, 0.7f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = crunch[i] + 0.4f * body[i];
    return s;
}

std::vector<float> Water(int rate) {
    const float length = 0.95f;
    const size_t n = Samples(length, rate);
    Noise noise(91);
    // Bubbles are laid out from a second generator, so they stay put however many noise samples
    // the stream uses.
    Noise pick(92);
    Filter stream(rate, 650, 2);
    struct Bubble {
        float start, pitch, amplitude;
    };
    std::vector<Bubble> bubbles;
    for (int k = 0; k < 9; ++k)
        bubbles.push_back({pick.Between(0.05f, 0.8f), pick.Between(380, 900), pick.Between(0.4f, 1.0f)});
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        stream.Set(650 + 250 * std::sin(kTwoPi * 3.1f * t), 2);
        const float flow = std::pow(std::sin(kPi * t / length), 0.7f);
        float v = 0.35f * stream.Band(noise.Next()) * flow;
        for (const Bubble& b : bubbles) {
            const float u = t - b.start;
            // By 0.1 seconds a bubble's strike is below one hundredth of its peak, so skipping the
            // rest saves the sines without an audible cut.
            if (u <= 0 || u > 0.1f) continue;
            // A bubble rises in pitch as it closes.
            const float glide = std::min(u, 0.05f);
            // This is the integral of a pitch that climbs in a line: at `u` the frequency is
            // `b.pitch` * (1 + 0.9 * u / 0.05), and adding that up over time gives the squared
            // term. A 400 Hz bubble reaches 760 Hz at 0.05 seconds. Past that point the extra term
            // is constant, so the phase has no jump.
            const float phase = kTwoPi * b.pitch * (u + 0.9f * glide * glide / (2 * 0.05f));
            v += b.amplitude * std::sin(phase) * Strike(u, 0, 0.002f, 0.02f);
        }
        s[i] = v;
    }
    return s;
}

std::vector<float> Step(int rate) {
    const size_t n = Samples(0.5f, rate);
    const std::vector<float> ground = FilteredNoise(n, rate, 101, Pass::Low, 450, 0.7f);
    const std::vector<float> crunch = FilteredNoise(n, rate, 102, Pass::Band, 1400, 1.0f);
    std::vector<float> s(n);
    // Start and strength of each footfall. Both are cut from the same two noise buffers at
    // different places, so their grain differs while their colour matches.
    constexpr float falls[][2] = {{0.0f, 1.0f}, {0.25f, 0.8f}};
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0;
        for (const auto& fall : falls)
            v += fall[1] * (ground[i] * Strike(t, fall[0], 0.006f, 0.045f) +
                            0.4f * crunch[i] * Strike(t, fall[0], 0.01f, 0.03f));
        s[i] = v;
    }
    return s;
}

// Notes of a soft marimba: a sine with a little of its fourth partial, struck and let ring.
float Mallet(float t, float start, float f, float tau) {
    const float u = t - start;
    if (u <= 0) return 0;
    const float body =
        std::sin(kTwoPi * f * u) + 0.12f * std::sin(kTwoPi * 3.98f * f * u) * Decay(u, tau * 0.2f);
    return body * Rise(u, 0.003f) * Decay(u, tau);
}

std::vector<float> Find(int rate) {
    const size_t n = Samples(0.7f, rate);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The second note enters at 0.11 seconds, a fifth above the first, while the first still
        // rings.
        s[i] = 0.8f * Mallet(t, 0, 587.33f, 0.12f) + Mallet(t, 0.11f, 880.0f, 0.16f);
    }
    return s;
}

std::vector<float> CookingDone(int rate) {
    const size_t n = Samples(1.3f, rate);
    const std::vector<float> sizzle = FilteredNoise(n, rate, 111, Pass::Band, 4500, 0.6f);
    Noise grain(112);
    std::vector<float> s(n);
    struct Partial {
        float ratio, amplitude, tau;
    };
    // A small lid of thin metal: inharmonic partials that die away fast, the lowest last.
    constexpr Partial lid[] = {{1.0f, 1.0f, 0.35f}, {2.76f, 0.4f, 0.15f}, {5.4f, 0.15f, 0.06f}};
    constexpr float f0 = 784.0f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float tap = 0;
        for (const Partial& p : lid) {
            // Two taps of the same lid, the second at 0.6 of the first. `at` takes its values
            // straight from this list, so comparing it with 0 is exact.
            for (float at : {0.0f, 0.16f}) {
                const float u = t - at;
                if (u > 0)
                    tap += (at == 0 ? 1.0f : 0.6f) * p.amplitude * std::sin(kTwoPi * f0 * p.ratio * u) *
                           Rise(u, 0.002f) * Decay(u, p.tau);
            }
        }
        // One draw per sample switches the sizzle between 0.3 and full, which roughens the smooth
        // band of noise.
        const float crackle = grain.Unit() < 0.3f ? 1.0f : 0.3f;
        s[i] = tap + 0.5f * sizzle[i] * crackle * Strike(t, 0, 0.08f, 0.45f);
    }
    return s;
}

std::vector<float> Monster(int rate) {
    const float length = 1.6f;
    const size_t n = Samples(length, rate);
    Noise noise(121);
    Filter throat(rate, 200, 2.5f);
    Filter body(rate, 300, 0.7f);
    std::vector<float> s(n);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A breath in, a growl that rises and sinks, and its rumble in the chest.
        const float swell = Rise(t, 0.35f) * Decay(t - 0.5f, 0.45f);
        const float pitch = 72 + 14 * std::sin(kPi * t / length) + 3 * std::sin(kTwoPi * 5.3f * t);
        phase += kTwoPi * pitch / static_cast<float>(rate);
        // Moves between 0.2 and 1 at about 23 Hz, its timing swayed at 7 Hz, which turns the
        // filtered noise into an uneven rattle.
        const float rasp = 0.6f + 0.4f * std::sin(kTwoPi * 23 * t + 2 * std::sin(kTwoPi * 7 * t));
        throat.Set(180 + 120 * std::sin(kPi * t / length), 2.5f);
        const float voice = throat.Band(noise.Next()) * rasp;
        const float chest = std::tanh(2 * std::sin(phase)) * 0.35f;
        s[i] = body.Low(voice + chest) * swell;
    }
    return s;
}

// A chord whose notes come in one after another, each a soft pad of a few partials. `fall`
// bends every note down a little as it fades (a death), 0 keeps them steady (the rescue).
std::vector<float> Chord(int rate, std::vector<float> notes, float spacing, float length, float fall) {
    const size_t n = Samples(length, rate);
    std::vector<float> s(n);
    // Each note needs a phase that lasts from sample to sample, because its pitch bends while it
    // sounds. They start at 0 and move only once their note has begun.
    std::vector<float> phases(notes.size(), 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const float start = spacing * static_cast<float>(k);
            const float u = t - start;
            if (u <= 0) continue;
            // The bend is complete 1.5 seconds into a note. With `fall` at 0.35 it is 0.35 * 0.06,
            // or 2.1 percent, so 220 Hz sinks to about 215.4.
            const float bend = 1 - fall * 0.06f * std::min(1.0f, u / 1.5f);
            phases[k] += kTwoPi * notes[k] * bend / static_cast<float>(rate);
            const float p = phases[k];
            const float tone = std::sin(p) + 0.3f * std::sin(2 * p) + 0.08f * std::sin(3 * p);
            // Each note swells in and the whole chord fades by the end.
            v += tone * Rise(u, 0.08f) * Decay(u, 0.9f);
        }
        // Fades over the last half second, so every note must start well before `length` - 0.5. In
        // the death chord the fourth enters at 3 * 0.42 = 1.26 seconds and the fade begins at
        // 1.45.
        const float tail = 1 - Rise(t - (length - 0.5f), 0.5f);
        s[i] = v * tail;
    }
    // Its brightness taken off: a pad, not an organ.
    return Filtered(s, rate, Pass::Low, 1800, 0.7f);
}

// ---------------------------------------------------------------------------------------------
// Beds

struct WindShape {
    float centre, reach, q, body, whistle, gusts, dark;
};

std::vector<float> Wind(int rate, float loopSeconds, uint32_t seed, const WindShape& w) {
    const size_t loop = Samples(loopSeconds, rate);
    // One second more than the loop, for CloseLoop to fold over the head.
    const size_t n = loop + Samples(1.0f, rate);
    Noise noise(seed);
    Filter air(rate, w.centre, w.q);
    Filter low(rate, 160, 0.7f);
    Filter high(rate, w.centre * 2, 6);
    // Wind is heard through the trees: little of it reaches far above its whistle.
    Filter shade(rate, w.dark, 0.6f);
    std::vector<float> raw(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float move = Swell(t, loopSeconds, 0.3f);
        // Swell stays within -1 to 1, so a centre of 420 with a reach of 260 moves between 160 and
        // 680 Hz. Keep `reach` below `centre`, or the band would sit on the filter's lower limit.
        air.Set(w.centre + w.reach * move, w.q);
        high.Set(w.centre * 2 + w.reach * 0.8f * move, 6);
        const float gust = 1 - w.gusts * (0.5f + 0.5f * Swell(t, loopSeconds, 2.1f));
        // One draw feeds all three filters, so the layers are different views of the same air.
        // Each filter still advances once per sample.
        const float x = noise.Next();
        raw[i] = shade.Low(gust * (air.Band(x) + w.body * low.Low(x) + w.whistle * high.Band(x)));
    }
    return CloseLoop(raw, loop);
}

// Uses `seed` to `seed` + 4, so beds that are mixed together need seeds at least five apart.
std::vector<float> Fire(int rate, float loopSeconds, uint32_t seed) {
    const size_t loop = Samples(loopSeconds, rate);
    const size_t n = loop + Samples(1.0f, rate);
    const float seconds = static_cast<float>(n) / static_cast<float>(rate);
    const std::vector<float> roar = FilteredNoise(n, rate, seed, Pass::Low, 220, 0.7f);
    const std::vector<float> hiss = FilteredNoise(n, rate, seed + 1, Pass::Band, 2500, 0.5f);
    // Crackles and pops cover the overlap as well as the loop, so the folded head doesn't thin
    // out.
    const std::vector<float> crackle = Crackles(n, rate, seed + 2, 0, seconds, 7, 1.0f);
    // Now and then a log settles: a lower, rounder pop.
    Noise pick(seed + 3);
    std::vector<Burst> pops;
    // About 0.7 pops a second, rounded down: a 10 second loop has 11 seconds of sound and gets 7.
    // The latest start leaves 0.05 seconds for a burst of 0.04, so none is cut off.
    for (int k = 0; k < static_cast<int>(seconds * 0.7f); ++k)
        pops.push_back({pick.Between(0, seconds - 0.05f), 0.04f, pick.Between(0.3f, 0.8f)});
    const std::vector<float> pop =
        Filtered(Bursts(n, rate, seed + 4, pops, 0.001f), rate, Pass::Low, 900, 0.8f);
    std::vector<float> raw(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A slow breath between 0.6 and 1 on the roar and hiss only; crackles and pops keep their
        // own strength.
        const float breath = 0.8f + 0.2f * Swell(t, loopSeconds, 0.9f);
        raw[i] = breath * (4 * roar[i] + 0.3f * hiss[i]) + 0.5f * crackle[i] + 0.6f * pop[i];
    }
    return CloseLoop(raw, loop);
}

// A plain reverberation for the cave: four damped combs into two all-passes.
std::vector<float> CaveEcho(const std::vector<float>& in, int rate) {
    // The delay lengths are counted in samples at 44100, so they are scaled to keep the same
    // times: 1557 samples, about 35 ms, become 1694 at 48000. The rate must leave each line at
    // least one sample long, or the modulo below divides by zero.
    const float scale = static_cast<float>(rate) / 44100.0f;
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float damp = 0;
    };
    std::vector<Comb> combs;
    for (int d : {1557, 1617, 1491, 1422})
        combs.push_back({std::vector<float>(static_cast<size_t>(static_cast<float>(d) * scale)), 0, 0});
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::vector<AllPass> passes;
    for (int d : {556, 225})
        passes.push_back({std::vector<float>(static_cast<size_t>(static_cast<float>(d) * scale)), 0});
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float wet = 0;
        for (Comb& c : combs) {
            const float y = c.line[c.at];
            // The echo is dulled on each trip round by a one-pole low-pass, whose weights add up
            // to 1, and then fed back at 0.8. The loop's gain stays below 1, so the echoes die
            // away.
            c.damp = y * 0.6f + c.damp * 0.4f;
            // The slot is read before it is overwritten: what comes out of a line went in one full
            // line length ago.
            c.line[c.at] = in[i] + c.damp * 0.8f;
            c.at = (c.at + 1) % c.line.size();
            wet += y;
        }
        // The average of the four combs, so their number doesn't set the level.
        wet *= 0.25f;
        for (AllPass& p : passes) {
            const float y = p.line[p.at];
            p.line[p.at] = wet + y * 0.5f;
            p.at = (p.at + 1) % p.line.size();
            wet = y - wet;
        }
        out[i] = 0.6f * in[i] + 0.5f * wet;
    }
    return out;
}

std::vector<float> Drips(int rate, float loopSeconds, uint32_t seed) {
    const size_t loop = Samples(loopSeconds, rate);
    const size_t n = loop + Samples(1.5f, rate);
    const float seconds = static_cast<float>(n) / static_cast<float>(rate);
    Noise pick(seed);
    const std::vector<float> rumble = FilteredNoise(n, rate, seed + 1, Pass::Low, 110, 0.7f);
    std::vector<float> dry(n);
    // Two places drip, each at its own slow beat, never quite even.
    for (int source = 0; source < 2; ++source) {
        const float pitch = source == 0 ? 1400.0f : 1900.0f;
        const float beat = source == 0 ? 1.6f : 2.3f;
        // The step is drawn after each drip's own draws and varies the beat by 0.8 to 1.25: the
        // first place drips every 1.28 to 2 seconds. Stopping 0.15 seconds early leaves room for
        // the whole 0.12 second drip.
        for (float at = pick.Between(0, beat); at < seconds - 0.15f; at += beat * pick.Between(0.8f, 1.25f)) {
            const float f0 = pitch * pick.Between(0.92f, 1.08f);
            const float amplitude = pick.Between(0.5f, 1.0f);
            const size_t from = Samples(at, rate);
            float phase = 0;
            for (size_t j = 0; j < Samples(0.12f, rate) && from + j < n; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(rate);
                // The pitch shoots up towards 1.6 times its start with a time constant of 8 ms: a
                // 1400 Hz drip is near 1930 Hz after those 8 ms.
                phase += kTwoPi * f0 * (1 + 0.6f * (1 - Decay(u, 0.008f))) / static_cast<float>(rate);
                dry[from + j] += amplitude * std::sin(phase) * Strike(u, 0, 0.001f, 0.018f);
            }
        }
    }
    // The echo is added before the loop is closed, so what still rings at the loop's end is
    // carried into its start. The rumble joins afterwards and stays without echo.
    std::vector<float> raw = CaveEcho(dry, rate);
    for (size_t i = 0; i < n; ++i) raw[i] += 1.5f * rumble[i];
    return CloseLoop(raw, loop);
}

// Adds a sound into a loop at `at` samples, running on from its end into its start.
void AddWrapped(std::vector<float>& loop, size_t at, float value) {
    if (!loop.empty()) loop[at % loop.size()] += value;
}

// Birds off in the trees: now and then a phrase of a few chirps, each a quick whistled sweep with
// a flutter in it, on a smooth rise and fall so none of them clicks.
void AddBirds(std::vector<float>& bed, int rate, uint32_t seed, float level) {
    Noise pick(seed);
    const float seconds = static_cast<float>(bed.size()) / static_cast<float>(rate);
    // Time runs from the start of one phrase to the start of the next. The longest phrase, five
    // chirps of 0.11 seconds with gaps of 0.09, takes a second, so phrases within one pass don't
    // overlap.
    for (float at = pick.Between(0.5f, 2.0f); at < seconds; at += pick.Between(2.5f, 5.5f)) {
        // The draw is below 1, so its product with 4 is cut to 0 to 3, giving two to five chirps.
        const int chirps = 2 + static_cast<int>(pick.Unit() * 4);
        const float base = pick.Between(2600, 3800);
        const float amplitude = level * pick.Between(0.4f, 1.0f);
        float start = at;
        for (int c = 0; c < chirps; ++c) {
            const float length = pick.Between(0.05f, 0.11f);
            const float sweep = pick.Between(-0.3f, 0.45f);
            const float flutter = pick.Between(18, 40);
            const size_t from = Samples(start, rate);
            const size_t count = Samples(length, rate);
            float phase = 0;
            for (size_t j = 0; j < count; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(rate);
                const float x = static_cast<float>(j) / static_cast<float>(count);
                // The sweep runs in a line over the chirp: a base of 3000 Hz with a sweep of 0.45
                // ends near 4350, give or take the 4 percent flutter.
                const float f = base * (1 + sweep * x) * (1 + 0.04f * std::sin(kTwoPi * flutter * u));
                phase += kTwoPi * f / static_cast<float>(rate);
                const float shape = std::sin(kPi * x);
                AddWrapped(bed, from + j, amplitude * shape * shape * std::sin(phase));
            }
            start += length + pick.Between(0.03f, 0.09f);
        }
    }
}

// Crickets in the grass: two of them, each at its own pitch and pace, the farther one softer;
// now and then one falls quiet for a moment.
void AddCrickets(std::vector<float>& bed, int rate, uint32_t seed, float level) {
    Noise pick(seed);
    const float seconds = static_cast<float>(bed.size()) / static_cast<float>(rate);
    struct Cricket {
        float pitch, every, amplitude;
        int pulses;
    };
    constexpr Cricket crickets[] = {{4300, 0.42f, 1.0f, 3}, {4750, 0.57f, 0.55f, 4}};
    for (const Cricket& cricket : crickets) {
        for (float at = pick.Between(0, 0.3f); at < seconds;
             at += cricket.every * pick.Between(0.93f, 1.07f)) {
            // The loop's own step still follows the `continue`, so a pause of 1 to 2.5 seconds
            // comes on top of one normal interval.
            if (pick.Unit() < 0.08f) {
                at += pick.Between(1.0f, 2.5f);
                continue;
            }
            for (int p = 0; p < cricket.pulses; ++p) {
                // Pulses start 32 ms apart and last 18, leaving 14 ms of silence between them.
                // Three pulses take 82 ms of the first cricket's 420 ms beat.
                const size_t from = Samples(at + 0.032f * static_cast<float>(p), rate);
                const size_t count = Samples(0.018f, rate);
                for (size_t j = 0; j < count; ++j) {
                    const float u = static_cast<float>(j) / static_cast<float>(rate);
                    const float shape = std::sin(kPi * static_cast<float>(j) / static_cast<float>(count));
                    AddWrapped(
                        bed, from + j,
                        level * cricket.amplitude * shape * shape * std::sin(kTwoPi * cricket.pitch * u));
                }
            }
        }
    }
}

// The day: wind over the bank, and the birds laid over it at a level of their own (the whole at
// a loudness of 1, for the caller to set).
std::vector<float> DayBed(int rate) {
    std::vector<float> day =
        FinishBed(Wind(rate, 12, 201, {420, 260, 0.6f, 0.5f, 0.15f, 0.35f, 1400}), 1, 100);
    AddBirds(day, rate, 205, 2.2f);
    return FinishBed(std::move(day), 1, 100);
}

}  // namespace

// The peak FinishCue scales a cue to. A new cue needs a case here as well as in RenderCue: with
// the default of 0 its finished clip would be scaled to silence.
float CuePeak(SoundCue cue) {
    switch (cue) {
        case SoundCue::ButtonPress:
            return 0.10f;
        case SoundCue::CardLift:
            return 0.10f;
        case SoundCue::CardDrop:
            return 0.13f;
        case SoundCue::PageTurn:
            return 0.09f;
        case SoundCue::TipChime:
            return 0.07f;
        case SoundCue::FireCatch:
            return 0.20f;
        case SoundCue::SearchRustle:
            return 0.12f;
        case SoundCue::FightThud:
            return 0.22f;
        case SoundCue::Eat:
            return 0.11f;
        case SoundCue::Water:
            return 0.13f;
        case SoundCue::Step:
            return 0.14f;
        case SoundCue::Find:
            return 0.09f;
        case SoundCue::CookingDone:
            return 0.08f;
        case SoundCue::Monster:
            return 0.13f;
        case SoundCue::Death:
            return 0.10f;
        case SoundCue::Rescue:
            return 0.10f;
        default:
            return 0;
    }
}

// These are rms levels, while CuePeak gives peaks, so the numbers of the two tables can't be
// compared directly. A bed without a case gets 0 and would be scaled to silence.
float BedLoudness(AmbientBed bed) {
    switch (bed) {
        case AmbientBed::DayWind:
            return 0.022f;
        case AmbientBed::NightWind:
            return 0.014f;
        case AmbientBed::FireCrackle:
            return 0.02f;
        case AmbientBed::CaveDrip:
            return 0.012f;
        case AmbientBed::CaveFire:
            return 0.018f;
        case AmbientBed::DayFire:
            return 0.021f;
        default:
            return 0;
    }
}

std::vector<float> RenderCue(SoundCue cue, int rate) {
    std::vector<float> s;
    switch (cue) {
        case SoundCue::ButtonPress:
            s = ButtonPress(rate);
            break;
        case SoundCue::CardLift:
            s = CardLift(rate);
            break;
        case SoundCue::CardDrop:
            s = CardDrop(rate);
            break;
        case SoundCue::PageTurn:
            s = PageTurn(rate);
            break;
        case SoundCue::TipChime:
            s = TipChime(rate);
            break;
        case SoundCue::FireCatch:
            s = FireCatch(rate);
            break;
        case SoundCue::SearchRustle:
            s = SearchRustle(rate);
            break;
        case SoundCue::FightThud:
            s = FightThud(rate);
            break;
        case SoundCue::Eat:
            s = Eat(rate);
            break;
        case SoundCue::Water:
            s = Water(rate);
            break;
        case SoundCue::Step:
            s = Step(rate);
            break;
        case SoundCue::Find:
            s = Find(rate);
            break;
        case SoundCue::CookingDone:
            s = CookingDone(rate);
            break;
        case SoundCue::Monster:
            s = Monster(rate);
            break;
        case SoundCue::Death:
            s = Chord(rate, {293.66f, 261.63f, 220.0f, 146.83f}, 0.42f, 1.95f, 0.35f);
            break;
        // The small `fall` here bends the notes by 0.05 * 0.06, at most 0.3 percent.
        case SoundCue::Rescue:
            s = Chord(rate, {261.63f, 329.63f, 392.0f, 523.25f}, 0.22f, 1.95f, 0.05f);
            break;
        default:
            // None and unknown values give an empty clip and skip the finishing step.
            return {};
    }
    return FinishCue(std::move(s), rate, CuePeak(cue));
}

std::vector<float> RenderBed(AmbientBed bed, int rate) {
    // The ceilings keep a loud crackle or drip from standing out of the bed.
    switch (bed) {
        case AmbientBed::DayWind:
            return FinishBed(DayBed(rate), BedLoudness(bed), 0.12f);
        case AmbientBed::DayFire: {
            std::vector<float> day = DayBed(rate);
            const std::vector<float> fire = FinishBed(Fire(rate, 12, 261), 1, 100);
            // Both loops are 12 seconds at one rate, so they have the same length and `fire[i]`
            // stays in range; change one and the other must follow. FinishBed levels the sum
            // again, so only the ratio of 0.6 to 0.7 counts.
            for (size_t i = 0; i < day.size(); ++i) day[i] = 0.6f * day[i] + 0.7f * fire[i];
            return FinishBed(std::move(day), BedLoudness(bed), 0.2f);
        }
        case AmbientBed::NightWind: {
            std::vector<float> night =
                FinishBed(Wind(rate, 12, 211, {260, 140, 0.7f, 0.7f, 0, 0.5f, 800}), 1, 100);
            // Laid over the closed loop, after the wind is at an rms of 1, so 0.9 is the crickets'
            // strength against the wind.
            AddCrickets(night, rate, 215, 0.9f);
            return FinishBed(std::move(night), BedLoudness(bed), 0.08f);
        }
        case AmbientBed::FireCrackle:
            // The ceiling is ten times this bed's loudness, so the bed is turned down only if some
            // pop or crackle exceeds ten times the rms.
            return FinishBed(Fire(rate, 10, 221), BedLoudness(bed), 0.2f);
        case AmbientBed::CaveDrip:
            return FinishBed(Drips(rate, 11, 231), BedLoudness(bed), 0.15f);
        case AmbientBed::CaveFire: {
            // The same loop length for both, so their sum loops too.
            std::vector<float> fire = FinishBed(Fire(rate, 11, 241), 1, 100);
            const std::vector<float> drips = FinishBed(Drips(rate, 11, 251), 1, 100);
            for (size_t i = 0; i < fire.size(); ++i) fire[i] = 0.8f * fire[i] + 0.6f * drips[i];
            return FinishBed(std::move(fire), BedLoudness(bed), 0.2f);
        }
        default:
            return {};
    }
}

// Renders everything up front at one rate and hands the bank over only when it is full. Clips hold
// plain samples with no rate of their own, so `sampleRate` must go with them.
SoundBankPtr RenderBank(int rate) {
    auto bank = std::make_shared<SoundBank>();
    bank->sampleRate = rate;
    // Both loops start at 1, so slot 0, the one named "none" in the tables below, is not rendered.
    for (int c = 1; c < kSoundCueCount; ++c) bank->cues[c] = RenderCue(static_cast<SoundCue>(c), rate);
    for (int b = 1; b < kAmbientBedCount; ++b) bank->beds[b] = RenderBed(static_cast<AmbientBed>(b), rate);
    return bank;
}

}  // namespace SoundSynth

const char* SoundCueName(SoundCue cue) {
    // Indexed by the enum's value, so the order here must follow the enum's, and a new cue needs
    // its name at the same place.
    constexpr const char* names[] = {
        "none",       "button_press",  "card_lift",  "card_drop", "page_turn", "tip_chime",
        "fire_catch", "search_rustle", "fight_thud", "eat",       "water",     "step",
        "find",       "cooking_done",  "monster",    "death",     "rescue"};
    const auto i = static_cast<size_t>(cue);
    // The cast to an unsigned type turns a negative value into a huge one, so this single test
    // covers both ends of the range.
    return i < std::size(names) ? names[i] : "unknown";
}

const char* AmbientBedName(AmbientBed bed) {
    // Tied to the order of AmbientBed in the same way; a value past the table comes back as
    // "unknown".
    constexpr const char* names[] = {"none",      "day_wind",  "night_wind", "fire_crackle",
                                     "cave_drip", "cave_fire", "day_fire"};
    const auto i = static_cast<size_t>(bed);
    return i < std::size(names) ? names[i] : "unknown";
}
