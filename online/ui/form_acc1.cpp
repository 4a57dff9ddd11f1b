/*
 * Builds the modal account window: six tab pages over the one account object held by the
 * application context. They show the account's editable fields, its game results, the rating top
 * ten, the zov balance and transfers, the player's framed avatar, and the profile of the top rated
 * player. Typed fields write into the account only while it is logged out. Buttons pass the
 * account and the service client to the online functions, then repaint from the account. Creating
 * an account, logging in and opening the window while logged in all read the account details, then
 * the avatars, and show the account again.
 */
#include "online/ui/form_acc1.h"

#include "assets/builtin_pictures.h"
#include "i18n/words.h"
#include "online/account_session.h"
#include "online/countries.h"
#include "online/ui/country_picker.h"
#include "online/ui/flags.h"
#include "online/ui/form_acc2.h"
#include "online/ui/judgement_mark.h"
#include "ui/qtext.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace vantor {

namespace {

// The window is this wide, and the tab pages this tall; setFixedSize adds the header height and a
// 10-pixel margin.
constexpr int kWindowWidth = 800;
constexpr int kPagesHeight = 470;
// The largest transfer the amount field offers; the balance limits it further.
constexpr int kMostZovs = 1000000;

QString qstr(const std::string& utf8) {
    return qs(utf8);
}

// The stored name of the country, or the code's country when the name names none.
std::string countryCodeOf(const online::TZovUser& user) {
    // Country2 is kept when it is a known code and either no name is stored or the name equals
    // that country's third field. Otherwise the name is looked up, and when the lookup finds
    // nothing the stored code is returned as it is.
    if (online::countryOfCode(user.Country2) &&
        (user.Country1.empty() || online::countryOfCode(user.Country2)->third == user.Country1))
        return user.Country2;
    const std::string byName = online::countryCodeOfName(user.Country1);
    return byName.empty() ? user.Country2 : byName;
}

// A top ten entry names its country by code; older entries by name.
QImage topTenFlag(const std::string& country) {
    // A string that parses as a known code is used directly; anything else is treated as a name,
    // and a name mapping to no country ends at the placeholder through countryFlag(code).
    if (online::countryOfCode(country)) return countryFlag(country);
    return countryFlag(online::countryCodeOfName(country));
}

} // namespace

// The photo falls back to a built-in picture chosen by sex when there is no JPEG or it fails to
// decode. It is drawn into a 200 x 250 rectangle at (20, 20) of the 240 x 290 frame, leaving 20
// pixels on every side (20 + 200 + 20 = 240, 20 + 250 + 20 = 290). This matches the fixed size of
// ImageAva and ImageBest.
QImage framedAvatar(const std::optional<std::string>& jpeg, std::string_view sex) {
    QImage picture;
    if (jpeg)
        picture.loadFromData(reinterpret_cast<const uchar*>(jpeg->data()),
                             static_cast<int>(jpeg->size()), "JPG");
    if (picture.isNull())
        picture = builtinPicture(sex == "W" ? QStringLiteral("GAcNoF") : QStringLiteral("GAcNoM"));
    QImage frame = builtinPicture(QStringLiteral("GAcFrame"));
    if (frame.isNull()) {
        frame = QImage(240, 290, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::lightGray);
    }
    // The frame is converted before painting because QPainter cannot draw on every image format.
    frame = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&frame);
    p.drawImage(QRect(20, 20, 200, 250), picture);
    return frame;
}

