// The graphics pack as vantor-packs builds it, read the way the program reads it: every picture
// a window or the main window asks for is there, at the size it is drawn at, and the windows
// in the purple, concise and ribbon designs find their pictures in every language.
#include "app.h"
#include "assets/builtin_pictures.h"
#include "i18n/language.h"
#include "media/radio_set.h"
#include "media/ui/form_radio.h"
#include "online/service_client.h"
#include "online/ui/form_acc1.h"
#include "online/ui/form_acc2.h"
#include "online/ui/form_server_info.h"
#include "packs/pack.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "settings/settings.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "tests/test_context.h"
#include "ui/click_effect.h"
#include "ui/form_aux.h"
#include "ui/pictures.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QDir>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// The pack file every lookup in these tests names, and the one file the build must write into the
// home folder.
const QString kPack = QStringLiteral("ZovCGraph1.dll");
// Suffixes appended to a picture's name to pick its per-language version, as the ZovGamesChat and
// Options checks below do.
const char* const kCodes[] = {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"};

// The pack is built into a static temporary folder shared by every test, while each test gets its
// own context, settings, options host, radio set and service client from the members below.
class GraphicsPackTest : public ::testing::Test {
protected:
    // The pack is built once for all the tests: `build DIR ZovCGraph1.dll` must write that
    // pack and nothing else.
    static void SetUpTestSuite() {
        // The random number keeps the folder name of one run apart from another's, so runs at the
        // same time or leftovers from an earlier run do not mix.
        std::random_device rd;
        // Held through a heap pointer so the path lives across all tests of the suite;
        // TearDownTestSuite deletes it.
        root_ =
            new fs::path(fs::temp_directory_path() / ("vantor-graphics-" + std::to_string(rd())));
        fs::create_directories(*root_ / "home");
        // Each path is wrapped in single quotes so the shell keeps paths with spaces whole; the
        // tool's output and errors go to build.log beside the home folder, not into the test
        // output.
        const std::string cmd = std::string("'") + VANTOR_PACKS_TOOL + "' build '" +
                                (*root_ / "home").string() + "' ZovCGraph1.dll > '" +
                                (*root_ / "build.log").string() + "' 2>&1";
        // Only stored here; SetUp checks it, so every test reports a failed build instead of
        // running against a missing pack. Any nonzero status from the shell counts as a failure.
        buildStatus_ = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing during suite teardown.
        fs::remove_all(*root_, ec);
        delete root_;
    }

    void SetUp() override {
        testApp();
        // A fatal failure in SetUp skips the test body, so no test reads pictures when the build
        // did not succeed.
        ASSERT_EQ(buildStatus_, 0) << "vantor-packs build failed";
        // Binds language lookups to this fixture's settings; TearDown unbinds with nullptr so
        // nothing keeps pointing at settings that die with the fixture.
        bindLanguage(&Settings.Language);
        // The pack reader finds the pack through this variable; tests that point it at an empty
        // folder set it back before they end, and TearDown removes it.
        setenv("VANTOR_HOME", (*root_ / "home").c_str(), 1);
        // The real pack reader, which finds the pack in the home folder.
        ctx.packPictures = readPackPicture;
        // Only the first argument is kept; tests assert the list is still empty to prove no notice
        // was raised.
        ctx.notice = [this](const QString& a, const QString&, QWidget*) { notices << a; };
    }
    void TearDown() override {
        bindLanguage(nullptr);
        // Keeps a folder chosen by one test from reaching the next.
        unsetenv("VANTOR_HOME");
    }

    // The load result is ignored: a missing picture gives a null image whose height is 0, so the
    // height checks fail instead of crashing.
    static QImage png(const QString& name) {
        QImage img;
        LoadPackPng(name, kPack, img);
        return img;
    }

    // The windows built on the shared auxiliary window, as the program opens them.
    std::vector<std::unique_ptr<TAuxWindow>> openWindows() {
        std::vector<std::unique_ptr<TAuxWindow>> windows;
        // A fixed screen and a background load that reports success keep the options window's
        // layout apart from the machine and from the main window.
        host.screenSize = [] { return QSize(1920, 1080); };
        host.loadBackground = [](bool) { return true; };
        windows.push_back(std::make_unique<TFormOptions>(ctx, host));
        windows.push_back(std::make_unique<TFormTopTen>(ctx, *root_, false));
        windows.push_back(std::make_unique<TFHistory>(ctx, *root_));
        windows.push_back(std::make_unique<TFormEndGame>(ctx, TEndOfCycleInput{}, TPlayCue{}));
        windows.push_back(std::make_unique<TFormRadio>(ctx, radio));
        windows.push_back(std::make_unique<TFAcc1>(ctx, service));
        windows.push_back(std::make_unique<TFAcc2>(ctx, service));
        windows.push_back(std::make_unique<TFormServerInfo>(ctx));
        // Shown so width(), height() and grab() report the window as it is on screen; the windows
        // are destroyed with the returned vector at the end of the caller's loop.
        for (auto& w : windows) w->show();
        return windows;
    }

    // Null until SetUpTestSuite runs.
    static fs::path* root_;
    // Starts at -1, so a suite whose setup never ran fails the build check in SetUp.
    static int buildStatus_;
    test::TTestContext ctx{test::scratchFolder("graphics-context")};
    TSettings& Settings = ctx.settings;
    QStringList notices;
    TOptionsHost host;
    TRadioSet radio{*ctx.music};
    online::TServiceClient service{*ctx.http, online::serviceEndpoints("http://127.0.0.1:9")};
};

fs::path* GraphicsPackTest::root_ = nullptr;
int GraphicsPackTest::buildStatus_ = -1;

TEST_F(GraphicsPackTest, BuildWritesTheGraphicsPackAlone) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(*root_ / "home"))
        files.push_back(e.path().filename().string());
    // Exactly one entry, so the build may write nothing else into the home folder.
    EXPECT_EQ(files, std::vector<std::string>{"ZovCGraph1.dll"});
    TPack pack;
    // Opening the pack with the program's own reader proves the file is a readable pack, not just
    // present.
    ASSERT_EQ(pack.open(*root_ / "home" / "ZovCGraph1.dll"), TPackStatus::Ok) << pack.error();
}

