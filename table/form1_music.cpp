// The main window's music: the MIDI song of the opening screen and the menu, the MP3 player's
// three buttons at the lower left, and the radio set on the menu with its window.
#include "assets/builtin_pictures.h"
#include "assets/midi_song.h"
#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "i18n/words.h"
#include "media/ui/form_radio.h"
#include "settings/service_addresses.h"
#include "table/form1.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace vantor {

namespace {
// Player buttons are indexed 1 to 3, so index 0 of the left offsets is unused. The buttons sit 61
// px wide at x 10, 75 and 140, leaving 4 px between them.
constexpr int kPlayerButtonSize = 61;
constexpr int kPlayerButtonLeft[4] = {0, 10, 75, 140};
constexpr int kPlayerButtonRise = 70; // from the window's bottom to the buttons' top
// The player appears only at a window scale of at least 1.5, and the radio set only at 1.6 or
// more.
constexpr double kPlayerScale = 1.5;
constexpr double kRadioScale = 1.6;
const QSize kRadioSetSize(220, 125);

// The game service serves the playlist, the station list and its station. Its address comes
// with a complete settings file; before the first one is written, the program's own.
std::string serviceAddress(const TSettings& settings) {
    // An empty address in the settings falls back to the built-in one.
    return settings.AccountServiceUrl.empty()
               ? decipherServiceAddress(kDefaultAccountServiceAddress)
               : settings.AccountServiceUrl;
}

// Both parts are HTML-escaped, so a title with < or & shows literally in the rich-text tooltip.
QString balloon(const TPlaylistTrack& track) {
    return QStringLiteral("<b>%1</b><br>%2")
        .arg(QString::fromStdString(track.first).toHtmlEscaped(),
             QString::fromStdString(track.second).toHtmlEscaped());
}
} // namespace

void TForm1::createMusicControls() {
    fMidi = std::make_unique<TMidiSong>(*Context.music, Context.temporaryMidi);
    ImRadio = new TPictureControl(this);
    // A right click opens the radio window; any other button toggles the set.
    ImRadio->OnMouseDown = [this](QMouseEvent* e) { ImRadioClick(e->button() == Qt::RightButton); };
    ImRadio->setCursor(Qt::PointingHandCursor);
    for (int i = 1; i <= 3; ++i) {
        auto* button = new TPictureControl(this);
        button->OnMouseDown = [this, i](QMouseEvent*) { PlayerButtonDown(i); };
        button->OnMouseUp = [this, i](QMouseEvent* e) {
            // The release position within the button is passed on; the volume button uses it.
            PlayerButtonUp(i, static_cast<int>(e->position().x()));
        };
        ImPlayer[i] = button;
    }
    hideRadioAndPlayer();
    // Timer2 checks the song once a second and is started in PrepareMusic. PlayerTimer polls the
    // MP3 player every half second and starts only when a playlist is available.
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    PlayerTimer = new QTimer(this);
    PlayerTimer->setInterval(500);
    connect(PlayerTimer, &QTimer::timeout, this, [this] { PlayerTimerTimer(); });
}

void TForm1::hideRadioAndPlayer() {
    ImRadio->hide();
    for (int i = 1; i <= 3; ++i) ImPlayer[i]->hide();
}

// ---------------------------------------------------------------- start-up and the song

void TForm1::PrepareMusic() {
    // The song plays at once only if music is switched on. A failure to create the file is
    // reported; a missing synthesiser is not.
    switch (fMidi->Prepare(midiSong())) {
    case TMidiPrepare::CantCreate:
        ShowMessage(qw(words::CantCreateMusicFile), TMessageIcon::Error);
        break;
    case TMidiPrepare::Ready:
        if (Settings.MusicOn) PlayMidi();
        break;
    case TMidiPrepare::NoSynth:
        break; // no sound font: the song stays silent
    }
    // A list from the service comes later (FetchMusicLists); until then the set is unavailable.
    Radio.Prepare(radioPlaces(), Settings.RadioListFromServerFirst, nullptr);
    Timer2->start();
}

TRadioPlaces TForm1::radioPlaces() const {
    std::vector<std::filesystem::path> installedPacks;
    // Each data folder contributes its packs subfolder.
    for (const std::filesystem::path& data : Context.dataFolders)
        installedPacks.push_back(data / "packs");
    return {Context.home, Context.shared, serviceAddress(Settings), installedPacks};
}