TFAcc1::TFAcc1(TAppContext& context, online::TServiceClient& client, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Acc1"), words::MyAccount, parent), service(client),
      account(context.account) {
    setObjectName(QStringLiteral("FAcc1"));
    setWindowTitle(wordText(words::MyAccount));
    layoutHeader(kWindowWidth);
    const QFont labelFont = slotFontPx("decor", 15);
    const QFont editFont = slotFontPx("conew", 15);
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(10, contentTop(), kWindowWidth - 20, kPagesHeight);
    auto makeButton = [this](const WordEntry& entry, QWidget* page) {
        auto* b = new TZovCardsButton(wordText(entry), page);
        b->setButtonStyle(true);
        styleButton(b, false);
        b->setMinimumHeight(30);
        return b;
    };
    auto label = [&](const QString& text, QWidget* page) {
        auto* l = new QLabel(text, page);
        l->setFont(labelFont);
        return l;
    };

    // ---- My account ----
    auto* page1 = new QWidget;
    auto* grid = new QGridLayout(page1);
    Edit1 = new QLineEdit(page1);
    Edit2 = new QLineEdit(page1);
    Edit3 = new QLineEdit(page1);
    Edit4 = new QLineEdit(page1);
    Edit5 = new QLineEdit(page1);
    Edit6 = new QLineEdit(page1);
    // Field lengths come from the same rules judgeField applies. Edit3 is read-only because only
    // the country picker fills it, and Edit6 because the service sets the registration date.
    Edit1->setMaxLength(online::fieldMaxLength(online::TAccountField::Nick));
    Edit2->setMaxLength(online::fieldMaxLength(online::TAccountField::Password));
    Edit4->setMaxLength(online::fieldMaxLength(online::TAccountField::City));
    Edit5->setMaxLength(online::fieldMaxLength(online::TAccountField::EMail));
    Edit3->setReadOnly(true);
    Edit6->setReadOnly(true);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->setFont(editFont);
    MarkNick = new TJudgementMark(page1);
    MarkPassword = new TJudgementMark(page1);
    MarkCity = new TJudgementMark(page1);
    MarkEMail = new TJudgementMark(page1);
    CheckBox1 = new QCheckBox(wordText(words::HidePassword), page1);
    CheckBox2 = new QCheckBox(wordText(words::PlayGlobalRating), page1);
    // The picker lists Russian country names only when the interface language is Russian.
    Country = new TCountryPicker(Settings.Language == TLanguage::Russian, page1);
    ComboBox3 = new QComboBox(page1);
    ComboBox3->addItems({wordText(words::Male), wordText(words::Female)});
    Star = new TAnimationLabel(page1);
    Star->setFixedSize(32, 32);
    Button1 = makeButton(words::CreateAccount, page1);
    Button2 = makeButton(words::LoginToAccount, page1);
    Button3 = makeButton(words::Save, page1);
    Button4 = makeButton(words::Delete, page1);
    // field puts its label in column 0, the editor across columns 1 and 2 and the judgement mark
    // in column 3, then moves to the next row.
    int row = 0;
    auto field = [&](const WordEntry& entry, QWidget* edit, QWidget* mark) {
        grid->addWidget(label(wordText(entry), page1), row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        if (mark) grid->addWidget(mark, row, 3);
        ++row;
    };
    field(words::Nick, Edit1, MarkNick);
    field(words::Password, Edit2, MarkPassword);
    grid->addWidget(CheckBox1, row++, 1, 1, 2);
    field(words::Country, Edit3, nullptr);
    grid->addWidget(Country, row++, 1, 1, 2);
    field(words::City, Edit4, MarkCity);
    field(words::EMail, Edit5, MarkEMail);
    field(words::Registration, Edit6, nullptr);
    field(words::Sex, ComboBox3, nullptr);
    grid->addWidget(CheckBox2, row++, 1, 1, 2);
    grid->addWidget(Button1, row, 1);
    grid->addWidget(Button2, row++, 2);
    grid->addWidget(Button3, row, 1);
    grid->addWidget(Button4, row++, 2);
    // The star sits in column 4, spanning the nick and password rows.
    grid->addWidget(Star, 0, 4, 2, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Stretching the first unused row keeps the filled rows packed at the top.
    grid->setRowStretch(row, 1);
    PageControl1->addTab(page1, wordText(words::MyAccount));

    // ---- My results ----
    auto* page2 = new QWidget;
    auto* box2 = new QVBoxLayout(page2);
    LabelResults = label(QString(), page2);
    LabelResults->setObjectName(QStringLiteral("LabelResults"));
    LabelResults->setTextFormat(Qt::RichText);
    LabelResults->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ButtonRef2 = makeButton(words::Refresh, page2);
    box2->addWidget(LabelResults, 1);
    box2->addWidget(ButtonRef2, 0, Qt::AlignRight);
    PageControl1->addTab(page2, wordText(words::MyResults));

    // ---- Top 10 best rated players ----
    auto* page3 = new QWidget;
    auto* box3 = new QVBoxLayout(page3);
    // Ten rows, one for each of the entries 1 to 10 of account.TopTen.
    GridTop = new QTableWidget(10, 4, page3);
    GridTop->setHorizontalHeaderLabels({wordText(words::Nick), wordText(words::Sex),
                                        wordText(words::City), wordText(words::Rating)});
    GridTop->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTop->setSelectionMode(QAbstractItemView::NoSelection);
    GridTop->setIconSize(QSize(kFlagWidth, kFlagHeight));
    GridTop->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridTop->setFont(editFont);
    ButtonRef3 = makeButton(words::Refresh, page3);
    box3->addWidget(GridTop, 1);
    box3->addWidget(ButtonRef3, 0, Qt::AlignRight);
    PageControl1->addTab(page3, wordText(words::TopTenRatedPlayers));

    // ---- Zovs ----
    auto* page4 = new QWidget;
    auto* grid4 = new QGridLayout(page4);
    LabelZovs = new QLabel(page4);
    LabelZovs->setFont(slotFontPx("decor", 28, true));
    LabelZovs->setAlignment(Qt::AlignCenter);
    auto* coin = new QLabel(page4);
    coin->setPixmap(QPixmap::fromImage(builtinPicture(QStringLiteral("GZovs128"))));
    EditZovsAddUs = new QLineEdit(page4);
    EditZovsAddUs->setMaxLength(online::fieldMaxLength(online::TAccountField::Nick));
    EditZovsAddUs->setFont(editFont);
    SpinZovsAddUs = new QSpinBox(page4);
    // The spin box allows up to kMostZovs; transferRefusal then checks the amount against the
    // balance.
    SpinZovsAddUs->setRange(0, kMostZovs);
    SpinZovsAddUs->setFont(editFont);
    ButtonZovsAddUs = makeButton(words::TransferZovs, page4);
    ButtonRef4 = makeButton(words::Refresh, page4);
    grid4->addWidget(coin, 0, 0, Qt::AlignCenter);
    grid4->addWidget(LabelZovs, 0, 1);
    grid4->addWidget(label(wordText(words::TransferRecipientNick), page4), 1, 0, 1, 2);
    grid4->addWidget(EditZovsAddUs, 2, 0, 1, 2);
    grid4->addWidget(label(wordText(words::TransferAmount), page4), 3, 0, 1, 2);
    grid4->addWidget(SpinZovsAddUs, 4, 0, 1, 2);
    grid4->addWidget(ButtonZovsAddUs, 5, 0);
    grid4->addWidget(ButtonRef4, 5, 1);
    grid4->setRowStretch(6, 1);
    PageControl1->addTab(page4, wordText(words::Zovs));

    // ---- avatar ----
    auto* page5 = new QWidget;
    auto* grid5 = new QGridLayout(page5);
    ImageAva = new QLabel(page5);
    ImageAva->setObjectName(QStringLiteral("ImageAva"));
    // Fixed to the size of the image framedAvatar returns.
    ImageAva->setFixedSize(240, 290);
    ButtonAva1 = makeButton(words::Refresh, page5);
    ButtonProfile = makeButton(words::YourAccountInformation, page5);
    grid5->addWidget(ImageAva, 0, 0, 3, 1, Qt::AlignTop);
    grid5->addWidget(ButtonAva1, 0, 1);
    grid5->addWidget(ButtonProfile, 1, 1);
    grid5->setRowStretch(2, 1);
    PageControl1->addTab(page5, wordText(words::AboutMe));

    // ---- Vantor of the Order ----
    auto* page6 = new QWidget;
    auto* grid6 = new QGridLayout(page6);
    ImageBest = new QLabel(page6);
    ImageBest->setFixedSize(240, 290);
    ListBest = new QListWidget(page6);
    ListBest->setFont(editFont);
    grid6->addWidget(ImageBest, 0, 0, Qt::AlignTop);
    grid6->addWidget(ListBest, 0, 1);
    PageControl1->addTab(page6, wordText(words::VantorOfTheOrder));
    styleTabs(PageControl1);

    setFixedSize(kWindowWidth, contentTop() + kPagesHeight + 10);

    // Each typed change rejudges all the fields. The password has its own handler so that its
    // scrambled copy is updated before the judging.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    connect(Edit5, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { passwordChanged(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool hide) {
        Edit2->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
    });
    // Only a logged-in account switches between the rating and the plain logged-in state;
    // showAccount blocks this signal while it sets the box.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (!account.loggedIn()) return;
        account.State = on ? online::TAccountState::Rating : online::TAccountState::LoggedIn;
        updateButtons();
    });
    // This also fires when showAccount changes the index, writing back the sex that was just
    // shown.
    connect(ComboBox3, &QComboBox::currentIndexChanged, this,
            [this](int index) { account.User.Sex.assign(1, index == 1 ? 'W' : 'M'); });
    // The picker reports both the player's choices and the setCode in showAccount, so the
    // account's two country fields follow both.
    Country->onChange = [this](const std::string& code) { countryChanged(code); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ButtonRef2, &QPushButton::clicked, this, [this] { ButtonRef2Click(); });
    connect(ButtonRef3, &QPushButton::clicked, this, [this] { ButtonRef3Click(); });
    connect(ButtonRef4, &QPushButton::clicked, this, [this] { ButtonRef4Click(); });
    connect(ButtonZovsAddUs, &QPushButton::clicked, this, [this] { ButtonZovsAddUsClick(); });
    connect(ButtonAva1, &QPushButton::clicked, this, [this] { ButtonAva1Click(); });
    connect(ButtonProfile, &QPushButton::clicked, this, [this] { ButtonProfileClick(); });
    connect(ListBest, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBestClick(ListBest->row(item)); });

    // A replaceable yes/no question; ButtonZovsAddUsClick does nothing when it is empty.
    AskYesNo = [this](const QString& question) {
        return QMessageBox::question(this, wordText(words::Attention), question) ==
               QMessageBox::Yes;
    };

    // A fresh account starts in the country its name says.
    if (account.User.Country1.empty()) account.User.Country1 = "Russia";
    if (account.User.Country2.empty()) account.User.Country2 = "1-001";
    showAccount();
    // When the account is already logged in, details and avatars are read from the service and the
    // window is shown a second time with them.
    if (account.loggedIn()) {
        online::readAccountDetails(service, account);
        readAvatars();
        showAccount();
    }
}