TEST_F(GraphicsPackTest, NamedPicturesHaveTheirSizesAndFrames) {
    enum Kind { Png, Jpeg, Gif };
    struct Case {
        const char* name;
        Kind kind;
        int width, height, frames; // frames: 0 for a still picture
    };
    // Strip widths are frame count times frame width, e.g. GIcon48Stat is 19 x 48 = 912. A width
    // of 0 means the width varies and is only checked against an upper bound.
    const Case cases[] = {
        {"GTouch", Png, 3000, 100, 0},     // 30 frames of 100 x 100 side by side
        {"GIcon48Opt", Png, 480, 48, 0},   // 10 frames
        {"GIcon48Speed", Png, 480, 48, 0}, // 10 frames
        {"GIcon48Chat", Png, 480, 48, 0},  // 10 frames
        {"GIcon48WT", Png, 960, 48, 0},    // 20 frames
        {"GIcon48Stat", Png, 912, 48, 0},  // 19 frames
        {"GifA", Gif, 70, 70, 2},
        {"GifB", Gif, 70, 70, 2},
        {"GifC", Gif, 70, 70, 2},
        {"GifD", Gif, 70, 70, 2},
        {"GifE", Gif, 70, 70, 2},
        {"GifF", Gif, 70, 70, 2},
        {"GifG", Gif, 70, 70, 2},
        {"GTopTen", Gif, 240, 120, 2},
        {"WorldTopTen1", Png, 0, 48, 0}, // concise headers: the 48-high header band
        {"WorldTopTen2", Png, 0, 48, 0},
        {"WorldStats", Png, 0, 48, 0},
        {"GFormServerWL", Png, 380, 120, 0}, // over "GLenta380x120"
        {"GFormStatL", Png, 360, 100, 0},    // over "GLenta360x100"
        {"GFormChatL", Png, 380, 120, 0},
    };
    for (const Case& c : cases) {
        // Each check below is reported with the case's name; an ASSERT failure still ends the
        // whole test at the first picture that cannot be loaded.
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QSize size;
        int frames = 0;
        if (c.kind == Gif) {
            TAnimation a;
            ASSERT_TRUE(LoadPackGif(name, kPack, a));
            size = a.frames.front().size();
            frames = static_cast<int>(a.frames.size());
            // Every frame must match the first frame's size, since the animation is drawn at one
            // size.
            for (const QImage& f : a.frames) EXPECT_EQ(f.size(), size);
            // The rounded corners are see-through.
            EXPECT_EQ(qAlpha(a.frames.front().pixel(0, 0)), 0);
        } else {
            QImage img;
            // The loader is picked by the case's kind; every still must also carry an alpha
            // channel.
            ASSERT_TRUE(c.kind == Png ? LoadPackPng(name, kPack, img)
                                      : LoadPackJpeg(name, kPack, img));
            size = img.size();
            EXPECT_TRUE(img.hasAlphaChannel());
        }
        if (c.width)
            EXPECT_EQ(size.width(), c.width);
        else
            EXPECT_LE(size.width(), 315); // fits the narrowest window that shows one
        EXPECT_EQ(size.height(), c.height);
        // Stills expect 0 and get 0; the animations need at least 2 frames.
        EXPECT_GE(frames, c.frames);
    }
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        // One chat header per language code, each 48 high like the concise band.
        EXPECT_EQ(png(QStringLiteral("ZovGamesChat") + QLatin1String(code)).height(), 48);
    }
}

