// The calendar pages in the program as main() puts it together: the calendar pack built by
// vantor-packs and found in the shared folder by the real pack reader, the production context
// with only its clock set to the day under test, and the main menu drawing the two pages.
#include "app/production_context.h"
#include "calendar/calendar.h"
#include "packs/pack.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/table/app.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vantor {
namespace {
namespace fs = std::filesystem;

const char* const kPackFile = "ZovCalendar01.dll";

// The one file name used three ways: the name the pack tool is told to write, the file the tests
// copy or write into the scratch root, and the file the damaged-pack cases replace.
class CalendarWiring : public ::testing::Test {
protected:
    // The pack is built once for every test: `build DIR ZovCalendar01.dll` writes that pack.
    static void SetUpTestSuite() {
        // The path lives on the heap from here until TearDownTestSuite deletes it, and every test
        // shares it.
        packs_ = new fs::path(test::scratchFolder("calendar-packs"));
        fs::create_directories(*packs_);
        // Each path is wrapped in single quotes so that spaces pass through the shell, and all
        // tool output goes to build.log in the pack folder.
        const std::string cmd = std::string("'") + VANTOR_PACKS_TOOL + "' build '" +
                                packs_->string() + "' " + kPackFile + " > '" +
                                (*packs_ / "build.log").string() + "' 2>&1";
        // The status is only stored here and checked in SetUp, so each test fails with the same
        // message when the build fails; it starts at -1, so a suite whose setup never ran fails
        // too.
        buildStatus_ = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*packs_, ec);
        delete packs_;
    }

    void SetUp() override {
        testApp();
        // An ASSERT in SetUp stops the test before its body runs, so no test uses a missing pack.
        ASSERT_EQ(buildStatus_, 0) << "vantor-packs build failed";
        root = test::scratchFolder("calendar-wiring");
        fs::create_directories(root);
        ::setenv("VANTOR_HOME", (root / "vantor4").c_str(), 1);
    }
    void TearDown() override {
        // The form goes first because it was built from *context.
        form.reset();
        context.reset();
        ::unsetenv("VANTOR_HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path pack() const { return *packs_ / kPackFile; }
    // copy_file throws if the target exists; each test installs the pack once into its own fresh
    // root, one level above the VANTOR_HOME folder.
    void installPack() { fs::copy_file(pack(), root / kPackFile); }

    // The fixed instant is read as local time, 10:00 by default, and the lambda is called each
    // time the clock is read, so a later setClock moves the running program to another moment.
    void setClock(const QDate& date, const QTime& time = QTime(10, 0)) {
        const qint64 ms = QDateTime(date, time).toMSecsSinceEpoch();
        context->clock = [ms] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
        };
    }

    // The program up to its main menu on `date`, exactly as main() starts it.
    void start(const QDate& date, int language = 0) {
        // Any earlier context and form are replaced, which the damaged-pack loop depends on
        // between its cases.
        context = makeProductionContext();
        setClock(date);
        context->settings.Language = languageFromIndex(language);
        form = std::make_unique<TForm1>(*context);
        form->show();
        // Waits until the first paint has put up the opening screen and the tick is running, so
        // the click below meets the opening screen.
        ASSERT_TRUE(
            test::waitFor([this] { return form->OpeningScreen && form->Timer1->isActive(); }));
        // Set again once the opening screen is up, so the language in force when the click draws
        // the menu is the one passed in.
        context->settings.Language = languageFromIndex(language);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10),
                          form->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the press synchronously, so MenuShown can be checked on the next
        // line.
        QApplication::sendEvent(form.get(), &press);
        ASSERT_TRUE(form->MenuShown);
    }

    // The tests dereference Calendar even when no pack is present, so the damaged-pack cases
    // expect the calendar object to exist.
    TCalendarDecor& calendar() { return *form->Calendar; }
    // The page tooltips carry the text the tests compare.
    QString leftHint() { return calendar().ImCalL->toolTip(); }
    QString rightHint() { return calendar().ImCalR->toolTip(); }

    static fs::path* packs_;
    static int buildStatus_;
    fs::path root;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TForm1> form;
};
fs::path* CalendarWiring::packs_ = nullptr;
int CalendarWiring::buildStatus_ = -1;

TEST_F(CalendarWiring, ThePackHoldsEveryPictureAtItsSize) {
    TPack reader;
    ASSERT_EQ(reader.open(pack()), TPackStatus::Ok) << reader.error();
    for (const std::string& name : calendar::calendarPictureNames()) {
        SCOPED_TRACE(name);
        const auto bytes = reader.readRcData(name);
        ASSERT_TRUE(bytes);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "PNG"));
        // The rule by name: "R_BASE" has six characters and is 60×100, the page size the next test
        // finds on screen; any four-character name is 26×26; every other name is 54×68.
        const QSize expected = name == "R_BASE"   ? QSize(60, 100)
                               : name.size() == 4 ? QSize(26, 26)
                                                  : QSize(54, 68);
        EXPECT_EQ(image.size(), expected);
        // Something is drawn: not one colour all over.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                differing += argb.pixel(x, y) != argb.pixel(0, 0);
        // Integer division: for a 26×26 picture, 676 / 10 = 67, so more than 67 pixels must differ
        // from the top-left one.
        EXPECT_GT(differing, argb.width() * argb.height() / 10);
    }
}

