// The music's and the radio's files as they come from outside: the playlist page, the station
// list, the radio settings, and the player's volume rules.
#include "media/playlist.h"
#include "media/radio.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Each playlist line is appended to this folder to form the track's address.
constexpr const char* kFolder = "http://127.0.0.1:25680/music/";

std::string playlistOf(int lines) {
    std::string page;
    for (int i = 1; i <= lines; ++i)
        page += "Artist_" + std::to_string(i) + "~Song_Number_" + std::to_string(i) + ".mp3\r\n";
    return page;
}

TEST(Playlist, LineGivesAddressAndTwoTextsWithSpaces) {
    // Underscores become spaces in both texts and the ".mp3" ending is dropped. The address keeps
    // the raw line.
    const auto tracks = parsePlaylist("Evening_Table~Vantor_Waltz_No_2.mp3\n", kFolder);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].address, std::string(kFolder) + "Evening_Table~Vantor_Waltz_No_2.mp3");
    EXPECT_EQ(tracks[0].first, "Evening Table");
    EXPECT_EQ(tracks[0].second, "Vantor Waltz No 2");
}

// Four lines give no player and five do, which pins kPlaylistMinimum to 5.
TEST(Playlist, FiveLinesMakeThePlayerFourDoNot) {
    struct Case {
        int lines;
        bool available;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{9, true}}) {
        const auto tracks = parsePlaylist(playlistOf(c.lines), kFolder);
        EXPECT_EQ(tracks.size(), static_cast<std::size_t>(c.lines));
        EXPECT_EQ(tracks.size() >= kPlaylistMinimum, c.available) << c.lines << " lines";
    }
}

TEST(Playlist, OddLinesAreReadSafely) {
    struct Case {
        const char* page;
        std::size_t tracks;
        const char* first;
        const char* second;
    };
    // A byte order mark is dropped and blank lines are skipped. The first "~" splits the texts.
    // Lines with ".." or a scheme are rejected, and so are lines with control characters.
    const Case cases[] = {
        {"\xEF\xBB\xBFOne~Two.mp3", 1, "One", "Two"},       // byte order mark
        {"NoTilde_Here.mp3\n", 1, "NoTilde Here", ""},      // no second part
        {"A~B~C.mp3", 1, "A", "B~C"},                       // the first "~" divides
        {"\n\r\n  \nA~B.mp3\n\n", 1, "A", "B"},             // blank lines are no tracks
        {"../secret~x.mp3\nhttp://x/y~z.mp3\n", 0, "", ""}, // no folder parts
        {"bad\x01name~x.mp3", 0, "", ""},                   // control characters
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto tracks = parsePlaylist(c.page, kFolder);
        ASSERT_EQ(tracks.size(), c.tracks) << c.page;
        // An empty result has no fields to check.
        if (c.tracks == 0) continue;
        EXPECT_EQ(tracks[0].first, c.first);
        EXPECT_EQ(tracks[0].second, c.second);
    }
}

