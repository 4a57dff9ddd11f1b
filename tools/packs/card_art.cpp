// Face and back pictures for the card packs, rendered from the SVG decks of the system's data
// folders: AisleRiot's (aisleriot/cards/*.svgz, ids like "heart_queen", "club_1") and KDE's
// (carddecks/svg-*/, ids like "queen_heart", "1_club", named by index.desktop).
#include "packs/card_sets.h"
#include "packs/face_ellipse.h"
#include "recipes.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTextStream>
#include <map>
#include <memory>

namespace vantor::tool {
namespace {

// Each deck file is parsed and probed at most once: rendererOf creates the renderer on first use,
// and a deck that cannot be read or fails deckLooksRight keeps a null renderer with failed set, so
// later calls return null without reloading the file.
struct Deck {
    // For AisleRiot decks this is the file name without its last suffix; for KDE decks it is
    // "kde-" followed by the directory name after its "svg-" prefix.
    QString key; // "anglo", "kde-dondorf"
    QString file;
    std::unique_ptr<QSvgRenderer> renderer;
    bool failed = false;
};

// Searches every generic data location for both deck layouts and returns decks ordered by key,
// because they pass through a std::map; no renderer is created here.
std::vector<std::unique_ptr<Deck>> findDecks() {
    std::map<QString, QString> found;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir aisleriot(data + "/aisleriot/cards");
        for (const QFileInfo& f :
             aisleriot.entryInfoList({"*.svgz", "*.svg"}, QDir::Files, QDir::Name))
            found.emplace(f.completeBaseName(), f.absoluteFilePath());
        const QDir kde(data + "/carddecks");
        for (const QFileInfo& d : kde.entryInfoList({"svg-*"}, QDir::Dirs, QDir::Name)) {
            QFile index(d.absoluteFilePath() + "/index.desktop");
            // A KDE deck directory without a readable index.desktop is skipped.
            if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
            QTextStream in(&index);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                // Only the first SVG= line counts, and its value is taken relative to the deck
                // directory: "SVG=x.svgz" in svg-dondorf gives key kde-dondorf and file
                // svg-dondorf/x.svgz.
                if (line.startsWith("SVG=")) {
                    found.emplace("kde-" + d.fileName().mid(4),
                                  d.absoluteFilePath() + "/" + line.mid(4));
                    break;
                }
            }
        }
    }
    std::vector<std::unique_ptr<Deck>> decks;
    for (const auto& [key, file] : found) {
        auto deck = std::make_unique<Deck>();
        deck->key = key;
        deck->file = file;
        decks.push_back(std::move(deck));
    }
    return decks;
}

} // namespace

// Runs its own search rather than using the cached art() list, and returns the deck paths in key
// order without parsing any of them.
std::vector<std::string> deckFiles() {
    std::vector<std::string> files;
    for (const auto& deck : findDecks()) files.push_back(deck->file.toStdString());
    return files;
}

namespace {

// Indexed by the suit number 0 to 3 that cardElement, the probes and the face loop pass in.
const char* const kSuitIds[] = {"heart", "diamond", "club", "spade"};

// Declared ahead because deckLooksRight calls both before their definitions.
QString cardElement(QSvgRenderer& svg, int suit, int rank);
QImage renderElement(QSvgRenderer& svg, const QString& id, int w, int h);

// Whether a picture fills its card rectangle, all but the rounded corners.
bool coversCard(const QImage& card) {
    // A pixel counts when its alpha is at least 128; at 69×94 that is 6486 pixels, so at least
    // 5514 must count.
    int covered = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) covered += qAlpha(card.pixel(x, y)) >= 128;
    return covered >= 0.85 * card.width() * card.height();
}

// Some decks use SVG features the renderer lacks and come out blank or in pieces. A card face
// must cover its rectangle (all but the rounded corners) and carry some ink: colour or dark
// strokes, more on a court card than on a pip card.
bool deckLooksRight(QSvgRenderer& svg) {
    // Suit indexes kSuitIds, rank 14 is the ace, and ink is the smallest share of the face that
    // must be inked: the five of diamonds 7%, the king of clubs 15%, the ace of spades 3%.
    struct Probe {
        int suit, rank;
        double ink;
    };
    for (const Probe probe : {Probe{1, 5, 0.07}, Probe{2, 13, 0.15}, Probe{3, 14, 0.03}}) {
        const QString id = cardElement(svg, probe.suit, probe.rank);
        if (id.isEmpty()) return false;
        const QImage face = renderElement(svg, id, 69, 94);
        if (!coversCard(face)) return false;
        int inked = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb px = face.pixel(x, y);
                if (qAlpha(px) < 128) continue;
                const int hi = std::max({qRed(px), qGreen(px), qBlue(px)});
                const int lo = std::min({qRed(px), qGreen(px), qBlue(px)});
                // A pixel is inked when it is strongly coloured or dark: (255,0,0) spreads 255 and
                // counts, (150,150,150) has a maximum under 160 and counts, while white counts for
                // neither.
                if (hi - lo > 60 || hi < 160) ++inked;
            }
        const double area = face.width() * face.height();
        // For the king at 69×94 this needs 0.15 × 6486 = 972.9, so at least 973 inked pixels.
        if (inked < probe.ink * area) return false;
    }
    return true;
}

