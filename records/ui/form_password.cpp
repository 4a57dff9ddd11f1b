/*
 * Runs the player window used for logins, for new players and for the login of a LAN game.
 * Button1Click checks the typed name and passwords, either against the club or as a new player. On
 * success it accepts at once or, with LAN setup, runs lanOk. lanOk starts hosting or joining
 * through the setup's callbacks and accepts only when the wait window reports a connection. The
 * LAN fields keep Settings.LanAddress and Settings.LanPort in step with valid typing. The address
 * buttons list this machine's addresses and open the router help page derived from the service
 * address.
 */
#include "records/ui/form_password.h"

#include "base/cp1251.h"
#include "base/fields.h"
#include "i18n/words.h"
#include "lan/address.h"
#include "lan/ui/form_wait.h"
#include "online/address_echo.h"
#include "records/ui/record_words.h"
#include "settings/service_addresses.h"
#include "settings/settings.h"
#include "ui/fonts.h"
#include "ui/form_aux.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGridLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRadioButton>
#include <QSpinBox>

namespace vantor {
namespace {
// Names and passwords reach the checks as Windows-1251 bytes.
std::string bytesOf(const QString& text) {
    return utf8ToCp1251(text.toStdString());
}

QString checkText(PlayerCheck check) {
    const auto message = playerCheckMessage(check);
    // A check without a message gives an empty text.
    return message ? qs(recordWord(*message)) : QString();
}
constexpr int kMaxOwnAddressFields = 6;

// White captions on the red buttons, as the other windows have them.
void styleRedButton(TZovCardsButton* b) {
    b->setColorSB(DRed);
    b->setFontColor(QColor(Qt::white));
    b->setLightFont(true);
    b->setColorMouse(QColor(255, 255, 0));
    b->setGrayDis(true);
}
// Interface addresses take at most this many fields, so that the echo and the loopback address
// always have one.
constexpr int kMaxInterfaceFields = kMaxOwnAddressFields - 2;
} // namespace

// Collects every non-loopback IPv4 address of every interface, in the order Qt lists them.
QStringList localIPv4Addresses() {
    QStringList list;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) list << a.toString();
    return list;
}

