/*
 * Builds the profile window: a grid with one labelled line edit per profile field, a note that
 * members can see the data, the framed avatar that takes clicks, and three buttons below. fieldsOf
 * pairs each index 1..14 with a TInfo14 member in the same order as kFieldWords, so a label, its
 * edit and its member share one index. "Update info" sends the typed fields and then reads the
 * profile back from the service. A click on the picture chooses and checks a file, which
 * chosenJpeg holds until "Refresh photo" uploads it.
 */
#include "online/ui/form_acc2.h"

#include "i18n/words.h"
#include "online/account_rules.h"
#include "online/ui/form_acc1.h"
#include "ui/qtext.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace vantor {

namespace {

constexpr int kWindowWidth = 760;
// The file's size is checked against this before it is read, so a larger file is refused without
// being loaded.
constexpr qint64 kAvatarMaxBytes = 256 * 1024;

// The fields of the profile in the record's order, with their labels.
const WordEntry* const kFieldWords[online::kProfileFieldCount + 1] = {
    nullptr,
    &words::YourName,
    &words::YourLastName,
    &words::BriefInformation,
    &words::YourPhone,
    &words::YourEmail,
    &words::YourSkype,
    &words::YourWebSite,
    &words::YourOk,
    &words::YourVk,
    &words::YourTelegram,
    &words::YourFacebook,
    &words::YourTwitter,
    &words::YourInstagram,
    &words::YourYouTube,
};

// Returns pointers into `i`, so writing through them fills that record; they are valid only as
// long as `i` lives. Slot 0 is null, like the label table.
std::array<std::string*, 15> fieldsOf(online::TInfo14& i) {
    return {nullptr,     &i.Name1,    &i.Name2,   &i.About,      &i.Telephone,
            &i.EMailO,   &i.Skype,    &i.WebSite, &i.OK,         &i.VK,
            &i.Telegram, &i.FaceBook, &i.Twitter, &i.Instagramm, &i.YouTube};
}

} // namespace

std::optional<std::string> readAvatarFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kAvatarMaxBytes) return std::nullopt;
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    // QImageReader takes the format and the dimensions from the file's header, so a wrong type or
    // size is refused before any decoding; read() then checks that the whole picture decodes. The
    // bytes returned are the file exactly as it is, not a re-encoded image.
    QImageReader reader(&buffer);
    if (reader.format() != "jpeg" || reader.size() != QSize(200, 250)) return std::nullopt;
    if (reader.read().isNull()) return std::nullopt;
    return bytes.toStdString();
}

