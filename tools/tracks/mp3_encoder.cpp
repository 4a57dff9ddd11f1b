/*
 * Encodes interleaved 16-bit stereo PCM into an MP3 held in a string. A LAME encoder is configured
 * once, encodes the samples in fixed chunks and is flushed at the end. Its handle is owned by a
 * unique_ptr, so it is closed on every return path. An ID3v2 tag is written only when a title is
 * given.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>
#include <memory>
#include <vector>

namespace vantor::tracks {

namespace {
struct TLameDeleter {
    void operator()(lame_global_flags* lame) const { lame_close(lame); }
};
} // namespace

bool encodeMp3(const TPcm& pcm, const TMp3Tags& tags, std::string* mp3, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The deleter calls lame_close however the function returns.
    std::unique_ptr<lame_global_flags, TLameDeleter> lame(lame_init());
    if (!lame) return fail("cannot start the MP3 encoder");
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), 128);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 3);
    // The summary frame would need a seek back to the start and tells a streaming player nothing.
    lame_set_bWriteVbrTag(lame.get(), 0);
    // The tag is v2 only, so no ID3v1 block is appended after the last frame.
    if (!tags.title.empty()) {
        id3tag_init(lame.get());
        id3tag_v2_only(lame.get());
        id3tag_set_title(lame.get(), tags.title.c_str());
        id3tag_set_artist(lame.get(), tags.artist.c_str());
        id3tag_set_album(lame.get(), tags.album.c_str());
    }
    // All settings must be in place before this call, which fixes them for the encoding that
    // follows.
    if (lame_init_params(lame.get()) < 0) return fail("the MP3 encoder refuses its settings");

    mp3->clear();
    constexpr std::size_t kChunkFrames = 8192;
    // 8192 * 5 / 4 + 7200 = 17440 bytes, reused for every chunk and for the flush.
    std::vector<unsigned char> out(kChunkFrames * 5 / 4 + 7200);
    // For example, 20000 frames are encoded as chunks of 8192, 8192 and 3616 frames.
    for (std::size_t first = 0; first < pcm.frames(); first += kChunkFrames) {
        const std::size_t frames = std::min(kChunkFrames, pcm.frames() - first);
        // LAME takes a non-const pointer but only reads the samples.
        short* samples = const_cast<short*>(pcm.samples.data() + 2 * first);
        const int written =
            lame_encode_buffer_interleaved(lame.get(), samples, static_cast<int>(frames),
                                           out.data(), static_cast<int>(out.size()));
        if (written < 0) return fail("the MP3 encoder failed");
        mp3->append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
    }
    // Emits the frames LAME still holds; without the flush the end of the song would be lost.
    const int written = lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size()));
    if (written < 0) return fail("the MP3 encoder failed at the end");
    mp3->append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
    return true;
}

} // namespace vantor::tracks
