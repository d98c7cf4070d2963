#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SoundMixer;

// SDL's audio device, fed from the mixer on SDL's audio thread. Closing it (destroying) stops
// the thread before the mixer may go.
class SoundDevice {
public:
    // None, with SDL's reason, when there is no device to open.
    static std::unique_ptr<SoundDevice> Open(SoundMixer& mixer, int sampleRate, std::string& error);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    SoundDevice() = default;
    uint32_t m_Id = 0;
    bool m_StartedAudio = false;
};
