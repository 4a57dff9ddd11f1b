// The main window's pictures: face sets, back sets, the back of a deal and the background, from
// packs built for the test by vantor-packs, with every fallback a missing pack brings.
#include "app.h"
#include "assets/builtin_pictures.h"
#include "packs/card_sets.h"
#include "packs/face_ellipse.h"
#include "packs/pack_writer.h"
#include "settings/settings.h"
#include "ui/pictures.h"

#include <QBuffer>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <random>

namespace vantor {
namespace {
namespace fs = std::filesystem;

#ifdef VANTOR_PACKS_TOOL
// When the build names the packs tool, Packs builds from it; otherwise the null pointer makes
// Packs report that the tool was not built, so every PicturesTest skips.
const char* const kTool = VANTOR_PACKS_TOOL;
#else
// With no tool, VANTOR_PICTURES_PACKS is defined as an empty string only so that the assignment to
// dir_ in the Packs constructor still compiles; that line is never reached because kTool is null.
const char* const kTool = nullptr;
#define VANTOR_PICTURES_PACKS ""
#endif

// Encodes the picture into bytes in memory so they can be handed to TPackWriter; 95 is the quality
// argument given to QImage::save for the chosen format.
std::vector<std::uint8_t> encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The packs, built by vantor-packs at test time into the build tree and kept there for the
// next test program while the tool stays the same (every test runs as its own process).
class Packs {
public:
    // Built on the first call only, so the build, or the wait on the lock, happens once per test
    // process; later calls return the same object.
    static Packs& get() {
        static Packs packs;
        return packs;
    }
    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    // Only meaningful once ready() is true; before that the folder may be empty or hold packs from
    // an older tool.
    fs::path file(const char* name) const { return dir_ / name; }

private:
    // The steps are: take the lock, compare the stamp, build into a fresh work folder, swap it in
    // and read the stamp back; any early return leaves ready_ false with why_ saying why.
    Packs() {
        if (!kTool) {
            why_ = "vantor-packs was not built";
            return;
        }
        dir_ = VANTOR_PICTURES_PACKS;
        // Test programs run in parallel: one builds while the others wait on the lock, then
        // find the stamp current and use the same packs.
        fs::create_directories(dir_.parent_path());
        // The lock file sits beside the packs folder; if it cannot be opened the build goes ahead
        // without waiting.
        const int lock = ::open((dir_.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock >= 0) ::flock(lock, LOCK_EX);
        // Closing the descriptor releases the flock, and the destructor runs on every return path,
        // including a failed build, so a waiting test program is never left blocked.
        struct Unlock {
            int fd;
            ~Unlock() {
                if (fd >= 0) ::close(fd);
            }
        } unlock{lock};
        // Errors from the size and time queries go into ec and are not checked; the stamp pairs
        // the tool's size and write time, so rebuilding the tool makes the stored packs stale.
        std::error_code ec;
        const std::string stamp =
            std::to_string(fs::file_size(kTool, ec)) + " " +
            std::to_string(fs::last_write_time(kTool, ec).time_since_epoch().count());
        if (readStamp() == stamp) {
            ready_ = true;
            return;
        }
        std::random_device rd;
        // A random suffix gives each test program its own work folder, so parallel builders never
        // write into the same place.
        const fs::path work = dir_.string() + ".new-" + std::to_string(rd());
        fs::create_directories(work);
        // On failure the work folder and its build.log are left behind, and why_ was already set
        // by build.
        if (!build(work)) return;
        // The stamp is written last, so a folder whose build stopped partway never holds a
        // matching stamp.
        std::ofstream(work / "stamp") << stamp;
        fs::remove_all(dir_, ec);
        fs::rename(work, dir_, ec);
        // If the rename failed, another process has already put its folder in place; this one's
        // work is discarded and the stamp check below decides whether the packs now there are
        // current.
        if (ec) fs::remove_all(work, ec); // another test program got there first
        ready_ = readStamp() == stamp;
        if (!ready_) why_ = "the packs could not be put in place in " + dir_.string();
    }

    // A missing stamp file reads as an empty line, which never matches, because a stamp always
    // contains a space.
    std::string readStamp() const {
        std::ifstream in(dir_ / "stamp");
        std::string line;
        std::getline(in, line);
        return line;
    }

    // Each tool run appends its output to build.log inside the work folder, and the folder path is
    // wrapped in single quotes for the shell; the first run that exits non-zero stops the build.
    bool build(const fs::path& work) {
        const std::string log = (work / "build.log").string();
        const std::string out = "'" + work.string() + "'";
        const std::string runs[] = {
            std::string(kTool) + " build " + out + " ZovCards06A.dll --sets 2,29 --quick",
            std::string(kTool) + " build " + out + " ZovCards06B.dll --sets 33 --quick",
            std::string(kTool) + " build " + out + " ZovBackG03.dll"};
        for (const std::string& run : runs)
            if (std::system((run + " >>'" + log + "' 2>&1").c_str()) != 0) {
                why_ = "vantor-packs failed: " + run + " (see " + log + ")";
                return false;
            }
        // The graphics pack holds the purple background.
        QImage lilac(760, 500, QImage::Format_RGB32);
        // The graphics pack is written here rather than by the tool; it holds one JPEG, BGLilu, in
        // this colour. Because JPEG is lossy, the purple test allows a tolerance of 6.
        lilac.fill(QColor(120, 0, 200));
        TPackWriter graphics;
        graphics.addJpeg("BGLilu", encoded(lilac, "JPEG"));
        // Any write error goes into why_, and the constructor then leaves ready_ false.
        return graphics.write(work / kGraphicsPack, &why_);
    }

    fs::path dir_;
    bool ready_ = false;
    std::string why_;
};

// One player's folders: the home folder holding the given packs and the shared folder above it.
class Home {
public:
    // Each Home gets a random folder under the temp directory, with Vantor4 below it as the home.
    // The packs are linked either into the home or into the folder above it, and VANTOR_HOME is
    // pointed at the home.
    explicit Home(std::initializer_list<const char*> packs, bool inShared = false) {
        std::random_device rd;
        shared_ = fs::temp_directory_path() / ("vantor-pictures-home-" + std::to_string(rd()));
        home_ = shared_ / "Vantor4";
        fs::create_directories(home_);
        for (const char* pack : packs)
            fs::create_symlink(Packs::get().file(pack), (inShared ? shared_ : home_) / pack);
        setenv("VANTOR_HOME", home_.c_str(), 1);
    }
    // remove_all deletes the symlinks themselves and does not follow them, so the shared built
    // packs survive.
    ~Home() {
        unsetenv("VANTOR_HOME");
        std::error_code ec;
        fs::remove_all(shared_, ec);
    }
    const fs::path& home() const { return home_; }

private:
    fs::path shared_, home_;
};

// The three values passed straight to TPictures::setWindow.
struct Window {
    int size;
    QSize client;
    double k;
};
// The k values pick the card size the tests expect from the program's own pictures: k 1.0 gives
// mode 1 at 71x96, k 1.3 gives mode 0 at 92x125, and k 2.0 gives mode 2 at 146x198.
const Window kSmall{1, {760, 500}, 1.0};
const Window kAverage1{3, {990, 650}, 1.3};
const Window kLarge{5, {1520, 1000}, 2.0};

// A TPictures over its own settings, counting the notices it shows.
struct Fixture {
    // settings is declared before pictures so it is built first. Tests change f.settings after
    // construction, and the later loads act on those changes.
    TSettings settings;
    TPictures pictures{settings};
    QStringList notices;