void TFAcc1::showAccount() {
    // A copy: filling one field writes the typed fields back into the account, and must not
    // overwrite those not filled yet.
    const online::TZovUser user = account.User;
    // The code is resolved from the copy before any field is set, because Country->setCode
    // rewrites the account's country fields through countryChanged.
    const std::string code = countryCodeOf(user);
    const std::string& sex = user.Sex;
    const std::string& password = user.Pw;
    Edit1->setText(qstr(user.Nick));
    Edit2->setText(qstr(password));
    Edit4->setText(qstr(user.City));
    Edit5->setText(qstr(user.EMail));
    Edit6->setText(qstr(user.DateR));
    Country->setCode(code);
    ComboBox3->setCurrentIndex(sex == "W" ? 1 : 0);
    {
        // Without the blocker, the toggled handler would rewrite account.State from what is merely
        // being displayed.
        const QSignalBlocker block(CheckBox2);
        CheckBox2->setChecked(account.State == online::TAccountState::Rating);
    }
    // The judgements come first because updateButtons, called last, reads them.
    fieldsChanged();
    showResults();
    showTopTen();
    showZovs();
    showBest();
    updateButtons();
}

void TFAcc1::fieldsChanged() {
    using online::TAccountField;
    // Each mark keeps its judgement; updateButtons reads them back to enable creating an account
    // and logging in.
    MarkNick->setJudgement(online::judgeField(TAccountField::Nick, Edit1->text().toStdString()));
    MarkCity->setJudgement(online::judgeField(TAccountField::City, Edit4->text().toStdString()));
    MarkEMail->setJudgement(online::judgeField(TAccountField::EMail, Edit5->text().toStdString()));
    MarkPassword->setJudgement(
        online::judgeField(TAccountField::Password, Edit2->text().toStdString()));
    // While logged in the fields are disabled and their values come from the service, so nothing
    // is written back.
    if (!account.loggedIn()) {
        account.User.Nick = Edit1->text().toStdString();
        account.User.City = Edit4->text().toStdString();
        account.User.EMail = Edit5->text().toStdString();
    }
    updateButtons();
}