TEST_F(GraphicsPackTest, PurpleBackgroundCoversTheLargestWindow) {
    QImage bg;
    ASSERT_TRUE(LoadPackJpeg(QStringLiteral("BGLilu"), kPack, bg));
    // Stretched to the client size: never enlarged for the fixed sizes, and the design's
    // proportions kept.
    EXPECT_GE(bg.width(), 1520);
    // Demands the exact 760:500 proportion: 1520 x 1000 passes, since 1520 * 500 and 1000 * 760
    // both give 760000.
    EXPECT_EQ(bg.width() * 500, bg.height() * 760);

    TPictures pictures(Settings);
    pictures.setNotice([this](const QString& line) { notices << line; });
    // The background must come back at exactly the 990 x 650 size given here, with no notice
    // raised on the way.
    pictures.setWindow(3, QSize(990, 650), 1.3);
    ASSERT_TRUE(pictures.LoadBackground(true));
    EXPECT_TRUE(pictures.backgroundIsPurple());
    EXPECT_EQ(pictures.background().size(), QSize(990, 650));
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
}

TEST_F(GraphicsPackTest, PurpleWindowsFindTheirPicturesInEveryLanguage) {
    for (int language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        // Languages 0 to 9 are cast directly, so every value in that range is tried.
        Settings.Language = static_cast<TLanguage>(language);
        Settings.AuxDesignAlt = true;
        // The temporary vector lives for the whole loop; its windows are destroyed before the next
        // language opens a fresh set.
        for (auto& w : openWindows()) {
            SCOPED_TRACE(w->windowTitle().toStdString());
            // A window that cannot find its purple background clears this flag, as the no-pack
            // test shows, so the flag still being set proves every window found its pictures.
            ASSERT_TRUE(Settings.AuxDesignAlt) << "the window's background is missing";
            // The local top ten keeps its plain look, but loads the pictures all the same.
            if (!w->fixedLook) {
                EXPECT_EQ(w->look(), TAuxLook::Purple);
            }
            // Drawn at (0, 0) on every paint: the background covers the client area, the
            // header spans its width, the icon is a strip of ten 48 x 48 frames.
            EXPECT_GE(w->formBackground.width(), w->width());
            EXPECT_GE(w->formBackground.height(), w->height());
            EXPECT_EQ(w->formHeader.width(), w->formBackground.width());
            EXPECT_GT(w->formHeader.height(), 0);
            // 480 x 48 is a strip of ten 48 x 48 frames.
            EXPECT_EQ(w->formIcon.size(), QSize(480, 48));
        }
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
}

TEST_F(GraphicsPackTest, ConciseAndRibbonDesignsFindTheirHeaders) {
    for (int design : {1, 3})
        for (int language = 0; language < 10; ++language) {
            SCOPED_TRACE(design);
            SCOPED_TRACE(language);
            Settings.Language = static_cast<TLanguage>(language);
            Settings.AuxDesignAlt = false;
            Settings.AuxDesign = design;
            for (auto& w : openWindows()) {
                SCOPED_TRACE(w->windowTitle().toStdString());
                // A missing header picture changes the design setting, as the no-pack test shows
                // it falling back to design 2, so an unchanged value means each window found its
                // header.
                EXPECT_EQ(Settings.AuxDesign, design) << "a header picture is missing";
                EXPECT_FALSE(w->formHeader.isNull());
                // The concise header lies in the 48-high band, centred in the header label.
                const QImage h = w->headerPicture(QSize(w->width() - 10, design == 1 ? 48 : 90));
                EXPECT_EQ(h.height(), design == 1 ? 48 : 90);
            }
        }
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    // The concise header picture itself, named after the English title and the code.
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        const QImage options = png(QStringLiteral("Options") + QLatin1String(code));
        EXPECT_EQ(options.height(), 48);
        // At most 395 wide, so a header drawn from x = 95 stays inside the 490-wide header.
        EXPECT_LE(options.width(), 490 - 95); // drawn at (95, 0) in a 490-wide header
    }
}