    // testApp() is called before any Qt picture work. The notice lambda captures this, so a
    // Fixture must stay where it was built.
    explicit Fixture(const Window& w) {
        testApp();
        pictures.setNotice([this](const QString& line) { notices << line; });
        pictures.setWindow(w.size, w.client, w.k);
    }
};

class PicturesTest : public ::testing::Test {
protected:
    // Skips rather than fails when the packs could not be built, reporting the reason collected by
    // Packs.
    void SetUp() override {
        testApp();
        if (!Packs::get().ready()) GTEST_SKIP() << Packs::get().why();
    }
};

// Uses EXPECT rather than ASSERT, so a missing picture is recorded as a failure and a null image
// is returned, which then fails the pixel comparisons.
QImage packPng(const char* pack, const std::string& name) {
    QImage picture;
    EXPECT_TRUE(LoadPackPng(QString::fromStdString(name), QString::fromLatin1(pack), picture))
        << name;
    return picture;
}

// Takes the face by value so the caller's image is untouched. The conversion gives 32-bit pixels,
// so bits() can be read as words, and bytesPerLine/4 is the row stride in pixels.
QImage restored(QImage face) {
    face = face.convertToFormat(QImage::Format_ARGB32);
    invertFaceEllipse(reinterpret_cast<std::uint32_t*>(face.bits()), face.width(), face.height(),
                      static_cast<std::size_t>(face.bytesPerLine() / 4));
    return face;
}

// Two pictures alike pixel for pixel once both are premultiplied ARGB.
bool samePixels(const QImage& a, const QImage& b) {
    // Sizes are compared first. Converting both images is needed because QImage equality also
    // depends on the format.
    if (a.size() != b.size()) return false;
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Paints the picture at the origin of a white 69x94 canvas, the form in which the expected
// small-window faces and backs come out.
QImage onWhite(const QImage& picture) {
    QImage out(69, 94, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

const TCardCode kSixOfHearts = cardOfNumber(17); // the 6s are numbers 17..20
const TCardCode kRedJoker = cardOfNumber(53);

// Numbers 1 to 54 map to face indexes 0 to 53; the empty code and the two malformed codes have no
// face and give -1.
TEST(Pictures, FaceIndexFollowsTheDeckNumbers) {
    for (int n = 1; n <= 54; ++n) EXPECT_EQ(faceIndexOf(cardOfNumber(n)), n - 1) << n;
    EXPECT_EQ(faceIndexOf(TCardCode::empty()), -1);
    EXPECT_EQ(faceIndexOf(TCardCode::fromBytes("No")), -1);
    EXPECT_EQ(faceIndexOf(TCardCode::fromBytes("j4")), -1);
}

TEST(Pictures, WindowColourFollowsTheColourList) {
    TSettings s;
    const std::pair<int, QColor> table[] = {{0, QColor(0, 0x80, 0)},    {1, QColor(0x80, 0, 0)},
                                            {2, QColor(0x80, 0x40, 0)}, {3, QColor(0x80, 0x80, 0)},
                                            {4, QColor(0, 0x80, 0x80)}, {5, QColor(0, 0, 0x80)},
                                            {6, QColor(0x80, 0, 0x80)}};
    for (const auto& [colour, expected] : table) {
        s.BackgroundColour = colour;
        EXPECT_EQ(windowColourFor(s), expected) << colour;
    }
    // With Background 0 the colour is green even though BackgroundColour is still 6, so background
    // 0 overrides the colour list.
    s.Background = 0;
    EXPECT_EQ(windowColourFor(s), QColor(0, 0x80, 0));
    // Background 3 with MenuDesign 1 gives (120, 0, 200), the same purple as the lilac picture in
    // the graphics pack.
    s.Background = 3;
    s.MenuDesign = 1;
    EXPECT_EQ(windowColourFor(s), QColor(0x78, 0, 0xC8));
}

TEST_F(PicturesTest, NoPacksAtAllGiveTheProgramsOwnPictures) {
    Home home({});
    for (const Window& w : {kSmall, kAverage1, kLarge}) {
        Fixture f(w);
        EXPECT_TRUE(f.pictures.LoadFaceSet()) << w.size;
        EXPECT_TRUE(f.pictures.wideSet());
        // The built-in pictures switch to their "B" forms from k 1.3 up, while drawing mode 0
        // still applies until k reaches 2.
        const bool large = w.k >= 1.3;
        EXPECT_EQ(f.pictures.drawingMode(), w.k < 1.3 ? 1 : w.k < 2 ? 0 : 2);
        EXPECT_EQ(f.pictures.cardSize(), w.k < 1.3   ? QSize(71, 96)
                                         : w.k < 2.0 ? QSize(92, 125)
                                                     : QSize(146, 198));
        EXPECT_TRUE(
            samePixels(f.pictures.face(kSixOfHearts), builtinPicture(large ? "Ch06B" : "Ch06")));
        EXPECT_TRUE(
            samePixels(f.pictures.face(kRedJoker), builtinPicture(large ? "PoRedB" : "PoRed")));
        ASSERT_EQ(f.pictures.backCount(), 7);
        for (int b = 1; b <= 7; ++b)
            EXPECT_TRUE(samePixels(f.pictures.backNumber(b),
                                   builtinPicture(QString::fromStdString(
                                       backResourceName(backSets()[0], b, large ? "B" : "")))));
        EXPECT_TRUE(f.pictures.LoadBackground(false));
        EXPECT_EQ(f.pictures.background().size(), w.client);
        EXPECT_TRUE(f.notices.isEmpty()) << f.notices.join("; ").toStdString();
        // When nothing falls back, no setting is rewritten, so the settings still equal the
        // defaults.
        EXPECT_EQ(f.settings, TSettings());
    }
    // The purple design and a background from the pack fall back, each with its notice.
    Fixture f(kSmall);
    f.settings.MenuDesign = 1;
    f.settings.TableDesign = 1;
    f.settings.AuxDesignAlt = true;
    f.settings.Background = 5;
    f.settings.BackgroundColour = 3;
    // Both fallbacks are reported, the graphics pack first and then the background pack. The
    // designs, the background and its colour are reset, and the built-in FonG picture is used.
    EXPECT_FALSE(f.pictures.LoadBackground(true));
    EXPECT_EQ(f.notices, QStringList({"Can`t find the file ZovCGraph1.dll",
                                      "Can`t find the file ZovBackG03.dll"}));
    EXPECT_EQ(f.settings.MenuDesign, 0);
    EXPECT_EQ(f.settings.TableDesign, 0);
    EXPECT_FALSE(f.settings.AuxDesignAlt);
    EXPECT_EQ(f.settings.Background, 2);
    EXPECT_EQ(f.settings.BackgroundColour, 0);
    EXPECT_TRUE(samePixels(f.pictures.background(), builtinPicture("FonG")));
    EXPECT_FALSE(f.pictures.backgroundIsPurple());
    // Background 0 leaves the picture as it is.
    f.settings.Background = 0;
    const QImage before = f.pictures.background();
    EXPECT_TRUE(f.pictures.LoadBackground(false));
    // Equal constBits show that the picture data is still the same and was not reloaded or copied.
    EXPECT_EQ(f.pictures.background().constBits(), before.constBits());
}

TEST_F(PicturesTest, DeckThirtyThreeWithoutItsPackIsReportedOnceAndSavedAsZero) {
    Home home({kFacePackA, kBackgroundPack});
    for (const Window& w : {kSmall, kLarge}) {
        Fixture f(w);
        f.settings.CardDeck = 33;
        // Back set 3 lives in the same missing pack, so it is reset along with the deck by the
        // single notice.
        f.settings.CardBack = 3; // needs the same pack
        EXPECT_FALSE(f.pictures.LoadFaceSet());
        EXPECT_EQ(f.notices, QStringList({"Can`t find the file ZovCards06B.dll"})) << w.size;
        EXPECT_EQ(f.settings.CardDeck, 0);
        EXPECT_EQ(f.settings.CardBack, 0);
        EXPECT_TRUE(f.pictures.wideSet());
        EXPECT_TRUE(
            samePixels(f.pictures.face(kSixOfHearts), builtinPicture(w.k >= 2 ? "Ch06B" : "Ch06")));
        // What the settings file then keeps.
        const fs::path file = home.home() / "Vantor4.ini";
        // Saving and reading back shows that the zeros, not the missing set, are what the settings
        // file keeps.
        ASSERT_EQ(SaveSettings(f.settings, TSaveContext{file, {}, false}).status,
                  TSaveStatus::Written);
        TSettings read;
        LoadSettings(read, file);
        EXPECT_EQ(read.CardDeck, 0);
        EXPECT_EQ(read.CardBack, 0);
        // The next loading operation has nothing left to report.
        EXPECT_TRUE(f.pictures.LoadFaceSet());
        EXPECT_EQ(f.notices.size(), 1);
    }
}

TEST_F(PicturesTest, FacesFromAPackHaveTheirEllipseRestored) {
    // The pack is linked into the folder above the home, which shows that loading also searches
    // there.
    Home home({kFacePackB}, /*inShared=*/true); // found in the folder above the home folder
    for (const Window& w : {kSmall, kLarge}) {
        Fixture f(w);
        f.settings.CardDeck = 33;
        ASSERT_TRUE(f.pictures.LoadFaceSet());
        EXPECT_TRUE(f.notices.isEmpty());
        EXPECT_FALSE(f.pictures.wideSet());
        const bool large = w.k >= 2;
        // Set 33 is a narrow set, so the large card is 126 wide rather than 146.
        EXPECT_EQ(f.pictures.cardSize(), large ? QSize(126, 198) : QSize(71, 96));
        const char* size = large ? "B" : "";
        const TFaceSet& set = faceSets()[33];
        const QImage stored = packPng(kFacePackB, faceResourceName(set, TSuit::Hearts, 6, size));
        const QImage face = f.pictures.face(kSixOfHearts);
        // Large faces keep their alpha; small ones come out composited on white.
        const QImage expected = large ? restored(stored) : onWhite(restored(stored));
        EXPECT_TRUE(samePixels(face, expected));
        // The centre lies in the ellipse: its colour is the complement of the stored one.
        const QPoint centre(face.width() / 2, face.height() / 2);
        const QRgb s = stored.pixel(centre), got = face.pixel(centre);
        // The complement check only holds for an opaque stored pixel, so semi-transparent centres
        // are skipped.
        if (qAlpha(s) == 255) {
            EXPECT_EQ(qRed(got), 255 - qRed(s));
            EXPECT_EQ(qGreen(got), 255 - qGreen(s));
            EXPECT_EQ(qBlue(got), 255 - qBlue(s));
        }
        // Jokers are stored plain.
        const QImage joker = packPng(kFacePackB, jokerResourceName(set, true, size));
        // Jokers are compared with the stored picture as it is, with no ellipse restoring.
        EXPECT_TRUE(samePixels(f.pictures.face(kRedJoker), large ? joker : onWhite(joker)));
        // Narrow large faces take the narrow backs of set 0 from the same pack.
        if (large) {
            EXPECT_EQ(f.pictures.backNumber(1).size(), QSize(126, 198));
            EXPECT_TRUE(samePixels(f.pictures.backNumber(1),
                                   packPng(kFacePackB, backResourceName(backSets()[0], 1, "U"))));
        }
    }
}

// On a Sunday the back is drawn at random from all ten whatever alwaysOne says. With seed 345, 300
// deals must reach every one of the ten backs, and the random function must be asked for a range
// of 10.
TEST_F(PicturesTest, FlowersOnASundayAreRandomWhateverAlwaysOneSays) {
    Home home({kFacePackB});
    for (const bool alwaysOne : {false, true}) {
        Fixture f(kSmall);
        f.settings.CardBack = 9;
        f.settings.CardBackAlwaysOne = alwaysOne;
        ASSERT_TRUE(f.pictures.LoadFaceSet());
        ASSERT_EQ(f.pictures.backCount(), 10);
        f.pictures.setToday([] { return QDate(2024, 6, 9); });
        ASSERT_EQ(QDate(2024, 6, 9).dayOfWeek(), 7);
        std::mt19937 generator(345);
        f.pictures.setRandomBack([&generator](int n) {
            EXPECT_EQ(n, 10);
            return std::uniform_int_distribution<int>(1, n)(generator);
        });
        std::set<int> seen;
        for (int deal = 0; deal < 300; ++deal) {
            f.pictures.ChooseDealBack();
            const int back = f.pictures.currentBack();
            ASSERT_GE(back, 1);
            ASSERT_LE(back, 10);
            seen.insert(back);
        }
        EXPECT_EQ(seen.size(), 10u) << "alwaysOne " << alwaysOne;
        // Each of the ten backs is its own picture from the pack.
        for (int b = 1; b <= 10; ++b)
            EXPECT_TRUE(
                samePixels(f.pictures.backNumber(b),
                           onWhite(packPng(kFacePackB, backResourceName(backSets()[9], b, "")))))
                << b;
        EXPECT_TRUE(f.notices.isEmpty());
    }
}

TEST_F(PicturesTest, CarpetOnAWednesdayShowsBackThreeOrSevenWithAlwaysOne) {
    Home home({kFacePackB});
    for (const Window& w : {kSmall, kAverage1, kLarge})
        for (const bool alwaysOne : {false, true}) {
            Fixture f(w);
            f.settings.CardBack = 3;
            f.settings.CardBackAlwaysOne = alwaysOne;
            ASSERT_TRUE(f.pictures.LoadFaceSet());
            f.pictures.setToday([] { return QDate(2024, 6, 5); });
            // A set of seven backs never calls the random function on a Wednesday, so any call
            // fails the test.
            f.pictures.setRandomBack([](int) -> int {
                ADD_FAILURE() << "no random back for a set of seven";
                return 1;
            });
            f.pictures.ChooseDealBack();
            const int expected = alwaysOne ? 7 : 3;
            EXPECT_EQ(f.pictures.currentBack(), expected);
            // Backs, like the built-in faces, take their "B" forms from k 1.3 up.
            const bool large = w.k >= 1.3;
            const QImage stored =
                packPng(kFacePackB, backResourceName(backSets()[3], expected, large ? "B" : ""));
            EXPECT_TRUE(samePixels(f.pictures.back(), large ? stored : onWhite(stored)));
            if (!alwaysOne) {
                EXPECT_EQ(backResourceName(backSets()[3], 3, large ? "B" : ""),
                          large ? "Ob03WeCarB" : "Ob03WeCar");
            }
        }
}

TEST_F(PicturesTest, SkatGermanInTheLargeWindowWithAndWithoutPackB) {
    const TFaceSet& set = faceSets()[29];
    {
        Home home({kFacePackA, kFacePackB});
        Fixture f(kLarge);
        f.settings.CardDeck = 29;
        ASSERT_TRUE(f.pictures.LoadFaceSet());
        // Set 29 takes its large face names from pack A, with the ellipse restored like the faces
        // of set 33.
        EXPECT_EQ(faceResourceName(set, TSuit::Hearts, 6, "B"), "Ch06SkNB");
        EXPECT_TRUE(
            samePixels(f.pictures.face(kSixOfHearts), restored(packPng(kFacePackA, "Ch06SkNB"))));
        EXPECT_EQ(f.pictures.cardSize(), QSize(126, 198));
        EXPECT_EQ(f.pictures.drawingMode(), 2);
        // With both packs present, the narrow large faces of set 29 take their backs from pack B
        // as the "U" forms.
        for (int b = 1; b <= 7; ++b)
            EXPECT_TRUE(samePixels(f.pictures.backNumber(b),
                                   packPng(kFacePackB, backResourceName(backSets()[0], b, "U"))));
        EXPECT_TRUE(f.notices.isEmpty());
    }
    // Without pack B, both the default back and back 5 lead to the same single notice. Deck and
    // back both go to 0, and the wide built-in faces and backs come in at 146x198.
    for (const int back : {0, 5}) {
        Home home({kFacePackA});
        Fixture f(kLarge);
        f.settings.CardDeck = 29;
        f.settings.CardBack = back;
        EXPECT_FALSE(f.pictures.LoadFaceSet()) << back;
        EXPECT_EQ(f.notices, QStringList({"Can`t find the file ZovCards06B.dll"}));
        EXPECT_EQ(f.settings.CardDeck, 0);
        EXPECT_EQ(f.settings.CardBack, 0);
        EXPECT_TRUE(f.pictures.wideSet());
        EXPECT_EQ(f.pictures.cardSize(), QSize(146, 198));
        EXPECT_TRUE(samePixels(f.pictures.face(kSixOfHearts), builtinPicture("Ch06B")));
        for (int b = 1; b <= 7; ++b)
            EXPECT_TRUE(samePixels(
                f.pictures.backNumber(b),
                builtinPicture(QString::fromStdString(backResourceName(backSets()[0], b, "B")))));
    }
    // The back list alone: the same fallback when the pack goes missing after the faces loaded.
    {
        Home home({kFacePackA, kFacePackB});
        Fixture f(kLarge);
        f.settings.CardDeck = 29;
        ASSERT_TRUE(f.pictures.LoadFaceSet());
        // Removing the link after the faces loaded makes only LoadBackSet meet the missing pack,
        // which alone gives the same reset of both settings.
        fs::remove(home.home() / kFacePackB);
        f.settings.CardBack = 4;
        EXPECT_FALSE(f.pictures.LoadBackSet());
        EXPECT_EQ(f.notices.size(), 1);
        EXPECT_EQ(f.settings.CardDeck, 0);
        EXPECT_EQ(f.settings.CardBack, 0);
        EXPECT_TRUE(f.pictures.wideSet());
    }
}

TEST_F(PicturesTest, BackgroundsFromThePackAndThePurpleDesign) {
    Home home({kBackgroundPack, kGraphicsPack});
    {
        // "Tree" in "Light-Blue" in the small window: Fon06B1, as it is.
        Fixture f(kSmall);
        f.settings.Background = 6;
        f.settings.BackgroundColour = 4;
        ASSERT_TRUE(f.pictures.LoadBackground(false));
        QImage stored;
        ASSERT_TRUE(LoadPackJpeg("Fon06B1", kBackgroundPack, stored));
        // The stored picture is exactly the small client size, so it is used without scaling.
        EXPECT_EQ(stored.size(), QSize(760, 500));
        EXPECT_TRUE(samePixels(f.pictures.background(), stored));
    }
    {
        Fixture f(kAverage1);
        f.settings.Background = 6;
        f.settings.BackgroundColour = 4;
        ASSERT_TRUE(f.pictures.LoadBackground(false));
        EXPECT_EQ(f.pictures.background().size(), QSize(990, 650));
        EXPECT_FALSE(f.pictures.backgroundIsPurple());
        // The purple design's picture, stretched to the client.
        ASSERT_TRUE(f.pictures.LoadBackground(true));
        EXPECT_TRUE(f.pictures.backgroundIsPurple());
        EXPECT_EQ(f.pictures.background().size(), QSize(990, 650));
        // The pixel is sampled well inside the stretched picture, and the tolerance allows for
        // JPEG loss and scaling.
        const QRgb lilac = f.pictures.background().pixel(400, 300);
        EXPECT_NEAR(qRed(lilac), 120, 6);
        EXPECT_NEAR(qBlue(lilac), 200, 6);
        EXPECT_TRUE(f.notices.isEmpty());
        EXPECT_EQ(f.settings.Background, 6);
    }
}

TEST_F(PicturesTest, ADamagedPackCountsAsMissing) {
    Home home({});
    // A file that merely exists under the pack's name but cannot be read as a pack gives the same
    // notice and reset as an absent one.
    std::ofstream(home.home() / kFacePackA) << "MZ but nothing more";
    Fixture f(kSmall);
    f.settings.CardDeck = 2;
    EXPECT_FALSE(f.pictures.LoadFaceSet());
    EXPECT_EQ(f.notices, QStringList({"Can`t find the file ZovCards06A.dll"}));
    EXPECT_EQ(f.settings.CardDeck, 0);
    EXPECT_TRUE(samePixels(f.pictures.face(kSixOfHearts), builtinPicture("Ch06")));
}

TEST_F(PicturesTest, APackLackingSomeFacesLendsThemFromTheProgramsOwn) {
    Home home({});
    // A pack of set 40 ("French") with nothing but the jack of hearts.
    QImage jack(146, 198, QImage::Format_ARGB32);
    jack.fill(QColor(10, 200, 30));
    TPackWriter writer;
    // The jack is stored after going through restored, and the test expects the loader to give
    // back the plain jack, so the ellipse step undoes itself when applied twice.
    writer.addRcData(faceResourceName(faceSets()[40], TSuit::Hearts, 11, "B"),
                     encoded(restored(jack), "PNG"));
    ASSERT_TRUE(writer.write(home.home() / kFacePackC));
    Fixture f(kLarge);
    f.settings.CardDeck = 40;
    EXPECT_TRUE(f.pictures.LoadFaceSet());
    EXPECT_TRUE(f.notices.isEmpty());
    EXPECT_TRUE(samePixels(f.pictures.face(cardOfNumber(37)), jack)); // jacks are 37..40
    // Faces missing from the pack come from the built-in set instead, with no notice and no change
    // to CardDeck.
    EXPECT_TRUE(samePixels(f.pictures.face(kSixOfHearts), builtinPicture("Ch06B")));
    EXPECT_EQ(f.settings.CardDeck, 40);
}

TEST_F(PicturesTest, SinglePicturesReportNothingAndLeaveThePictureAlone) {
    Home home({kFacePackB});
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage before = picture;
    // Failures, whether from a missing pack, a missing name or the built-in store, leave the
    // picture untouched and raise no notice.
    EXPECT_FALSE(LoadPackPng("GFormOpt", kGraphicsPack, picture)); // no such pack
    EXPECT_FALSE(LoadPackJpeg("GFormOpt", kGraphicsPack, picture));
    EXPECT_FALSE(LoadPackPng("NoSuchPicture", kFacePackB, picture));
    EXPECT_FALSE(LoadPackPng("NoSuchPicture", "", picture));
    EXPECT_EQ(picture, before);
    EXPECT_TRUE(LoadPackPng("ob03wecarb", kFacePackB, picture)); // any case
    EXPECT_EQ(picture.size(), QSize(146, 198));
    // An empty pack name loads from the program's built-in pictures.
    EXPECT_TRUE(LoadPackPng("Ch02B", "", picture));
    EXPECT_TRUE(samePixels(picture, builtinPicture("Ch02B")));
    EXPECT_TRUE(LoadPackJpeg("FonG", "", picture));
    EXPECT_EQ(picture.size(), QSize(760, 500));

    // A GIF: the smallest there is, one white pixel.
    static const unsigned char gif[] = {'G', 'I', 'F',  '8',  '9',  'a', 1,   0, 1,   0,    0x80,
                                        0,   0,   0xFF, 0xFF, 0xFF, 0,   0,   0, '!', 0xF9, 4,
                                        0,   5,   0,    0,    0,    ',', 0,   0, 0,   0,    1,
                                        0,   1,   0,    0,    2,    2,   'D', 1, 0,   ';'};
    TPackWriter writer;
    writer.addGif("GSpin", std::vector<std::uint8_t>(std::begin(gif), std::end(gif)));
    // A GIF cut short after its header, used to check that a broken picture is refused.
    writer.addGif("GBroken", {'G', 'I', 'F', '8', '9', 'a', 1});
    ASSERT_TRUE(writer.write(home.home() / kGraphicsPack));
    TAnimation animation;
    ASSERT_TRUE(LoadPackGif("GSpin", kGraphicsPack, animation));
    ASSERT_EQ(animation.frames.size(), 1);
    EXPECT_EQ(animation.frames[0].size(), QSize(1, 1));
    EXPECT_EQ(animation.delays[0], 50);
    // A failed GIF load leaves the animation from the earlier load in place.
    EXPECT_FALSE(LoadPackGif("GBroken", kGraphicsPack, animation));
    EXPECT_EQ(animation.frames.size(), 1);
    EXPECT_FALSE(LoadPackGif("GSpin", kBackgroundPack, animation));
}

// The last argument, 10, is passed at both sizes. At the native size the corner pixel is painted
// white, while at the scaled size it is left red. In both cases the centre is white and the pixel
// just past the right edge stays red.
TEST(Pictures, DrawPictureAtSizeLeavesTheCornersOfAScaledPicture) {
    testApp();
    QImage picture(146, 198, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    for (const auto& [size, scaled] :
         {std::pair{QSize(146, 198), false}, std::pair{QSize(92, 125), true}}) {
        QImage canvas(200, 220, QImage::Format_RGB32);
        canvas.fill(Qt::red);
        QPainter p(&canvas);
        DrawPictureAtSize(10, 10, picture, size.width(), size.height(), p, 10);
        p.end();
        EXPECT_EQ(canvas.pixel(10, 10), scaled ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(10 + size.width() / 2, 10 + size.height() / 2), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(10 + size.width(), 10 + size.height() / 2), qRgb(255, 0, 0));
    }
    // The cached form scales once.
    TScaledPictureCache cache;
    QImage canvas(100, 130, QImage::Format_RGB32);
    QPainter p(&canvas);
    // The cache is keyed by name, so three draws of "Ch02" at 92x125 leave one scaled entry.
    for (int i = 0; i < 3; ++i) DrawPictureAtSize(0, 0, picture, 92, 125, p, 10, cache, "Ch02");
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(PicturesTest, CardsAtCardSizeAreScaledOnceAndKept) {
    Home home({});
    Fixture f(kAverage1);
    ASSERT_TRUE(f.pictures.LoadFaceSet());
    // The reference must stay valid, and equal constBits on the second call show that the scaled
    // face is kept rather than scaled again.
    const QImage& first = f.pictures.faceAtCardSize(kSixOfHearts);
    EXPECT_EQ(first.size(), QSize(92, 125));
    // Scaling leaves the card's corner transparent while the middle stays opaque.
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0); // the corner is left transparent
    EXPECT_EQ(qAlpha(first.pixel(46, 62)), 255);
    EXPECT_EQ(f.pictures.faceAtCardSize(kSixOfHearts).constBits(), first.constBits());
    EXPECT_TRUE(f.pictures.faceAtCardSize(TCardCode::empty()).isNull());
    f.pictures.setToday([] { return QDate(2024, 6, 7); }); // a Friday
    f.pictures.ChooseDealBack();
    // With default settings, a Friday gives back 5.
    EXPECT_EQ(f.pictures.currentBack(), 5);
    const QImage& back = f.pictures.backAtCardSize();
    EXPECT_EQ(back.size(), QSize(92, 125));
    EXPECT_EQ(f.pictures.backAtCardSize().constBits(), back.constBits());
    // A new window size scales anew.
    f.pictures.setWindow(kLarge.size, kLarge.client, kLarge.k);
    ASSERT_TRUE(f.pictures.LoadFaceSet());
    EXPECT_EQ(f.pictures.faceAtCardSize(kSixOfHearts).size(), QSize(146, 198));
}

} // namespace
} // namespace vantor