void TForm1::FetchMusicLists() {
    // Without an HTTP client nothing is fetched.
    if (!Context.http) return;
    Mp3.Load(*Context.http, serviceAddress(Settings));
    if (Mp3.Available()) {
        ImPlayer[1]->setToolTip(balloon(Mp3.Current()));
        PlayerTimer->start();
    }
    // The radio list is fetched from the service only when the settings put the server's list
    // first.
    if (Settings.RadioListFromServerFirst)
        Radio.Prepare(radioPlaces(), true, Context.http.get());
    // Lists that arrive after the menu came up take their places there, as leaving the opening
    // screen would have done.
    if (!OpeningScreen && MenuShown) {
        if (Settings.RadioListFromServerFirst) startRadioOnLeave();
        placeRadioAndPlayer();
    }
}

void TForm1::seedStationList() {
    const std::filesystem::path list = Context.shared / kStationListFile;
    std::error_code ec;
    // The shipped list is written only when none exists. If the existence check itself fails, the
    // file is left alone. The write is atomic, so a reader never sees half a file.
    if (std::filesystem::exists(list, ec) || ec) return;
    writeFileAtomic(list, shippedStationList(serviceAddress(Settings)));
}

void TForm1::PlayMidi() {
    fMidi->Play();
}

void TForm1::StopMidi() {
    fMidi->Stop();
}

void TForm1::Timer2Timer() {
    // This restarts the song whenever it ends, but only on the opening screen or in the menu. The
    // song therefore loops there and stays silent during a round.
    if (Settings.MusicOn && fMidi->Stopped() && (OpeningScreen || MenuShown)) PlayMidi();
}

void TForm1::MusicSwitched(bool on) {
    if (on)
        PlayMidi();
    else
        StopMidi();
}

void TForm1::roundBegins() {
    // The song stops when a round begins; Timer2 leaves it stopped while neither the opening
    // screen nor the menu is shown.
    if (Settings.MusicOn) StopMidi();
}

void TForm1::startRadioOnLeave() {
    // The radio menu item is enabled even when the set is unavailable or off.
    MRadioAction->setEnabled(true);
    if (!Radio.Available() || !Radio.State.on) return;
    // The station takes the place of the song for the run.
    Settings.MusicOn = false;
    StopMidi();
    Radio.SwitchOn();
}

void TForm1::closeMusic() {
    // The timers stop first, so no tick reaches a player after it is released. Radio settings are
    // saved after the release.
    Timer2->stop();
    PlayerTimer->stop();
    fMidi->Close();
    Mp3.Release();
    Radio.Release();
    Radio.SaveSettings();
}

// ---------------------------------------------------------------- the radio set

void TForm1::placeRadioAndPlayer() {
    // Everything is hidden first, so a smaller window or a missing playlist leaves nothing in an
    // old position. For example, an animation right edge of 300 and a button left edge of 700 give
    // left = (300 + 700 - 220) / 2 = 390. The set's centre, 390 + 110 = 500, is then the gap's
    // midpoint. The top is pushed down when needed to stay 4 px below the fifth member button.
    hideRadioAndPlayer();
    if (OpeningScreen) return;
    if (MenuShown && Scale.k >= kRadioScale) {
        // Centred in the gap between the left animation and the "New Player" button, at the
        // button's height but clear of the club list above it.
        const QRect animation = RxGIFAn[0]->geometry(), newPlayer = Button6->geometry();
        const int left = (animation.right() + newPlayer.left() - kRadioSetSize.width()) / 2;
        const int top = std::max(newPlayer.center().y() - kRadioSetSize.height() / 2,
                                 MemberButtons[5]->geometry().bottom() + 4);
        ImRadio->setGeometryAndBuffer(QRect(QPoint(left, top), kRadioSetSize));
        DrawRadioSet();
        ImRadio->show();
    }
    if (Mp3.Available() && Scale.k >= kPlayerScale) {
        for (int i = 1; i <= 3; ++i) {
            // Each button's top is 70 px above the window's bottom, and 61 px square.
            ImPlayer[i]->setGeometryAndBuffer(QRect(kPlayerButtonLeft[i],
                                                    height() - kPlayerButtonRise, kPlayerButtonSize,
                                                    kPlayerButtonSize));
            ImPlayer[i]->show();
        }
        DrawPlayerButtons();
    }
}