// x from 1 to 25 lowers the volume by 5 down to 0, x from 26 to 34 and x 0 change nothing, and x
// 35 and x 60 raise it by 5 up to 100. For example, 95 at x 40 gives 100 and 5 at x 3 gives 0.
TEST(PlayerVolume, StepsAndTheDeadCentralThird) {
    struct Case {
        int volume, x, after;
    };
    const Case cases[] = {
        {50, 35, 55}, {50, 60, 55}, {100, 50, 100}, {95, 40, 100}, // right: up to 100
        {50, 1, 45},  {50, 25, 45}, {0, 10, 0},     {5, 3, 0},     // left: down to 0
        {50, 26, 50}, {50, 30, 50}, {50, 34, 50},                  // central third: nothing
        {50, 0, 50},                                               // the very edge: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerVolumeAfterClick(c.volume, c.x), c.after)
            << "volume " << c.volume << " at x " << c.x;
}

// ---------------------------------------------------------------- the radio

const char* const kList = "# a comment: RUS#COMMENT#Not a station#x#http://x/#\r\n"
                          "RUS#ZOVRAD1#Zov Radio#Russian Federation#http://127.0.0.1:1/a#LOGO_A\r\n"
                          "USA#JAZZ001#Night Jazz#USA#http://127.0.0.1:1/b#\r\n"
                          "RUS#ZOVRAD2#Zov Two#Russian Federation#http://127.0.0.1:1/c#  \r\n"
                          "#RUS#HIDDEN1#Hidden#Russian Federation#http://127.0.0.1:1/d#\r\n"
                          "RUS#SHORT01#Short line\r\n"
                          "UA0#KYIV001#Kyiv#Ukraine#http://127.0.0.1:1/e#LOGO_E\r\n";

// Index 0 picks the RUS lines, 1 the UA0 line and 12 the USA line. Lines starting with '#' and the
// short line are skipped, and indexes 27, -1 and 28 find nothing.
TEST(StationList, CountryFilterSkipsCommentsAndShortLines) {
    struct Case {
        int country;
        std::vector<std::string> names, keys;
    };
    const Case cases[] = {
        {0, {"Zov Radio", "Zov Two"}, {"ZOVRAD1", "ZOVRAD2"}},
        {1, {"Kyiv"}, {"KYIV001"}},
        {12, {"Night Jazz"}, {"JAZZ001"}},
        {27, {}, {}},
        {-1, {}, {}},
        {28, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names, keys;
        for (const TStationEntry& e : stationsOfCountry(kList, c.country)) {
            names.push_back(e.name);
            keys.push_back(e.key);
        }
        EXPECT_EQ(names, c.names) << "country " << c.country;
        EXPECT_EQ(keys, c.keys) << "country " << c.country;
    }
}

// A list made only of '#' lines gives no station for any country index, and lookup by key finds
// nothing either.
TEST(StationList, OnlyCommentsGiveNoStation) {
    const std::string list = "#RUS#ZOVRAD1#Zov Radio#Russian Federation#http://x/#\r\n#\r\n";
    for (int country = 0; country < kRadioCountryCount; ++country)
        EXPECT_TRUE(stationsOfCountry(list, country).empty());
    EXPECT_FALSE(stationByKey(list, "ZOVRAD1"));
}

// The result holds name, address, country and logo. A logo field of only spaces becomes
// kDefaultStationLogo, and a line without an address field is not found.
TEST(StationList, StationByKeyTakesTheFirstLineAndTheDefaultLogo) {
    const auto first = stationByKey(kList, "ZOVRAD1");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first,
              (TStation{"Zov Radio", "http://127.0.0.1:1/a", "Russian Federation", "LOGO_A"}));
    const auto blankLogo = stationByKey(kList, "ZOVRAD2");
    ASSERT_TRUE(blankLogo);
    EXPECT_EQ(blankLogo->logo, kDefaultStationLogo);
    EXPECT_FALSE(stationByKey(kList, "NOSUCH1"));
    EXPECT_FALSE(stationByKey(kList, "SHORT01")); // no address field
}

// Every code is three characters long. Indexes 0, 14 and 27 are pinned to their codes.
TEST(RadioCountries, TwentyEightWithTheirCodes) {
    ASSERT_EQ(radioCountries().size(), 28u);
    EXPECT_STREQ(radioCountries()[0].code, "RUS");
    EXPECT_STREQ(radioCountries()[14].name, "United Kingdom");
    EXPECT_STREQ(radioCountries()[14].code, "UK0");
    EXPECT_STREQ(radioCountries()[27].code, "SK0");
    for (const TRadioCountry& c : radioCountries()) EXPECT_EQ(std::string(c.code).size(), 3u);
}

TEST(RadioSettings, RoundTripAndTheDefaultForAnEmptyField) {
    const std::string service = "http://127.0.0.1:25680/zov/account";
    // The default stream address is built from the service's host.
    const TRadioSettings defaults = defaultRadioSettings(service);
    EXPECT_EQ(defaults.station.address, "http://127.0.0.1:25680/radio/stream/LUMORA1");
    // Saved as seven CRLF lines: name, address, country, logo, then 1 for on, 70 for volume and 12
    // for the country index.
    TRadioSettings chosen{{"Night Jazz", "http://127.0.0.1:1/b", "USA", "LOGO_B"}, true, 70, 12};

    struct Case {
        const char* what;
        void (*change)(TRadioSettings&);
        bool savedAsChosen;
    };
    const Case cases[] = {
        {"all fields", [](TRadioSettings&) {}, true},
        {"no name", [](TRadioSettings& s) { s.station.name.clear(); }, false},
        {"no address", [](TRadioSettings& s) { s.station.address.clear(); }, false},
        {"no country", [](TRadioSettings& s) { s.station.country.clear(); }, false},
        {"no logo", [](TRadioSettings& s) { s.station.logo.clear(); }, false},
    };
    for (const Case& c : cases) {
        TRadioSettings saved = chosen;
        c.change(saved);
        const std::string text = radioSettingsText(saved, service);
        TRadioSettings read = defaultRadioSettings(service);
        read.volume = 0; // every line must come from the file
        readRadioSettings(text, read);
        // If any one station field is blank, the whole read must equal the defaults.
        EXPECT_EQ(read, c.savedAsChosen ? saved : defaults) << c.what;
    }
    EXPECT_EQ(radioSettingsText(chosen, service),
              "Night Jazz\r\nhttp://127.0.0.1:1/b\r\nUSA\r\nLOGO_B\r\n1\r\n70\r\n12\r\n");
}

TEST(RadioSettings, DamagedLinesKeepWhatWasThere) {
    TRadioSettings s = defaultRadioSettings("http://127.0.0.1:25680/");
    const TRadioSettings before = s;
    // "yes" leaves on false, and the out-of-range 250 and 99 leave volume and country as they
    // were. A text of one line sets only the name.
    readRadioSettings("Name\r\naddr\r\nCountry\r\nLogo\r\nyes\r\n250\r\n99\r\n", s);
    EXPECT_EQ(s.station.name, "Name");
    EXPECT_FALSE(s.on);
    EXPECT_EQ(s.volume, before.volume);
    EXPECT_EQ(s.country, before.country);
    TRadioSettings short_ = before;
    readRadioSettings("Only a name", short_);
    EXPECT_EQ(short_.station.name, "Only a name");
    EXPECT_EQ(short_.station.address, before.station.address);
}

// Steps of 10, held between 0 and 100: 5 down gives 0 and 90 up gives 100.
TEST(RadioVolume, StepsOfTenBetweenZeroAndHundred) {
    int v = 30;
    for (int i = 0; i < 3; ++i) v = radioVolumeDown(v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(radioVolumeDown(v), 0); // a fourth minus changes nothing
    EXPECT_EQ(radioVolumeUp(90), 100);
    EXPECT_EQ(radioVolumeUp(100), 100);
    EXPECT_EQ(radioVolumeDown(5), 0);
}

// The picture number is the volume rounded up to tens: 1 and 10 give 01, 11 gives 02, 91 gives 10,
// and 0 gives 00.
TEST(RadioVolume, PictureOfEachStep) {
    struct Case {
        int volume;
        const char* picture;
    };
    for (const Case c :
         {Case{0, "RRADIO_VOLUME00"}, Case{1, "RRADIO_VOLUME01"}, Case{10, "RRADIO_VOLUME01"},
          Case{11, "RRADIO_VOLUME02"}, Case{30, "RRADIO_VOLUME03"}, Case{91, "RRADIO_VOLUME10"},
          Case{100, "RRADIO_VOLUME10"}})
        EXPECT_EQ(volumePictureName(c.volume), c.picture) << c.volume;
}

// The one station sits under country index 0, its address comes from the service host, and the
// list opens with a '#' comment line.
TEST(ShippedStationList, HoldsOnlyTheServiceStationAndAComment) {
    const std::string list = shippedStationList("http://127.0.0.1:25680/zov/account");
    const auto stations = stationsOfCountry(list, 0);
    ASSERT_EQ(stations.size(), 1u);
    const auto station = stationByKey(list, stations[0].key);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->address, "http://127.0.0.1:25680/radio/stream/LUMORA1");
    EXPECT_EQ(list.front(), '#');
    for (int country = 1; country < kRadioCountryCount; ++country)
        EXPECT_TRUE(stationsOfCountry(list, country).empty());
}

} // namespace
} // namespace vantor