void TFAcc1::passwordChanged() {
    if (!account.loggedIn()) {
        account.User.Pw = Edit2->text().toStdString();
        // Pw and its scrambled PwC change together, so they never disagree.
        account.User.PwC = online::scramblePassword(account.User.Pw);
    }
    fieldsChanged();
}

// A code naming no country is ignored. Otherwise Country2 takes the code, and Country1 and Edit3
// take the country's third field.
void TFAcc1::countryChanged(const std::string& code) {
    const online::TCountry* country = online::countryOfCode(code);
    if (!country) return;
    account.User.Country2 = code;
    account.User.Country1 = std::string(country->third);
    Edit3->setText(qs(country->third));
}

void TFAcc1::updateButtons() {
    const bool in = account.loggedIn();
    // canCreateAccount and canLogIn decide from the login state and the current judgements;
    // Button2 doubles as the sign-out button while logged in.
    Button1->setEnabled(online::canCreateAccount(in, MarkNick->judgement(), MarkCity->judgement(),
                                                 MarkPassword->judgement(),
                                                 MarkEMail->judgement()));
    Button2->setText(wordText(in ? words::SignOut : words::LoginToAccount));
    Button2->setEnabled(online::canLogIn(in, MarkNick->judgement(), MarkPassword->judgement()));
    // Save and Delete exclude each other: exactly one is enabled, depending on UserFileUsed.
    Button3->setEnabled(!account.UserFileUsed);
    Button4->setEnabled(account.UserFileUsed);
    CheckBox2->setEnabled(in);
    // The account's own fields are the service's while logged in.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit1, Edit2, Edit4, Edit5, Country, ComboBox3})
        w->setEnabled(!in);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonRef2, ButtonRef3, ButtonRef4,
                                                      ButtonZovsAddUs, ButtonAva1, ButtonProfile})
        w->setEnabled(in);
    // Rating shows StarG0, logged in shows StarY0, and any other state shows StarR0.
    const QString star = account.State == online::TAccountState::Rating     ? "StarG0"
                         : account.State == online::TAccountState::LoggedIn ? "StarY0"
                                                                            : "StarR0";
    // The star name is cached in a property, so the animation is reloaded only when the state
    // changes. It plays when GIF animation is on and the context is not instant; otherwise it
    // stays frozen on frame 0.
    if (Star->property("star").toString() != star) {
        Star->setProperty("star", star);
        Star->setAnimation(star);
        if (Settings.GifAnimationOn && !Context.instant)
            Star->play(0, 80);
        else
            Star->freeze(0);
    }
}

