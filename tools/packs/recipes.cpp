/*
 * Maps files to resource types, adds NAME=FILE arguments to a writer for `pack`, and lists the
 * recipes and artwork sources that `build` uses. What each list contains depends on the
 * compile-time feature macros. Without the SVG feature the three face packs still get recipes, but
 * these always fail with a reason. The artwork sources are looked up afresh on each call, and the
 * eSpeak program and the sound font appear only when they are found on this machine.
 */
#include "recipes.h"

#include "packs/card_sets.h"

#ifdef VANTOR_PACKS_WITH_VOICE
#include "media/cues.h"
#ifdef VANTOR_PACKS_WITH_VOICE
#include "media/midi_player.h"
#endif
#endif

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace vantor::tool {
namespace fs = std::filesystem;

// The extension is compared in lowercase, so "CARD.JPG" is JPEG. A file with no extension, or any
// other extension, is stored as RCDATA.
TResourceName resourceTypeForFile(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") return TResourceName(kResourceJpeg);
    if (ext == ".gif") return TResourceName(kResourceGif);
    if (ext == ".bmp") return TResourceName(kResourceBitmap);
    return TResourceName(kResourceRcData);
}

// The argument is split at its first '=': "logo=art/x.png" adds art/x.png as "logo", and a bare
// "art/x.png" is added as "x". An empty name, as in "=x.png", is rejected with the same "cannot
// read" message as a missing file. The loop stops at the first failure, and the files added before
// it stay in the writer.
bool addFiles(TPackWriter& writer, const std::vector<std::string>& args, std::string& why) {
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        const fs::path file =
            eq == std::string::npos ? fs::path(arg) : fs::path(arg.substr(eq + 1));
        const std::string name = eq == std::string::npos ? file.stem().string() : arg.substr(0, eq);
        std::ifstream in(file, std::ios::binary);
        if (!in || name.empty()) {
            why = "cannot read " + file.string();
            return false;
        }
        // The extra parentheses keep the declaration from being parsed as a function declaration.
        // The whole file is read into memory.
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        const TResourceName type = resourceTypeForFile(file);
        // BITMAP files go through addBitmapFile and every other type through add. The failure
        // message gives both possible causes without telling them apart.
        const bool added = type.isId() && type.id() == kResourceBitmap
                               ? writer.addBitmapFile(name, data)
                               : writer.add(type, name, std::move(data));
        if (!added) {
            why = "cannot add " + file.string() + " as " + name +
                  " (a second resource of that name, or not a BMP file)";
            return false;
        }
    }
    return true;
}

std::vector<TArtworkSource> artworkSources() {
    std::vector<TArtworkSource> sources;
#ifdef VANTOR_PACKS_WITH_SVG
    // Decks are listed only when the SVG feature is compiled in, and the eSpeak program and sound
    // font only when their lookup returns a non-empty path.
    for (const std::string& deck : deckFiles()) sources.push_back({"Card decks", "file", deck});
    // Card indices of the decks that lack a picture, and the backgrounds' lettering.
    sources.push_back({"Fonts", "font", "DejaVu Sans"});
#endif
#ifdef VANTOR_PACKS_WITH_VOICE
    if (const std::string espeak = espeakProgram(); !espeak.empty())
        sources.push_back({"Voices", "file", espeak});
#endif
#ifdef VANTOR_PACKS_WITH_CALENDAR
    sources.push_back({"Calendar pictures", "font", "Noto Color Emoji"});
#endif
#ifdef VANTOR_PACKS_WITH_VOICE
    // The song the packs' and the program's music is rendered with.
    if (const std::filesystem::path font = findSoundFont(); !font.empty())
        sources.push_back({"Sound font", "file", font.string()});
#endif
    return sources;
}

std::vector<TPackRecipe> packRecipes() {
    std::vector<TPackRecipe> recipes;
#ifdef VANTOR_PACKS_WITH_SVG
    for (const char* pack : {kFacePackA, kFacePackB, kFacePackC}) {
        // Only face pack B also gets the back sets. The lambda captures `pack` and `backs` by
        // value, so each recipe keeps its own name after the loop.
        const bool backs = std::string_view(pack) == kFacePackB;
        recipes.push_back({pack,
                           backs ? "card-face sets 32 to 39, card-back sets 1 to 12, narrow backs "
                                   "of set 0"
                           : pack == std::string_view(kFacePackA) ? "card-face sets 1 to 31"
                                                                  : "card-face sets 40 to 47",
                           [pack, backs](TPackWriter& w, const TBuildOptions& o, std::string& why) {
                               if (!addFaceSets(w, pack, o, why)) return false;
                               // Back sets are rendered only after the face sets succeed. For the
                               // other two packs, success of the face sets is enough.
                               return !backs || addBackSets(w, o, why);
                           }});
    }
    recipes.push_back({kBackgroundPack, "background pictures", addBackgrounds});
#else
    // These recipes keep the three face packs known to `build`, so naming one reports the missing
    // feature as a failure instead of "no recipe".
    for (const char* pack : {kFacePackA, kFacePackB, kFacePackC})
        recipes.push_back({pack, "card faces and backs",
                           [](TPackWriter&, const TBuildOptions&, std::string& why) {
                               why = "this vantor-packs was built without Qt Svg";
                               return false;
                           }});
#endif
#ifdef VANTOR_PACKS_WITH_GRAPHICS
    recipes.push_back({kGraphicsPack,
                       "design graphics: purple background, window backgrounds, headers, icons, "
                       "animations, touch strip",
                       addGraphics});
#endif
#ifdef VANTOR_PACKS_WITH_CALENDAR
    recipes.push_back({"ZovCalendar01.dll",
                       "calendar pages: blank page, signs of the zodiac, animals of the years, "
                       "holiday pictures",
                       addCalendarPictures});
#endif
#ifdef VANTOR_PACKS_WITH_RADIO
    recipes.push_back(
        {"ZovRadio02.dll", "radio pictures: switch, volume scale, frame, station logos", addRadio});
#endif
#ifdef VANTOR_PACKS_WITH_VOICE
    recipes.push_back({kVoicePack, "card names spoken in the ten languages", addVoices});
#endif
    return recipes;
}

} // namespace vantor::tool
