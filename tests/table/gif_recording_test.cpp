// Rounds recorded as animated GIF files: the recording on its own, fed with pictures, and the
// main window recording rounds it plays. Every file is read back by giflib's decoder for its
// structure and by Qt's GIF reader for the pictures a viewer shows.
#include "app.h"
#include "assets/builtin_pictures.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/legality.h"
#include "i18n/language.h"
#include "records/ui/form_password.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "table/gif_recording.h"
#include "tests/table/sign_up.h"
#include "tests/test_context.h"
#include "ui/zov_cards_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// A GIF file as a viewer sees it.
struct TReadGif {
    // False when giflib could not open or fully read the file; the fields giflib fills then stay
    // at their defaults.
    bool ok = false;
    QSize screen;
    // A frame without a graphics control block gets -1 here.
    std::vector<int> delays; // hundredths of a second, per frame
    // Starts true and turns false as soon as one frame lacks a local colour map.
    bool palettePerFrame = true;
    // Set by a NETSCAPE2.0 application block on the first frame, the usual GIF marker for looping.
    bool loops = false;
    std::vector<QImage> shown; // each frame as shown, over the frames before it
};

// Reads the file twice, giflib for the stored structure and then Qt for the composed pictures, so
// a test can check both what is written and what a viewer shows. If giflib cannot open the file,
// the function returns before the Qt pass and shown stays empty.
TReadGif readGif(const fs::path& file) {
    TReadGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return out;
    // DGifSlurp loads every frame and its extension blocks into memory, which the loops below
    // index.
    if (DGifSlurp(gif) == GIF_OK) {
        out.ok = true;
        out.screen = QSize(gif->SWidth, gif->SHeight);
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control{};
            out.delays.push_back(
                DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
            if (!gif->SavedImages[i].ImageDesc.ColorMap) out.palettePerFrame = false;
        }
        if (gif->ImageCount > 0) {
            const SavedImage& first = gif->SavedImages[0];
            for (int k = 0; k < first.ExtensionBlockCount; ++k) {
                const ExtensionBlock& b = first.ExtensionBlocks[k];
                // An application block starts with 11 bytes, an 8-byte identifier and a 3-byte
                // code, compared here as raw bytes.
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0")
                    out.loops = true;
            }
        }
    }
    // Closed even when the slurp failed, since the handle was opened.
    DGifCloseFile(gif, &error);
    QImageReader reader(QString::fromStdString(file.string()), "gif");
    for (int i = 0; i < reader.imageCount(); ++i) {
        const QImage frame = reader.read();
        // A null image ends the pass early, so shown may be shorter than the frame count.
        if (frame.isNull()) break;
        // RGB32 lets frames compare with == against pictures built the same way, such as squareAt.
        out.shown.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    return out;
}

// The mean difference of the colour channels of two pictures of one size, 0..255.
double difference(const QImage& a, const QImage& b) {
    // Pictures of different sizes count as entirely different, the top of the range.
    if (a.size() != b.size()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    // Averaged over channels and pixels: one pixel off by 30 in each channel of a 2x2 picture
    // gives 90 / 12 = 7.5.
    return sum / (3.0 * x.width() * x.height());
}

// The share of pixels, 0..1, in which two pictures of one size differ by more than a palette's
// rounding: what a person sees as a change.
double changedShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            // A pixel counts only when its largest channel difference tops 48, so the small shifts
            // a palette brings stay uncounted.
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > 48)
                ++changed;
        }
    // Example: 7 changed pixels out of 64x48 = 3072 give about 0.0023, just over the 0.002 the
    // table tests allow.
    return double(changed) / (x.width() * x.height());
}

// A plain picture with a square at `n`: every n gives a different picture of two colours.
QImage squareAt(int n, QSize size = QSize(64, 48)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(20, 110, 60));
    // The square is one pixel: n = 65 on 64x48 lands at (1, 1), and every n below 3072 gets its
    // own place.
    img.setPixelColor(n % size.width(), (n / size.width()) % size.height(), QColor(250, 240, 10));
    return img;
}