// Returns null for a deck that is unreadable or fails the probes, and the same renderer on every
// later call.
QSvgRenderer* rendererOf(Deck& deck) {
    if (!deck.renderer && !deck.failed) {
        deck.renderer = std::make_unique<QSvgRenderer>(deck.file);
        if (!deck.renderer->isValid() || !deckLooksRight(*deck.renderer)) {
            deck.renderer.reset();
            deck.failed = true;
        }
    }
    return deck.renderer.get();
}

// Ranks 2 to 10 are their own numbers, 11 to 13 the court names, and 14, the ace, is "1".
QString rankId(int rank) {
    switch (rank) {
    case 11:
        return "jack";
    case 12:
        return "queen";
    case 13:
        return "king";
    case 14:
        return "1";
    default:
        return QString::number(rank);
    }
}

// Tries the suit-first id, then the rank-first one: suit 0 with rank 12 looks for "heart_queen",
// then "queen_heart"; it returns empty when neither exists.
QString cardElement(QSvgRenderer& svg, int suit, int rank) {
    const QString s = kSuitIds[suit], r = rankId(rank);
    for (const QString& id : {s + "_" + r, r + "_" + s})
        if (svg.elementExists(id)) return id;
    return {};
}

// The plain "joker" id is the last resort for both colours, so a deck with a single joker uses it
// for red and black alike.
QString jokerElement(QSvgRenderer& svg, bool red) {
    const QStringList ids = red ? QStringList{"joker_red", "red_joker", "joker"}
                                : QStringList{"joker_black", "black_joker", "joker"};
    for (const QString& id : ids)
        if (svg.elementExists(id)) return id;
    return {};
}

