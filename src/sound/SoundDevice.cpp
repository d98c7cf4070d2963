#include "sound/SoundDevice.h"

#include <SDL.h>

#include "sound/SoundMixer.h"

namespace {

void Feed(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->MixS16(reinterpret_cast<int16_t*>(stream),
                                            static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(SoundMixer& mixer, int sampleRate, std::string& error) {
    std::unique_ptr<SoundDevice> device(new SoundDevice());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        device->m_StartedAudio = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // About 21 ms at 48 kHz: a press is heard at once, and the thread wakes rarely.
    want.samples = 1024;
    want.callback = Feed;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our mono 16-bit to whatever the device takes.
    device->m_Id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->m_Id == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor gives the audio subsystem back
    }
    SDL_PauseAudioDevice(device->m_Id, 0);
    return device;
}

SoundDevice::~SoundDevice() {
    if (m_Id != 0) SDL_CloseAudioDevice(m_Id);
    if (m_StartedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