TFAcc2::TFAcc2(TAppContext& context, online::TServiceClient& client, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Acc2"), words::YourAccountInformation, parent),
      service(client), account(context.account) {
    setObjectName(QStringLiteral("FAcc2"));
    setWindowTitle(wordText(words::YourAccountInformation));
    layoutHeader(kWindowWidth);
    auto* body = new QWidget(this);
    body->setGeometry(10, contentTop(), kWindowWidth - 20, 470);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    const QFont labelFont = slotFontPx("decor", 14);
    const QFont editFont = slotFontPx("conew", 14);
    // Row k - 1 holds field k: its label in column 0 and its edit, with that field's own maximum
    // length, in column 1.
    for (int k = 1; k <= online::kProfileFieldCount; ++k) {
        auto* l = new QLabel(wordText(*kFieldWords[k]), body);
        l->setFont(labelFont);
        auto* e = new QLineEdit(body);
        e->setFont(editFont);
        e->setMaxLength(online::profileFieldMaxLength(k));
        Edits[static_cast<std::size_t>(k)] = e;
        grid->addWidget(l, k - 1, 0);
        grid->addWidget(e, k - 1, 1);
    }
    auto* note = new QLabel(wordText(words::InfoVisibleToMembers), body);
    note->setFont(labelFont);
    // A warning's red: dark on the plain designs, light on the purple backdrop.
    note->setStyleSheet(look() == TAuxLook::Purple ? QStringLiteral("color: #FF8C8C")
                                                   : QStringLiteral("color: #800000"));
    // Below the last field row, spanning all three columns.
    grid->addWidget(note, online::kProfileFieldCount, 0, 1, 3);
    Image1 = new QLabel(body);
    Image1->setFixedSize(240, 290);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    // Spans the first ten rows of column 2; the event filter turns a left click on it into
    // Image1Click.
    grid->addWidget(Image1, 0, 2, 10, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);

    ButtonOKF = new TZovCardsButton(wordText(words::RefreshPhoto), this);
    ButtonOkI = new TZovCardsButton(wordText(words::UpdateInfo), this);
    ButtonCancel = new TZovCardsButton(wordText(words::Close), this);
    int x = 10;
    // Three equal buttons with 10 px gaps: (760 - 40) / 3 = 240 wide, at x = 10, 260 and 510, so
    // the last ends at 750.
    const int w = (kWindowWidth - 40) / 3;
    for (TZovCardsButton* b : {ButtonOKF, ButtonOkI, ButtonCancel}) {
        b->setButtonStyle(true);
        styleButton(b, false);
        b->setGeometry(x, contentTop() + 480, w, 32);
        x += w + 10;
    }
    setFixedSize(kWindowWidth, contentTop() + 525);
    connect(ButtonOKF, &QPushButton::clicked, this, [this] { ButtonOKFClick(); });
    connect(ButtonOkI, &QPushButton::clicked, this, [this] { ButtonOkIClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Replaceable, so a caller can supply a path without the file dialog; an empty string means
    // nothing was chosen.
    ChoosePicture = [this] {
        return QFileDialog::getOpenFileName(this, wordText(words::RefreshPhoto), QString(),
                                            QStringLiteral("JPEG (*.jpg *.jpeg)"));
    };

    showInfo();
    Image1->setPixmap(
        QPixmap::fromImage(framedAvatar(service.avatar(account.User.Nick), account.User.Sex)));
    // There is nothing to upload until a picture has been chosen.
    ButtonOKF->setEnabled(false);
    // textEdited fires only on the user's typing and not on showInfo's setText calls, so filling
    // the fields leaves "Update info" disabled.
    for (int k = 1; k <= online::kProfileFieldCount; ++k)
        connect(Edits[static_cast<std::size_t>(k)], &QLineEdit::textEdited, this,
                [this] { ButtonOkI->setEnabled(true); });
}

// Shows what account.User.Info holds and disables "Update info" until the next edit.
void TFAcc2::showInfo() {
    const auto fields = fieldsOf(account.User.Info);
    for (int k = 1; k <= online::kProfileFieldCount; ++k)
        Edits[static_cast<std::size_t>(k)]->setText(qs(*fields[static_cast<std::size_t>(k)]));
    ButtonOkI->setEnabled(false);
}

// Starts from an empty record and fills fields 1..14 from the edits, passing each through
// profileFieldForSaving.
online::TInfo14 TFAcc2::typedInfo() const {
    online::TInfo14 info;
    const auto fields = fieldsOf(info);
    for (int k = 1; k <= online::kProfileFieldCount; ++k)
        *fields[static_cast<std::size_t>(k)] =
            online::profileFieldForSaving(Edits[static_cast<std::size_t>(k)]->text().toStdString());
    return info;
}

void TFAcc2::ButtonOkIClick() {
    const online::TInfo14 info = typedInfo();
    // On failure the typed text stays in the fields and the button stays enabled for another try.
    if (!service.saveProfile(account.User.Nick, account.User.Pw, info)) {
        showNotice(wordText(words::NoConnectBang), QString(), this);
        return;
    }
    // Reading the profile back makes the fields show what the service now holds; showInfo then
    // disables the button again.
    service.readProfile(account.User.Nick, account.User.Info);
    showInfo();
}

void TFAcc2::Image1Click() {
    // Without a ChoosePicture the click does nothing.
    const QString path = ChoosePicture ? ChoosePicture() : QString();
    if (path.isEmpty()) return;
    const auto jpeg = readAvatarFile(path);
    // A refused file leaves any earlier valid choice in chosenJpeg and leaves the button as it
    // was.
    if (!jpeg) {
        showNotice(wordText(words::PhotoRequirements), QString(), this);
        return;
    }
    chosenJpeg = *jpeg;
    Image1->setPixmap(QPixmap::fromImage(framedAvatar(chosenJpeg, account.User.Sex)));
    ButtonOKF->setEnabled(true);
}

void TFAcc2::ButtonOKFClick() {
    // Acts only after a valid picture has been chosen.
    if (chosenJpeg.empty()) return;
    const auto result = service.uploadAvatar(account.User.Nick, account.User.Pw, chosenJpeg);
    if (result != online::TAvatarUpload::Done) {
        showNotice(wordText(words::PhotoUploadFailed), QString(), this);
        return;
    }
    // chosenJpeg is kept, but the button stays off until another picture is chosen. The picture
    // shown is the one read back from the service, not the local file.
    ButtonOKF->setEnabled(false);
    Image1->setPixmap(
        QPixmap::fromImage(framedAvatar(service.avatar(account.User.Nick), account.User.Sex)));
}

bool TFAcc2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return TAuxWindow::eventFilter(watched, event);
}

} // namespace vantor