// A picture of far more than 256 colours.
QImage gradient(int shift) {
    QImage img(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 2 + shift) % 256, (y * 3) % 256, (x + y) % 256));
    return img;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code turns a missing folder, or a file in its place, into an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
}

QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// ---------------------------------------------------------------- the recording alone

class GifRecordingTest : public ::testing::Test {
protected:
    // Each test gets its own scratch folder named after it, removed in TearDown whatever the
    // outcome.
    fs::path folder = test::scratchFolder(
        std::string("gif-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

using TAdded = TGifRecording::TAdded;

TEST_F(GifRecordingTest, FramesGoToTheFileAsTheyComeAndTheLastIsShownFiveSeconds) {
    TGifRecording recording;
    // 250 ms per frame becomes 25 hundredths in the file.
    ASSERT_TRUE(recording.start(folder / "GIFGame", 250));
    EXPECT_TRUE(fs::is_directory(folder / "GIFGame")) << "the folder is made when missing";
    const std::vector<QImage> pictures = {squareAt(0), squareAt(0), squareAt(1), squareAt(1),
                                          squareAt(2)};
    // A picture equal to the last one adds no frame, so five pictures make three frames.
    const std::vector<TAdded> expected = {TAdded::Added, TAdded::Unchanged, TAdded::Added,
                                          TAdded::Unchanged, TAdded::Added};
    std::vector<std::uintmax_t> written;
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(recording.add(pictures[i]), expected[i]) << "picture " << i;
        // The size is read after each add to see when bytes reach the disk.
        written.push_back(fs::file_size(recording.temporaryFile()));
    }
    EXPECT_EQ(recording.frames(), 3);
    // Each new frame sends the one before it to the file: nothing piles up in memory.
    EXPECT_LT(written[0], written[2]);
    EXPECT_LT(written[2], written[4]);
    EXPECT_EQ(written[1], written[0]) << "an unchanged picture writes nothing";

    const fs::path file = folder / "GIFGame" / "2022.05.17-14.05.09.gif";
    ASSERT_TRUE(recording.finish(file));
    EXPECT_FALSE(recording.running());
    EXPECT_EQ(filesIn(folder / "GIFGame"), std::vector<fs::path>{file})
        << "the temporary file became the recording";

    const TReadGif gif = readGif(file);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.screen, QSize(64, 48));
    // The last frame's delay is replaced by 500 hundredths whatever the recording's delay.
    EXPECT_EQ(gif.delays, (std::vector<int>{25, 25, 500}));
    EXPECT_TRUE(gif.palettePerFrame);
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.shown.size(), 3u);
    // Two colours are kept exactly.
    EXPECT_EQ(gif.shown[0], squareAt(0));
    EXPECT_EQ(gif.shown[1], squareAt(1));
    EXPECT_EQ(gif.shown[2], squareAt(2));
}

TEST_F(GifRecordingTest, PicturesOfManyColoursAreReducedToAPaletteEach) {
    TGifRecording recording;
    ASSERT_TRUE(recording.start(folder, 100));
    for (int shift : {0, 40, 80}) EXPECT_EQ(recording.add(gradient(shift)), TAdded::Added);
    const fs::path file = folder / "many.gif";
    ASSERT_TRUE(recording.finish(file));
    const TReadGif gif = readGif(file);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.delays, (std::vector<int>{10, 10, 500}));
    ASSERT_EQ(gif.shown.size(), 3u);
    // Reducing to a palette shifts colours a little: the mean difference must stay under 6 of 255.
    for (int i = 0; i < 3; ++i) EXPECT_LT(difference(gif.shown[i], gradient(i * 40)), 6.0) << i;
}

