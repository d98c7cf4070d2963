#pragma once

#include <string>
#include <vector>

// 16-bit mono PCM WAV, for listening to the game's sounds outside it (soundgen).
std::string WavBytes(const std::vector<float>& samples, int sampleRate);
// False with the reason when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);
