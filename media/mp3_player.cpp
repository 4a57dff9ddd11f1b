/*
 * Load empties the player, fetches the playlist page over HTTP and, when enough tracks parse,
 * picks a random 1-based track and opens its stream without starting it. PlayPause, Next and
 * VolumeClick then work on that single stream, and Tick, driven by a timer, moves on to a new
 * random track once a playing stream's position reaches its length. All methods share current_,
 * volume_, playing_ and stream_, and Current() needs a successful Load first.
 */
#include "media/mp3_player.h"

#include "online/service_address.h"

namespace vantor {
namespace {
// The page is a list of file names: a few kilobytes.
constexpr std::size_t kLargestPlaylist = 256 * 1024;
constexpr std::chrono::milliseconds kPlaylistDeadline{10000};
} // namespace

TMp3Player::TMp3Player(TMusicOutput& output, std::function<std::uint64_t()> random)
    : output_(output), random_(std::move(random)) {}

void TMp3Player::Load(online::THttpTransport& http, const std::string& serviceAddress) {
    // The old stream is stopped and dropped before the track list changes under it.
    Release();
    tracks_.clear();
    current_ = 0;
    volume_ = 50;
    playing_ = false;
    const std::string folder = online::serviceUrl(serviceAddress, kMusicFolderPath);
    // No usable service address: no request is sent and the player stays unavailable.
    if (folder.empty()) return;
    online::THttpRequest request;
    request.url = folder + std::string(kPlaylistPage);
    request.deadline = kPlaylistDeadline;
    request.maxBytes = kLargestPlaylist;
    const online::THttpReply reply = http.send(request);
    if (!reply.ok()) return;
    tracks_ = parsePlaylist(reply.body, folder);
    if (!Available()) {
        // A short list is dropped so that Tracks() shows nothing for a hidden player.
        tracks_.clear();
        return;
    }
    current_ = static_cast<int>(random_() % tracks_.size()) + 1;
    openCurrent();
}

void TMp3Player::openCurrent() {
    // The new stream gets the current volume but is not started; Next and PlayPause start it.
    if (stream_) stream_->stop();
    stream_ = output_.openStream(Current().address);
    if (stream_) stream_->setVolume(static_cast<float>(volume_) / 100.0f);
}

void TMp3Player::PlayPause() {
    if (!Available()) return;
    if (playing_) {
        if (stream_) stream_->stop();
        playing_ = false;
    } else {
        if (stream_) stream_->play();
        playing_ = true;
    }
}

void TMp3Player::Next() {
    if (!Available()) return;
    current_ = static_cast<int>(random_() % tracks_.size()) + 1;
    openCurrent();
    if (stream_) stream_->play();
    playing_ = true;
}

void TMp3Player::VolumeClick(int x) {
    volume_ = playerVolumeAfterClick(volume_, x);
    if (stream_) stream_->setVolume(static_cast<float>(volume_) / 100.0f);
}

bool TMp3Player::Tick() {
    // A track has ended when position equals length; only then, and only while playing, does it
    // move on.
    if (!playing_ || !stream_ || stream_->position() != stream_->length()) return false;
    Next();
    return true;
}

void TMp3Player::Release() {
    if (stream_) stream_->stop();
    stream_.reset();
    playing_ = false;
}

} // namespace vantor