void TFAcc1::message(const WordEntry& entry) {
    showNotice(wordText(entry), QString(), this);
}

void TFAcc1::Button1Click() {
    // The new user is built on a copy of the account's user, so the account changes only through
    // createAccount. The registration date is today's date.
    online::TZovUser user = account.User;
    user.Nick = Edit1->text().toStdString();
    user.Pw = Edit2->text().toStdString();
    user.City = Edit4->text().toStdString();
    user.EMail = Edit5->text().toStdString();
    user.Sex = ComboBox3->currentIndex() == 1 ? "W" : "M";
    const QDate today = QDate::currentDate();
    const auto result =
        online::createAccount(service, account, user, CheckBox2->isChecked(),
                              online::registrationDate(today.year(), today.month(), today.day()));
    switch (result) {
    case online::TUserSave::Saved:
        message(words::AccountCreated);
        online::readAccountDetails(service, account);
        readAvatars();
        break;
    case online::TUserSave::NickTaken:
        message(words::NickTaken);
        break;
    case online::TUserSave::Failed:
        message(words::CouldNotCreateAccount);
        break;
    }
    // The window is repainted whatever the result, so a failed attempt still shows the current
    // state.
    showAccount();
}

// Signing out needs no service call. A failed login returns without repainting. A successful one
// is shown once, then shown again after the details and avatars are read.
void TFAcc1::Button2Click() {
    if (account.loggedIn()) {
        online::signOut(account);
        showAccount();
        return;
    }
    if (!online::logIn(service, account, Edit1->text().toStdString(),
                       Edit2->text().toStdString())) {
        message(words::LoginFailed);
        return;
    }
    showAccount();
    online::readAccountDetails(service, account);
    readAvatars();
    showAccount();
}