TEST_F(CalendarWiring, VictoryDayPagesTurnEveryTenSecondsBesideTheCandlesticks) {
    installPack();
    start(QDate(2022, 5, 9));
    ASSERT_TRUE(calendar().Shown());
    EXPECT_TRUE(calendar().ImCalL->isVisible());
    EXPECT_TRUE(calendar().ImCalR->isVisible());
    // Both pages are 60×100 at y 95, the left one at x 150 and the right one at x 550.
    EXPECT_EQ(calendar().ImCalL->geometry(), QRect(150, 95, 60, 100));
    EXPECT_EQ(calendar().ImCalR->geometry(), QRect(550, 95, 60, 100));
    // The candlesticks stand 20 units further out.
    EXPECT_EQ(form->ImageSv[0]->x(), 40);
    // The right candlestick stands at 620 against 600 with no pack, mirroring the left one's 40
    // against 60.
    EXPECT_EQ(form->ImageSv[1]->x(), 620);
    EXPECT_TRUE(calendar().TimerCal->isActive());
    EXPECT_EQ(calendar().TimerCal->interval(), 10000);
    EXPECT_EQ(leftHint(), "Taurus");
    EXPECT_EQ(rightHint(), "Year Of The Tiger");
    // The tick is called directly rather than waited for, and each call switches the right page
    // between the year and the day's holiday.
    calendar().TimerCalTimer();
    EXPECT_EQ(rightHint(), "Victory Day (77-th anniversary, Russian Festival)");
    calendar().TimerCalTimer();
    EXPECT_EQ(rightHint(), "Year Of The Tiger");
    // The page is drawn: the blank page's red band lies under the rings.
    const QColor band = calendar().ImCalL->buffer().pixelColor(30, 10);
    EXPECT_GT(band.red(), 150);
    EXPECT_LT(band.green(), 80);
}

TEST_F(CalendarWiring, AGameHidesThePagesAndTheMenuBringsThemBack) {
    installPack();
    start(QDate(2024, 3, 31));
    ASSERT_TRUE(calendar().Shown());
    form->NewGame();
    ASSERT_TRUE(form->R.gameRunning);
    EXPECT_FALSE(calendar().ImCalL->isVisible());
    // A tick during the game must not show the pages again.
    calendar().TimerCalTimer();
    EXPECT_FALSE(calendar().ImCalL->isVisible());
    EXPECT_FALSE(calendar().ImCalR->isVisible());
    // The flag is cleared by hand so that ShowMainMenu takes the menu path.
    form->R.gameRunning = false;
    form->ShowMainMenu();
    EXPECT_TRUE(calendar().ImCalL->isVisible());
    EXPECT_TRUE(calendar().ImCalR->isVisible());
    calendar().TimerCalTimer();
    EXPECT_EQ(rightHint(), "Easter (Catholic feast)");
}

TEST_F(CalendarWiring, MidnightBringsTheNewDaysPages) {
    installPack();
    start(QDate(2023, 12, 31));
    EXPECT_EQ(rightHint(), "Year Of The Rabbit");
    // Five seconds past midnight: the next tick reads the new date and redraws both pages, so the
    // right page starts again with the year and then alternates as before.
    setClock(QDate(2024, 1, 1), QTime(0, 0, 5));
    calendar().TimerCalTimer();
    EXPECT_EQ(leftHint(), "Capricorn");
    EXPECT_EQ(rightHint(), "Year Of The Dragon");
    calendar().TimerCalTimer();
    EXPECT_EQ(rightHint(), "New Year");
    calendar().TimerCalTimer();
    EXPECT_EQ(rightHint(), "Year Of The Dragon");
}

TEST_F(CalendarWiring, TheRussianMenuWritesTheMonthInTheGenitive) {
    installPack();
    // Language index 1 gives the Russian texts.
    start(QDate(2022, 5, 9), 1);
    EXPECT_EQ(leftHint(), QString::fromUtf8("Телец"));
    EXPECT_EQ(rightHint(), QString::fromUtf8("Год Тигра"));
}

TEST_F(CalendarWiring, WithoutThePackOrWithADamagedOneNothingIsShown) {
    std::ifstream in(pack(), std::ios::binary);
    // The whole built pack is read into memory to make the truncated cases.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* what;
        std::string content; // empty: no file at all
    } cases[] = {{"no pack", ""},
                 {"cut in half", bytes.substr(0, bytes.size() / 2)},
                 {"not a library", std::string(4096, 'x')},
                 {"header only", bytes.substr(0, 600)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The error_code form makes the first case, with no file there, a no-op instead of an
        // exception.
        fs::remove(root / kPackFile, ec);
        // The temporary stream is closed at the end of this statement, before start reads the
        // file.
        if (!c.content.empty()) std::ofstream(root / kPackFile, std::ios::binary) << c.content;
        start(QDate(2022, 5, 9));
        EXPECT_FALSE(calendar().Shown());
        EXPECT_FALSE(calendar().ImCalL->isVisible());
        EXPECT_FALSE(calendar().ImCalR->isVisible());
        EXPECT_FALSE(calendar().TimerCal->isActive());
        // Without a drawn calendar the candlesticks keep their inner positions, 60 and 600.
        EXPECT_EQ(form->ImageSv[0]->x(), 60);
        EXPECT_EQ(form->ImageSv[1]->x(), 600);
        // Form before context, as in TearDown, so the next case starts from nothing.
        form.reset();
        context.reset();
    }
}

} // namespace
} // namespace vantor