TEST_F(GraphicsPackTest, WithoutThePackTheWindowsFallBackQuietly) {
    const fs::path empty = *root_ / "empty" / "home";
    fs::create_directories(empty);
    setenv("VANTOR_HOME", empty.c_str(), 1);
    Settings.AuxDesignAlt = true;
    // With an empty home folder the pack cannot be found, and the lookup returns a null image
    // without raising a notice.
    EXPECT_TRUE(loadPackPicture(ctx, kPack, QStringLiteral("GFormOpt")).isNull());
    TFHistory w(ctx, *root_);
    // Opening a window without the pack turns off the purple design and sets design 2 quietly,
    // leaving the window with no background.
    EXPECT_FALSE(Settings.AuxDesignAlt);
    EXPECT_EQ(Settings.AuxDesign, 2);
    EXPECT_TRUE(w.formBackground.isNull());
    EXPECT_TRUE(notices.isEmpty());
    // A name the pack does not hold finds nothing either.
    setenv("VANTOR_HOME", (*root_ / "home").c_str(), 1);
    EXPECT_TRUE(loadPackPicture(ctx, kPack, QStringLiteral("GFormNoSuchWindow")).isNull());
    // The known name still loads, so the null result just before comes from the unknown name, not
    // from a missing pack.
    EXPECT_FALSE(loadPackPicture(ctx, kPack, QStringLiteral("GFormOpt")).isNull());
}

TEST_F(GraphicsPackTest, TheTouchAnimationNeedsThePack) {
    QWidget window;
    window.resize(300, 200);
    // The click effect reports whether it could show its strip; the same window is tried again
    // once the pack is hidden.
    EXPECT_TRUE(ClickEffect(&window, ctx.instant)) << "the strip is found in the pack";
    const fs::path empty = *root_ / "empty" / "home";
    fs::create_directories(empty);
    setenv("VANTOR_HOME", empty.c_str(), 1);
    EXPECT_FALSE(ClickEffect(&window, ctx.instant)) << "without the pack nothing is shown";
    EXPECT_TRUE(notices.isEmpty());
    setenv("VANTOR_HOME", (*root_ / "home").c_str(), 1);
}

// The background follows the menu design in the menu and the table design at the table.
TEST_F(GraphicsPackTest, PurpleMenuCustomizableTableBackgroundFollowsTheScreen) {
    const fs::path shared = *root_ / "design";
    const fs::path home = shared / "home";
    // Clears any earlier copy, since copy_file with default options throws when the target already
    // exists.
    fs::remove_all(shared);
    fs::create_directories(shared);
    fs::copy_file(*root_ / "home" / kPack.toStdString(), shared / kPack.toStdString());
    setenv("VANTOR_HOME", home.c_str(), 1);
    {
        test::TTestContext c(shared);
        c.home = home;
        c.packPictures = readPackPicture;
        // File probes are answered from the shared folder, where the pack copy sits.
        c.packFileProbe = [&](const QString& f) { return fs::exists(shared / f.toStdString()); };
        c.notice = ctx.notice;
        // Shadows the fixture's settings, so the checks below read this context's settings.
        TSettings& Settings = c.settings;
        TForm1 form(c);
        // Stubs: no sound, yes to every question, and a password dialog filled in, confirmed and
        // reported as accepted.
        form.CuePlayer = [](std::string_view, bool) {};
        form.AskYesNo = [](const QString&) { return true; };
        form.RunPasswordDialog = [](TFormPassword& f) {
            f.Edit1->setText("Anna");
            f.Button1Click();
            return f.result() == QDialog::Accepted;
        };
        ASSERT_TRUE(form.FirstPaint());
        form.LeaveOpeningScreen();
        // Before the options window is used, the menu is not purple.
        EXPECT_FALSE(form.Pictures.backgroundIsPurple());
        // The purple menu chosen in the options window, the table left customizable.
        c.onModal = [](QDialog& d) {
            if (auto* options = dynamic_cast<TFormOptions*>(&d))
                options->ComboBoxD1->setCurrentIndex(1);
            return int(QDialog::Accepted);
        };
        form.Button10Click();
        ASSERT_EQ(Settings.MenuDesign, 1);
        ASSERT_EQ(Settings.TableDesign, 0);
        EXPECT_TRUE(form.Pictures.backgroundIsPurple());
        EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x78, 0, 0xC8));
        const QPoint corner(2, 2);
        // A corner pixel of the painted menu, kept so the table and the return to the menu can be
        // compared with it.
        const QRgb menuPixel = form.grab().toImage().pixel(corner);

        form.Button6Click();
        ASSERT_TRUE(form.R.gameRunning);
        EXPECT_FALSE(form.Pictures.backgroundIsPurple()) << "the customizable table";
        const QRgb tablePixel = form.grab().toImage().pixel(corner);
        EXPECT_NE(tablePixel, menuPixel);
        // The table must paint the built-in FonG picture at the same point, not the purple
        // background.
        EXPECT_EQ(tablePixel, builtinPicture(QStringLiteral("FonG")).pixel(corner));
        EXPECT_EQ(Settings.MenuDesign, 1) << "the design itself stays";

        form.QuitClick();
        ASSERT_FALSE(form.R.gameRunning);
        EXPECT_TRUE(form.Pictures.backgroundIsPurple()) << "back in the purple menu";
        // Leaving the game must paint exactly the menu pixel seen before the game.
        EXPECT_EQ(form.grab().toImage().pixel(corner), menuPixel);
        // Closed inside the block, before the context it uses is destroyed.
        form.close();
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    // Points back at the built pack before the shared folder is removed.
    setenv("VANTOR_HOME", (*root_ / "home").c_str(), 1);
    fs::remove_all(shared);
}

} // namespace

