// The font names the settings use resolve, glyph by glyph, to the families registered for them:
// the program's texts in all ten languages never land in whatever font the system falls back to.

#include "app.h"
#include "i18n/words.h"
#include "ui/fonts.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>

using namespace vantor;

namespace {

struct TRun {
    QString family;
    int glyphs = 0;
    bool missing = false; // a glyph the family has not got (drawn as an empty box)
};

std::vector<TRun> runsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<TRun> runs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        TRun r{run.rawFont().familyName().toLower(), static_cast<int>(run.glyphIndexes().size())};
        for (quint32 glyph : run.glyphIndexes()) r.missing = r.missing || glyph == 0;
        runs.push_back(r);
    }
    return runs;
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A few texts of the table in every language, and a line of Greek, which a player may type.
QStringList samples() {
    QStringList out;
    for (const WordEntry* entry : {&words::ConfirmTransfer, &words::WorldTournamentUnavailable,
                                   &words::GrayRedRibbons, &words::ClubListHeading[1]})
        for (std::string_view s : entry->text) out << text(s);
    out << QStringLiteral("Καλή τύχη, Ελένη! Ψ ω ς ά");
    return out;
}

// Only the letters: blanks, digits and marks may come from the Latin face in any script.
QString letters(QString s) {
    s.removeIf([](QChar c) { return !c.isLetter(); });
    return s;
}

QFont named(const QString& family, bool bold) {
    QFont f(family);
    f.setPixelSize(20);
    f.setBold(bold);
    return f;
}

class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        registerFontSubstitutes();
    }
};

TEST_F(Fonts, EveryTextResolvesInTheRegisteredFamilies) {
    for (const QString family : {"Comic Sans MS", "Courier New", "FixedSys"}) {
        std::set<QString> allowed{family.toLower()};
        for (const QString& s : QFont::substitutes(family)) allowed.insert(s.toLower());
        ASSERT_GT(allowed.size(), 2u) << family.toStdString();
        for (bool bold : {false, true}) {
            for (const QString& sample : samples()) {
                for (const TRun& run : runsOf(sample, named(family, bold))) {
                    const std::string where = family.toStdString() + (bold ? " bold: " : ": ") +
                                              sample.toStdString() + " in " +
                                              run.family.toStdString();
                    EXPECT_TRUE(allowed.count(run.family)) << where;
                    EXPECT_FALSE(run.missing) << where;
                }
            }
        }
    }
}

// Latin stays in the comic font itself; Cyrillic and Greek take the informal substitute rather
// than a plain system face; CJK texts take Noto CJK.
TEST_F(Fonts, TheComicFontKeepsItsStyleInEveryScript) {
    struct Case {
        QString sample;
        std::set<std::string> families;
    };
    const Case cases[] = {
        {QStringLiteral("Vantor-Lumora: Nový hráč, Français"), {"comic neue"}},
        {text(words::ConfirmTransfer[TLanguage::Russian]), {"comfortaa"}},
        {QStringLiteral("Ελένη"), {"comfortaa"}},
        {text(words::WorldTournamentUnavailable[TLanguage::Japanese]), {"noto sans cjk jp"}},
        {text(words::CurrentDeal[TLanguage::Chinese]), {"noto sans cjk jp"}},
        {text(words::GrayConcise[TLanguage::Korean]), {"noto sans cjk jp"}},
    };
    for (bool bold : {false, true}) {
        for (const Case& c : cases) {
            std::set<std::string> found;
            for (const TRun& run : runsOf(letters(c.sample), named("Comic Sans MS", bold)))
                found.insert(run.family.toStdString());
            EXPECT_EQ(found, c.families) << c.sample.toStdString() << (bold ? " bold" : "");
        }
    }
}

} // namespace
