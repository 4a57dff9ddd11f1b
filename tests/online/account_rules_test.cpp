/*
 * Checks the account rules and country tables by calling their free functions directly with tables
 * of cases, so no test depends on another. One group judges typed text: whole fields, single key
 * presses and the buttons that follow from those judgements. Another group stores a password:
 * scrambled text must round-trip, and it must travel through the user file that writeUserFile,
 * readUserFile and deleteUserFile keep in a temporary folder. The remaining tests pin down
 * transfer refusals, profile field limits, rating text, and the continent lists with their "C-NNN"
 * country codes.
 */
#include "base/cp1251.h"
#include "base/scramble.h"
#include "online/account_rules.h"
#include "online/countries.h"
#include "tests/records/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace vantor::online {
namespace {

// One row of the field table: the field kind, the UTF-8 text typed into it and the judgement
// judgeField must return.
struct TFieldCase {
    TAccountField field;
    std::string text;
    TJudgement expected;
};

// The table pins each length bound from both sides. Nick takes 2 to 12 characters, City up to 15
// letters, Password 4 to 12, and EMail up to 30 bytes with "@" neither first nor last. Russian
// letters make a City or passport field Acceptable rather than Good, and make a Nick, Password or
// EMail Bad.
TEST(AccountRules, JudgesFieldsByCharactersAndLengths) {
    using F = TAccountField;
    using J = TJudgement;
    const TFieldCase cases[] = {
        {F::Nick, "", J::Bad},
        {F::Nick, "A", J::Bad}, // one character
        {F::Nick, "Ab", J::Good},
        {F::Nick, "abcdefghijkl", J::Good}, // 12
        {F::Nick, "abcdefghijklm", J::Bad}, // 13
        {F::Nick, "Иван", J::Bad},          // Russian letters only in the city
        {F::Nick, "a b", J::Bad},           // no blank anywhere
        {F::Nick, "a!(),-.@_z", J::Good},   // every punctuation mark allowed
        {F::Nick, "ab#", J::Bad},
        {F::Nick, "ab$", J::Bad},
        {F::Nick, "ab\xff", J::Bad}, // broken UTF-8
        {F::City, "Москва", J::Acceptable},
        {F::City, "Ёлки-Палки", J::Acceptable},
        {F::City, "Moscow", J::Good},
        {F::City, "abcdefghijklmno", J::Good}, // 15
        {F::City, "abcdefghijklmnop", J::Bad}, // 16
        {F::City, "Ж", J::Bad},
        {F::City, "Köln", J::Bad}, // a Latin letter of another alphabet
        {F::Password, "abc", J::Bad},
        {F::Password, "abcd", J::Good},
        {F::Password, "abcdefghijkl", J::Good},
        {F::Password, "abcdefghijklm", J::Bad},
        {F::Password, "пароль", J::Bad},
        {F::EMail, "a@b", J::Good},
        {F::EMail, "@ab", J::Bad},                             // "@" first
        {F::EMail, "ab@", J::Bad},                             // "@" last
        {F::EMail, "abc", J::Bad},                             // no "@"
        {F::EMail, "abcdefghijklmnopqrstuvwxyz@bcd", J::Good}, // 30
        {F::EMail, "abcdefghijklmnopqrstuvwxyz@bcde", J::Bad}, // 31
        {F::EMail, "я@b.ru", J::Bad},
        {F::PassportNick, "Иван", J::Acceptable}, // the passport takes Russian letters in both
        {F::PassportNick, "abcdefghijklm", J::Bad},
        {F::PassportNick, "X", J::Bad},
        {F::PassportCity, "Тверь", J::Acceptable},
        {F::PassportCity, "Tver", J::Good},
    };
    // The field is cast to int so the failure message can stream it beside the text.
    for (const auto& c : cases)
        EXPECT_EQ(judgeField(c.field, c.text), c.expected)
            << c.text << " as field " << static_cast<int>(c.field);
}

TEST(AccountRules, KeyFilterCharacters) {
    // With false as the second argument, accountCharacter accepts ASCII letters, digits and the
    // marks ! ( ) , - . @ _; every one of them must stay accepted with true.
    for (char32_t c : {U'a', U'Z', U'0', U'9', U'!', U'(', U')', U',', U'-', U'.', U'@', U'_'}) {
        EXPECT_TRUE(accountCharacter(c, false)) << static_cast<unsigned>(c);
        EXPECT_TRUE(accountCharacter(c, true)) << static_cast<unsigned>(c);
    }
    // Russian letters, Ё and ё included, pass only when the second argument is true.
    for (char32_t c : {U'А', U'я', U'Ё', U'ё'}) {
        EXPECT_FALSE(accountCharacter(c, false));
        EXPECT_TRUE(accountCharacter(c, true));
    }
    // A blank, other signs, an accented Latin letter, a Cyrillic letter outside Russian, a tab and
    // NUL stay out even with Russian allowed.
    for (char32_t c : {U' ', U'#', U'$', U'~', U'ä', U'Ї', U'\t', U'\0'})
        EXPECT_FALSE(accountCharacter(c, true)) << static_cast<unsigned>(c);
}

TEST(AccountRules, ButtonsFollowTheJudgements) {
    using J = TJudgement;
    // canCreateAccount takes the signed-in flag and four judgements; in these cases it passes when
    // signed out with no Bad judgement, and Acceptable is tolerated in the second place but not in
    // the third.
    EXPECT_TRUE(canCreateAccount(false, J::Good, J::Acceptable, J::Good, J::Good));
    EXPECT_FALSE(canCreateAccount(true, J::Good, J::Good, J::Good, J::Good));
    EXPECT_FALSE(canCreateAccount(false, J::Bad, J::Good, J::Good, J::Good));
    EXPECT_FALSE(canCreateAccount(false, J::Good, J::Good, J::Acceptable, J::Good));
    EXPECT_FALSE(canCreateAccount(false, J::Good, J::Good, J::Good, J::Bad));
    // When already signed in, the button signs out, so the two judgements no longer matter.
    EXPECT_TRUE(canLogIn(true, J::Bad, J::Bad)); // signing out
    EXPECT_TRUE(canLogIn(false, J::Good, J::Good));
    EXPECT_FALSE(canLogIn(false, J::Good, J::Bad));
    EXPECT_FALSE(canLogIn(false, J::Bad, J::Good));
}

TEST(AccountRules, ScramblingRoundTripsEveryPrintableText) {
    // Every printable ASCII character, and every letter of code page 1251, in each position of
    // texts of the password's lengths.
    std::string all;
    // The 95 printable ASCII characters, 0x20 up to 0x7e, come first in the text.
    for (char c = 0x20; c < 0x7f; ++c) all += c;
    for (int b = 0xC0; b <= 0xFF; ++b) all += cp1251ToUtf8(std::string(1, static_cast<char>(b)));
    // Lengths run from the empty text up to 12, the longest password judgeField accepts.
    for (std::size_t length = 0; length <= 12; ++length) {
        for (std::size_t start = 0; start + length <= 95; ++start) {
            const std::string text = all.substr(start, length);
            const std::string pwc = scramblePassword(text);
            // Every scrambled character is a letter, a digit, '-' or '_', and unscrambling gives
            // back the exact text.
            for (char c : pwc)
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                    << pwc;
            EXPECT_EQ(unscramblePassword(pwc), text);
            // A password (four characters or more) does not show through.
            if (text.size() >= 4) {
                // Texts shorter than four characters are not checked for showing through.
                EXPECT_EQ(pwc.find(text), std::string::npos) << text;
            }
        }
    }
    // The scrambler itself carries Russian text, even though judgeField rejects it as a password.
    const std::string russian = "Пароль";
    EXPECT_EQ(unscramblePassword(scramblePassword(russian)), russian);
    // A blank is outside the scrambled alphabet, so the whole line is refused.
    EXPECT_EQ(unscramblePassword("a b"), std::nullopt);
    // Scrambled text that is no password: a line break, a NUL, a byte code page 1251 lacks.
    for (const std::string& bytes : {std::string("ab\ncd"), std::string("ab\0cd", 5),
                                    std::string("ab\x98")})
        EXPECT_EQ(unscramblePassword(scramble(bytes)), std::nullopt) << bytes;
    EXPECT_EQ(unscramblePassword("Olg5"), std::nullopt) << "a damaged file's line";
}

TEST(AccountRules, StoredPasswordWithBlankLogsInWithDash) {
    // The password contains a blank, '#' and '$', which the key filter refuses; storedPassword
    // turns each of them into '-' so the login can still send it.
    const TUserFile file{"Nick", scramblePassword("ab c#d$e")};
    EXPECT_EQ(storedPassword(file), "ab-c-d-e");
    // "#bad#" does not unscramble, so there is no stored password to log in with.
    EXPECT_EQ(storedPassword(TUserFile{"Nick", "#bad#"}), std::nullopt);
}

TEST(AccountRules, UserFileRoundTrip) {
    test::TempFolder folder;
    // A fresh folder has no user file, so reading gives nullopt rather than an empty record.
    EXPECT_EQ(readUserFile(folder.path()), std::nullopt);
    const TUserFile file{"Игрок_1", scramblePassword("secret1")};
    ASSERT_TRUE(writeUserFile(folder.path(), file));
    const auto back = readUserFile(folder.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nick, file.nick);
    EXPECT_EQ(back->pwc, file.pwc);
    EXPECT_EQ(storedPassword(*back), "secret1");

    // Three CR LF lines in code page 1251.
    std::ifstream in(folder.path() / kUserFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(),
              "Zov User File\r\n" + utf8ToCp1251("Игрок_1") + "\r\n" + file.pwc + "\r\n");

    EXPECT_TRUE(deleteUserFile(folder.path()));
    EXPECT_EQ(readUserFile(folder.path()), std::nullopt);
    // Deleting a file that is already gone still reports success.
    EXPECT_TRUE(deleteUserFile(folder.path())); // nothing left to remove
}

TEST(AccountRules, UserFileWithWrongHeaderOrTooShortIsIgnored) {
    test::TempFolder folder;
    // The bodies are a wrong header, a header and a nick without a password line, an empty file,
    // and 100000 bytes without any line break.
    const std::string bodies[] = {"Zov User\r\nNick\r\nabcd\r\n", "Zov User File\r\nNick", "",
                                  std::string(100000, 'x')};
    for (const auto& body : bodies) {
        // Each body overwrites the same file; the temporary stream closes before the read.
        std::ofstream(folder.path() / kUserFileName, std::ios::binary) << body;
        EXPECT_EQ(readUserFile(folder.path()), std::nullopt) << body.substr(0, 30);
    }
    std::ofstream(folder.path() / kUserFileName, std::ios::binary) << "Zov User File\nN\nP";
    EXPECT_TRUE(readUserFile(folder.path())); // a lone LF and no last line end still read
}

TEST(AccountRules, TransferRefusalsNeedNoRequest) {
    // The second argument must be at least one, and the first must cover it, so 4 against 5 is
    // NotEnough while 5 against 5 passes. Zero or a negative second argument is Empty even when
    // the first is 10.
    EXPECT_EQ(transferRefusal(4, 5), TTransferRefusal::NotEnough);
    EXPECT_EQ(transferRefusal(0, 0), TTransferRefusal::Empty);
    EXPECT_EQ(transferRefusal(10, 0), TTransferRefusal::Empty);
    EXPECT_EQ(transferRefusal(10, -3), TTransferRefusal::Empty);
    EXPECT_EQ(transferRefusal(5, 5), TTransferRefusal::None);
}

TEST(AccountRules, ProfileFields) {
    // '$' and '~' are replaced by blanks before saving; the field numbers 1, 3 and 11 give limits
    // 20, 50 and 60, and 15 gives 0.
    EXPECT_EQ(profileFieldForSaving("a$b~c"), "a b c");
    EXPECT_EQ(profileFieldMaxLength(1), 20);
    EXPECT_EQ(profileFieldMaxLength(3), 50);
    EXPECT_EQ(profileFieldMaxLength(11), 60); // FaceBook
    EXPECT_EQ(profileFieldMaxLength(15), 0);
}

TEST(AccountRules, RatingShowsThreeDecimalsWithComma) {
    // Rounding is to three decimals with a comma. -0.0001 comes out as "0,000" with no minus sign,
    // and 999.9999 carries into "1000,000".
    const std::pair<double, const char*> cases[] = {
        {12.5, "12,500"},  {0.0, "0,000"},    {-0.0001, "0,000"},     {1.23456, "1,235"},
        {7.0005, "7,000"}, {-3.25, "-3,250"}, {999.9999, "1000,000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatRating(value), text) << value;
}

// Each continent list starts with an "Unknown" entry, so its size is the country count plus one
// and list[1] is the first country; continents run from 1 to 6, and 0 or 7 give an empty list.
TEST(Countries, ContinentSizesAndEnds) {
    struct TCase {
        int continent;
        std::size_t size;
        const char* first;
        const char* last;
    };
    const TCase cases[] = {
        {1, 48, "Albania", "United_Kingdom"},
        {2, 51, "Armenia", "Yemen"},
        {3, 35, "Antigua_and_Barbuda", "Virgin_Islands"},
        {4, 14, "Argentina", "Venezuela"},
        {5, 23, "American_Samoa", "Wallis-Futuna"},
        {6, 54, "Angola", "Zimbabwe"},
    };
    for (const auto& c : cases) {
        const auto list = continentCountries(c.continent);
        ASSERT_EQ(list.size(), c.size + 1) << c.continent;
        EXPECT_EQ(list[0].english, "Unknown");
        EXPECT_EQ(list[0].russian, "Неизвестная");
        EXPECT_EQ(list[1].third, c.first);
        EXPECT_EQ(list.back().third, c.last);
    }
    EXPECT_TRUE(continentCountries(0).empty());
    EXPECT_TRUE(continentCountries(7).empty());
}

TEST(Countries, EntriesAreWellFormed) {
    std::set<std::string_view> isos;
    for (int continent = 1; continent <= kContinentCount; ++continent) {
        for (const auto& country : continentCountries(continent)) {
            // The third name must equal the English name with each blank turned into '_'.
            std::string third(country.english);
            for (char& c : third)
                if (c == ' ') c = '_';
            EXPECT_EQ(country.third, third);
            EXPECT_FALSE(country.russian.empty());
            EXPECT_TRUE(country.iso.empty() || country.iso.size() == 2) << country.english;
            if (!country.iso.empty()) {
                // Two-letter ISO codes must be unique across all continents, so the set rejects a
                // second insert.
                EXPECT_TRUE(isos.insert(country.iso).second) << country.iso;
            }
            // The name travels to the service in code page 1251 without loss.
            EXPECT_EQ(cp1251ToUtf8(utf8ToCp1251(country.russian, '\x01')), country.russian);
        }
    }
}

TEST(Countries, CodesAndNames) {
    // A code is one continent digit, '-', and three digits indexing the list, where 000 is
    // "Unknown". "1-049" is past the 48 countries of continent 1, and a short, long, signed or
    // lettered code gives null.
    ASSERT_NE(countryOfCode("1-001"), nullptr);
    EXPECT_EQ(countryOfCode("1-001")->third, "Albania");
    EXPECT_EQ(countryOfCode("6-054")->third, "Zimbabwe");
    EXPECT_EQ(countryOfCode("3-000")->english, "Unknown");
    for (const char* bad :
         {"", "1-1", "1_001", "7-001", "0-001", "1-049", "a-001", "1-0a1", "1-0011", "-1-01"})
        EXPECT_EQ(countryOfCode(bad), nullptr) << bad;
    EXPECT_EQ(countryCode(2, 7), "2-007");
    // Names are looked up by English name; "Russia" is entry 39 of continent 1, which countryCode
    // writes as "1-039".
    EXPECT_EQ(countryCodeOfName("Russia"), countryCode(1, 39));
    EXPECT_EQ(countryOfCode(countryCodeOfName("Russia"))->iso, "ru");
    // "Unknown" gets no code, just as an unlisted name does.
    EXPECT_EQ(countryCodeOfName("Unknown"), "");
    EXPECT_EQ(countryCodeOfName("Atlantis"), "");
}

} // namespace
} // namespace vantor::online
