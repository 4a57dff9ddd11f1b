// Packs our writer makes: read back by the reader, accepted by MinGW's objdump and windres, and
// every kind of damage reported as unreadable.
#include "pack_test_util.h"
#include "packs/pack.h"
#include "packs/pack_finder.h"
#include "packs/pack_writer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace vantor {
namespace {
using namespace vantor::testing;

// Case is folded one character at a time, Cyrillic included, but one letter never expands into
// two, so "Straße" differs from "STRASSE". Each pair is checked in both directions, so sameAs must
// be symmetric.
TEST(ResourceName, NamesIdsAndCase) {
    struct Case {
        TResourceName a, b;
        bool same;
    };
    // The pair "#70000" and id 4464 shows an oversized number is not cut to 16 bits: 70000 - 65536
    // = 4464, so a cut value would match.
    const Case cases[] = {
        {"Ch02ModB", "CH02MODB", true},
        {"fon07b2b", "Fon07B2B", true},
        {"Ch02Mod", "Ch02ModB", false},
        {"#101", TResourceName(101), true},
        {"#101", "101", false},                 // a plain "101" is a string name
        {"#70000", TResourceName(4464), false}, // too large for an id: a string name
        {"Колода", "КОЛОДА", true},
        {"ёлка", "ЁЛКА", true},
        {"Straße", "STRASSE", false},
        {TResourceName(10), TResourceName(10), true},
        {TResourceName(10), TResourceName(2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.sameAs(c.b), c.same) << c.a.text() << " / " << c.b.text();
        EXPECT_EQ(c.b.sameAs(c.a), c.same) << c.b.text() << " / " << c.a.text();
    }
    // An oversized "#" name keeps its exact text and stays a string name. stored() gives the
    // capitalised form kept in the pack.
    EXPECT_EQ(TResourceName("#70000").text(), "#70000");
    EXPECT_FALSE(TResourceName("#70000").isId());
    EXPECT_EQ(TResourceName("Колода").stored().text(), "КОЛОДА");
    // Type 10 gets the label RCDATA, while a string type is labelled with its own text.
    EXPECT_EQ(resourceTypeLabel(TResourceName(10)), "RCDATA");
    EXPECT_EQ(resourceTypeLabel(TResourceName("Jpeg")), "Jpeg");
}

// Byte i is (i * 31 + seed) modulo 256, so different sizes or seeds give contents a mixed-up read
// would not match. For example, seed 1 gives 1, 32, 63, 94.
Bytes pattern(std::size_t size, int seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return b;
}

// One resource of every kind the packs use, in mixed case, with ids, a Cyrillic name, a second
// language and an empty resource.
TPackWriter samplePack() {
    // Every add must succeed. The second "Колода" differs only in language 0x0419 and is accepted
    // as a separate resource.
    TPackWriter w;
    EXPECT_TRUE(w.addRcData("Ch02ModB", pattern(1000, 1)));
    EXPECT_TRUE(w.addRcData("Kr2JCorB", pattern(20, 2)));
    EXPECT_TRUE(w.addRcData(TResourceName(7), pattern(33, 3)));
    EXPECT_TRUE(w.addJpeg("Fon07B2B", pattern(5000, 4)));
    EXPECT_TRUE(w.addGif("GSpin", pattern(17, 5)));
    EXPECT_TRUE(w.addBitmapFile("Ob01Mo", smallBmp(8, 3)));
    EXPECT_TRUE(w.add(TResourceName(kResourceRcData), "Колода", pattern(9, 6)));
    EXPECT_TRUE(w.add(TResourceName(kResourceRcData), "Колода", pattern(11, 7), 0x0419));
    // An empty resource is kept and must read back as zero bytes, not as a missing one.
    EXPECT_TRUE(w.addRcData("Empty", {}));
    EXPECT_TRUE(w.add(TResourceName("WAVE"), "WTasoKo", pattern(64, 8)));
    return w;
}

TEST(PackWriter, EverythingWrittenReadsBack) {
    const TPackWriter w = samplePack();
    // build gives an empty result on failure, so it is checked before dereferencing.
    const auto bytes = w.build();
    ASSERT_TRUE(bytes);
    TPack pack;
    ASSERT_EQ(pack.openBytes(*bytes), TPackStatus::Ok) << pack.error();
    EXPECT_TRUE(pack.is64Bit());
    EXPECT_EQ(pack.entries().size(), w.count());
    // Each written resource is matched by type, name and language using the case-blind sameAs, and
    // its bytes must equal what was added.
    for (const TPackResource& r : w.resources()) {
        bool found = false;
        for (const TPackEntry& e : pack.entries()) {
            if (!e.type.sameAs(r.type) || !e.name.sameAs(r.name) || e.language != r.language)
                continue;
            found = true;
            EXPECT_EQ(pack.read(e), r.data) << r.name.text();
        }
        EXPECT_TRUE(found) << r.name.text();
    }
    // The named readers find resources whatever the case of the requested name.
    EXPECT_EQ(pack.readBitmapFile("ob01mo"), smallBmp(8, 3));
    EXPECT_EQ(pack.readJpeg("FON07B2B"), pattern(5000, 4));
    // Of the two "Колода" entries, the language-0 one, pattern(9, 6), is returned and not the
    // 0x0419 copy.
    EXPECT_EQ(pack.readRcData("колода"), pattern(9, 6)); // the neutral language first
    EXPECT_EQ(pack.readRcData("Empty"), Bytes{});
    // A missing name gives no result at all, unlike the empty resource, which gives present but
    // empty bytes.
    EXPECT_FALSE(pack.readRcData("Missing"));
}

// The PE signature offset is read from e_lfanew at 0x3C. The optional header starts 24 bytes after
// it: a 4-byte signature and a 20-byte file header. The section table starts 240 bytes later, the
// size of a PE32+ optional header with 16 data directories. The offsets checked are section
// alignment (+32), file alignment (+36), size of image (+56) and checksum (+64).
TEST(PackWriter, LayoutIsWhatTheLoaderExpects) {
    auto bytes = samplePack().build();
    ASSERT_TRUE(bytes);
    const Bytes& b = *bytes;
    const std::uint32_t pe = le32(b, 0x3C);
    const std::size_t opt = pe + 24, section = opt + 240;
    // 0x4550 is the "PE\0\0" signature read as a little-endian word.
    EXPECT_EQ(le32(b, pe), 0x4550u);
    EXPECT_EQ(le32(b, opt + 32), 0x1000u);        // section alignment
    EXPECT_EQ(le32(b, opt + 36), 0x200u);         // file alignment
    // Size of image must be a multiple of the section alignment. The raw data pointer and the file
    // length must be multiples of the file alignment.
    EXPECT_EQ(le32(b, opt + 56) % 0x1000, 0u);    // size of image
    EXPECT_EQ(le32(b, section + 20) % 0x200, 0u); // raw data pointer
    EXPECT_EQ(b.size() % 0x200, 0u);
    // The checksum field must be filled, and must equal what peChecksum computes for the file
    // given that field's offset.
    EXPECT_NE(le32(b, opt + 64), 0u); // checksum
    EXPECT_EQ(le32(b, opt + 64), peChecksum(b, opt + 64));
    // Names are stored in capitals and sorted, string names before ids.
    TPack pack;
    ASSERT_EQ(pack.openBytes(b), TPackStatus::Ok);
    std::vector<std::string> rcdata;
    // Only language-0 RCDATA entries are kept, so the 0x0419 copy of "Колода" drops out. The order
    // of entries() shows the order the writer laid them out.
    for (const TPackEntry& e : pack.entries())
        if (e.type.isId() && e.type.id() == kResourceRcData && e.language == 0)
            rcdata.push_back(e.name.text());
    // Latin names sort before the Cyrillic one, and the id 7 comes after all string names, shown
    // as "#7".
    EXPECT_EQ(rcdata, (std::vector<std::string>{"CH02MODB", "EMPTY", "KR2JCORB", "КОЛОДА", "#7"}));

    TPackWriter plain = samplePack();
    // With the checksum turned off, the field is written as zero.
    plain.setChecksum(false);
    EXPECT_EQ(le32(*plain.build(), opt + 64), 0u);
    // Two builds from the same resources must be byte-for-byte equal, so nothing in the output
    // varies between runs.
    EXPECT_EQ(samplePack().build(), bytes) << "the same resources give the same file";
}

TEST(PackWriter, RefusesDuplicatesWithoutRegardToCase) {
    TPackWriter w;
    EXPECT_TRUE(w.addRcData("Ch02Mod", {1}));
    // "CH02MOD" clashes with "Ch02Mod" under the same type and language. The same name under
    // another type or another language is accepted.
    EXPECT_FALSE(w.addRcData("CH02MOD", {2}));
    EXPECT_TRUE(w.addJpeg("CH02MOD", {2}));                                     // another type
    EXPECT_TRUE(w.add(TResourceName(kResourceRcData), "ch02mod", {3}, 0x0419)); // another language
    // Forty zero bytes are refused as a bitmap file, so count stays at three.
    EXPECT_FALSE(w.addBitmapFile("Bad", Bytes(40, 0)));
    EXPECT_EQ(w.count(), 3u);
}

TEST(PackWriter, EmptyPackIsStillALibrary) {
    // A writer with no resources still builds a file that opens with an empty entry list.
    auto bytes = TPackWriter().build();
    ASSERT_TRUE(bytes);
    TPack pack;
    ASSERT_EQ(pack.openBytes(*bytes), TPackStatus::Ok) << pack.error();
    EXPECT_TRUE(pack.entries().empty());
}

TEST(PackWriter, MinGwObjdumpAndWindresSeeEveryResource) {
    const std::string objdump = "x86_64-w64-mingw32-objdump";
    const std::string windres = "x86_64-w64-mingw32-windres";
    // The test is skipped, not failed, when the MinGW cross tools are absent.
    if (!haveTool(objdump) || !haveTool(windres)) GTEST_SKIP() << "MinGW binutils not installed";
    const auto dir = freshFolder("objdump");
    const TPackWriter w = samplePack();
    std::string error;
    ASSERT_TRUE(w.write(dir / "ZovTest.dll", &error)) << error;

    // run sends the command's output to p.txt and returns its exit code. Paths are single-quoted
    // for the shell.
    ASSERT_EQ(run(objdump + " -p '" + (dir / "ZovTest.dll").string() + "'", dir / "p.txt"), 0);
    const std::string listing = readText(dir / "p.txt");
    EXPECT_NE(listing.find("file format pei-x86-64"), std::string::npos) << listing;
    // objdump -p prints one "Leaf:" per data entry, so the count must equal the number of
    // resources added.
    std::size_t leaves = 0;
    for (std::size_t at = listing.find("Leaf:"); at != std::string::npos;
         at = listing.find("Leaf:", at + 1))
        ++leaves;
    EXPECT_EQ(leaves, w.count()) << listing;
    // Names appear in capitals. The string types JPEG, GIF and WAVE appear as names, while the id
    // name 7 and the language 0x0419 appear as IDs.
    for (const char* name :
         {"]: CH02MODB,", "]: KR2JCORB,", "]: FON07B2B,", "]: GSPIN,", "]: OB01MO,", "]: EMPTY,",
          "]: JPEG,", "]: GIF,", "]: WAVE,", "]: WTASOKO,", "ID: 0x000007,", "ID: 0x000419,"})
        EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;

    // windres reads the library back as its own input and writes a resource script.
    ASSERT_EQ(run(windres + " -i '" + (dir / "ZovTest.dll").string() + "' -O rc -o '" +
                      (dir / "out.rc").string() + "'",
                  dir / "windres.log"),
              0)
        << readText(dir / "windres.log");
    // The resource script windres writes must mention each listed name.
    const std::string script = readText(dir / "out.rc");
    for (const char* name : {"CH02MODB", "KR2JCORB", "FON07B2B", "GSPIN", "OB01MO", "WTASOKO"})
        EXPECT_NE(script.find(name), std::string::npos) << name;
    std::filesystem::remove_all(dir);
}

TEST(PackWriter, PefileAgreesOnChecksumAndResources) {
    // The system python3 is used if present, otherwise whatever python3 is on the path. The test
    // is skipped when pefile cannot be imported.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    if (run(python + " -c 'import pefile' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pefile not installed";
    const auto dir = freshFolder("pefile");
    const TPackWriter w = samplePack();
    ASSERT_TRUE(w.write(dir / "ZovTest.dll"));
    // The script fails on a bad checksum or when the DLL flag 0x2000 is missing from the file
    // header. Otherwise it prints type, name, language and data length for every leaf.
    writeText(dir / "check.py",
              "import pefile, sys\n"
              "pe = pefile.PE(sys.argv[1])\n"
              "assert pe.verify_checksum(), 'checksum'\n"
              "assert pe.FILE_HEADER.Characteristics & 0x2000, 'not a DLL'\n"
              "for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:\n"
              "    for n in t.directory.entries:\n"
              "        for l in n.directory.entries:\n"
              "            d = l.data.struct\n"
              "            data = pe.get_data(d.OffsetToData, d.Size)\n"
              "            print(t.name or t.id, n.name or n.id, l.id, len(data))\n");
    ASSERT_EQ(run(python + " '" + (dir / "check.py").string() + "' '" +
                      (dir / "ZovTest.dll").string() + "'",
                  dir / "out.txt"),
              0)
        << readText(dir / "out.txt");
    const std::string out = readText(dir / "out.txt");
    // For each resource, the line the script would print is built: ids as decimal numbers, string
    // names as text(), then language and size. pefile must therefore find every resource with the
    // size the writer recorded.
    for (const TPackResource& r : w.resources()) {
        const std::string type = r.type.isId() ? std::to_string(r.type.id()) : r.type.text();
        const std::string name = r.name.isId() ? std::to_string(r.name.id()) : r.name.text();
        const std::string line = type + " " + name + " " + std::to_string(r.language) + " " +
                                 std::to_string(r.data.size()) + "\n";
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
    std::filesystem::remove_all(dir);
}

// Offsets inside a pack our writer made, for breaking it on purpose.
struct Layout {
    // File offsets of the PE header, optional header and first section header. Also the resource
    // root, the first type's name table, the first name's language table and the first language's
    // data entry.
    std::size_t pe, opt, section, root, typeTable, langTable, dataEntry;
};

// Each step follows the first entry of a table: 8 bytes after the 16-byte directory header, whose
// second word is an offset from the root. The high bit marks a subdirectory and is masked off; the
// leaf offset is used unmasked. The root is taken as the section's raw data pointer.
Layout layoutOf(const Bytes& b) {
    Layout l{};
    l.pe = le32(b, 0x3C);
    l.opt = l.pe + 24;
    l.section = l.opt + 240;
    l.root = le32(b, l.section + 20);
    l.typeTable = l.root + (le32(b, l.root + 16 + 4) & 0x7FFFFFFF);
    l.langTable = l.root + (le32(b, l.typeTable + 16 + 4) & 0x7FFFFFFF);
    l.dataEntry = l.root + le32(b, l.langTable + 16 + 4);
    return l;
}

// A named change that is applied to a freshly built pack and its layout.
struct Damage {
    const char* what;
    std::function<void(Bytes&, const Layout&)> apply;
};

class DamagedPack : public ::testing::TestWithParam<Damage> {};

// Each damage is applied to a two-resource pack. Opening must report Unreadable within 20 seconds,
// so looping tables must be caught rather than followed. A failed open must leave an error text,
// no open state, no entries and nothing to read.
TEST_P(DamagedPack, IsUnreadable) {
    TPackWriter w;
    w.addRcData("Ch02ModB", pattern(1000, 1));
    w.addJpeg("Fon07B2B", pattern(3000, 2));
    Bytes bytes = *w.build();
    const Layout layout = layoutOf(bytes);
    GetParam().apply(bytes, layout);

    const auto start = std::chrono::steady_clock::now();
    TPack pack;
    EXPECT_EQ(pack.openBytes(bytes), TPackStatus::Unreadable) << GetParam().what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "no hang";
    EXPECT_FALSE(pack.error().empty());
    EXPECT_FALSE(pack.isOpen());
    EXPECT_TRUE(pack.entries().empty());
    EXPECT_FALSE(pack.readRcData("Ch02ModB"));
}

// Truncates to size bytes, or leaves the file alone when it is already shorter.
const auto cut = [](std::size_t size) {
    return [size](Bytes& b, const Layout&) { b.resize(std::min(size, b.size())); };
};

// Cases are named case0, case1 and so on, in list order. The `what` text identifies the damage in
// failure messages.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedPack,
                         ::
                             testing::Values(Damage{"empty file", cut(0)},
                                             Damage{"cut inside the DOS header", cut(40)},
                                             Damage{"cut inside the PE header", cut(0x90)},
                                             Damage{"cut inside the section table",
                                                    cut(0x80 + 24 + 240 + 20)},
                                             Damage{"cut inside the directory",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Keeps the 16-byte root header and the first word
                                                        // of its first entry, cutting off that entry's
                                                        // offset word.
                                                        b.resize(l.root + 20);
                                                    }},
                                             Damage{"cut inside the data",
                                                    [](Bytes& b, const Layout&) {
                                                        b.resize(b.size() - 1000);
                                                    }},
                                             Damage{"wrong MZ magic",
                                                    [](Bytes& b, const Layout&) {
                                                        b[0] = 'Z', b[1] = 'M';
                                                    }},
                                             Damage{"wrong PE signature",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Changes the second byte of the "PE\0\0" signature.
                                                        b[l.pe + 1] = 'X';
                                                    }},
                                             Damage{"PE header beyond the end",
                                                    [](Bytes& b, const Layout&) {
                                                        // Points e_lfanew far past the end of the file.
                                                        putLe32(b, 0x3C, 0x7FFFFFF0);
                                                    }},
                                             Damage{"unknown optional header",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Replaces the optional header magic with a value
                                                        // that is neither PE32 (0x10B) nor PE32+ (0x20B).
                                                        putLe16(b, l.opt, 0x30B);
                                                    }},
                                             Damage{"optional header too short",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Sets SizeOfOptionalHeader, at offset 16 of the
                                                        // file header, to 20 bytes.
                                                        putLe16(b, l.pe + 4 + 16, 20);
                                                    }},
                                             Damage{"absurd number of sections",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Sets NumberOfSections to 65535.
                                                        putLe16(b, l.pe + 4 + 2, 0xFFFF);
                                                    }},
                                             Damage{"resource directory outside every section",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Moves the resource directory's RVA, the second
                                                        // data directory at optional header offset 112, to
                                                        // 0x50000.
                                                        putLe32(b, l.opt + 112 + 16, 0x50000);
                                                    }},
                                             Damage{"section raw data beyond the end",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Moves PointerToRawData in the section header far
                                                        // beyond the file.
                                                        putLe32(b, l.section + 20, 0x7FFFFE00);
                                                    }},
                                             Damage{"type table loops to the root",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Makes the first root entry a subdirectory at
                                                        // offset 0, so following it would reach the root
                                                        // again.
                                                        putLe32(b, l.root + 16 + 4, 0x80000000);
                                                    }},
                                             Damage{"language table loops to the type table",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Makes the first type-table entry point at the type
                                                        // table itself.
                                                        putLe32(b, l.typeTable + 16 + 4,
                                                                0x80000000 |
                                                                    static_cast<std::uint32_t>(
                                                                        l.typeTable - l.root));
                                                    }},
                                             Damage{"name beyond the section",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Turns the first name into a string name whose text
                                                        // lies 0xFFFF00 bytes from the root.
                                                        putLe32(b, l.typeTable + 16, 0x80FFFF00);
                                                    }},
                                             Damage{
                                                 "name longer than the section",
                                                 [](Bytes& b, const Layout& l) {
                                                     // Reads that string name's offset and sets its
                                                     // 16-bit length word to 65535 characters.
                                                     const std::size_t name =
                                                         l.root +
                                                         (le32(b, l.typeTable + 16) & 0x7FFFFFFF);
                                                     putLe16(b, name, 0xFFFF);
                                                 }},
                                             Damage{"data beyond the end of the file",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Moves the data RVA of the first leaf far past the
                                                        // file.
                                                        putLe32(b, l.dataEntry, 0x7FFFF000);
                                                    }},
                                             Damage{"absurd data size",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Sets a size near 4 GiB, so any 32-bit sum with the
                                                        // data RVA wraps around.
                                                        putLe32(b, l.dataEntry + 4, 0xFFFFFFF0);
                                                    }},
                                             Damage{"data size past its section",
                                                    [](Bytes& b, const Layout& l) {
                                                        putLe32(b, l.dataEntry + 4, 0x3000);
                                                    }},
                                             Damage{"data entry beyond the section",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Points the first language entry at a data entry
                                                        // far past the section.
                                                        putLe32(b, l.langTable + 16 + 4,
                                                                0x7FFFFFF0);
                                                    }},
                                             Damage{"absurd entry counts",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Sets both the named and the id entry counts of the
                                                        // root to 65535.
                                                        putLe16(b, l.root + 12, 0xFFFF);
                                                        putLe16(b, l.root + 14, 0xFFFF);
                                                    }},
                                             Damage{"data where a table belongs",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Clears the high bit of the root entry, so a data
                                                        // entry is found where a type table belongs.
                                                        putLe32(b, l.root + 16 + 4, 0x20);
                                                    }},
                                             Damage{"table where data belongs",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Gives the language entry the high bit with offset
                                                        // 0, so a subdirectory is found where a data entry
                                                        // belongs.
                                                        putLe32(b, l.langTable + 16 + 4,
                                                                0x80000000);
                                                    }},
                                             Damage{"id with high bits",
                                                    [](Bytes& b, const Layout& l) {
                                                        // Sets bits above the low 16 in the language id
                                                        // word.
                                                        putLe32(b, l.langTable + 16, 0x00120000);
                                                    }}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A path that does not exist gives Missing, while a folder or a file that is not a PE image gives
