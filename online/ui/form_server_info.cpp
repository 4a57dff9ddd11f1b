/*
 * Builds the passport window, which edits the nick, country, city and sex kept in Settings for
 * online play. The nick and city edits refuse characters that accountCharacter rejects, both on
 * key presses through the event filter and in pasted text. Each change judges both fields, updates
 * their marks and writes to Settings any field judged at least acceptable. Country and sex go to
 * Settings as soon as they change. The window cannot close, by OK or any other way, while either
 * field is below acceptable; the first such field gets the focus.
 */
#include "online/ui/form_server_info.h"

#include "base/utf8.h"
#include "i18n/words.h"
#include "online/ui/country_picker.h"
#include "online/ui/judgement_mark.h"
#include "ui/qtext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vantor {

namespace {

constexpr int kWindowWidth = 420;

// A typed character that the field does not take; control keys (backspace, arrows, Enter)
// always pass.
bool droppedKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace) return false;
    const std::string text = key.text().toStdString();
    // A single character of the key's text that accountCharacter refuses drops the whole key.
    // Control characters are skipped, so a key whose text is empty or only control characters
    // passes.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextUtf8(text, i);
        if (c < 0x20 || c == 0x7f) continue;
        if (!online::accountCharacter(c, true)) return true;
    }
    return false;
}

// Pasted text loses what a key could not have typed.
QString withoutDroppedCharacters(const QString& text) {
    // Used after typing or pasting: a pasted text with one refused character keeps all the others,
    // in order.
    QString kept;
    for (const QChar c : text)
        if (online::accountCharacter(c.unicode(), true)) kept += c;
    return kept;
}

} // namespace

TFormServerInfo::TFormServerInfo(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("ServerInfo"), words::Passport, parent) {
    setWindowTitle(wordText(words::Passport));
    layoutHeader(kWindowWidth);
    const QFont labelFont = slotFontPx("decor", 16);
    const QFont editFont = slotFontPx("conew", 16);

    auto* body = new QWidget(this);
    body->setGeometry(15, contentTop(), kWindowWidth - 30, 230);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    // Labels go in column 0, rows 0..3; the edits and pickers fill column 1 of the same rows, and
    // the marks go in column 2.
    auto label = [&](const WordEntry& entry, int row) {
        auto* l = new QLabel(wordText(entry), body);
        l->setFont(labelFont);
        styleLabel(l);
        grid->addWidget(l, row, 0, Qt::AlignLeft | Qt::AlignTop);
    };
    label(words::Nick, 0);
    label(words::Country, 1);
    label(words::City, 2);
    label(words::Sex, 3);

    Edit1 = new QLineEdit(qs(Settings.TopTenNick), body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(online::fieldMaxLength(online::TAccountField::PassportNick));
    Edit2 = new QLineEdit(qs(Settings.TopTenCity), body);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(online::fieldMaxLength(online::TAccountField::PassportCity));
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setFont(editFont);
        e->installEventFilter(this);
        // textEdited comes only from the user, not from setText, so replacing the text here does
        // not re-enter this handler; the setText still fires textChanged, and with it
        // fieldsChanged.
        connect(e, &QLineEdit::textEdited, this, [e](const QString& text) {
            const QString kept = withoutDroppedCharacters(text);
            if (kept != text) e->setText(kept);
        });
        connect(e, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    }
    MarkNick = new TJudgementMark(body);
    MarkCity = new TJudgementMark(body);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(MarkNick, 0, 2);
    Country = new TCountryPicker(Settings.Language == TLanguage::Russian, body);
    Country->setStacked(true);
    Country->setCode(Settings.TopTenCountry);
    // The country goes to Settings on every change, without any judgement.
    Country->onChange = [this](const std::string& code) { Settings.TopTenCountry = code; };
    grid->addWidget(Country, 1, 1);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(MarkCity, 2, 2);
    ComboBox3 = new QComboBox(body);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({wordText(words::Male), wordText(words::Female)});
    // Index 1 is Female and stands for "W"; any other stored value shows Male.
    ComboBox3->setCurrentIndex(Settings.TopTenSex == "W" ? 1 : 0);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this,
            [this](int index) { Settings.TopTenSex = std::string(1, index == 1 ? 'W' : 'M'); });
    grid->addWidget(ComboBox3, 3, 1);
    grid->setColumnStretch(1, 1);
    // Row 4 takes the spare height so that rows 0..3 stay at the top.
    grid->setRowStretch(4, 1);

    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    Button1->setGeometry(15, contentTop() + 245, kWindowWidth - 30, 32);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kWindowWidth, contentTop() + 295);
    // Judges the starting values so that the marks and the OK button match them straight away.
    fieldsChanged();
}

online::TJudgement TFormServerInfo::nickJudgement() const {
    return online::judgeField(online::TAccountField::PassportNick, Edit1->text().toStdString());
}

online::TJudgement TFormServerInfo::cityJudgement() const {
    return online::judgeField(online::TAccountField::PassportCity, Edit2->text().toStdString());
}

void TFormServerInfo::fieldsChanged() {
    const online::TJudgement nick = nickJudgement();
    const online::TJudgement city = cityJudgement();
    MarkNick->setJudgement(nick);
    MarkCity->setJudgement(city);
    // A field below acceptable is not written, so Settings keeps its last acceptable value, for
    // example the old nick while the field is being retyped.
    if (online::atLeastAcceptable(nick)) Settings.TopTenNick = Edit1->text().toStdString();
    if (online::atLeastAcceptable(city)) Settings.TopTenCity = Edit2->text().toStdString();
    Button1->setEnabled(online::atLeastAcceptable(nick) && online::atLeastAcceptable(city));
}

// The nick is checked first, so when both fields are bad the focus goes to the nick.
bool TFormServerInfo::mayClose() {
    if (!online::atLeastAcceptable(nickJudgement())) {
        Edit1->setFocus();
        return false;
    }
    if (!online::atLeastAcceptable(cityJudgement())) {
        Edit2->setFocus();
        return false;
    }
    return true;
}

// Accept and reject both end here, so Escape and the window's own close are refused too while a
// field is below acceptable. Settings are already up to date, so nothing is saved on close.
void TFormServerInfo::done(int result) {
    if (mayClose()) TAuxWindow::done(result);
}

bool TFormServerInfo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress &&
        droppedKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return TAuxWindow::eventFilter(watched, event);
}

void ShowPassport(TAppContext& context, QWidget* parent) {
    TFormServerInfo form(context, parent);
    runModal(context, form);
}

} // namespace vantor
