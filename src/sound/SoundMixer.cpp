/*
 * Adds playing cues and looping ambient beds from a SoundBank into mono buffers, as floats or
 * 16-bit samples. Play, SetAmbient and SetVolume only note under the mutex what should be heard,
 * and the next mix carries it out. Levels and volume move a small step per sample, so changes do
 * not click. Time is the count of samples mixed, so fades and repeat limits stand still while
 * nobody mixes.
 */
#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// At least one sample, because the results are used as divisors: a very short time must not give
// zero.
size_t SamplesOf(float seconds, int rate) {
    return std::max<size_t>(1, static_cast<size_t>(seconds * static_cast<float>(rate)));
}

// A level that moves toward its target by at most `step` a sample.
float Toward(float value, float target, float step) {
    // The min and max land exactly on the target instead of overshooting, so a faded bed reaches a
    // true 0 that MixLocked can test for.
    if (value < target) return std::min(target, value + step);
    if (value > target) return std::max(target, value - step);
    return value;
}

}  // namespace

SoundMixer::SoundMixer(SoundBankPtr bank) : m_Bank(std::move(bank)) {
    // A rate of zero would collapse every duration to one sample, so 48000 is used instead.
    const int rate = SampleRate() > 0 ? SampleRate() : 48000;
    m_ReleaseSamples = SamplesOf(kReleaseSeconds, rate);
    m_RepeatSamples = SamplesOf(kRepeatSeconds, rate);
    // Sized so that a full move from 0 to 1 takes kCrossfadeSeconds.
    m_CrossfadeStep = 1.0f / static_cast<float>(SamplesOf(kCrossfadeSeconds, rate));
    m_VolumeStep = 1.0f / static_cast<float>(SamplesOf(kVolumeGlideSeconds, rate));
}

size_t SoundMixer::FreeVoice() const {
    // A silent voice if there is one; else the one that has played longest, preferring one that
    // is not still fading out the cue it was taken from.
    size_t oldest = 0;
    // Starts as true so that the first voice without a fading cue replaces index 0 as the
    // candidate.
    bool oldestReleasing = true;
    for (size_t i = 0; i < m_Voices.size(); ++i) {
        const Voice& v = m_Voices[i];
        if (!v.now.clip) return i;
        const bool releasing = v.releaseLeft > 0;
        // If voice 0 started at 100 but is still releasing, and voices 1 and 2 started at 300 and
        // 200 and are not, voice 1 first displaces 0 and then 2 displaces 1 as the older.
        if ((oldestReleasing && !releasing) ||
            (releasing == oldestReleasing && v.startedAt < m_Voices[oldest].startedAt)) {
            oldest = i;
            oldestReleasing = releasing;
        }
    }
    return oldest;
}

void SoundMixer::Play(SoundCue cue, float gain) {
    if (!m_Bank || cue == SoundCue::None || cue >= SoundCue::Max || gain <= 0) return;
    const std::vector<float>& clip = m_Bank->Cue(cue);
    if (clip.empty()) return;
    std::lock_guard lock(m_Mutex);
    // Holds the start time plus one, so that 0 can mean never played even for a cue started at
    // clock 0.
    uint64_t& last = m_LastStart[static_cast<size_t>(cue)];
    // Drops a cue that comes again too soon. Started at clock 0, it stores 1; at clock 500 the
    // difference is 500 samples, and the cue is ignored if that is below m_RepeatSamples.
    if (last != 0 && m_Clock + 1 - last < m_RepeatSamples) return;
    last = m_Clock + 1;
    Voice& v = m_Voices[FreeVoice()];
    if (v.now.clip) {
        // The cue losing its voice moves to the release slot and fades out there, since cutting it
        // off in mid-wave would click.
        v.release = v.now;
        v.releaseLeft = m_ReleaseSamples;
    }
    // Points into the bank without copying, which works because m_Bank keeps the samples alive.
    v.now = {&clip, 0, gain, cue};
    v.startedAt = m_Clock;
}

void SoundMixer::SetAmbient(AmbientBed bed) {
    if (bed >= AmbientBed::Max) return;
    std::lock_guard lock(m_Mutex);
    m_Ambient = bed;
    // Every bed but the new one fades out from wherever it stands; one fading out that is asked
    // back fades in again from there, without starting over.
    for (size_t b = 1; b < m_Layers.size(); ++b)
        m_Layers[b].target = b == static_cast<size_t>(bed) ? 1.0f : 0.0f;
}

// Sets the target only; the audible volume glides to it during mixing.
void SoundMixer::SetVolume(float volume) {
    std::lock_guard lock(m_Mutex);
    m_VolumeTarget = std::clamp(volume, 0.0f, 1.0f);
}

void SoundMixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(m_Mutex);
    MixLocked(out, frames);
}

void SoundMixer::MixS16(int16_t* out, size_t frames) {
    std::lock_guard lock(m_Mutex);
    // The scratch buffer is shared, so it is resized and filled under the lock. Blocks of a steady
    // size reuse its memory.
    m_Scratch.resize(frames);
    MixLocked(m_Scratch.data(), frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(m_Scratch[i], -1.0f, 1.0f) * 32767.0f));
}

// Takes no lock, so the caller must hold m_Mutex. Without a bank the output is silence, but the
// clock still advances.
void SoundMixer::MixLocked(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    m_Clock += frames;
    if (!m_Bank) return;

    for (Voice& v : m_Voices) {
        if (v.releaseLeft > 0) {
            Playing& r = v.release;
            const size_t left = r.clip->size() - r.pos;
            // Stops at whichever comes first: the end of the block, of the clip or of the fade.
            const size_t n = std::min({frames, left, v.releaseLeft});
            for (size_t i = 0; i < n; ++i) {
                // The fade carries over between blocks through releaseLeft. With 240 release
                // samples it starts at 240/240, and after 60 samples it stands at 180/240, or
                // 0.75.
                const float fade =
                    static_cast<float>(v.releaseLeft - i) / static_cast<float>(m_ReleaseSamples);
                out[i] += (*r.clip)[r.pos + i] * r.gain * fade;
            }
            r.pos += n;
            // A clip that ends during its fade ends the release too, since there is nothing left
            // to read.
            v.releaseLeft = n == left ? 0 : v.releaseLeft - n;
            if (v.releaseLeft == 0) r = {};
        }
        if (!v.now.clip) continue;
        Playing& p = v.now;
        const size_t n = std::min(frames, p.clip->size() - p.pos);
        for (size_t i = 0; i < n; ++i) out[i] += (*p.clip)[p.pos + i] * p.gain;
        p.pos += n;
        // Clearing the clip pointer is what marks the voice as free for FreeVoice.
        if (p.pos >= p.clip->size()) p = {};
    }

    for (size_t b = 1; b < m_Layers.size(); ++b) {
        Layer& layer = m_Layers[b];
        const std::vector<float>& loop = m_Bank->beds[b];
        // A bed that is silent and meant to stay so is skipped. Its position is kept, so it later
        // resumes where it stopped.
        if (loop.empty() || (layer.level == 0 && layer.target == 0)) continue;
        for (size_t i = 0; i < frames; ++i) {
            // Halfway through a crossfade both levels are 0.5 and both weights about 0.707, whose
            // squares add up to 1.
            layer.level = Toward(layer.level, layer.target, m_CrossfadeStep);
            // Equal power: two unrelated beds crossing keep the loudness of one.
            const float weight = std::sin(layer.level * std::numbers::pi_v<float> / 2);
            out[i] += loop[layer.pos] * weight;
            if (++layer.pos >= loop.size()) layer.pos = 0;
        }
    }

    // Applied last, to the finished sum, so cues and beds follow the same glide, which advances
    // once per sample.
    for (size_t i = 0; i < frames; ++i) {
        m_Volume = Toward(m_Volume, m_VolumeTarget, m_VolumeStep);
        out[i] *= m_Volume;
    }
}

// Counts voices with a current cue; one that is only fading out in a release slot is not included.
int SoundMixer::ActiveVoices() const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(),
                                          [](const Voice& v) { return v.now.clip != nullptr; }));
}

// Listed in voice order, so a cue sounding on two voices appears twice.
std::vector<SoundCue> SoundMixer::PlayingCues() const {
    std::lock_guard lock(m_Mutex);
    std::vector<SoundCue> cues;
    for (const Voice& v : m_Voices)
        if (v.now.clip) cues.push_back(v.now.cue);
    return cues;
}

// The bed last asked for, even while it is still fading in.
AmbientBed SoundMixer::Ambient() const {
    std::lock_guard lock(m_Mutex);
    return m_Ambient;
}

// The linear fade level, not the sine weight applied to the samples.
float SoundMixer::BedLevel(AmbientBed bed) const {
    if (bed == AmbientBed::None || bed >= AmbientBed::Max) return 0;
    std::lock_guard lock(m_Mutex);
    return m_Layers[static_cast<size_t>(bed)].level;
}

// The volume reached so far, which trails the target during a glide.
float SoundMixer::Volume() const {
    std::lock_guard lock(m_Mutex);
    return m_Volume;
}

uint64_t SoundMixer::SamplesMixed() const {
    std::lock_guard lock(m_Mutex);
    return m_Clock;
}
