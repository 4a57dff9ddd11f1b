/*
 * Builds the radio window's controls, then keeps two combo boxes in step with the radio set.
 * Choosing a country refills the station box from the set's current station list. Choosing a
 * station looks its key up in that list and hands the station to the set. fKeys holds each entry's
 * key at the same index as the box, and fFilling keeps the box's index-change signal from choosing
 * a station while code fills or positions it. After each change the switch and the scale are
 * repainted into their picture controls' buffers from the radio pack's pictures.
 */
#include "media/ui/form_radio.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "ui/picture_control.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

namespace vantor {

namespace {
constexpr int kWidth = 430;
// kSwitch and kScale are relative to the content area and are moved down by contentTop() when
// placed; kLogo and kVolume are positions inside the scale's buffer.
const QRect kSwitch(290, 0, 120, 58);
const QRect kScale(15, 72, 400, 110);
const QRect kLogo(14, 14, 120, 82);
const QRect kVolume(150, 35, 235, 40);
} // namespace

TFormRadio::TFormRadio(TAppContext& context, TRadioSet& radio, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Radio"), words::ZovInternetRadio, parent), fRadio(radio) {
    setWindowTitle(qw(words::ZovInternetRadio));
    layoutHeader(kWidth);
    const int top = contentTop();
    const QFont font = slotFontPx("serif", 15);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(15, top, 260, 26);
    ComboBox1->setIconSize(QSize(21, 14));
    ComboBox1->setFont(font);
    ComboBox1->setMaxVisibleItems(14);
    // The box's index is the country number FillStations reads back, so the entries must stay in
    // radioCountries() order.
    for (const TRadioCountry& country : radioCountries())
        ComboBox1->addItem(QPixmap::fromImage(builtinPicture(QStringLiteral("RFlag") +
                                                             QString::fromLatin1(country.code))),
                           QString::fromLatin1(country.name));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(15, top + 34, 260, 26);
    ComboBox2->setIconSize(QSize(21, 14));
    ComboBox2->setFont(font);

    Image1 = new TPictureControl(this);
    Image1->setGeometryAndBuffer(kSwitch.translated(0, top));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->OnMouseDown = [this](QMouseEvent*) { Image1Click(); };
    Image3 = new TPictureControl(this);
    Image3->setGeometryAndBuffer(kScale.translated(0, top));

    ButtonMinus = new TZovCardsButton(QStringLiteral("-"), this);
    ButtonMinus->setGeometry(15, top + 192, 60, 30);
    ButtonPlus = new TZovCardsButton(QStringLiteral("+"), this);
    ButtonPlus->setGeometry(85, top + 192, 60, 30);
    Button1 = new TZovCardsButton(qw(words::Ok), this);
    Button1->setGeometry(kWidth - 135, top + 192, 120, 30);
    Button1->setDefault(true);
    for (TZovCardsButton* b : {ButtonMinus, ButtonPlus, Button1}) {
        b->setButtonStyle(true);
        styleButton(b);
    }
    connect(ButtonMinus, &QPushButton::clicked, this, [this] { ButtonMinusClick(); });
    connect(ButtonPlus, &QPushButton::clicked, this, [this] { ButtonPlusClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kWidth, top + 236);

    // The window opens on the country of the current station's settings.
    const int country = fRadio.State.country >= 0 && fRadio.State.country < kRadioCountryCount
                            ? fRadio.State.country
                            : 0;
    // Set before currentIndexChanged is connected, so this choice does not fill the station box;
    // FillStations below does that once.
    ComboBox1->setCurrentIndex(country);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { FillStations(); });
    // Only a user's choice reaches ChooseStation; while FillStations clears, fills or positions
    // the box, fFilling is set and the signal is ignored.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!fFilling) ChooseStation(entry);
    });
    FillStations();
    DrawSwitch();
    DrawScale();
}

QImage TFormRadio::radioPicture(const std::string& name) const {
    return loadPackPicture(QString::fromLatin1(kRadioPack), QString::fromStdString(name));
}