namespace {

// WCAG's contrast ratio of two colours: 1 for the same, 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            // Converts a 0 to 1 channel to linear light; values up to 0.03928 take the
            // straight-line part.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Order-free: the lighter luminance is always divided by the darker. Black on white gives (1 +
    // 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(GraphicsPackTest, CaptionsOnThePurpleBackdropAreReadable) {
    Settings.AuxDesignAlt = true;
    int captions = 0;
    for (auto& w : openWindows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        const QImage shown = w->grab().toImage();
        for (QLabel* label : w->findChildren<QLabel*>()) {
            // Labels with no text or hidden inside the window are skipped, since nothing readable
            // is drawn.
            if (label->text().isEmpty() || !label->isVisibleTo(w.get())) continue;
            // What lies behind the caption: the median of its four corners, which the text
            // rarely reaches.
            const QRect r(label->mapTo(w.get(), QPoint(0, 0)), label->size());
            const QColor ink = label->palette().color(QPalette::WindowText);
            std::vector<double> ratios;
            for (const QPoint& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                if (shown.rect().contains(p)) ratios.push_back(contrast(ink, shown.pixelColor(p)));
            if (ratios.size() < 4) continue;
            std::sort(ratios.begin(), ratios.end());
            // The mean of the middle two of four sorted ratios is their median: 2, 5, 6 and 12
            // give 5.5, which passes, so one corner hit by the text or a border cannot decide the
            // result.
            EXPECT_GE((ratios[1] + ratios[2]) / 2, 4.5) << label->text().toStdString();
            ++captions;
        }
    }
    // More than 20 labels must be measured, so the test cannot pass by skipping most captions.
    EXPECT_GT(captions, 20);
}

TEST_F(GraphicsPackTest, TabPagesInThePurpleDesignKeepTheirCaptionsReadable) {
    Settings.AuxDesignAlt = true;
    int captions = 0;
    for (auto& w : openWindows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget* page = tabs->widget(i);
                // Made the current page before grabbing, so the page is laid out and painted as
                // shown.
                tabs->setCurrentIndex(i);
                const QImage shown = page->grab().toImage();
                for (QLabel* label : page->findChildren<QLabel*>()) {
                    if (label->text().isEmpty() || !label->isVisibleTo(page)) continue;
                    // The page around the caption: the pixel just left of it.
                    const QPoint at = label->mapTo(page, QPoint(0, label->height() / 2));
                    // Two pixels left of the label at mid-height, clamped to column 0 for labels
                    // at the page's left edge.
                    const QColor ground = shown.pixelColor(std::max(0, at.x() - 2), at.y());
                    const QColor ink = label->palette().color(QPalette::WindowText);
                    EXPECT_GE(contrast(ink, ground), 4.5)
                        << label->text().toStdString() << " on page " << i;
                    ++captions;
                }
            }
        }
    }
    // More than 10 tab captions must be measured for the test to count.
    EXPECT_GT(captions, 10);
}
