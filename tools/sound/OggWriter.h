#pragma once
// Encodes interleaved stereo float samples as an Ogg Vorbis file (libvorbisenc), written
// as every build step writes (outputs::OutputFile): through a temporary file and a rename,
// so a stopped build never leaves half a sound, and never through a link.
#include <string>
#include <vector>

namespace sound {

class OggWriter {
public:
    // quality: vorbis VBR quality, -0.1 (smallest) to 1.0 (best).
    static void write(const std::string& path, const std::vector<float>& stereo, int sampleRate, float quality);
};

} // namespace sound
