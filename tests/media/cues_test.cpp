// The cue player's PlayCue and SpeakCard against a recording sink: which sound started, whether the
// caller waited for it, what cut off what, and how the sound switch and the voice pack decide.
#include "assets/sounds.h"
#include "media/cues.h"
#include "media_test_util.h"
#include "packs/pack_writer.h"
#include "settings/settings.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
using namespace vantor::testing;
using Log = std::vector<std::string>;

// The sink gets a pointer to the player so that waitForEnd can record whether IsCueWaiting is true
// during the wait. Settings and sink are declared before cues, which takes references to both.
class Cues : public ::testing::Test {
protected:
    void SetUp() override {
        Settings.SoundOn = true;
        Settings.Language = TLanguage::English;
        sink.player = &cues;
    }
    void TearDown() override {}

    void PlayCue(std::string_view name, bool wait) { cues.PlayCue(name, wait); }
    bool SpeakCard(const TCardCode& code, bool wait) { return cues.SpeakCard(code, wait); }
    bool IsCueWaiting() const { return cues.IsCueWaiting(); }

    TSettings Settings;
    TRecordingSink sink;
    // false keeps real waiting, which the sink records as a "wait" entry. The instant run at the
    // InstantRuns test passes true.
    TCuePlayer cues{sink, Settings, false};
};

TEST_F(Cues, EachCuePlaysItsOwnSoundAndWaitsOnlyWhenAsked) {
    for (std::string_view name : builtinSoundNames()) {
        for (bool wait : {false, true}) {
            sink.log.clear();
            // sink.playing compares now with the clip's start plus its length, so moving 10 s on
            // ends the last clip and keeps a "cut" out of the log.
            sink.now += 10000; // whatever played before has ended
            PlayCue(name, wait);
            Log expected = {"start " + std::string(name)};
            if (wait) expected.push_back("wait " + std::string(name));
            EXPECT_EQ(sink.log, expected);
            ASSERT_TRUE(sink.lastClip);
            // The clip handed to the sink must encode back to the same bytes as the built-in sound
            // of that name.
            EXPECT_EQ(encodeWave(sink.lastClip->sound), *builtinSound(name)) << name;
        }
    }
    // This flag holds the value from the last waitForEnd, so it shows that the guard was up during
    // a waiting cue and is down again afterwards.
    EXPECT_TRUE(sink.guardedWhileWaiting);
    EXPECT_FALSE(IsCueWaiting());
}

TEST_F(Cues, NamesAreMatchedWithoutRegardToCase) {
    // The lowercase name still finds its cue, and the log shows the cue's own spelling. The
    // unknown name adds nothing to the log.
    PlayCue("wdipass", false);
    PlayCue("NoSuchCue", false);
    EXPECT_EQ(sink.log, (Log{"start WDiPass"}));
}

TEST_F(Cues, SecondOfTwoQuickCuesCutsTheFirstAndIsHeardToItsEnd) {
    PlayCue("WKoGood", false);
    // 50 ms after its start WKoGood still counts as playing, so starting the second cue first logs
    // a cut.
    sink.now += 50;
    PlayCue("WTasoKo", false);
    EXPECT_EQ(sink.log, (Log{"start WKoGood", "cut WKoGood", "start WTasoKo"}));
    EXPECT_TRUE(sink.playing());
    sink.now += 5000;
    EXPECT_FALSE(sink.playing());
    // A cue that has ended is not cut by the next one.
    PlayCue("SDing00", false);
    EXPECT_EQ(sink.log.back(), "start SDing00");
    // Four entries mean the ended cue produced no cut.
    EXPECT_EQ(sink.log.size(), 4u);
}

TEST_F(Cues, AWaitingCueCutsAnAsynchronousOneAndWaitsForItsOwnEnd) {
    PlayCue("WToMenK", false);
    PlayCue("WHodsDo", true);
    EXPECT_EQ(sink.log, (Log{"start WToMenK", "cut WToMenK", "start WHodsDo", "wait WHodsDo"}));
    // The sink's waitForEnd moves the clock to the clip's end, so nothing is playing afterwards.
    EXPECT_FALSE(sink.playing());
}

TEST_F(Cues, InstantRunsReturnFromWaitingCuesAtOnce) {
    TCuePlayer instantCues(sink, Settings, true);
    instantCues.PlayCue("WDiPass", true);
    EXPECT_EQ(sink.log, (Log{"start WDiPass"}));
}

TEST_F(Cues, SoundSwitchOffPlaysNothingAndNeverWaits) {
    Settings.SoundOn = false;
    // The 20 s bound shows that no cue waited in real time while the switch was off.
    const auto began = std::chrono::steady_clock::now();
    for (std::string_view name : builtinSoundNames()) PlayCue(name, true);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20)) << "no hang";
    EXPECT_TRUE(sink.log.empty());
}

