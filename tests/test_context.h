#pragma once
// An application context for the window tests: a scratch home folder of the test's own, the
// shared folder above it, instant mode, silent sound that remembers what it was asked to play,
// no packs unless the test names them, notices recorded instead of shown, and modal windows
// answered by the test (accepted without showing unless `onModal` says otherwise).

#include "tests/offline_http.h"
#include "tests/quiet_music.h"
#include "ui/context.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vantor::test {

class TSilentSink : public TSoundSink {
public:
    void start(const TSoundClip& clip) override { started.push_back(clip.name); }
    void stop() override {}
    bool playing() const override { return false; }
    void waitForEnd() override {
        if (onWait) onWait();
    }
    std::vector<std::string> started;
    std::function<void()> onWait; // runs while a waiting cue waits
};

// A folder under the system's temporary folder named after the process and `name`, empty.
inline std::filesystem::path scratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vantor-" + std::to_string(::getpid()) + "-" + name);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return folder;
}

class TTestContext : public TAppContext {
public:
    // `root` is a scratch folder; the home folder is root/vantor4, the shared folder root.
    // Nothing is created: the main window makes the home folder at its first start.
    explicit TTestContext(const std::filesystem::path& root) : root(root) {
        home = root / "vantor4";
        shared = root;
        instant = true;
        auto silent = std::make_unique<TSilentSink>();
        sink = silent.get();
        sound = std::move(silent);
        auto quiet = std::make_unique<TQuietMusic>();
        musicLog = quiet.get();
        music = std::move(quiet);
        temporaryMidi = root / "temp92_25.mid";
        packPicture = [this](const QString& pack, const QString& name) {
            return packPictures ? packPictures(pack, name) : QImage();
        };
        packFileProbe = [this](const QString& file) { return packsPresent.contains(file); };
        runModal = [this](QDialog& window) {
            ++modalRuns;
            return onModal ? onModal(window) : int(QDialog::Accepted);
        };
        notice = [this](const QString& a, const QString& b, QWidget*) {
            notices << (b.isEmpty() ? a : a + QLatin1Char('|') + b);
        };
        openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        clock = [] { return std::chrono::system_clock::now(); };
        randomSeed = [this] { return ++seedsTaken; };
        auto offline = std::make_unique<TOfflineHttp>();
        offlineHttp = offline.get();
        http = std::move(offline);
    }
    ~TTestContext() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TTestContext(const TTestContext&) = delete;
    TTestContext& operator=(const TTestContext&) = delete;

    std::filesystem::path root;
    TSilentSink* sink = nullptr;
    TQuietMusic* musicLog = nullptr;
    // Every HTTP request of the windows, answered as the test says (no network by default).
    TOfflineHttp* offlineHttp = nullptr;
    QStringList packsPresent;
    std::function<QImage(const QString& pack, const QString& name)> packPictures;
    std::function<int(QDialog&)> onModal;
    int modalRuns = 0;
    QStringList notices;
    std::vector<QUrl> opened;
    std::uint64_t seedsTaken = 0;
};

} // namespace vantor::test
