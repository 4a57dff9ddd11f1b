#include "app/production_context.h"

#include "base/instant.h"
#include "base/paths.h"
#include "i18n/words.h"
#include "online/net/qt_http.h"
#include "online/service_address.h"
#include "packs/pack_finder.h"
#include "ui/form_link.h"
#include "ui/pictures.h"
#include "ui/qtext.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace vantor {
namespace {

// VANTOR_DATE=YYYY-MM-DD moves the clock to that day, keeping the time of day running, so the
// calendar pages of any day can be looked at. Anything else leaves the clock alone.
std::chrono::milliseconds clockShift() {
    const char* value = std::getenv("VANTOR_DATE");
    if (!value || !*value) return {};
    const QDate date = QDate::fromString(QString::fromLatin1(value), Qt::ISODate);
    if (!date.isValid()) return {};
    const QDateTime now = QDateTime::currentDateTime();
    return std::chrono::milliseconds(QDateTime(date, now.time()).toMSecsSinceEpoch() -
                                     now.toMSecsSinceEpoch());
}

// VANTOR_SERVICE_ROOT=http://host:port runs the game against the game service there (the
// service a host started on a port of its own); anything but an http or https root is ignored.
std::string serviceRootFromEnvironment() {
    const char* value = std::getenv("VANTOR_SERVICE_ROOT");
    return value ? online::serviceRoot(value) : std::string();
}

} // namespace

std::unique_ptr<TAppContext> makeProductionContext() {
    auto context = std::make_unique<TAppContext>();
    TAppContext& c = *context;
    c.home = homeFolder();
    c.shared = sharedFolder();
    c.dataFolders = programDataFolders();
    c.instant = instantMode();
    c.sound = makeSystemSoundSink();
    c.music = makeSystemMusicOutput();
    c.temporaryMidi = temporaryMidiPath();
    c.packPicture = readPackPicture;
    c.packFileProbe = [&c](const QString& fileName) {
        std::vector<std::filesystem::path> folders{c.home, c.shared};
        for (const std::filesystem::path& data : c.dataFolders) folders.push_back(data / "packs");
        return findPackIn(fileName.toStdString(), folders).has_value();
    };
    c.runModal = [](QDialog& window) { return window.exec(); };
    c.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    c.notice = [&c](const QString& line1, const QString& line2, QWidget* parent) {
        TFormLink form(line1, line2, QString(), parent, qw(words::Attention), qw(words::Ok));
        form.openAction = c.openUrl;
        c.runModal(form);
    };
    c.http = online::makeQtHttpTransport();
    c.serviceRoot = serviceRootFromEnvironment();
    c.clock = [shift = clockShift()] { return std::chrono::system_clock::now() + shift; };
    c.randomSeed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    };
    return context;
}

} // namespace vantor
