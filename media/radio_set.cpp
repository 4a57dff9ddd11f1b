/*
 * Prepare must come first: it stores the places, looks for the radio pack and the station list,
 * resets State to defaults, and reads the saved settings only when both were found. ChooseStation,
 * SwitchOn, SwitchOff and the volume steps change State and act on the single stream, which
 * startStream replaces each time. SaveSettings writes State back to the shared folder, and the
 * destructor stops the stream.
 */
#include "media/radio_set.h"

#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "online/pack_download.h"
#include "online/service_address.h"
#include "packs/pack.h"
#include "packs/pack_finder.h"

#include <system_error>

namespace vantor {
namespace fs = std::filesystem;

namespace {
// A station list is a few kilobytes; the settings a few lines.
constexpr std::size_t kLargestStationList = 1 << 20;
constexpr std::size_t kLargestRadioSettings = 4096;
constexpr std::chrono::milliseconds kStationListDeadline{10000};

std::optional<fs::path> existing(std::initializer_list<fs::path> candidates) {
    // The first regular file in the given order wins, so a copy at home beats the shared one;
    // errors count as absent.
    for (const fs::path& file : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}
} // namespace

TRadioSet::TRadioSet(TMusicOutput& output) : output_(output) {}

TRadioSet::~TRadioSet() {
    Release();
}

void TRadioSet::Prepare(const TRadioPlaces& places, bool fromServer, online::THttpTransport* http) {
    places_ = places;
    ReadStationList(fromServer, http);
    // State is reset even when the radio is unavailable, so stale settings never survive a new
    // Prepare.
    State = defaultRadioSettings(places.serviceAddress);
    if (!available_) return;
    if (auto text = readFileLimited(places.shared / kRadioSettingsFile, kLargestRadioSettings))
        readRadioSettings(*text, State);
}

void TRadioSet::ReadStationList(bool fromServer, online::THttpTransport* http) {
    available_ = false;
    list_.clear();
    // The pack is opened only to see that it reads; its pictures are loaded when they are drawn.
    std::vector<fs::path> folders{places_.home, places_.shared};
    // The pack is looked for at home, then in the shared folder, then among the installed packs.
    folders.insert(folders.end(), places_.installedPacks.begin(), places_.installedPacks.end());
    const std::optional<fs::path> packFile = findPackIn(kRadioPack, folders);
    TPack pack;
    const bool packFound = packFile && pack.open(*packFile) == TPackStatus::Ok;
    pack.close();
    // A failed download leaves list_ empty and the radio unavailable; no local list is tried
    // instead.
    if (fromServer) {
        const std::string url = online::serviceUrl(places_.serviceAddress, kStationListPath);
        online::TDownloadLimits limits;
        limits.deadline = kStationListDeadline;
        limits.maxBytes = kLargestStationList;
        if (http && !url.empty() &&
            online::fetchPack(*http, url, places_.shared, kServerStationListFile, limits).ok())
            list_ = places_.shared / kServerStationListFile;
    } else if (auto found =
                   existing({places_.home / kStationListFile, places_.shared / kStationListFile})) {
        list_ = *found;
    }
    available_ = packFound && !list_.empty();
}

std::string TRadioSet::StationList() const {
    if (list_.empty()) return {};
    // The file is read again at each call; an unreadable file gives an empty list.
    return readFileLimited(list_, kLargestStationList).value_or(std::string());
}

void TRadioSet::startStream() {
    // The previous stream is stopped before it is replaced, so two stations never play at once.
    if (stream_) stream_->stop();
    // The files hold the address in code page 1251; the output takes UTF-8.
    stream_ = output_.openStream(cp1251ToUtf8(State.station.address));
    if (!stream_) return; // no usable address: silent, nothing reported
    // The volume is set before play so that the stream starts at the saved level.
    stream_->setVolume(static_cast<float>(State.volume) / 100.0f);
    stream_->play();
}

void TRadioSet::ChooseStation(const TStation& station) {
    State.station = station;
    // The old stream is dropped even when the radio is off, so a later SwitchOn opens the new
    // address.
    if (stream_) stream_->stop();
    stream_.reset();
    if (State.on) startStream();
}

void TRadioSet::SwitchOn() {
    State.on = true;
    startStream();
}

void TRadioSet::SwitchOff() {
    State.on = false;
    // The stream is only stopped here; SwitchOn opens a fresh one anyway.
    if (stream_) stream_->stop();
}

void TRadioSet::VolumeUp() {
    State.volume = radioVolumeUp(State.volume);
    if (stream_) stream_->setVolume(static_cast<float>(State.volume) / 100.0f);
}

void TRadioSet::VolumeDown() {
    State.volume = radioVolumeDown(State.volume);
    if (stream_) stream_->setVolume(static_cast<float>(State.volume) / 100.0f);
}

void TRadioSet::Release() {
    if (stream_) stream_->stop();
    stream_.reset();
}

void TRadioSet::SaveSettings() const {
    // Without the radio the settings were never read: the player's file stays as it is.
    if (!available_ || places_.shared.empty()) return;
    std::error_code ignored;
    // The folder is created first so that the atomic write has somewhere to go; a failure shows up
    // in the write.
    fs::create_directories(places_.shared, ignored);
    writeFileAtomic(places_.shared / kRadioSettingsFile,
                    radioSettingsText(State, places_.serviceAddress));
}

} // namespace vantor