// Unreadable with an error text.
TEST(PackFile, MissingDamagedAndRealFiles) {
    const auto dir = freshFolder("file");
    TPack pack;
    EXPECT_EQ(pack.open(dir / "ZovNothing.dll"), TPackStatus::Missing);
    EXPECT_EQ(pack.open(dir), TPackStatus::Unreadable); // a folder
    writeFile(dir / "text.dll", Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(pack.open(dir / "text.dll"), TPackStatus::Unreadable);
    EXPECT_FALSE(pack.error().empty());
    ASSERT_TRUE(samplePack().write(dir / "ZovTest.dll"));
    ASSERT_EQ(pack.open(dir / "ZovTest.dll"), TPackStatus::Ok) << pack.error();
    EXPECT_EQ(pack.readJpeg("Fon07B2B"), pattern(5000, 4));
    EXPECT_EQ(pack.readBitmapFile("Ob01Mo"), smallBmp(8, 3));
    // Moving the object carries the open file along.
    TPack other = std::move(pack);
    EXPECT_EQ(other.readGif("GSpin"), pattern(17, 5));
    // A pack cut short while it is open (replaced by a download) fails its reads, no more.
    TPackWriter big;
    big.addRcData("Big", pattern(100000, 9));
    ASSERT_TRUE(big.write(dir / "ZovBig.dll"));
    ASSERT_EQ(pack.open(dir / "ZovBig.dll"), TPackStatus::Ok);
    // After opening, the file is cut to 0x800 bytes, far short of the 100000-byte resource. The
    // read then returns nothing and the test carries on.
    std::filesystem::resize_file(dir / "ZovBig.dll", 0x800);
    EXPECT_FALSE(pack.readRcData("Big"));
    std::filesystem::remove_all(dir);
}

TEST(PackFinder, HomeFolderFirstThenSharedFolder) {
    const auto dir = freshFolder("find");
    const auto home = dir / "vantor4";
    std::filesystem::create_directories(home);
    // VANTOR_HOME is saved and pointed at the home folder, then restored or unset at the end, so
    // later tests see the old environment.
    const char* saved = std::getenv("VANTOR_HOME");
    const std::string savedValue = saved ? saved : "";
    ::setenv("VANTOR_HOME", home.c_str(), 1);

    TPackWriter a;
    a.addRcData("Where", {'s'});
    ASSERT_TRUE(a.write(dir / "ZovCards06A.dll"));
    TPackWriter b;
    b.addRcData("Where", {'h'});
    ASSERT_TRUE(b.write(home / "ZovCards06A.dll"));
    ASSERT_TRUE(a.write(dir / "zovbackg03.dll")); // lower case on disk, shared folder only

    // The home copy wins over the copy in dir. The lookup ignores case on disk, and a name with a
    // folder part or an empty name finds nothing.
    EXPECT_EQ(findPack("ZovCards06A.dll"), home / "ZovCards06A.dll");
    EXPECT_EQ(findPack("ZovBackG03.dll"), dir / "zovbackg03.dll");
    EXPECT_FALSE(findPack("ZovCGraph1.dll"));
    EXPECT_FALSE(findPack("../ZovCards06A.dll"));
    EXPECT_FALSE(findPack(""));

    TPack pack;
    // openPack reads the home copy ('h'), and after that copy is removed it opens the copy in dir
    // ('s').
    ASSERT_EQ(pack.openPack("ZovCards06A.dll"), TPackStatus::Ok);
    EXPECT_EQ(pack.readRcData("where"), Bytes{'h'});
    std::filesystem::remove(home / "ZovCards06A.dll");
    ASSERT_EQ(pack.openPack("ZovCards06A.dll"), TPackStatus::Ok);
    EXPECT_EQ(pack.readRcData("where"), Bytes{'s'});
    // A failed openPack leaves the previously open pack closed.
    EXPECT_EQ(pack.openPack("ZovCGraph1.dll"), TPackStatus::Missing);
    EXPECT_FALSE(pack.isOpen());

    if (saved)
        ::setenv("VANTOR_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("VANTOR_HOME");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vantor
