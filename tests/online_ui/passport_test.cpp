// The passport window: its key filter, its judgements, the settings it edits and the closing
// rule; once with the test's runner and once run as the program runs it, from the options
// window of the main window.
#include "app/production_context.h"
#include "online/ui/country_picker.h"
#include "online/ui/form_server_info.h"
#include "online/ui/judgement_mark.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/table/app.h"
#include "tests/test_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantor {
namespace {

void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

void pressBackspace(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(target, &press);
}

class Passport : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        applyWorldTopTenDefaults(ctx.settings);
    }
    test::TTestContext ctx{test::scratchFolder("passport")};
};

TEST_F(Passport, KeysThatAreNoAllowedCharacterAreDropped) {
    TFormServerInfo form(ctx);
    form.Edit1->clear();
    typeText(form.Edit1, QStringLiteral("A b#Яc$~"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("AbЯc"));
    pressBackspace(form.Edit1);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("AbЯ"));
    form.Edit2->clear();
    typeText(form.Edit2, QStringLiteral("Нью Йорк"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("НьюЙорк"));
    // Pasted text is cleaned as typed text is.
    form.Edit2->selectAll();
    form.Edit2->insert(QStringLiteral("San José"));
    emit form.Edit2->textEdited(form.Edit2->text());
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("SanJos"));
}

TEST_F(Passport, JudgementsEnableOkAndCopyOnlyValidFields) {
    TFormServerInfo form(ctx);
    form.Edit1->setText(QStringLiteral("Иван"));
    form.Edit2->setText(QStringLiteral("Tver"));
    EXPECT_EQ(form.MarkNick->judgement(), online::TJudgement::Acceptable);
    EXPECT_EQ(form.MarkCity->judgement(), online::TJudgement::Good);
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_EQ(ctx.settings.TopTenNick, "Иван");
    EXPECT_EQ(ctx.settings.TopTenCity, "Tver");

    form.Edit1->setText(QStringLiteral("I")); // one character
    EXPECT_EQ(form.MarkNick->judgement(), online::TJudgement::Bad);
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_EQ(ctx.settings.TopTenNick, "Иван") << "a bad nick is not copied";
    form.Edit1->setText(QStringLiteral("Ivan"));
    form.Edit2->setText(QStringLiteral("abcdefghijklmnop").left(form.Edit2->maxLength()));
    EXPECT_EQ(form.Edit2->text().size(), 15);
    EXPECT_TRUE(form.Button1->isEnabled());

    form.ComboBox3->setCurrentIndex(1);
    EXPECT_EQ(ctx.settings.TopTenSex, "W");
    emit form.Country->ComboBox1->activated(1); // Asia
    EXPECT_EQ(ctx.settings.TopTenCountry, "2-000");
    form.Country->ComboBox2->setCurrentIndex(8);
    EXPECT_EQ(ctx.settings.TopTenCountry, "2-008");
    EXPECT_EQ(form.Country->country().third, "China");
}

TEST_F(Passport, ShowsTheStoredCountry) {
    ctx.settings.TopTenCountry = "6-054";
    TFormServerInfo form(ctx);
    EXPECT_EQ(form.Country->ComboBox1->currentIndex(), 5);
    EXPECT_EQ(form.Country->ComboBox2->currentText(), QStringLiteral("Zimbabwe"));
    EXPECT_EQ(form.Country->ComboBox2->count(), 55);
}

TEST_F(Passport, CannotCloseWhileAFieldIsBadAndFocusesIt) {
    TFormServerInfo form(ctx);
    form.show();
    form.Edit1->setText(QStringLiteral("x"));
    form.Edit2->setText(QStringLiteral("y"));
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.Edit1) << "the nick first";
    form.Edit1->setText(QStringLiteral("xy"));
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.Edit2);
    form.Edit2->setText(QStringLiteral("yz"));
    form.reject();
    EXPECT_FALSE(form.isVisible());
}

// The options window of the main window opens the passport with QDialog::exec(), as the
// program does.
TEST(PassportWiring, OpensFromTheOptionsWindowOfTheMainWindow) {
    testApp();
    const auto home = test::scratchFolder("passport-wiring");
    ::setenv("VANTOR_HOME", (home / "vantor4").c_str(), 1);
    std::unique_ptr<TAppContext> context = makeProductionContext();
    ::unsetenv("VANTOR_HOME");
    applyWorldTopTenDefaults(context->settings);
    TForm1 form(*context);
    bool sawPassport = false;
    bool refusedWhileBad = false;
    // The options window, then the passport above it; each closed by the player's hand.
    QTimer* driver = new QTimer(&form);
    driver->setInterval(20);
    int ticks = 0;
    QObject::connect(driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window that never comes up must not hold the test: everything closes in the end.
        if (++ticks > 1000) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Accepted);
            return;
        }
        if (auto* passport = dynamic_cast<TFormServerInfo*>(modal)) {
            sawPassport = true;
            passport->Edit1->setText(QStringLiteral("Q"));
            passport->reject();
            refusedWhileBad = passport->isVisible();
            passport->Edit1->setText(QStringLiteral("Quinn"));
            QTimer::singleShot(0, passport->Button1, &QAbstractButton::click);
        } else if (auto* options = dynamic_cast<TFormOptions*>(modal)) {
            // Clicked from the event loop: the passport's own loop must not run inside this
            // timer's slot, which would hold the timer.
            if (!sawPassport)
                QTimer::singleShot(0, options->Button4, &QAbstractButton::click);
            else
                options->reject();
        }
    });
    driver->start();
    form.Button10Click();
    driver->stop();
    EXPECT_TRUE(sawPassport);
    EXPECT_TRUE(refusedWhileBad);
    EXPECT_EQ(context->settings.TopTenNick, "Quinn");
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

} // namespace
} // namespace vantor