// Keeps the scheme, host and port of the configured service address, or of the built-in default
// when none is set. The path is reset to the root, with no query or fragment. An address without a
// host gives an empty URL, which the two pages below pass on unchanged.
QUrl serviceHomePage(const TSettings& settings) {
    std::string base = settings.TopTenServiceUrl;
    if (base.empty()) base = decipherServiceAddress(kDefaultTopTenServiceAddress);
    QUrl url(QString::fromStdString(base));
    if (!url.isValid() || url.host().isEmpty()) return {};
    url.setPath(QStringLiteral("/"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl addressEchoPage(const TSettings& settings) {
    QUrl url = serviceHomePage(settings);
    if (!url.isEmpty()) url.setPath(QStringLiteral("/get_ip.php"));
    return url;
}

QUrl routerHelpPage(const TSettings& settings) {
    QUrl url = serviceHomePage(settings);
    if (!url.isEmpty()) url.setPath(QStringLiteral("/downloads/any/routerc.doc"));
    return url;
}

TFormPassword::TFormPassword(TAppContext& context, TMode mode, int slot, TClubFile& club,
                             TCurrentPlayer& player, QWidget* parent, TLanSetup* lan)
    : QDialog(parent), TContextUser(context), fMode(mode), fSlot(slot), fClub(club),
      fPlayer(player), fHttp(*context.http), fLan(lan) {
    setWindowTitle(qs(Word(words::Welcome)));
    setModal(true);
    auto* grid = new QGridLayout(this);
    const QFont font = slotFontPx("decor", 16);
    auto label = [&](const WordEntry& entry, int row) {
        auto* l = new QLabel(qs(Word(entry)), this);
        l->setFont(font);
        grid->addWidget(l, row, 0);
    };
    label(words::EnterYourName, 0);
    label(words::EnterYourPassword, 1);
    label(words::OnceAgainForCheck, 2);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(static_cast<int>(kNameLength));
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    for (QLineEdit* e : {Edit2, Edit3}) {
        e->setMaxLength(static_cast<int>(kPasswordLength));
        e->setEchoMode(QLineEdit::Password);
        // Typed passwords show as "#".
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
    }
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) {
        e->setFont(slotFontPx("conew", 16));
        // Return in any of these fields runs the same check as the Ok button.
        connect(e, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    }
    // The name field shows a whole name of the club's width.
    const QFontMetrics nameMetrics(Edit1->font());
    // The minimum width is kNameLength wide letters plus two average characters of margin.
    Edit1->setMinimumWidth(nameMetrics.horizontalAdvance(
                               QString(static_cast<qsizetype>(kNameLength), QLatin1Char('W'))) +
                           2 * nameMetrics.averageCharWidth());
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Edit3, 2, 1);
    int row = 3;
    // The LAN fields fill grid rows 3 to 8, so the error label and the buttons move below whatever
    // rows exist.
    if (fLan) {
        buildLanFields(grid);
        row = grid->rowCount();
    }
    Label4 = new QLabel(this);
    Label4->setStyleSheet("color: #c00000");
    Label4->setFont(font);
    Label4->setVisible(false);
    grid->addWidget(Label4, row, 0, 1, 2);
    Button1 = new TZovCardsButton(qs(Word(words::Ok)), this);
    Button2 = new TZovCardsButton(qs(Word(words::Cancel)), this);
    for (auto* b : {Button1, Button2}) {
        b->setFont(slotFontPx("decor", 18));
        b->setHeightSB(D30);
        styleRedButton(b);
        b->setMinimumWidth(120);
    }
    grid->addWidget(Button1, row + 1, 0);
    grid->addWidget(Button2, row + 1, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    if (mode == TMode::Login) {
        const TClubRead read = readClub(club);
        // A slot outside 1..kMemberSlots reads as an empty line, so the name field starts empty.
        const std::string line =
            slot >= 1 && slot <= kMemberSlots ? read.lines[slot] : std::string();
        Edit1->setText(qs(cp1251ToUtf8(loginNameField(line))));
        // A field that cannot be edited shows the name from its start.
        Edit1->setCursorPosition(0);
        // A login fixes the name to the slot's member and needs no retyped password.
        Edit1->setEnabled(false);
        Edit3->setEnabled(false);
        Edit2->setFocus();
    } else {
        // The last name typed here; "Mr.X" only in place of one too long for the field.
        const std::string last = utf8ToCp1251(Settings.PlayerName);
        // substr counts Windows-1251 bytes, one per character, so the cut keeps at most
        // kNameLength characters.
        std::string start = std::string(trim(newPlayerStartName(last))).substr(0, kNameLength);
        // A LAN name is at most four characters; the login of a LAN game offers "Mr.X" when
        // no last name fits.
        if (fLan) {
            // The limit is set before setText so that it also applies to the starting name.
            Edit1->setMaxLength(kLanNameLength);
            if (start.empty() || trim(last).size() > static_cast<std::size_t>(kLanNameLength))
                start = "Mr.X";
        }
        Edit1->setText(qs(cp1251ToUtf8(start)));
        Edit1->setFocus();
    }
}

void TFormPassword::buildLanFields(QGridLayout* grid) {
    const QFont font = slotFontPx("decor", 16);
    const QFont edit = slotFontPx("conew", 16);
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->setTitle(wordText(words::ServerClient));
    RadioGroup1->setFont(font);
    RadioGroup1->setItems({wordText(words::ServerCreatesGame), wordText(words::ClientEntersGame)});
    RadioGroup1->setMinimumHeight(70);
    grid->addWidget(RadioGroup1, 3, 0, 1, 2);
    auto label = [&](const WordEntry& entry, int row) {
        auto* l = new QLabel(wordText(entry), this);
        l->setFont(font);
        grid->addWidget(l, row, 0);
        return l;
    };
    LabelIP = label(words::EnterServerIp, 4);
    LabelPort = label(words::EnterServerPort, 5);
    LabelNumber = label(words::NumberGames, 6);
    Edit4 = new QLineEdit(this);
    Edit4->setMaxLength(15);
    Edit5 = new QLineEdit(this);
    Edit5->setMaxLength(5);
    for (QLineEdit* e : {Edit4, Edit5}) {
        e->setFont(edit);
        connect(e, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    }
    grid->addWidget(Edit4, 4, 1);
    grid->addWidget(Edit5, 5, 1);
    SpinEdit1 = new QSpinBox(this);
    // The game count spans 1 to 30 but stays disabled, along with its label.
    SpinEdit1->setRange(1, 30);
    SpinEdit1->setValue(1);
    SpinEdit1->setEnabled(false);
    LabelNumber->setEnabled(false);
    grid->addWidget(SpinEdit1, 6, 1);

    Button3 = new TZovCardsButton(wordText(words::ReceiveIpAddresses), this);
    Button4 = new TZovCardsButton(QStringLiteral("?"), this);
    for (auto* b : {Button3, Button4}) {
        b->setFont(slotFontPx("decor", 16));
        b->setHeightSB(D30);
        styleRedButton(b);
    }
    Button4->setFixedWidth(40);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3, 1);
    buttons->addWidget(Button4);
    grid->addLayout(buttons, 7, 0, 1, 2);
    auto* ips = new QGridLayout;
    for (int k = 1; k <= kMaxOwnAddressFields; ++k) {
        EditIP[k] = new QLineEdit(this);
        EditIP[k]->setReadOnly(true);
        EditIP[k]->setFont(slotFontPx("conew", 14));
        EditIP[k]->setVisible(false);
        // Six fields in two rows of three: field k goes to row (k-1)/3, column (k-1)%3.
        ips->addWidget(EditIP[k], (k - 1) / 3, (k - 1) % 3);
    }
    grid->addLayout(ips, 8, 0, 1, 2);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    // The host first: the address field is only for a joiner.
    fRole = 1;
    RadioGroup1->setItemIndex(0);
    RadioGroup1->onClick = [this](int index) { chooseRole(index); };
    Edit4->clear();
    Edit4->setEnabled(false);
    LabelIP->setEnabled(false);
    // The port is filled before textChanged is connected, so this initial text is not written back
    // into Settings.
    Edit5->setText(QString::fromStdString(Settings.LanPort));
    connect(Edit4, &QLineEdit::textChanged, this, [this] { addressChanged(); });
    connect(Edit5, &QLineEdit::textChanged, this, [this] { portChanged(); });
}

void TFormPassword::chooseRole(int index) {
    if (!fLan) return;
    if (index == 0) {
        // fRole is set before clear(), so the textChanged signal that clear() raises sees a host
        // and leaves the saved address alone.
        fRole = 1;
        Edit4->clear();
        Edit4->setEnabled(false);
        LabelIP->setEnabled(false);
    } else {
        fRole = 2;
        Edit4->setEnabled(true);
        LabelIP->setEnabled(true);
        // The joiner sees the address saved last. That setText passes through addressChanged,
        // which saves the same text again.
        Edit4->setText(QString::fromStdString(Settings.LanAddress));
    }
}

void TFormPassword::addressChanged() {
    const std::string text = Edit4->text().toStdString();
    if (!lan::addressCharactersOk(text)) {
        // The text goes back to the last good address (that change comes back here, clean).
        Edit4->setText(QString::fromStdString(Settings.LanAddress));
        return;
    }
    // Only a joiner's non-empty address is kept, so clearing the field for a host never erases the
    // saved address.
    if (fRole == 2 && !text.empty()) Settings.LanAddress = text;
    // Any valid edit hides the error label.
    Label4->setVisible(false);
}

void TFormPassword::portChanged() {
    const std::string text = Edit5->text().toStdString();
    // Bad characters put back the saved port. Valid text is saved at once, before lanOk checks its
    // range.
    if (!lan::portCharactersOk(text)) {
        Edit5->setText(QString::fromStdString(Settings.LanPort));
        return;
    }
    Settings.LanPort = text;
}

void TFormPassword::Button3Click() {
    if (!fLan) return;
    for (int k = 1; k <= kMaxOwnAddressFields; ++k) {
        EditIP[k]->clear();
        EditIP[k]->setToolTip(QString());
        EditIP[k]->setVisible(false);
    }
    // The setup's callback, when given, replaces the real interface lookup.
    const QStringList own =
        fLan->interfaceAddresses ? fLan->interfaceAddresses() : localIPv4Addresses();
    int k = 1;
    for (const QString& a : own) {
        if (k > kMaxInterfaceFields) break;
        EditIP[k]->setText(a);
        EditIP[k]->setVisible(true);
        ++k;
    }
    // The address the internet sees; empty when the service does not answer.
    EditIP[k]->setText(fLan->echoAddress
                           ? fLan->echoAddress()
                           : QString::fromStdString(online::fetchEchoAddress(
                                 fHttp, addressEchoPage(Settings).toString().toStdString())));
    EditIP[k]->setToolTip(serviceHomePage(Settings).toString());
    EditIP[k]->setVisible(true);
    ++k;
    EditIP[k]->setText(QStringLiteral("127.0.0.1"));
    EditIP[k]->setToolTip(QStringLiteral("Loop"));
    EditIP[k]->setVisible(true);
}

void TFormPassword::Button4Click() {
    const QUrl url = routerHelpPage(Settings);
    if (url.isEmpty()) return;
    // The setup's opener is tried first, then the context's. With neither, nothing opens.
    if (fLan && fLan->openUrl) {
        fLan->openUrl(url);
    } else if (Context.openUrl) {
        Context.openUrl(url);
    }
}

void TFormPassword::showError(const QString& text, QWidget* focus) {
    Label4->setText(text);
    Label4->setVisible(true);
    if (focus) focus->setFocus();
}

void TFormPassword::lanOk() {
    const QString address = Edit4->text();
    // Only a joiner needs a well-formed address; the host ignores the address field.
    if (fRole == 2 && !lan::addressFormOk(address.toStdString()))
        return showError(qs(Word(words::IncorrectIpAddress)), Edit4);
    // Five digits can still name no port; the socket layer has none above 65535.
    bool ok = false;
    const uint value = Edit5->text().toUInt(&ok);
    // A port of 0 is refused only for a joiner; the host may pass 0 to the host callback.
    if (Edit5->text().isEmpty() || !ok || value > 65535 || (fRole == 2 && value == 0))
        return showError(qs(Word(words::IncorrectPort)), Edit5);
    quint16 port = static_cast<quint16>(value);
    TFormWait* wait = fLan->wait;
    // Without a wait window the dialog stays open and nothing starts.
    if (!wait) return;
    if (fRole == 1) {
        QString error;
        // A missing host callback counts as a failure. The port error is followed by the
        // callback's detail when it gives one.
        if (!fLan->host || !fLan->host(port, fPlayer, &error))
            return showError(qs(Word(words::IncorrectPort)) +
                                 (error.isEmpty() ? QString() : " " + error),
                             Edit5);
        // A port the system chose is the one the joiners must type.
        if (value == 0) Edit5->setText(QString::number(port));
        wait->Prepare(true);
    } else {
        if (!fLan->join) return;
        // The address is saved before joining, so it is offered again next time even if the join
        // fails.
        Settings.LanAddress = address.toStdString();
        wait->Prepare(false);
        fLan->join(address, port, fPlayer);
    }
    // The port is saved as typed, or as rewritten by the host branch above.
    Settings.LanPort = Edit5->text().toStdString();
    runModal(*wait);
    // When the wait window ends without a connection, the dialog stays open and fPlayer.accepted
    // stays false, as Button1Click left it.
    if (!wait->JoinResult) return;
    fPlayer.slot = fSlot;
    fPlayer.accepted = true;
    accept();
}

void TFormPassword::Button1Click() {
    PlayerCheck check;
    if (fMode == TMode::Login) {
        check = checkLogin(fClub, fSlot, bytesOf(Edit1->text()), bytesOf(Edit2->text()), fPlayer);
    } else {
        check = checkNewPlayer(bytesOf(Edit1->text().trimmed()), bytesOf(Edit2->text()),
                               bytesOf(Edit3->text()), fPlayer);
        // Only an accepted new name is remembered, trimmed, as the next starting name.
        if (check == PlayerCheck::Ok) Settings.PlayerName = Edit1->text().trimmed().toStdString();
    }
    if (check == PlayerCheck::Ok && fLan) {
        fPlayer.slot = fSlot;
        // With LAN setup the player is not accepted until lanOk sees a connection.
        fPlayer.accepted = false;
        Label4->setVisible(false);
        lanOk();
        return;
    }
    if (check == PlayerCheck::Ok) {
        fPlayer.slot = fSlot;
        fPlayer.accepted = true;
        accept();
        return;
    }
    // The field to put right gets the focus: the name, or the first password field.
    showError(checkText(check), check == PlayerCheck::IncorrectName ? Edit1 : Edit2);
}

} // namespace vantor