// Writes the chosen country into the set's state first. An out-of-range index, as while the box is
// empty, changes nothing.
void TFormRadio::FillStations() {
    const int country = ComboBox1->currentIndex();
    if (country < 0 || country >= kRadioCountryCount) return;
    fRadio.State.country = country;
    const QPixmap flag = QPixmap::fromImage(builtinPicture(
        QStringLiteral("RFlag") + QString::fromLatin1(radioCountries()[country].code)));
    fFilling = true;
    ComboBox2->clear();
    fKeys.clear();
    int current = -1;
    for (const TStationEntry& entry : stationsOfCountry(fRadio.StationList(), country)) {
        // The first entry whose name equals the current station's name is marked; later duplicates
        // are not.
        if (current < 0 && entry.name == fRadio.State.station.name)
            current = static_cast<int>(fKeys.size());
        ComboBox2->addItem(flag, fromCp1251(entry.name));
        fKeys.push_back(entry.key);
    }
    fFilling = false;
    // Selecting the current station under fFilling leaves the set untouched, so the stream playing
    // is not stopped.
    if (current >= 0) {
        fFilling = true;
        ComboBox2->setCurrentIndex(current);
        fFilling = false;
    } else if (!fKeys.empty()) {
        fFilling = true;
        ComboBox2->setCurrentIndex(0);
        fFilling = false;
        ChooseStation(0);
    }
}

// The list is read again and the entry's key is looked up in it; an entry out of range, or a key
// no longer in the list, changes nothing and sends no notice.
void TFormRadio::ChooseStation(int entry) {
    if (entry < 0 || entry >= static_cast<int>(fKeys.size())) return;
    const std::optional<TStation> station = stationByKey(fRadio.StationList(), fKeys[entry]);
    if (!station) return;
    fRadio.ChooseStation(*station);
    if (onRadioChanged) onRadioChanged();
    DrawScale();
}

void TFormRadio::Image1Click() {
    fRadio.Toggle();
    DrawSwitch();
    if (onRadioChanged) onRadioChanged();
}

void TFormRadio::ButtonPlusClick() {
    fRadio.VolumeUp();
    DrawScale();
}

void TFormRadio::ButtonMinusClick() {
    fRadio.VolumeDown();
    DrawScale();
}

// The buffer is cleared first, so a missing picture leaves the switch transparent; the picture is
// stretched to the whole control.
void TFormRadio::DrawSwitch() {
    QImage& buffer = Image1->buffer();
    buffer.fill(Qt::transparent);
    const QImage picture = radioPicture(fRadio.State.on ? "RRADIO_MAING" : "RRADIO_MAINR");
    QPainter p(&buffer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) p.drawImage(buffer.rect(), picture);
    p.end();
    Image1->update();
}

void TFormRadio::DrawScale() {
    QImage& buffer = Image3->buffer();
    buffer.fill(Qt::transparent);
    QPainter p(&buffer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The logo and the scale sit inside the frame, which is drawn last over their edges.
    QImage logo = radioPicture(fRadio.State.station.logo);
    // A station without a logo in the pack gets the default logo; if that is missing too, no logo
    // is drawn.
    if (logo.isNull()) logo = radioPicture(kDefaultStationLogo);
    if (!logo.isNull()) p.drawImage(kLogo, logo);
    const QImage volume = radioPicture(volumePictureName(fRadio.State.volume));
    if (!volume.isNull()) p.drawImage(kVolume, volume);
    const QImage frame = radioPicture("RRADIO_RAMKA");
    if (!frame.isNull()) p.drawImage(buffer.rect(), frame);
    p.setPen(textColour());
    p.setFont(slotFontPx("serif", 13, true));
    // The name sits in a band 22 pixels high from y 10, spanning the volume picture's width.
    p.drawText(QRect(kVolume.left(), 10, kVolume.width(), 22), Qt::AlignCenter,
               fromCp1251(fRadio.State.station.name));
    p.end();
    Image3->update();
}

} // namespace vantor
