/*
 * Checks that every country with an ISO code in the continent lists has its PNG in the installed
 * flag folder. It also checks that flags come back at one fixed size and that unknown,
 * picture-less or malformed codes all get the same placeholder. The Russian flag's colours and the
 * European list's size and order are checked against the codes used by the account windows.
 */
#include "online/countries.h"
#include "online/ui/flags.h"
#include "tests/table/app.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(Flags, EveryListedCodeHasItsPictureInTheInstalledSet) {
    testApp();
    const QString folder = flagFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the famfamfam flag set is not installed";
    for (int continent = 1; continent <= online::kContinentCount; ++continent) {
        for (const online::TCountry& c : online::continentCountries(continent)) {
            // Countries without an ISO code have no picture to look for and are skipped.
            if (c.iso.empty()) continue;
            EXPECT_TRUE(QFileInfo::exists(
                QDir(folder).filePath(QString::fromLatin1(c.iso.data(), 2) + ".png")))
                << c.english;
        }
    }
}

TEST(Flags, FlagsAreResampledAndPlaceholdersDrawn) {
    testApp();
    const QImage russia = countryFlag("1-039");
    const QImage unknown = countryFlag("1-000");
    const QImage kosovo = countryFlag(online::countryCodeOfName("Kosovo"));
    // The malformed code "9-999" and Kosovo, which has no picture, both get exactly the image
    // drawn for "1-000".
    const QImage broken = countryFlag("9-999");
    for (const QImage* flag : {&russia, &unknown, &kosovo, &broken})
        EXPECT_EQ(flag->size(), QSize(kFlagWidth, kFlagHeight));
    EXPECT_NE(russia, unknown);
    EXPECT_EQ(kosovo, unknown); // no picture in the set
    EXPECT_EQ(broken, unknown);
    // The Russian flag: white above, red below.
    const QColor top = russia.pixelColor(7, 1);
    const QColor bottom = russia.pixelColor(7, 10);
    EXPECT_GT(top.blue(), 180);
    EXPECT_GT(bottom.red(), 150);
    EXPECT_LT(bottom.blue(), 100);

    const QList<QImage> europe = continentFlags(1);
    // Europe lists 49 flags, and index 39 is Russia, matching the code "1-039". Continent 7 yields
    // no flags.
    ASSERT_EQ(europe.size(), 49);
    EXPECT_EQ(europe[39], russia);
    EXPECT_TRUE(continentFlags(7).isEmpty());
}

} // namespace
} // namespace vantor
