// Texts that the program joins with names, numbers or other entries, read the way the windows
// put them together.

#include "i18n/words.h"
#include "records/club.h"
#include "records/player.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {
namespace {

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Chinese, Japanese and Korean characters take two cells of a fixed-pitch font.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// The text cell by cell: a wide character fills its second cell with 0.
std::u32string cells(std::string_view s) {
    std::u32string out;
    for (char32_t c : codePoints(s)) {
        out += c;
        if (isWide(c)) out += char32_t{0};
    }
    return out;
}

struct Span {
    std::size_t first, last; // cells, inclusive
};

// Runs of '#' in a row made from an empty club line: the fields of the row.
std::vector<Span> hashRuns(const std::string& row) {
    std::vector<Span> runs;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != '#') continue;
        if (runs.empty() || runs.back().last + 1 != i) runs.push_back({i, i});
        runs.back().last = i;
    }
    return runs;
}

// Column titles of a heading: words with single blanks between them make one title; two or
// more blanks part the titles.
std::vector<Span> titles(const std::u32string& heading) {
    std::vector<Span> out;
    std::size_t blanks = 2;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        if (heading[i] == U' ') {
            ++blanks;
            continue;
        }
        if (blanks >= 2 || out.empty()) out.push_back({i, i});
        out.back().last = i;
        blanks = 0;
    }
    return out;
}

// The heading and the five member rows are buttons of one width with their text centred, in a
// fixed-pitch font; the heading is one cell wider than the rows on each side. Each column title
// stands over its field: the names from their first cell, the numbers (right-aligned in their
// fields) under a title that ends within a cell of the field's end. Every language ends its
// number titles in the same cell as the English heading, so the columns do not wander when the
// language changes.
TEST(ClubHeading, TitlesStandOverTheColumnsOfTheMemberRows) {
    const std::string emptyLine(kMemberLineLength, '#');
    for (const auto& [mode, view] : {std::pair{1, ClubView::Score}, {2, ClubView::Rating}}) {
        const std::string row = memberRowText(emptyLine, view);
        const std::vector<Span> fields = hashRuns(row);
        ASSERT_EQ(fields.size(), 3u) << row;
        const std::vector<Span> english = titles(cells(words::ClubListHeading[mode].text[0]));
        ASSERT_EQ(english.size(), 3u);
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            const std::string_view text = words::ClubListHeading[mode].text[l];
            const std::u32string heading = cells(text);
            const std::string where = "mode " + std::to_string(mode) + " language " +
                                      std::to_string(l) + ": \"" + std::string(text) + "\"";
            ASSERT_EQ(heading.size(), row.size() + 2) << where;
            const std::vector<Span> columns = titles(heading);
            ASSERT_EQ(columns.size(), 3u) << where;
            const std::size_t shift = 1;
            EXPECT_EQ(columns[0].first, fields[0].first + shift) << where;
            EXPECT_LT(columns[0].last + 1, fields[1].first + shift) << where;
            for (std::size_t k = 1; k < 3; ++k) {
                const Span field{fields[k].first + shift, fields[k].last + shift};
                EXPECT_LE(columns[k].first, field.last) << where << " column " << k;
                EXPECT_GE(columns[k].last + 1, field.last) << where << " column " << k;
                EXPECT_LE(columns[k].last, field.last + 1) << where << " column " << k;
                EXPECT_EQ(columns[k].last, english[k].last) << where << " column " << k;
            }
        }
    }
}

bool isCased(std::size_t language) {
    return language != 5 && language != 8 && language != 9;
}

bool isCapital(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
           (c >= 0x100 && c <= 0x17F && c % 2 == 0) || (c >= 0x400 && c <= 0x42F);
}

bool endsSentence(char32_t c) {
    return c == U'!' || c == U'?' || c == U'.' || c == U'！' || c == U'？' || c == U'。';
}

std::string str(std::string_view s) {
    return std::string(s);
}

// A composed message reads as one sentence: its only end mark is the last character, and a
// Spanish opening mark can only stand first. A continuation after a name starts in lower case.
void expectOneSentence(const std::string& sentence, const std::string& continuation,
                       std::size_t language, const std::string& where) {
    const std::vector<char32_t> all = codePoints(sentence);
    ASSERT_FALSE(all.empty()) << where;
    EXPECT_TRUE(endsSentence(all.back())) << where << ": " << sentence;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        EXPECT_FALSE(endsSentence(all[i])) << where << ": " << sentence;
        if (i > 0) {
            EXPECT_FALSE(all[i] == U'¡' || all[i] == U'¿') << where << ": " << sentence;
        }
    }
    const std::vector<char32_t> next = codePoints(continuation);
    if (isCased(language) && !next.empty()) {
        EXPECT_FALSE(isCapital(next.front())) << where << ": " << sentence;
    }
}

// Wider than this, a line no longer fits the smallest main window in the notice font.
constexpr std::size_t kNoticeLineCells = 60;

// The longest name the club allows, and an amount of seven digits.
const std::string kName(kNameLength, 'W');
const std::string kAmount = "1000000";

TEST(Phrases, NamedPlayerNoticesAreOneSaneSentence) {
    for (const WordEntry* what : {&words::TimeIsUp, &words::InterruptedTheGame}) {
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            const std::string tail = str(what->text[l]);
            std::string sentence = str(words::Player.text[l]) + " " + kName + " " + tail;
            // Korean shows no word for "Player", so the line starts with the blank after it.
            if (words::Player.text[l].empty()) sentence.erase(0, 1);
            const std::string where =
                "\"" + str(what->text[0]) + "\" language " + std::to_string(l);
            expectOneSentence(sentence, tail, l, where);
            EXPECT_LE(cells(sentence).size(), kNoticeLineCells) << where << ": " << sentence;
        }
    }
}

TEST(Phrases, LostPlayerMessageIsOneSentence) {
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
        const std::string tail = str(words::HasInterruptedGame.text[l]);
        const std::string sentence = str(words::OneOfPlayer.text[l]) + " " + tail;
        const std::string where = "language " + std::to_string(l);
        expectOneSentence(sentence, tail, l, where);
        EXPECT_LE(cells(sentence).size(), kNoticeLineCells) << where << ": " << sentence;
    }
}

// The confirmation box wraps a long question; a translation may run a tenth longer than the
// English before it wraps where the English does not.
TEST(Phrases, TransferQuestionTakesTheNickAndAmountLast) {
    const auto question = [](std::size_t l) {
        return str(words::ConfirmTransfer.text[l]) + " \"" + kName + "\" " + kAmount + " " +
               str(words::Zovs.text[l]) + "?";
    };
    const std::size_t english = cells(question(0)).size();
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
        const std::string sentence = question(l);
        const std::string where = "language " + std::to_string(l);
        expectOneSentence(sentence, {}, l, where);
        EXPECT_LE(cells(sentence).size(), english * 11 / 10) << where << ": " << sentence;
    }
}

} // namespace
} // namespace vantor
