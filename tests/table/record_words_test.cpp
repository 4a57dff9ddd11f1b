/*
 * Checks that every RecordText code shows its English wording, and that the club file messages
 * follow whichever language is bound at the time of the call. The first test looks up each code's
 * entry by language and compares it with the expected text. The second binds Russian, builds the
 * attributes warning, and unbinds again. It then builds the same warning and the missing-file
 * message in English.
 */
#include "i18n/language.h"
#include "i18n/word.h"
#include "records/club.h"
#include "records/ui/record_words.h"
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <set>

namespace vantor {
namespace {

// Every text the records name, and the English wording the player sees for it.
TEST(RecordWords, EveryCodeShowsItsWording) {
    // Each expected string must match byte for byte, including the backquotes and the "\n\r" pair,
    // because EXPECT_EQ compares the whole text.
    const struct {
        RecordText code;
        const char* english;
    } cases[] = {
        {RecordText::CantFindTheFile, "Can`t find the file"},
        {RecordText::TheIncorrectFile, "The incorrect file"},
        {RecordText::DiskWriteError, "Error of disk writing!"},
        {RecordText::TheFileQuote, "The file \""},
        {RecordText::HasIncorrectAttributes,
         "\" has incorrect attributes!\n\rThe work of the program will be incorrect!"},
        {RecordText::IncorrectName, "Incorrect name!"},
        {RecordText::PasswordsDiffer, "The passwords do not coincide!"},
        {RecordText::IncorrectPassword, "The incorrect password!"},
        {RecordText::CantSaveHistory, "Cann`t save history!"},
        {RecordText::NoHistoryFiles, "No History Files"},
        {RecordText::HeadingTime, "Time"},
        {RecordText::HeadingDate, "Date"},
        {RecordText::HeadingPlayer, "Player"},
        {RecordText::HeadingGames, "Games"},
        {RecordText::HeadingResult, "Result"},
        {RecordText::HeadingRating, "Rating"},
        {RecordText::HeadingType, "Type"},
        {RecordText::TypeLocal, "Local"},
        {RecordText::TypeNet, "Net"},
        {RecordText::TypeAccount, "Account"},
        {RecordText::TypeTourney, "Tourney"},
        {RecordText::CompletionOfGame, "The completion of game"},
        {RecordText::Congratulations, "CONGRATULATIONS!!!"},
        {RecordText::YourResultIsBest, "Your result - the best!"},
        {RecordText::GoodResult, "Good result!"},
        {RecordText::HitTopTen, "You have hitted in top ten players!"},
        {RecordText::OurRegrets, "Our regrets..."},
        {RecordText::ResultCouldBeBetter, "Your result keeps to wish best"},
        {RecordText::NotInTopTen, "You have not hitted in ten best players..."},
        {RecordText::ResultLabel, "Result: "},
        {RecordText::PlaceLabel, "Place: "},
        {RecordText::BecomeViceVantor, "You become the Vice-Vantor of the order!"},
        {RecordText::BecomeMaster, "You become a Master of the Order!"},
        {RecordText::BecomeBachelor, "You become a Bachelor of the Order!"},
        {RecordText::YouGet, "You get"},
        {RecordText::Zovs, "Zovs"},
    };
    // Counting distinct codes proves the table covers every code: a row repeated in place of a
    // missing one leaves the set smaller than kRecordTextCount and fails the last check.
    std::set<RecordText> seen;
    for (const auto& c : cases) {
        // Streaming the English text names the failing row, since the code itself prints only as a
        // number.
        EXPECT_EQ(recordWordEntry(c.code)[TLanguage::English], c.english) << c.english;
        seen.insert(c.code);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRecordTextCount));
}

// The warning is built through the language-aware recordWord lookup, so the same call yields
// Russian while Russian is bound and English once the binding is cleared.
TEST(RecordWords, TheAttributesWarningIsWrittenInThePlayersLanguage) {
    const std::filesystem::path path = "/home/p/Vantor4.clb";
    const TLanguage russian = TLanguage::Russian;
    bindLanguage(&russian);
    const std::string inRussian = clubAttributesWarning(path, recordWord);
    bindLanguage(nullptr); // English
    // An rfind anchored at position 0 is a starts-with test: only the opening of the Russian text
    // and the quoted path are checked.
    EXPECT_EQ(inRussian.rfind("Файл \"/home/p/Vantor4.clb\" имеет", 0), 0u) << inRussian;
    EXPECT_EQ(clubAttributesWarning(path, recordWord),
              "The file \"/home/p/Vantor4.clb\" has incorrect attributes!\n\rThe work of the "
              "program will be incorrect!");
    // For a missing file the message is the "Can`t find the file" wording, a space, the quoted
    // path and a closing "!".
    EXPECT_EQ(clubFailureMessage(ClubStatus::Missing, path, recordWord),
              "Can`t find the file \"/home/p/Vantor4.clb\"!");
}

} // namespace
} // namespace vantor
