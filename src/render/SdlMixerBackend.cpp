#include "render/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef RIFTROOMS_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"

namespace render {

namespace {
constexpr int kMusicChannel = 0;

// The message is printed once per process, however often creation fails.
std::shared_ptr<platform::AudioBackend> Silent(const char* why) {
    static bool told = false;
    if (!told) {
        std::fprintf(stderr, "audio: %s; sound is off\n", why);
        told = true;
    }
    return std::make_shared<platform::SilentAudioBackend>();
}

// Bytes of one sample across all channels: 16-bit stereo gives 16 / 8 * 2 = 4.
int BytesPerFrame(unsigned short format, int channels) {
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}
}  // namespace

#ifdef RIFTROOMS_HAS_ALSA
static void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void SdlMixerBackend::SilenceDeviceErrors() {
#ifdef RIFTROOMS_HAS_ALSA
    // Without a sound card ALSA prints a dozen lines of its configuration errors before SDL
    // gives up; the backend says in one line that sound is off.
    snd_lib_error_set_handler(&QuietAlsa);
#endif
}

// The error text is copied before SDL_QuitSubSystem, which could overwrite it. On success the
// backend takes over both the open mixer and the audio subsystem, and its destructor closes them.
std::shared_ptr<platform::AudioBackend> SdlMixerBackend::Create() {
    SilenceDeviceErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string why = std::string("no audio device (") + SDL_GetError() + ")";
        return Silent(why.c_str());
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::string why = std::string("no sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(why.c_str());
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Asks what the mixer really runs at, since ChunkFor converts to these values and
    // PlaybackLength divides by them.
    Mix_QuerySpec(&freq, &format, &channels);
    return std::shared_ptr<platform::AudioBackend>(new SdlMixerBackend(freq, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int freq, unsigned short format, int channels)
    : freq_(freq), format_(format), channels_(channels) {
    Mix_AllocateChannels(kChannels);
    // Reserved channels are skipped when Mix_PlayChannel picks a free one, so effects cannot take
    // the music's place.
    Mix_ReserveChannels(1);  // channel 0: music
    channelVoice_.assign(kChannels, 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops first because channels read from the chunks; the chunks go before their byte
    // buffers, and the mixer closes before the subsystem.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk for the clip, converting it on first use. On failure the half-made
// entry is erased, so a later call tries again instead of finding a null chunk.
Mix_Chunk* SdlMixerBackend::ChunkFor(const platform::AudioClip& clip) {
    auto it = chunks_.find(clip.serial);
    if (it != chunks_.end()) return it->second.chunk;
    Converted& c = chunks_[clip.serial];
    const int srcBytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), freq_) < 0) {
        chunks_.erase(clip.serial);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the source size while working.
    c.bytes.resize(static_cast<size_t>(srcBytes) * std::max(1, cvt.len_mult));
    std::memcpy(c.bytes.data(), clip.samples.data(), static_cast<size_t>(srcBytes));
    int len = srcBytes;
    if (cvt.needed) {
        cvt.buf = c.bytes.data();
        cvt.len = srcBytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            chunks_.erase(clip.serial);
            return nullptr;
        }
        len = cvt.len_cvt;
    }
    c.bytes.resize(static_cast<size_t>(len));  // shrinking keeps the buffer in place
    // The mixer does not copy these bytes, so the buffer must live, unmoved, as long as the chunk.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(len));
    if (!c.chunk) {
        chunks_.erase(clip.serial);
        return nullptr;
    }
    return c.chunk;
}

// Measured on the converted data: 176400 bytes of 16-bit stereo at 44100 Hz are 44100 frames, or 1
// second. This also converts and caches the clip.
float SdlMixerBackend::PlaybackLength(const platform::AudioClip& clip) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk || freq_ <= 0) return 0;
    double frames = static_cast<double>(chunk->alen) / BytesPerFrame(format_, channels_);
    return static_cast<float>(frames / freq_);
}

platform::VoiceId SdlMixerBackend::Play(const platform::AudioClip& clip, float volume, float pan,
                                        bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Fails when all effect channels are busy; the sound is then dropped and the caller gets 0,
    // the id for no voice.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one at full level: 0 gives 255 and 255, 0.5
    // gives 127 left and 255 right.
    Mix_SetPanning(ch, static_cast<Uint8>(255 * std::min(1.0f, 1.0f - p)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1.0f + p)));
    platform::VoiceId id = nextVoice_++;
    // Overwrites the id of the sound that used this channel before, so stopping that older voice
    // finds no match.
    channelVoice_[static_cast<size_t>(ch)] = id;
    return id;
}

void SdlMixerBackend::Stop(platform::VoiceId voice) {
    if (voice == 0) return;
    // Starts at 1, as music has no voice id.
    for (int ch = 1; ch < kChannels; ++ch)
        if (channelVoice_[static_cast<size_t>(ch)] == voice) {
            // The channel may have moved on to another sound since; only halt our own.
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            channelVoice_[static_cast<size_t>(ch)] = 0;
            return;
        }
}

void SdlMixerBackend::PlayMusic(const platform::AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Halting comes after the chunk is known to exist, so a clip that cannot be converted leaves
    // the current music playing.
    Mix_HaltChannel(kMusicChannel);
    if (Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) >= 0)
        Mix_Volume(kMusicChannel,
                   static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixerBackend::StopMusic() { Mix_HaltChannel(kMusicChannel); }

void SdlMixerBackend::ReleaseCaches() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        for (int ch = 0; ch < kChannels && !playing; ++ch)
            playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (playing) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

void SdlMixerBackend::SetMusicVolume(float volume) {
    Mix_Volume(kMusicChannel,
               static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace render