TEST_F(GifRecordingTest, AtMost250FramesAndALongRoundStillEndsOnItsFinalPosition) {
    TGifRecording recording;
    ASSERT_TRUE(recording.start(folder, 10));
    // Every n up to 299 is a distinct picture, so all 300 would be Added without the cap.
    for (int n = 0; n < 300; ++n) recording.add(squareAt(n));
    EXPECT_EQ(recording.frames(), TGifRecording::kMaxFrames);
    EXPECT_EQ(recording.add(squareAt(1000)), TAdded::Full);
    // addFinal still takes a picture when full by putting it in place of the last frame: frame 249
    // becomes squareAt(1001) while frame 248 stays, and the count stays at the cap.
    EXPECT_EQ(recording.addFinal(squareAt(1001)), TAdded::Added);
    EXPECT_EQ(recording.frames(), TGifRecording::kMaxFrames);
    const fs::path file = folder / "long.gif";
    ASSERT_TRUE(recording.finish(file));
    const TReadGif gif = readGif(file);
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.delays.size(), 250u);
    // A 10 ms delay is 1 hundredth, so 249 frames carry 1 and the last 500.
    std::vector<int> delays(249, 1);
    delays.push_back(500);
    EXPECT_EQ(gif.delays, delays);
    ASSERT_EQ(gif.shown.size(), 250u);
    EXPECT_EQ(gif.shown[248], squareAt(248));
    EXPECT_EQ(gif.shown.back(), squareAt(1001));
}

TEST_F(GifRecordingTest, APictureOfAnotherSizeIsFittedToTheFirst) {
    TGifRecording recording;
    ASSERT_TRUE(recording.start(folder, 100));
    recording.add(squareAt(0));
    // A picture of another size still counts as a new frame and is fitted to the first picture's
    // 64x48 screen.
    EXPECT_EQ(recording.add(squareAt(5, QSize(80, 30))), TAdded::Added);
    ASSERT_TRUE(recording.finish(folder / "sizes.gif"));
    const TReadGif gif = readGif(folder / "sizes.gif");
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.screen, QSize(64, 48));
    ASSERT_EQ(gif.shown.size(), 2u);
    EXPECT_EQ(gif.shown[1].size(), QSize(64, 48));
}

TEST_F(GifRecordingTest, AFolderOrFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    fs::create_directories(folder);
    // A plain file named like the folder makes start fail.
    std::ofstream(folder / "GIFGame") << "a file where the folder should be";
    TGifRecording blocked;
    EXPECT_FALSE(blocked.start(folder / "GIFGame", 100));
    EXPECT_FALSE(blocked.running());
    // After a failed start, add reports NotRunning and writes nothing.
    EXPECT_EQ(blocked.add(squareAt(0)), TAdded::NotRunning);

    TGifRecording recording;
    ASSERT_TRUE(recording.start(folder / "Other", 100));
    recording.add(squareAt(0));
    const fs::path taken = folder / "Other" / "taken.gif";
    fs::create_directories(taken / "inside");
    // finish fails when a folder already has the name, and the temporary file is gone too, since
    // taken is the only entry left.
    EXPECT_FALSE(recording.finish(taken));
    EXPECT_TRUE(fs::is_directory(taken / "inside")) << "what had the name is untouched";
    EXPECT_EQ(filesIn(folder / "Other"), std::vector<fs::path>{taken});
}