void TFAcc1::Button3Click() {
    // The file stores the nick and the scrambled password. UserFileUsed becomes true only when the
    // write succeeds, and updateButtons then swaps Save for Delete.
    const online::TUserFile file{Edit1->text().toStdString(),
                                 online::scramblePassword(Edit2->text().toStdString())};
    if (online::writeUserFile(Context.shared, file)) account.UserFileUsed = true;
    updateButtons();
}

void TFAcc1::Button4Click() {
    // The flag is cleared only when the deletion succeeds.
    if (online::deleteUserFile(Context.shared)) account.UserFileUsed = false;
    updateButtons();
}

void TFAcc1::showResults() {
    const online::TZovGame& g = account.Game;
    // Labels and values are HTML-escaped because LabelResults renders rich text.
    const auto row = [](const WordEntry& entry, const QString& value) {
        return QStringLiteral("<tr><td>%1</td><td style='padding-left:16px'><b>%2</b></td></tr>")
            .arg(wordText(entry).toHtmlEscaped(), value.toHtmlEscaped());
    };
    QString html = QStringLiteral("<table cellspacing='6'>");
    html += row(words::Player, qstr(account.User.Nick));
    html += row(words::Rating, qs(online::formatRating(g.Rating)));
    html += row(words::Place, QString::number(g.Place));
    html += row(words::PlayedGames, QString::number(g.Kon));
    html += row(words::PlayedCycles, QString::number(g.Sessions));
    html += row(words::MyBestScore, QString::number(g.Best));
    html += row(words::CurrentDeal, QString::number(g.KonL));
    html += row(words::CurrentScore, QString::number(g.Score));
    html += QStringLiteral("</table><p>%1%2</p>")
                .arg(wordText(words::ClubMembers).toHtmlEscaped(),
                     account.Members >= 0 ? QString::number(account.Members) : QString());
    LabelResults->setText(html);
}

void TFAcc1::showTopTen() {
    // Top ten entries are numbered 1 to 10, shown in table rows 0 to 9. setItem replaces the row's
    // previous items, so repeated refreshes do not pile up.
    for (int k = 1; k <= 10; ++k) {
        const online::TZovTop10& t = account.TopTen[static_cast<std::size_t>(k)];
        // An entry with no nick gets no flag and blank sex and rating cells.
        const bool empty = t.Nick.empty();
        auto* nick = new QTableWidgetItem(qstr(t.Nick));
        if (!empty) nick->setIcon(QPixmap::fromImage(topTenFlag(t.Country)));
        GridTop->setItem(k - 1, 0, nick);
        GridTop->setItem(k - 1, 1,
                         new QTableWidgetItem(empty          ? QString()
                                              : t.Sex == "W" ? wordText(words::Female)
                                                             : wordText(words::Male)));
        GridTop->setItem(k - 1, 2, new QTableWidgetItem(qstr(t.City)));
        auto* rating = new QTableWidgetItem(empty ? QString() : qs(online::formatRating(t.Rating)));
        rating->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridTop->setItem(k - 1, 3, rating);
    }
}

void TFAcc1::showZovs() {
    LabelZovs->setText(wordText(words::Zovs) + QStringLiteral(": ") +
                       QString::number(account.User.R04));
}

void TFAcc1::showBest() {
    ListBest->clear();
    // The list is built from entry 1 of the top ten together with bestInfo, which readAvatars
    // fills. An empty first entry leaves the list cleared.
    const online::TZovTop10& first = account.TopTen[1];
    if (first.Nick.empty()) return;
    const online::TInfo14& i = bestInfo;
    const QStringList lines = {
        qstr(first.Nick),   qstr(first.City), qs(online::formatRating(first.Rating)),
        qstr(i.Name1),      qstr(i.Name2),    qstr(i.About),
        qstr(i.Telephone),  qstr(i.EMailO),   qstr(i.WebSite),
        qstr(i.Skype),      qstr(i.OK),       qstr(i.VK),
        qstr(i.Telegram),   qstr(i.FaceBook), qstr(i.Twitter),
        qstr(i.Instagramm), qstr(i.YouTube)};
    // Blank profile fields are skipped, so list rows do not line up with fixed field positions.
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) ListBest->addItem(line);
}

