#pragma once
// The application context: every piece of the world outside the windows that the program uses,
// made once by main() and handed to the main window, which hands it to every window it opens.
// Each piece has a real production default (app/production_context); a test builds a context
// with pieces of its own. Nothing here is global: two contexts never see each other.

#include "media/music_output.h"
#include "media/sound_sink.h"
#include "online/account.h"
#include "online/http.h"
#include "online/world_top_ten.h"
#include "settings/settings.h"
#include "ui/cursors.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QUrl;
class QWidget;

namespace vantor {

// A picture from a pack: by name, a PNG or else a JPEG resource (null when either is missing).
using TPackPictureLoader = std::function<QImage(const QString& packFile, const QString& name)>;
// Whether a pack file lies in the home folder or the folder above it.
using TPackFileProbe = std::function<bool(const QString& fileName)>;
// Runs a window modally and returns its result.
using TModalRunner = std::function<int(QDialog& window)>;
// Shows a short message (the notice window, modal) and returns when it is closed.
using TNoticeRunner =
    std::function<void(const QString& line1, const QString& line2, QWidget* parent)>;
// Opens a web page or a file with the desktop's "open" action.
using TUrlOpener = std::function<bool(const QUrl& url)>;
using TClock = std::function<std::chrono::system_clock::time_point()>;
// Seeds for the shuffle: a fresh one for every deal.
using TSeedSource = std::function<std::uint64_t()>;

struct TAppContext {
    // The player's preferences; the main window reads the file into them at its first paint
    // and writes them back when it closes.
    TSettings settings;
    // The home folder (settings, club and history files) and the shared folder above it.
    std::filesystem::path home;
    std::filesystem::path shared;
    // The folders of the files installed with the program (the help, the packs), first first.
    std::vector<std::filesystem::path> dataFolders;
    // Every pause, card flight and waiting cue takes no time.
    bool instant = false;
    // Where the cues and spoken card names go.
    std::unique_ptr<TSoundSink> sound;
    // Where the MIDI song, the radio and the MP3 tracks go.
    std::unique_ptr<TMusicOutput> music;
    // The MIDI song's temporary file, written at start-up and deleted when the program ends.
    std::filesystem::path temporaryMidi;
    TPackPictureLoader packPicture;
    TPackFileProbe packFileProbe;
    TModalRunner runModal;
    TNoticeRunner notice;
    TUrlOpener openUrl;
    std::unique_ptr<online::THttpTransport> http;
    // The game service of this run, "http://host:port". Empty: the service the settings'
    // addresses name. When set, the settings' service addresses are pointed at it once they are
    // read, before the remote configuration page (which may still move them) is fetched.
    std::string serviceRoot;
    TClock clock;
    TSeedSource randomSeed;

    // The account on the game service that this run is logged into (none at first).
    online::TAccount account;

    // What the run remembers between two openings of a window.
    int lastHistoryFile = 0;                // the history file viewed last (0: none yet)
    int lastOptionsTab = 0;                 // the options window's tab when it last closed
    online::TWorldTopTenMemory worldTopTen; // the world top ten's category, selector, platform
};

// ---- what the windows do through the context ----

int runModal(const TAppContext& context, QDialog& window);
void showNotice(const TAppContext& context, const QString& line1, const QString& line2,
                QWidget* parent);
// The missing-pack notice: "Can`t find the file", a blank and the file name.
void showMissingPackNotice(const TAppContext& context, const QString& packFile, QWidget* parent);
// An empty pack file name means the program's own pictures.
QImage loadPackPicture(const TAppContext& context, const QString& packFile, const QString& name);
bool packFileFound(const TAppContext& context, const QString& fileName);
// "Vantor4.ini" in the context's home folder.
std::filesystem::path settingsFile(const TAppContext& context);

// A window's view of the context, under the names its code uses: `Settings` is the context's
// settings, and the helpers that read them (fonts, cursors) or use a piece of the context
// (modal runs, notices, pack pictures) need no argument for it.
class TContextUser {
public:
    explicit TContextUser(TAppContext& context) : Context(context), Settings(context.settings) {}

    TAppContext& Context;
    TSettings& Settings;

    int runModal(QDialog& window) const { return vantor::runModal(Context, window); }
    void showNotice(const QString& line1, const QString& line2, QWidget* parent) const {
        vantor::showNotice(Context, line1, line2, parent);
    }
    void showMissingPackNotice(const QString& packFile, QWidget* parent) const {
        vantor::showMissingPackNotice(Context, packFile, parent);
    }
    QImage loadPackPicture(const QString& packFile, const QString& name) const {
        return vantor::loadPackPicture(Context, packFile, name);
    }
    bool packFileFound(const QString& fileName) const {
        return vantor::packFileFound(Context, fileName);
    }
    int FontSize(int size, const std::string& slot) const;
    QFont slotFont(const std::string& slot, int size, bool bold = false) const;
    QFont slotFontPx(const std::string& slot, int height, bool bold = false) const;
    QCursor programCursor(TCursorKind kind) const;
    void applyCursors(QWidget* root) const;
};

} // namespace vantor