TEST_F(GifRecordingTest, AnAbandonedRecordingLeavesNoFile) {
    {
        TGifRecording recording;
        ASSERT_TRUE(recording.start(folder, 100));
        recording.add(squareAt(0));
        recording.add(squareAt(1));
    }
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST(GifRecordingNames, ByDateAndTimeWithDots) {
    const std::pair<QDateTime, QString> cases[] = {
        {at(2022, 5, 17, 14, 5, 9), "2022.05.17-14.05.09.gif"},
        {at(2022, 12, 31, 23, 59, 59), "2022.12.31-23.59.59.gif"},
        {at(2023, 1, 1, 0, 0, 0), "2023.01.01-00.00.00.gif"},
    };
    // Zero-padded year.month.day-hour.minute.second, with dots inside each part and a dash between
    // them.
    for (const auto& [when, name] : cases) EXPECT_EQ(recordingFileName(when), name);
}

TEST(GifRecordingDelays, InHundredthsOfASecondHalvesToEven) {
    // Milliseconds divided by 10 with halves going to the even neighbour: 15 gives 2, 25 gives 2,
    // 35 gives 4; 4 ms would round to 0 but is kept at 1, the least delay.
    const std::pair<int, int> cases[] = {{10, 1},     {15, 2},     {25, 2}, {35, 4},
                                         {1000, 100}, {5000, 500}, {4, 1}};
    for (const auto& [ms, hundredths] : cases) EXPECT_EQ(gifDelayOf(ms), hundredths) << ms;
}

// ---------------------------------------------------------------- the main window

std::chrono::system_clock::time_point timeOf(const QDateTime& when) {
    // Whole seconds since the epoch, enough for file names that show seconds only.
    return std::chrono::system_clock::time_point(std::chrono::seconds(when.toSecsSinceEpoch()));
}

class RecordedTable : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        // The clock reads clockShows on every call, so a test can move the time between rounds.
        ctx.clock = [this] { return timeOf(clockShows); };
        form = std::make_unique<TForm1>(ctx);
        // CuePlayer does nothing, messages are collected and every question is answered yes, so
        // nothing waits on a person.
        form->CuePlayer = [](std::string_view, bool) {};
        form->ShowMessage = [this](const QString& m, TMessageIcon) { messages.push_back(m); };
        form->AskYesNo = [](const QString&) { return true; };
        form->RunPasswordDialog = test::signUpAs("Anna");
        ASSERT_TRUE(form->FirstPaint());
        form->LeaveOpeningScreen();
        // Recording on, mode 1, 250 ms per frame; the fixed shuffle seed gives the same deals in
        // each run.
        Settings.SaveGamesAsGif = true;
        Settings.SaveGamesMode = 1;
        Settings.SaveGamesDelay = 250;
        Settings.Duration = 3;
        form->SetShuffleSeed(7);
    }

    // One step of a player at the table, then a tick of the capture timer.
    void step() {
        TGameRecord& r = form->R;
        if (r.RoundPhase == 1) {
            form->Button7Click();
        } else if (r.turn >= 1 && r.turn <= 3) {
            form->Timer1Timer();
        } else if (r.turn == kLocalSeat) {
            // The move is chosen on a copy so decideMove cannot change the real record; it is then
            // played through clicks and buttons as a person would.
            TGameRecord scratch = r;
            decideMove(scratch, kLocalSeat);
            for (int k = 1; k <= scratch.selection.count; ++k) click(scratch.selection.slot[k]);
            // An empty selection goes through Button8, any other through Button7.
            if (scratch.selection.count == 0)
                form->Button8Click();
            else
                form->Button7Click();
        } else if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
            // In these phases the local seat gives up cards, two in tsVantorChoosing and one in
            // tsViceChoosing, picked by givingRuleCards and found by code in the hand.
            const int cards = r.turn == tsVantorChoosing ? 2 : 1;
            for (const auto& code : givingRuleCards(r, kLocalSeat, cards))
                click(findCard(r, kLocalSeat, code));
            form->Button7Click();
        } else {
            form->Button7Click();
        }
        form->TimerGIFTimer();
    }
    // HandClick takes the card's left position from HandLeft for that slot of the local seat.
    void click(int slot) { form->HandClick(kLocalSeat, form->HandLeft[kLocalSeat][slot], false); }

    // Plays until the round is over; false when it did not end.
    bool playRound() {
        // 2000 steps bound a round that would otherwise never end, so the test fails instead of
        // hanging.
        for (int guard = 0; guard < 2000; ++guard) {
            if (form->R.turn == tsRoundOver || form->R.turn == tsGameOver) return true;
            step();
        }
        return false;
    }

    fs::path gifFolder() const { return ctx.home / "GIFGame"; }

    // Declared before Settings, which binds to ctx.settings during construction and needs ctx
    // built first.
    test::TTestContext ctx{
        test::scratchFolder(std::string("gif-table-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TSettings& Settings = ctx.settings;
    QDateTime clockShows = at(2022, 12, 31, 23, 59, 59);
    std::unique_ptr<TForm1> form;
    std::vector<QString> messages;
};

TEST_F(RecordedTable, ARoundIsRecordedFromTheDealToItsFinalPosition) {
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    ASSERT_NE(form->Recording(), nullptr) << "the deal starts a recording";
    EXPECT_TRUE(form->TimerGIF->isActive());
    // The timer ticks every 100 ms whatever the delay setting, while frames still carry 25
    // hundredths from the 250 ms setting.
    EXPECT_EQ(form->TimerGIF->interval(), 100);
    EXPECT_EQ(form->Recording()->frames(), 1) << "the dealt table is the first frame";
    const QImage dealt = form->grab().toImage();
    const QImage plain = builtinPicture("GIFBackGr").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(dealt.pixel(3, 3), plain.pixel(3, 3)) << "the recorded table is plain";

    ASSERT_TRUE(playRound());
    EXPECT_EQ(form->R.turn, tsRoundOver);
    EXPECT_EQ(form->Recording(), nullptr);
    EXPECT_FALSE(form->TimerGIF->isActive());
    const QImage finalPosition = form->grab().toImage();
    const fs::path file = gifFolder() / "2022.12.31-23.59.59.gif";
    EXPECT_EQ(filesIn(gifFolder()), std::vector<fs::path>{file});
    EXPECT_TRUE(ctx.notices.isEmpty()) << ctx.notices.join('\n').toStdString();

    const TReadGif gif = readGif(file);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.screen, QSize(760, 500));
    ASSERT_GE(gif.delays.size(), 10u) << "a round is more than a few pictures";
    ASSERT_LE(gif.delays.size(), 250u);
    // Expected delays are built from the actual count, since the number of frames depends on the
    // play.
    std::vector<int> delays(gif.delays.size() - 1, 25);
    delays.push_back(500);
    EXPECT_EQ(gif.delays, delays);
    ASSERT_EQ(gif.shown.size(), gif.delays.size());
    // Capturing skips pictures equal to the one before, so neighbouring frames must differ.
    for (size_t i = 1; i < gif.shown.size(); ++i)
        EXPECT_NE(gif.shown[i], gif.shown[i - 1]) << "frame " << i << " repeats the one before";
    // Under 0.2% of the 760x500 pixels, 760 of them, may change through palette rounding, and the
    // mean colour error stays under 1.5.
    EXPECT_LT(changedShare(gif.shown.front(), dealt), 0.002);
    EXPECT_LT(difference(gif.shown.front(), dealt), 1.5) << "the table's colours are kept";
    EXPECT_LT(changedShare(gif.shown.back(), finalPosition), 0.002)
        << "the last frame is the final position";
    // The frame before the last differs by over 2% from the final position, so the final position
    // is a frame of its own and not a repeat.
    EXPECT_GT(changedShare(gif.shown[gif.shown.size() - 2], finalPosition), 0.02);

    // The next round is a new recording; leaving it for the menu keeps what it recorded and
    // brings the menu's background back.
    clockShows = at(2023, 1, 1, 0, 0, 5);
    // The clock was moved first, so the new file takes the 2023 name.
    form->Button7Click();
    ASSERT_NE(form->Recording(), nullptr);
    step();
    step();
    form->QuitClick();
    EXPECT_TRUE(form->MenuShown);
    EXPECT_EQ(form->Recording(), nullptr);
    EXPECT_FALSE(form->TimerGIF->isActive());
    EXPECT_TRUE(fs::exists(gifFolder() / "2023.01.01-00.00.05.gif"));
    EXPECT_EQ(filesIn(gifFolder()).size(), 2u);
    const TReadGif left = readGif(gifFolder() / "2023.01.01-00.00.05.gif");
    ASSERT_TRUE(left.ok);
    ASSERT_FALSE(left.delays.empty());
    EXPECT_EQ(left.delays.back(), 500);
    EXPECT_NE(form->grab().toImage().pixel(3, 3), plain.pixel(3, 3));
}

TEST_F(RecordedTable, RoundsOfAGameEachGetAFileAndTheGameEndsAsUsual) {
    form->Button6Click();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The file is named when the round ends: round 1's recording began at the fixture's 2022
        // time, yet its file carries 12.00.01, the time set here.
        clockShows = at(2024, 2, 29, 12, 0, round);
        ASSERT_NE(form->Recording(), nullptr);
        ASSERT_TRUE(playRound());
        EXPECT_EQ(form->Recording(), nullptr);
        if (round < 3) form->Button7Click(); // "Next Round"
    }
    ASSERT_TRUE(form->R.gameOver);
    form->Button8Click(); // "Exit to menu"
    EXPECT_TRUE(form->MenuShown);
    std::vector<std::string> names;
    for (const auto& f : filesIn(gifFolder())) names.push_back(f.filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2024.02.29-12.00.01.gif", "2024.02.29-12.00.02.gif",
                                               "2024.02.29-12.00.03.gif"}));
    const std::regex pattern(R"(\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}\.gif)");
    for (const auto& n : names) EXPECT_TRUE(std::regex_match(n, pattern)) << n;
}