void TForm1::DrawRadioSet() {
    QImage& buffer = ImRadio->buffer();
    // A set that was never placed has no buffer and is not drawn.
    if (buffer.isNull()) return;
    drawBackgroundUnder(buffer, ImRadio->geometry());
    QPainter p(&buffer);
    const QImage shelf = builtinPicture("GPolkaNw");
    const QImage set = builtinPicture("GRadioA");
    // The lamp picture shows three states: no radio available, on, or off.
    const QImage lamp = builtinPicture(!Radio.Available() ? "GRadioB"
                                       : Radio.State.on   ? "GRadioG"
                                                          : "GRadioR");
    const int shelfTop = buffer.height() - shelf.height();
    // The shelf sits at the buffer's bottom and the set is centred on it, overlapping the shelf by
    // 4 px.
    const QPoint setAt((buffer.width() - set.width()) / 2, shelfTop - set.height() + 4);
    p.drawImage(0, shelfTop, shelf);
    p.drawImage(setAt, set);
    // The lamp glows on the set's front, between the dial and the knobs.
    p.drawImage(setAt + QPoint(set.width() * 62 / 100, set.height() * 12 / 100), lamp);
    p.end();
    ImRadio->setToolTip(qw(words::ZovInternetRadio).trimmed() + ": " +
                        fromCp1251(Radio.State.station.name));
    ImRadio->update();
}

void TForm1::radioMissing() {
    playCue("WWrongs", false);
    showNotice(qw(words::CantFind) + QString::fromLatin1(kStationListFile) + " + " +
                   QString::fromLatin1(kRadioPack),
               QString(), this);
}

// A left click on an unavailable set reports the missing files instead of toggling.
void TForm1::ImRadioClick(bool rightButton) {
    if (rightButton) {
        MRadioClick();
        return;
    }
    if (!Radio.Available()) {
        radioMissing();
        return;
    }
    Radio.Toggle();
    DrawRadioSet();
}

void TForm1::MRadioClick() {
    if (OpeningScreen) return;
    if (!Radio.Available()) {
        radioMissing();
        return;
    }
    playCue("WOpenFo", false);
    TFormRadio form(Context, Radio, this);
    // While the window is open, station changes redraw the visible set; it is drawn once more when
    // the window closes.
    form.onRadioChanged = [this] {
        if (ImRadio->isVisible()) DrawRadioSet();
    };
    runModal(form);
    if (ImRadio->isVisible()) DrawRadioSet();
}

// ---------------------------------------------------------------- the MP3 player

void TForm1::DrawPlayerButtons() {
    for (int i = 1; i <= 3; ++i) {
        TPictureControl* button = ImPlayer[i];
        QImage& buffer = button->buffer();
        // Buttons not yet placed have no buffer and are skipped.
        if (buffer.isNull()) continue;
        drawBackgroundUnder(buffer, button->geometry());
        const char* name = i == 1   ? (Mp3.Playing() ? "MP_Pause" : "MP_Play")
                           : i == 2 ? "MP_Next"
                                    : "MP_Volume";
        QImage picture = builtinPicture(name);
        QPainter p(&buffer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Pressed: a little smaller and darker, as if pushed into the table.
        if (fPlayerPressed[i]) {
            // SourceAtop darkens only the picture's opaque pixels, keeping its transparent
            // corners. The darkened picture is then drawn 4 px smaller and 3 px in: at 61 px, a
            // 57-px image at offset 3.
            QPainter shade(&picture);
            shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            shade.fillRect(picture.rect(), QColor(0, 0, 0, 60));
            shade.end();
            p.drawImage(QRect(3, 3, buffer.width() - 4, buffer.height() - 4), picture);
        } else {
            p.drawImage(0, 0, picture);
        }
        if (i == 3) {
            QFont font = slotFontPx("decor", 14, true);
            // Setting a point size replaces the pixel size the slot font carried.
            font.setPointSize(14);
            p.setFont(font);
            p.setPen(QColor(255, 255, 0));
            p.drawText(buffer.rect(), Qt::AlignCenter, QString::number(Mp3.Volume()));
        }
        p.end();
        button->update();
    }
}

void TForm1::PlayerButtonDown(int which) {
    fPlayerPressed[which] = true;
    DrawPlayerButtons();
}

// The action happens on release. Button 1 toggles play and pause, button 2 skips and refreshes the
// title tooltip, and button 3 sets the volume from where the click landed.
void TForm1::PlayerButtonUp(int which, int x) {
    fPlayerPressed[which] = false;
    switch (which) {
    case 1:
        Mp3.PlayPause();
        break;
    case 2:
        Mp3.Next();
        if (Mp3.Available()) ImPlayer[1]->setToolTip(balloon(Mp3.Current()));
        break;
    case 3:
        Mp3.VolumeClick(x);
        break;
    default:
        break;
    }
    DrawPlayerButtons();
}

void TForm1::PlayerTimerTimer() {
    // A tick that reports no change leaves the tooltip and the buttons as they are.
    if (!Mp3.Tick()) return;
    ImPlayer[1]->setToolTip(balloon(Mp3.Current()));
    DrawPlayerButtons();
}

} // namespace vantor
