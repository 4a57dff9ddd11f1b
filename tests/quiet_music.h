#pragma once
#include "media/music_output.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vantor::test {

// A music output that plays nothing and writes down what it was asked: "pcm start", "pcm stop",
// and for each stream "open ADDRESS", "volume ADDRESS 0.50", "play ADDRESS", "stop ADDRESS". A
// test ends the song or a track by hand.
class TQuietMusic : public TMusicOutput {
public:
    class TStream : public TAudioStream {
    public:
        TStream(TQuietMusic& music, std::string address)
            : music(music), address(std::move(address)) {}
        void setVolume(float volume) override {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
            music.log.push_back("volume " + address + " " + text);
        }
        void play() override { music.log.push_back("play " + address); }
        void stop() override { music.log.push_back("stop " + address); }
        std::int64_t position() const override { return music.trackEnded ? 100 : 0; }
        std::int64_t length() const override { return 100; }
        TQuietMusic& music;
        std::string address;
    };
    bool startPcm(TPcmSource& source) override {
        log.push_back("pcm start");
        pcm = &source;
        return true;
    }
    void stopPcm() override {
        if (pcm) log.push_back("pcm stop");
        pcm = nullptr;
    }
    bool pcmPlaying() const override { return pcm != nullptr; }
    std::unique_ptr<TAudioStream> openStream(const std::string& address) override {
        log.push_back("open " + address);
        trackEnded = false;
        return std::make_unique<TStream>(*this, address);
    }
    // The song played to its end.
    void endSong() { pcm = nullptr; }
    std::vector<std::string> log;
    TPcmSource* pcm = nullptr;
    bool trackEnded = false;
};

} // namespace vantor::test