// The element is stretched to fill w×h, and the result is returned as non-premultiplied ARGB32, so
// pixel() and the raw 32-bit buffer give straight colour values.
QImage renderElement(QSvgRenderer& svg, const QString& id, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&p, id, QRectF(0, 0, w, h));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A joker for the decks that have none: a white card with a star and the word down its side.
QImage drawnJoker(bool red, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = red ? QColor(200, 20, 30) : QColor(20, 20, 20);
    const qreal r = w * 0.07;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
    QPainterPath star;
    const QPointF c(w / 2.0, h / 2.0);
    const qreal outer = w * 0.3, inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal len = i % 2 ? inner : outer;
        const QPointF pt(c.x() + len * std::cos(a), c.y() + len * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(star);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(std::max(6, h / 14));
    p.setFont(font);
    p.setPen(ink);
    const QString word = "JOKER";
    const int step = font.pixelSize();
    for (int i = 0; i < word.size(); ++i) {
        // One copy reads down the left edge from the top; the other is placed so its last letter
        // ends 4 pixels above the bottom at the right edge.
        p.drawText(QRectF(2, 4 + i * step, step, step), Qt::AlignCenter, word.mid(i, 1));
        p.drawText(QRectF(w - 2 - step, h - 4 - (word.size() - i) * step, step, step),
                   Qt::AlignCenter, word.mid(i, 1));
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::vector<std::uint8_t> pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The row stride is handed over in pixels, bytesPerLine / 4, which relies on the image having
// 32-bit pixels, as renderElement's output does.
void invertEllipse(QImage& face) {
    invertFaceEllipse(reinterpret_cast<std::uint32_t*>(face.bits()), face.width(), face.height(),
                      static_cast<std::size_t>(face.bytesPerLine() / 4));
}

// Decks that suit a set by its name come first; the rest are handed out in order.
const std::map<int, QStringList>& preferredDecks() {
    static const std::map<int, QStringList> table = {
        {1, {"ornamental"}},
        {2, {"anglo_modern"}},
        {3, {"kde-ancient-egyptians"}},
        {4, {"bellot"}},
        {5, {"gnomangelo"}},
        {8, {"anglo"}},
        {9, {"dondorf", "kde-dondorf"}},
        {12, {"kde-nicu-ornamental"}},
        {14, {"kde-jolly-royal"}},
        {16, {"anglo_poker"}},
        {18, {"simplistic"}},
        {21, {"neoclassical"}},
        {22, {"rheinland"}},
        {24, {"kde-konqi-modern"}},
        {26, {"kde-oxygen"}},
        {28, {"plastic"}},
        {29, {"kde-xskat-german"}},
        {30, {"atlasnye_skat"}},
        {31, {"kde-xskat-french"}},
        {32, {"kde-nicu-white"}},
        {33, {"atlasnye"}},
        {36, {"Атласные"}},
        {37, {"slavic_costumes"}},
        {40, {"paris", "kde-gm-paris"}},
        {46, {"tigullio", "kde-tigullio-international"}},
        {47, {"berlin"}},
    };
    return table;
}

// Returns an empty map when no deck passes rendererOf; otherwise it covers every set from 1 to 47.
std::map<int, Deck*> assignDecks(std::vector<std::unique_ptr<Deck>>& all, bool quick) {
    std::map<int, Deck*> chosen;
    if (quick) {
        // The smallest deck file that renders well parses and renders fastest.
        std::vector<Deck*> bySize;
        for (auto& d : all) bySize.push_back(d.get());
        // In quick mode every set gets the same deck, the smallest file that loads and passes the
        // probes.
        std::sort(bySize.begin(), bySize.end(), [](Deck* a, Deck* b) {
            return QFileInfo(a->file).size() < QFileInfo(b->file).size();
        });
        for (Deck* d : bySize)
            if (rendererOf(*d)) {
                for (int set = 1; set < 48; ++set) chosen[set] = d;
                break;
            }
        return chosen;
    }
    std::vector<Deck*> decks;
    for (auto& d : all)
        if (rendererOf(*d)) decks.push_back(d.get());
    if (decks.empty()) return chosen;
    std::map<QString, Deck*> byKey;
    for (Deck* d : decks) byKey[d->key] = d;
    std::set<Deck*> used;
    // The table is walked in ascending set order, so a lower set claims a shared deck first; a
    // deck already taken is never given to a second preferred set.
    for (const auto& [set, keys] : preferredDecks())
        for (const QString& key : keys)
            if (auto it = byKey.find(key); it != byKey.end() && !used.count(it->second)) {
                chosen[set] = it->second;
                used.insert(it->second);
                break;
            }
    // Every other set gets the next deck not yet taken; when they run out, they repeat.
    std::size_t next = 0;
    for (int set = 1; set < 48; ++set) {
        if (chosen.count(set)) continue;
        for (std::size_t tries = 0; tries < decks.size(); ++tries) {
            Deck* d = decks[next++ % decks.size()];
            if (!used.count(d) || used.size() >= decks.size()) {
                chosen[set] = d;
                used.insert(d);
                break;
            }
        }
    }
    return chosen;
}

// Built once per process on first art() call, so face and back sets share the same Deck objects,
// their loaded renderers and their failure flags.
struct Art {
    std::vector<std::unique_ptr<Deck>> decks = findDecks();
};

Art& art() {
    static Art a;
    return a;
}

} // namespace

bool addFaceSets(TPackWriter& writer, const char* packFile, const TBuildOptions& options,
                 std::string& why) {
    auto& decks = art().decks;
    if (decks.empty()) {
        why = "no SVG card decks found (install gnome-cards-data or kdegames-card-data-kf5)";
        return false;
    }
    // Face sets are filtered by pack file and, when options.faceSets is not empty, by number; each
    // matching set is then drawn at 69×94 with no suffix and at 126×198 (146 wide) with suffix
    // "B".
    const auto chosen = assignDecks(decks, options.quick);
    if (chosen.empty()) {
        why = "no SVG card deck could be read";
        return false;
    }
    int sets = 0;
    for (const TFaceSet& set : faceSets()) {
        if (std::string_view(set.pack) != packFile) continue;
        if (!options.faceSets.empty() && !options.faceSets.count(set.number)) continue;
        Deck* deck = chosen.at(set.number);
        QSvgRenderer* svg = rendererOf(*deck);
        if (options.log)
            *options.log << "  set " << set.number << " \"" << set.listText
                         << "\": " << deck->key.toStdString() << "\n";
        const int largeWidth = set.wide ? 146 : 126;
        for (const auto& [w, h, size] :
             {std::tuple{69, 94, ""}, std::tuple{largeWidth, 198, "B"}}) {
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 2; rank <= 14; ++rank) {
                    // Pip cards and aces of sets that borrow them are in the lending set.
                    const char* own = rank <= 10   ? set.pipSuffix
                                      : rank == 14 ? set.aceSuffix
                                                   : set.suffix;
                    if (std::string_view(own) != set.suffix) continue;
                    const QString id = cardElement(*svg, suit, rank);
                    if (id.isEmpty()) {
                        why = deck->key.toStdString() + " lacks a card";
                        return false;
                    }
                    QImage face = renderElement(*svg, id, w, h);
                    invertEllipse(face);
                    writer.addRcData(faceResourceName(set, static_cast<TSuit>(suit), rank, size),
                                     pngBytes(face));
                }
            for (bool red : {true, false}) {
                const QString id = jokerElement(*svg, red);
                const QImage joker =
                    id.isEmpty() ? drawnJoker(red, w, h) : renderElement(*svg, id, w, h);
                writer.addRcData(jokerResourceName(set, red, size), pngBytes(joker));
            }
        }
        ++sets;
    }
    // Fails when no face set in the table matched this pack and the selection.
    if (!sets) {
        why = "no face set selected for this pack";
        return false;
    }
    return true;
}

namespace {

// Rotates each pixel's hue by degrees and leaves grey pixels, whose hue is -1, as they were: h =
// 300 shifted by 120 becomes 60. A multiple of 360 returns the source unchanged.
QImage hueShifted(const QImage& source, int degrees) {
    if (degrees % 360 == 0) return source;
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QColor c = QColor::fromRgba(row[x]);
            int h, s, v, a;
            c.getHsv(&h, &s, &v, &a);
            if (h >= 0) c.setHsv((h + degrees) % 360, s, v, a);
            row[x] = c.rgba();
        }
    }
    return out;
}

