#pragma once
// The internet radio as the program runs it: whether it is available (the radio pack and a
// station list are there), the current station, on or off, the volume and the chosen country,
// and the stream of the station playing.

#include "media/music_output.h"
#include "media/radio.h"
#include "online/http.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct TRadioPlaces {
    std::filesystem::path home;   // the program's folder
    std::filesystem::path shared; // the folder above it: station lists, settings, the pack
    std::string serviceAddress;   // the game service; its root serves the station list
    // The packs installed with the program, looked at after the two folders above.
    std::vector<std::filesystem::path> installedPacks;
};

class TRadioSet {
public:
    explicit TRadioSet(TMusicOutput& output);
    ~TRadioSet();

    // At start-up: with `fromServer` the station list is fetched from the service into
    // "ZovRadio.ser"; otherwise "ZovRadio.rad" must be in the program's folder or the shared
    // one. Available with the pack and a list; then the settings file is read over the default
    // station. Not available: off.
    void Prepare(const TRadioPlaces& places, bool fromServer, online::THttpTransport* http);

    // Finds the pack and the station list again (the options' choice of list changed); the
    // station, switch and volume stay.
    void ReadStationList(bool fromServer, online::THttpTransport* http);

    bool Available() const { return available_; }
    TRadioSettings State;

    // The station list as it is now on disk (empty when it cannot be read).
    std::string StationList() const;
    // Chooses a station: the playing stream stops, and while the radio is on the new one plays.
    void ChooseStation(const TStation& station);
    void SwitchOn();
    void SwitchOff();
    void Toggle() { State.on ? SwitchOff() : SwitchOn(); }
    void VolumeUp();
    void VolumeDown();
    // Stops the stream for good (the program is closing).
    void Release();
    // Writes "ZovRadio.ini" into the shared folder when the radio is available; a failure is
    // ignored.
    void SaveSettings() const;

    // Whether a stream was made for the station now (tests look at this).
    bool Streaming() const { return stream_ != nullptr; }

private:
    void startStream();

    TMusicOutput& output_;
    TRadioPlaces places_;
    bool available_ = false;
    std::filesystem::path list_;
    std::unique_ptr<TAudioStream> stream_;
};

} // namespace vantor