struct TBlocked {
    const char* name;
    // Blocks the way before the game starts.
    std::function<void(const fs::path& gifFolder)> block;
    // True when the block makes the recording fail at the deal, so the notice comes at once;
    // otherwise it comes when the round ends.
    bool noticeAtTheDeal;
};

class BlockedRecording : public RecordedTable, public ::testing::WithParamInterface<TBlocked> {};

TEST_P(BlockedRecording, GivesANoticeAndTheGameGoesOn) {
    GetParam().block(gifFolder());
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    EXPECT_EQ(ctx.notices.size(), GetParam().noticeAtTheDeal ? 1 : 0);
    ASSERT_TRUE(playRound());
    ASSERT_EQ(ctx.notices.size(), 1);
    // A write failure gives exactly one notice through ctx and no message box, which the empty
    // messages check below confirms.
    EXPECT_TRUE(ctx.notices[0].startsWith("Error of disk writing!|"))
        << ctx.notices[0].toStdString();
    EXPECT_EQ(form->Recording(), nullptr);
    // The game goes on: the next round is dealt and played.
    form->Button7Click();
    EXPECT_TRUE(form->R.gameRunning);
    EXPECT_EQ(form->R.RoundNumber, 2);
    ASSERT_TRUE(playRound());
    EXPECT_TRUE(messages.empty());
    // A folder still named like the recording passes too, having a .gif extension; a file in place
    // of the folder lists nothing.
    for (const auto& f : filesIn(gifFolder())) {
        EXPECT_EQ(f.extension(), ".gif") << "a temporary file was left: " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BlockedRecording,
    ::testing::Values(TBlocked{"FolderIsAFile",
                               [](const fs::path& folder) {
                                   // A plain file stands where the recordings folder goes, so
                                   // starting the recording fails at the deal.
                                   fs::create_directories(folder.parent_path());
                                   std::ofstream(folder) << "not a folder";
                               },
                               true},
                      TBlocked{"FileNameTakenByAFolder",
                               [](const fs::path& folder) {
                                   // A folder takes the name the first round would be saved under,
                                   // so only finishing fails.
                                   fs::create_directories(folder / "2022.12.31-23.59.59.gif" /
                                                          "inside");
                               },
                               false}),
    [](const ::testing::TestParamInfo<TBlocked>& info) { return std::string(info.param.name); });

TEST_F(RecordedTable, OnlyTheSmallWindowRecords) {
    Settings.WindowSize = 3;
    // Window size 3 turns recording off in the settings themselves, so the deal starts no
    // recording and makes no folder.
    form->ApplyWindowSize();
    EXPECT_FALSE(Settings.SaveGamesAsGif);
    form->Button6Click();
    EXPECT_EQ(form->Recording(), nullptr);
    EXPECT_FALSE(form->TimerGIF->isActive());
    EXPECT_FALSE(fs::exists(gifFolder()));
}

TEST_F(RecordedTable, ClosingTheProgramMidRoundKeepsTheRecording) {
    form->Button6Click();
    step();
    step();
    ASSERT_NE(form->Recording(), nullptr);
    // Closing finishes the recording and saves the round so far under the fixture's time.
    form->close();
    EXPECT_EQ(form->Recording(), nullptr);
    EXPECT_TRUE(fs::exists(gifFolder() / "2022.12.31-23.59.59.gif"));
}

// ---------------------------------------------------------------- the options window

TEST(SaveGamesTab, ItsControlsHoldTheSettingsAndFollowTheCheckBox) {
    testApp();
    test::TTestContext ctx(test::scratchFolder("gif-options"));
    TSettings& s = ctx.settings;
    // The language binding lasts for this test only and is undone after the form, built in the
    // inner block, is gone.
    bindLanguage(&s.Language);
    s.WindowSize = 1;
    s.SaveGamesAsGif = false;
    s.SaveGamesMode = 2;
    s.SaveGamesDelay = 700;
    TOptionsHost host;
    // Gives the form a 1280x1024 screen, so the result does not depend on the machine's screen.
    host.screenSize = [] { return QSize(1280, 1024); };
    {
        TFormOptions form(ctx, host);
        form.PageControl1->setCurrentIndex(6);
        EXPECT_EQ(form.GroupSG->title(), QString("Save games"));
        EXPECT_EQ(form.CheckBoxSG1->text(), QString("Save games as GIFs"));
        ASSERT_EQ(form.ComboBoxSG1->count(), 2);
        EXPECT_EQ(form.ComboBoxSG1->itemText(0), QString("Save contents of only the main window"));
        EXPECT_EQ(form.ComboBoxSG1->itemText(1), QString("Save screen contents"));
        EXPECT_EQ(form.LabelSG->text(), QString("Delay between frames, msec."));
        EXPECT_EQ(form.SpinEditSG1->minimum(), 10);
        EXPECT_EQ(form.SpinEditSG1->maximum(), 5000);

        EXPECT_TRUE(form.CheckBoxSG1->isEnabled());
        EXPECT_FALSE(form.CheckBoxSG1->isChecked());
        // The combo box index is the mode less one: mode 2 shows item 1, and picking item 0 below
        // stores mode 1.
        EXPECT_EQ(form.ComboBoxSG1->currentIndex(), 1);
        EXPECT_EQ(form.SpinEditSG1->value(), 700);
        for (QWidget* w :
             std::initializer_list<QWidget*>{form.ComboBoxSG1, form.LabelSG, form.SpinEditSG1})
            EXPECT_FALSE(w->isEnabled());

        form.CheckBoxSG1->setChecked(true);
        // Each control writes to the settings at once, with no OK step.
        EXPECT_TRUE(s.SaveGamesAsGif);
        for (QWidget* w :
             std::initializer_list<QWidget*>{form.ComboBoxSG1, form.LabelSG, form.SpinEditSG1})
            EXPECT_TRUE(w->isEnabled());
        form.ComboBoxSG1->setCurrentIndex(0);
        EXPECT_EQ(s.SaveGamesMode, 1);
        form.SpinEditSG1->setValue(40);
        EXPECT_EQ(s.SaveGamesDelay, 40);
        form.CheckBoxSG1->setChecked(false);
        EXPECT_FALSE(s.SaveGamesAsGif);
        EXPECT_FALSE(form.SpinEditSG1->isEnabled());
    }
    bindLanguage(nullptr);
}

} // namespace
} // namespace vantor