struct BackSource {
    Deck* deck;
    QString id;
};

} // namespace

bool addBackSets(TPackWriter& writer, const TBuildOptions& options, std::string& why) {
    auto& decks = art().decks;
    // Every deck's own back first, then the extra backs some decks carry.
    std::vector<BackSource> sources;
    QStringList extras = {"red_back", "blue_back", "green_back"};
    for (int i = 1; i <= 9; ++i) extras << QString("back_c%1").arg(i);
    // All plain "back" elements are collected before any extra colour backs, and each must cover
    // the card; in quick mode the first source ends both passes.
    for (const bool extra : {false, true})
        for (auto& d : decks) {
            if (options.quick && !sources.empty()) break;
            QSvgRenderer* svg = rendererOf(*d);
            if (!svg) continue;
            for (const QString& id : extra ? extras : QStringList{"back"})
                if (svg->elementExists(id) && coversCard(renderElement(*svg, id, 69, 94)))
                    sources.push_back({d.get(), id});
        }
    if (sources.empty()) {
        why = "no card backs found in the SVG decks";
        return false;
    }
    // Each back set is one deck's back in as many colourings as the set has backs; set 0's
    // narrow backs come from the first deck's.
    const auto addSet = [&](const TBackSet& set, const BackSource& src,
                            std::initializer_list<std::tuple<int, int, const char*>> sizes) {
        QSvgRenderer& svg = *rendererOf(*src.deck);
        for (const auto& [w, h, size] : sizes) {
            const QImage base = renderElement(svg, src.id, w, h);
            // The colourings are spread evenly around the hue circle: with 4 backs the shifts are
            // 0, 90, 180 and 270 degrees, so back 1 keeps its own colours.
            for (int back = 1; back <= set.backs; ++back)
                writer.addRcData(backResourceName(set, back, size),
                                 pngBytes(hueShifted(base, (back - 1) * 360 / set.backs)));
        }
    };
    for (const TBackSet& set : backSets()) {
        if (set.number == 0) {
            // Set 0 gets only the 126×198 "U" backs, from the first source found.
            addSet(set, sources.front(), {{126, 198, "U"}});
            continue;
        }
        // Sources are handed out by set number modulo their count: with 5 sources, set 7 uses
        // sources[2].
        const BackSource& src = sources[static_cast<std::size_t>(set.number) % sources.size()];
        if (options.log)
            *options.log << "  backs " << set.number << " \"" << set.listText
                         << "\": " << src.deck->key.toStdString() << " " << src.id.toStdString()
                         << "\n";
        addSet(set, src, {{69, 94, ""}, {146, 198, "B"}, {126, 198, "U"}});
    }
    return true;
}

} // namespace vantor::tool