// Each card code gives a clip name ending in the language's suffix. The last five codes give an
// empty name.
TEST(VoiceNames, ClipNamesFollowTheCardCode) {
    struct Case {
        const char* code;
        TLanguage language;
        const char* clip;
    };
    const Case cases[] = {
        {"\xC4\xF7", TLanguage::English, "Ch3QVoiceEng"},
        {"2\xE1", TLanguage::Russian, "Bu02VoiceRus"},
        {"9\xEA", TLanguage::German, "Kr09VoiceDeu"},
        {"1\xEF", TLanguage::French, "Pi10VoiceFra"},
        {"\xC2\xF7", TLanguage::Spanish, "Ch2JVoiceSpa"},
        {"\xCA\xE1", TLanguage::Chinese, "Bu4KVoiceChi"},
        {"\xD2\xEA", TLanguage::Italian, "Kr5AVoiceIta"},
        {"j1", TLanguage::Czech, "XJBlVoiceCze"},
        {"j2", TLanguage::Japanese, "XJRdVoiceJap"},
        {"j3", TLanguage::Korean, "XJBkVoiceKor"},
        {"##", TLanguage::English, ""},
        {"j4", TLanguage::English, ""},
        {"0\xF7", TLanguage::English, ""},
        {"2x", TLanguage::English, ""},
        {"2", TLanguage::English, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voiceClipName(TCardCode::fromBytes(c.code), c.language), c.clip) << c.clip;
}

// SpeakCard with a small voice pack of our own in the home folder or the folder above it.
class Voice : public Cues {
protected:
    void SetUp() override {
        Cues::SetUp();
        // freshFolder wipes any folder left from an earlier run. VANTOR_HOME points one level
        // below root_, so a pack can be placed in the home folder or in the folder above it.
        root_ = freshFolder("voice");
        home_ = root_ / "vantor4";
        std::filesystem::create_directories(home_);
        env_.emplace("VANTOR_HOME", home_.c_str());
    }
    void TearDown() override {
        // The environment is restored before the folders are removed.
        env_.reset();
        std::filesystem::remove_all(root_);
        Cues::TearDown();
    }
    void writePack(const std::filesystem::path& folder) {
        TPackWriter writer;
        // At rate 22050 these 2205 samples last 100 ms, and the length check at the end of the
        // language test relies on that.
        TPcmSound sound{1, 22050, std::vector<std::int16_t>(2205, 1000)};
        ASSERT_TRUE(writer.addRcData("Ch3QVoiceEng", encodeWave(sound)));
        ASSERT_TRUE(writer.addRcData("Ch3QVoiceRus", encodeWave(sound)));
        ASSERT_TRUE(writer.addRcData("Pi5AVoiceEng", {'R', 'I', 'F', 'F'})); // damaged clip
        TPcmSound endless{1, 1000, std::vector<std::int16_t>(60000, 1000)};  // a minute
        ASSERT_TRUE(writer.addRcData("Kr5AVoiceEng", encodeWave(endless)));
        std::string why;
        ASSERT_TRUE(writer.write(folder / kVoicePack, &why)) << why;
    }

    std::filesystem::path root_, home_;
    std::optional<TScopedEnv> env_;
};

TEST_F(Voice, WithoutThePackNothingIsSaidAndNothingReported) {
    EXPECT_FALSE(SpeakCard(TCardCode::fromBytes("\xC4\xF7"), false));
    // A file of that name that is no pack counts as missing.
    { std::ofstream(home_ / kVoicePack) << "not a library"; }
    EXPECT_FALSE(SpeakCard(TCardCode::fromBytes("\xC4\xF7"), false));
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(Voice, SpeaksInTheInterfaceLanguageWhateverTheSoundSwitch) {
    for (const auto& folder : {home_, root_}) {
        SCOPED_TRACE(folder.string());
        // The home copy is removed first, so on the second pass only the pack in root_ can answer.
        std::filesystem::remove(home_ / kVoicePack);
        writePack(folder);
        sink.log.clear();
        sink.now += 10000;
        // The voice ignores the sound switch: the card is still spoken.
        Settings.SoundOn = false;
        EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("\xC4\xF7"), false));
        Settings.Language = TLanguage::Russian;
        // 50 ms into the 100 ms English clip it is still playing, so the Russian clip cuts it.
        sink.now += 50;
        EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("\xC4\xF7"), false));
        Settings.Language = TLanguage::English;
        EXPECT_EQ(sink.log, (Log{"start Ch3QVoiceEng", "cut Ch3QVoiceEng", "start Ch3QVoiceRus"}));
        ASSERT_TRUE(sink.lastClip);
        EXPECT_EQ(sink.lastClip->sound.samples.size(), 2205u);
        std::filesystem::remove(folder / kVoicePack);
    }
}

TEST_F(Voice, APackWithoutTheClipSaysNothingButIsThere) {
    writePack(home_);
    // In every case SpeakCard reports true because the pack is present, yet nothing starts. The
    // minute-long clip is not played either.
    sink.now = 0;
    EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("2\xE1"), false));    // not in the pack
    EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("\xD2\xEF"), false)); // damaged clip
    EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("\xD2\xEA"), false)); // a minute long
    EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("##"), false));       // no card
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(Voice, AWaitingVoiceWaits) {
    writePack(home_);
    EXPECT_TRUE(SpeakCard(TCardCode::fromBytes("\xC4\xF7"), true));
    EXPECT_EQ(sink.log, (Log{"start Ch3QVoiceEng", "wait Ch3QVoiceEng"}));
}

} // namespace
} // namespace vantor