void TFAcc1::readAvatars() {
    // Nothing is read while logged out.
    if (!account.loggedIn()) return;
    ImageAva->setPixmap(
        QPixmap::fromImage(framedAvatar(service.avatar(account.User.Nick), account.User.Sex)));
    const online::TZovTop10& first = account.TopTen[1];
    if (first.Nick.empty()) return;
    // bestInfo is reset before the read, so fields of a previously shown player cannot remain.
    bestInfo = {};
    service.readProfile(first.Nick, bestInfo);
    bestNick = first.Nick;
    ImageBest->setPixmap(QPixmap::fromImage(framedAvatar(service.avatar(first.Nick), first.Sex)));
}

void TFAcc1::ButtonRef2Click() {
    online::readAccountDetails(service, account);
    showResults();
}

void TFAcc1::ButtonRef3Click() {
    online::TTopTenList top;
    // The list is read into a local and replaces account.TopTen only on success; a failed read
    // keeps the old list.
    if (service.ratingTopTen(top)) account.TopTen = top;
    showTopTen();
}

void TFAcc1::ButtonRef4Click() {
    // The balance changes only when the service returns a value.
    if (const auto zovs = service.readZovs(account.User.Nick)) account.User.R04 = *zovs;
    showZovs();
}

void TFAcc1::ButtonZovsAddUsClick() {
    const std::int32_t amount = SpinZovsAddUs->value();
    const QString recipient = EditZovsAddUs->text().trimmed();
    // Local checks against the known balance come first, then the confirmation, and only then the
    // service call.
    switch (online::transferRefusal(account.User.R04, amount)) {
    case online::TTransferRefusal::NotEnough:
        return message(words::NotEnoughZovs);
    case online::TTransferRefusal::Empty:
        return message(words::EmptyTransfer);
    case online::TTransferRefusal::None:
        break;
    }
    const QString question = wordText(words::ConfirmTransfer) + QStringLiteral(" \"") + recipient +
                             QStringLiteral("\" ") + QString::number(amount) + QLatin1Char(' ') +
                             wordText(words::Zovs) + QLatin1Char('?');
    // An empty AskYesNo or a "No" answer cancels the transfer.
    if (!AskYesNo || !AskYesNo(question)) return;
    // One transaction on the service: the balance is checked and both accounts change together.
    const auto result =
        service.transferZovs(account.User.Nick, account.User.Pw, recipient.toStdString(), amount);
    // The balance is reread before the result is reported, whatever the outcome.
    ButtonRef4Click();
    switch (result) {
    case online::TZovsTransfer::Done:
        message(words::TransferSuccessful);
        break;
    case online::TZovsTransfer::NoRecipient:
        message(words::NoSuchClubMember);
        break;
    case online::TZovsTransfer::LowBalance:
        message(words::NotEnoughZovs);
        break;
    case online::TZovsTransfer::Refused:
        // A refused transfer is reported with the login-failed message.
        message(words::LoginFailed);
        break;
    case online::TZovsTransfer::Failed:
        message(words::NoConnectBang);
        break;
    }
}

void TFAcc1::ButtonAva1Click() {
    readAvatars();
}

void TFAcc1::ButtonProfileClick() {
    if (!account.loggedIn()) return;
    // The profile window runs modally; the avatars are read again afterwards.
    TFAcc2 form(Context, service, this);
    runModal(form);
    readAvatars();
}

void TFAcc1::ListBestClick(int row) {
    QListWidgetItem* item = ListBest->item(row);
    if (!item) return;
    // The clicked line goes to the clipboard exactly as shown.
    QGuiApplication::clipboard()->setText(item->text());
    message(words::CopiedToClipboard);
}

void ShowAccount(TAppContext& context, online::TServiceClient& service, QWidget* parent) {
    // The form lives on the stack until runModal returns.
    TFAcc1 form(context, service, parent);
    runModal(context, form);
}

} // namespace vantor
