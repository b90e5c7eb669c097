// The dialog template in memory: its DLGTEMPLATE bytes at the offsets of the
// window system's layout, the block read back, the archive form and damaged
// archives, and the 8-bit to UTF-16 rule of its texts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Core/Graph/DlgTemplateView.h"
#include "Core/Graph/DynTempl.h"
#include "Core/Text/Utf16Text.h"
#include "Platform/FailingDisk.h"

namespace {

// Styles in these tests are plain values carried through unchanged: the layout test expects
// kButtonStyle back as the first 4 bytes of each item, at offsets 32 and 80.
constexpr std::uint32_t kButtonStyle = 0x50010000;
constexpr std::uint32_t kTreeStyle = 0x50810087;

// Reads byte by byte, so neither alignment nor the host's byte order matters. Nothing checks the
// block's end: the caller has to know that nOffset + nWidth lies inside it. Widths above 4 would
// not fit the result.
unsigned Field(const void *pBlock, std::size_t nOffset, int nWidth) {
    const auto *p = static_cast<const std::uint8_t *>(pBlock) + nOffset;
    unsigned n = 0;
    // The highest byte goes in first. The bytes EB 03 give n = 3 and then 0x3EB, which is 1003.
    for (int i = nWidth - 1; i >= 0; --i) n = (n << 8) | p[i];
    return n;
}

// UTF-16 units of an ASCII text with its zero, as little-endian bytes.
std::vector<std::uint8_t> WideBytes(const char *text) {
    std::vector<std::uint8_t> bytes;
    for (const char *p = text;; ++p) {
        bytes.push_back(static_cast<std::uint8_t>(*p));
        bytes.push_back(0);
        // The zero is pushed before the loop ends, so "OK" gives 6 bytes. A comparison then also
        // fails if the text in the block runs on longer.
        if (*p == 0) break;
    }
    return bytes;
}

// Compares as many bytes as expected holds and knows no block size, so the size has to be checked
// before this is called.
bool BytesAt(const void *pBlock, std::size_t nOffset, const std::vector<std::uint8_t> &expected) {
    return std::memcmp(static_cast<const std::uint8_t *>(pBlock) + nOffset, expected.data(), expected.size()) == 0;
}

struct SField {
    std::size_t nOffset;
    int nWidth;  // bytes
    unsigned nValue;
};

struct SWide {
    std::size_t nOffset;
    const char *pszText;
};

// One row of the layout test. The fill function gets a new template; nSize is the exact size of
// the block, fill included, and all offsets count from the block's start.
struct SLayoutCase {
    const char *pszName;
    std::function<void(CDynDlgTemplate &)> fill;
    std::size_t nSize;
    std::vector<SField> fields;
    std::vector<SWide> texts;
};

// The item count of 2 in the header is not passed in, it comes from the two AddItem calls. The
// first item starts at 32, its class at 32 + 18 = 50, its title at 64 and its creation-data size
// at 78; it ends at 80, where the second starts without any fill.
void TwoButtons(CDynDlgTemplate &t) {
    t.SetHeader(0x80C80000, 0x50000, 10, 20, 200, 100);
    t.SetTitle("Abc");
    t.AddItem(5, 6, 30, 12, 1003, kButtonStyle, "Button", "&Close");
    t.AddItem(40, 6, 30, 12, 2, kButtonStyle, "Button", "OK");
}

TEST(DynDlgTemplate, TemplateBytesFollowTheWindowSystemLayout) {
    const std::uint8_t data5[5] = {1, 2, 3, 4, 5};
    const SLayoutCase cases[] = {
        // Header 18 + 2 + 2 + 8 = 30 -> 32; item 18 + 14 + 14 + 2 = 48; item 18 + 14 + 6 + 2 = 40.
        {"title and two buttons", TwoButtons, 32 + 48 + 40,
         {{0, 4, 0x80C80000}, {4, 4, 0x50000}, {8, 2, 2}, {10, 2, 10}, {12, 2, 20}, {14, 2, 200}, {16, 2, 100},
          {18, 2, 0}, {20, 2, 0}, {30, 2, 0},
          {32, 4, kButtonStyle}, {40, 2, 5}, {42, 2, 6}, {44, 2, 30}, {46, 2, 12}, {48, 2, 1003}, {78, 2, 0},
          {80, 4, kButtonStyle}, {96, 2, 2}, {118, 2, 0}},
         {{22, "Abc"}, {50, "Button"}, {64, "&Close"}, {98, "Button"}, {112, "OK"}}},
        // Item 18 + 14 + 2 + 2 + 5 = 41 -> 44, its size word 5 and the bytes, zero fill after.
        {"creation data of 5 bytes",
         [&](CDynDlgTemplate &t) { t.AddItem(0, 0, 10, 10, 1001, kTreeStyle, "Button", "", 5, data5); }, 24 + 44,
         {{8, 2, 1}, {24 + 32, 2, 0}, {24 + 34, 2, 5}, {24 + 36, 1, 1}, {24 + 40, 1, 5}, {24 + 41, 1, 0}},
         {{24 + 18, "Button"}}},
        // The face counts in the size (18 + 6 + 12 + 2 = 38 -> 40) but is not written.
        {"face without DS_SETFONT",
         [](CDynDlgTemplate &t) {
             // With no SetHeader call the style stays 0, so the word at 26, straight after the
             // title, has to be zero and not the 9 of the point size.
             t.SetTitle("T");
             t.SetFont(9, "Arial");
         },
         40, {{0, 4, 0}, {22, 2, 'T'}, {24, 2, 0}, {26, 2, 0}}, {}},
        // 18 + 6 + 2 + 12 = 38 -> 40: the point size follows the title, then the face.
        {"DS_SETFONT with point size and face",
         [](CDynDlgTemplate &t) {
             // The title takes 22 to 25, the point size stands at 26 and the face starts at 28.
             // Its five letters put the closing zero at 38.
             t.SetHeader(kDsSetFont, 0, 0, 0, 50, 40);
             t.SetTitle("T");
             t.SetFont(9, "Arial");
         },
         40, {{0, 4, kDsSetFont}, {26, 2, 9}, {38, 2, 0}}, {{22, "T"}, {28, "Arial"}}},
        // Without a face DS_SETFONT still writes the point size and an empty face.
        {"DS_SETFONT without face",
         [](CDynDlgTemplate &t) {
             // The title was not set and takes one zero unit at 22. The point size at 24 and the
             // empty face at 26 end at 28, which is a multiple of 4, so the item starts there and
             // its id is at 28 + 16.
             t.SetHeader(kDsSetFont, 0, 0, 0, 50, 40);
             t.SetFont(8, nullptr);
             t.AddItem(0, 0, 1, 1, 7, 0, "Button", "x");
         },
         28 + 40, {{24, 2, 8}, {26, 2, 0}, {28 + 16, 2, 7}}, {{28 + 18, "Button"}}},
        // After Clear the strings are absent: written empty, and no item is counted.
        {"cleared",
         [](CDynDlgTemplate &t) {
             // Clear keeps the style of the header but sets the item count back to 0. What remains
             // is 18 bytes of header and three empty strings of 2 bytes each: 24.
             TwoButtons(t);
             t.Clear();
         },
         24, {{0, 4, 0x80C80000}, {8, 2, 0}, {18, 2, 0}, {20, 2, 0}, {22, 2, 0}}, {}},
    };
    for (const SLayoutCase &c : cases) {
        SCOPED_TRACE(c.pszName);
        CDynDlgTemplate templ;
        c.fill(templ);
        // This has to stop the test on a mismatch, because the offsets read below are only known
        // to be inside the block when its size is the expected one.
        ASSERT_EQ(templ.GetTemplateSize(), c.nSize);
        const void *pBlock = templ.GetTemplate();
        ASSERT_NE(pBlock, nullptr);
        for (const SField &f : c.fields) EXPECT_EQ(Field(pBlock, f.nOffset, f.nWidth), f.nValue) << "offset " << f.nOffset;
        for (const SWide &w : c.texts) EXPECT_TRUE(BytesAt(pBlock, w.nOffset, WideBytes(w.pszText))) << w.pszText;
        // Every item starts on a multiple of 4 and the block reads back whole.
        SDlgTemplateView view;
        ASSERT_EQ(ReadDlgTemplate(pBlock, c.nSize, &view), 0);
        EXPECT_EQ(view.arrItems.size(), templ.GetItems().size());
    }
}

TEST(DynDlgTemplate, TemplateIsBuiltOnceUntilFreed) {
    CDynDlgTemplate templ;
    TwoButtons(templ);
    const void *pFirst = templ.GetTemplate();
    ASSERT_NE(pFirst, nullptr);
    // A second call does not hand out the existing block again, so a caller has to keep the first
    // pointer until FreeTemplate.
    EXPECT_EQ(templ.GetTemplate(), nullptr) << "built already";
    templ.FreeTemplate();
    EXPECT_NE(templ.GetTemplate(), nullptr) << "items and strings stay after FreeTemplate";

    // No memory for the block: null, and the next call builds.
    templ.FreeTemplate();
    // The block has to be freed before this point. Otherwise the null below would come from the
    // block that exists already and would say nothing about the failed allocation.
    kvt::SetFaults(kvt::EFault::kAlloc, 0, 1);
    // A check that does not end the test, so ClearFaults is reached even when it fails and the
    // fault does not leak into later tests.
    EXPECT_EQ(templ.GetTemplate(), nullptr);
    kvt::ClearFaults();
    EXPECT_NE(templ.GetTemplate(), nullptr);
}

TEST(DynDlgTemplate, BlockReadsBackAsTheTemplateSaysAndNeverPastItsEnd) {
    CDynDlgTemplate templ;
    templ.SetHeader(0x80CF0800 | kDsSetFont, 0, 3, 4, 300, 200);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it, and "e" is one.
    templ.SetTitle("Gr\xC3\xB6\xC3\x9F" "e");  // UTF-8 "Größe"
    templ.SetFont(10, "MS Sans Serif");
    templ.AddItem(4, 8, 100, 150, 1001, kTreeStyle, "SysTreeView32", "");
    templ.AddItem(5, 170, 30, 12, 2, 0x50000000, "Button", "&Close");
    const std::size_t nSize = templ.GetTemplateSize();
    const void *pBlock = templ.GetTemplate();
    SDlgTemplateView view;
    ASSERT_EQ(ReadDlgTemplate(pBlock, nSize, &view), 0);
    EXPECT_EQ(view.dwStyle, 0x80CF0800 | kDsSetFont);
    EXPECT_EQ(view.cx, 300);
    EXPECT_EQ(view.sTitle, "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_TRUE(view.bHasFont);
    EXPECT_EQ(view.nPointSize, 10);
    EXPECT_EQ(view.sFace, "MS Sans Serif");
    ASSERT_EQ(view.arrItems.size(), 2u);
    EXPECT_EQ(view.arrItems[0].sClass, "SysTreeView32");
    EXPECT_EQ(view.arrItems[0].nId, 1001);
    EXPECT_EQ(view.arrItems[1].sTitle, "&Close");
    EXPECT_EQ(view.arrItems[1].y, 170);

    // Every cut block fails cleanly (the sanitizers watch the reads).
    for (std::size_t n = 0; n < nSize - 3; ++n) {
        // The copy holds exactly n bytes on the heap, so a read beyond them is noticed. The loop
        // ends before the last 3 bytes, since rounding up to a multiple of 4 can add that many
        // bytes of mere fill.
        std::vector<std::uint8_t> cut(static_cast<const std::uint8_t *>(pBlock),
                                      static_cast<const std::uint8_t *>(pBlock) + n);
        EXPECT_EQ(ReadDlgTemplate(cut.data(), cut.size(), &view), -1) << n;
        // The view still holds the two items of the good read when the loop starts, so this also
        // shows that a failed read empties the list.
        EXPECT_TRUE(view.arrItems.empty());
    }
    EXPECT_EQ(ReadDlgTemplate(nullptr, 0, &view), -1);

    // An item class given as the window system's ordinal.
    const std::uint8_t ordinal[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // header, 1 item
                                    0, 0, 0, 0, 0, 0,                                    // menu, class, title
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0,  // item, id 9
                                    0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0};
    // Header and three empty strings end at 24, so the item follows directly and its class is at
    // 24 + 18 = 42. The block is 50 bytes long: a last item is accepted without fill up to 52. The
    // reader gives the class by name, so users of the view need not know ordinals.
    ASSERT_EQ(ReadDlgTemplate(ordinal, sizeof ordinal, &view), 0);
    ASSERT_EQ(view.arrItems.size(), 1u);
    EXPECT_EQ(view.arrItems[0].sClass, "Button");
}

// Sets the menu, title, font and creation data so that the archive has something in each of these
// places. The damage test patches fixed offsets that follow from the lengths of "M", "Config" and
// "Tahoma"; a change to these texts moves them. The data array is gone when this returns, so the
// item has to hold its own copy.
void FillForArchive(CDynDlgTemplate &templ) {
    const std::uint8_t data[3] = {7, 8, 9};
    templ.SetHeader(0x80CF0800 | kDsSetFont, 0x50000, 1, 2, 300, 200);
    templ.SetTitle("Config");
    templ.SetMenu(u"M");
    templ.SetFont(8, "Tahoma");
    templ.AddItem(4, 8, 100, 150, 1001, kTreeStyle, "SysTreeView32", "", 3, data);
    templ.AddItem(5, 170, 30, 12, 2, 0x50000000, "Button", "&Close");
}

// An archive made without bytes is written to, one made from bytes is read from; Serialize serves
// both directions.
std::vector<std::uint8_t> ArchiveOf(CDynDlgTemplate &templ) {
    CArchive ar;
    templ.Serialize(ar);
    return ar.GetBytes();
}

TEST(DynDlgTemplate, ArchiveRoundTripGivesTheSameTemplate) {
    CDynDlgTemplate original;
    FillForArchive(original);
    const std::vector<std::uint8_t> bytes = ArchiveOf(original);

    CDynDlgTemplate copy;
    copy.AddItem(0, 0, 1, 1, 5, 0, "Button", "old");  // reading clears first
    CArchive in(bytes);
    copy.Serialize(in);
    ASSERT_FALSE(in.IsFailed());
    // Reading has to use up exactly what writing produced; a field handled in only one direction
    // would leave bytes over or run short.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(copy.GetStyle(), original.GetStyle());
    EXPECT_EQ(copy.GetExStyle(), 0x50000u);
    EXPECT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy.GetX(), 1);
    EXPECT_EQ(copy.GetCy(), 200);
    EXPECT_EQ(copy.GetPointSize(), 8);
    EXPECT_EQ(copy.GetMenu(), original.GetMenu());
    EXPECT_EQ(copy.GetTitle(), original.GetTitle());
    EXPECT_EQ(copy.GetFace(), original.GetFace());
    ASSERT_EQ(copy.GetItems().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto &a = *original.GetItems()[i];
        const auto &b = *copy.GetItems()[i];
        EXPECT_EQ(b.GetStyle(), a.GetStyle());
        EXPECT_EQ(b.GetId(), a.GetId());
        EXPECT_EQ(b.GetY(), a.GetY());
        EXPECT_EQ(b.GetClassName(), a.GetClassName());
        EXPECT_EQ(b.GetTitle(), a.GetTitle());
        EXPECT_EQ(b.GetCreationData(), a.GetCreationData());
    }
    // Equal content at different addresses: the copy owns its creation data. The first item is
    // used because it is the one with data.
    EXPECT_NE(copy.GetItems()[0]->GetCreationData().data(), original.GetItems()[0]->GetCreationData().data());
    // The copy builds the same template bytes.
    const std::size_t nSize = original.GetTemplateSize();
    // Equal sizes come first, so that memcmp does not read beyond the shorter block.
    ASSERT_EQ(copy.GetTemplateSize(), nSize);
    EXPECT_EQ(std::memcmp(copy.GetTemplate(), original.GetTemplate(), nSize), 0);
}

TEST(DynDlgTemplate, DamagedArchivesFailAndLeaveTheTemplateEmpty) {
    CDynDlgTemplate original;
    FillForArchive(original);
    const std::vector<std::uint8_t> good = ArchiveOf(original);
    // Offsets in the archive: header 18, menu length at 18 (4 bytes, "M" + 0), class
    // length at 26, title length at 32, point size at 50, face length at 52, item
    // count at 70, then the first item's class tag (schema, name length, name at 78).
    auto patch32 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
        // The vector comes in by value, so the good archive stays as it is for the next case. The
        // low byte is written first, and at() throws if an offset lies outside.
        for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    // Guards for the offsets listed above: the menu's length counts bytes with the zero, 2 units =
    // 4, and the item count is 2. If the archive form moves, the test stops here instead of
    // damaging the wrong field.
    ASSERT_EQ(Field(good.data(), 18, 4), 4u);
    ASSERT_EQ(Field(good.data(), 70, 4), 2u);
    struct SDamage {
        const char *pszName;
        std::vector<std::uint8_t> bytes;
    } damages[] = {
        {"odd length", patch32(good, 18, 3)},
        {"huge length", patch32(good, 18, 0xFFFFFFF0u)},
        {"length beyond the end", patch32(good, 32, static_cast<std::uint32_t>(good.size()))},
        {"text without its zero", [&] {
             // The menu's units are at 22 and 24. The length still says 4, so only the missing
             // zero at the end can make this fail.
             auto b = good;
             b[22 + 2] = 'x';  // the menu's zero unit
             return b;
         }()},
        {"zero inside a text", [&] {
             auto b = good;
             // The high byte of "M" is zero already, so clearing the low one is enough. The text
             // would then end before its stated length.
             b[22] = 0;  // the menu "M" becomes two zero units
             return b;
         }()},
        {"text that reads as an ordinal", [&] {
             auto b = good;
             b[22] = b[23] = 0xFF;
             return b;
         }()},
        {"item count other than the header's", patch32(good, 70, 1)},
        {"wrong class tag", [&] {
             auto b = good;
             b[78] = 'X';
             return b;
         }()},
    };
    std::vector<SDamage> cases(std::begin(damages), std::end(damages));
    // Cuts begin with the empty archive and stay below the full size, so the undamaged archive is
    // not among them.
    for (std::size_t n = 0; n < good.size(); n += 3) cases.push_back({"short", {good.begin(), good.begin() + n}});
    for (const SDamage &d : cases) {
        SCOPED_TRACE(std::string(d.pszName) + " (" + std::to_string(d.bytes.size()) + " bytes)");
        CDynDlgTemplate templ;
        // Gives the failing read something to remove; on a template that was empty from the start
        // the checks below would prove little.
        templ.AddItem(0, 0, 1, 1, 5, 0, "Button", "old");
        CArchive in(d.bytes);
        templ.Serialize(in);
        EXPECT_TRUE(in.IsFailed());
        EXPECT_TRUE(templ.GetItems().empty());
        EXPECT_EQ(templ.GetItemCount(), 0);
        EXPECT_TRUE(templ.GetTitle().empty());
        EXPECT_TRUE(templ.GetFace().empty());
    }
    // A creation-data size above 0xFFFF in an item.
    CDynDlgTemplate::CDlgItemTempl item;
    CArchive out;
    // With no creation data the archive of the item ends in its 4-byte size, which is why the
    // patch goes to the last 4 bytes.
    item.Set(0, 0, 1, 1, 9, 0, "Button", "x", 0, nullptr, 0);
    item.Serialize(out);
    std::vector<std::uint8_t> b = out.GetBytes();
    b = patch32(b, b.size() - 4, 0x10000);
    // Supplies as many bytes as the patched size asks for, so the read fails because of the limit
    // and not because the data runs out.
    b.resize(b.size() + 0x10000);
    CArchive in(b);
    // Reads into the same item that was just written, so the empty class name below shows that a
    // failed read drops the old "Button".
    item.Serialize(in);
    EXPECT_TRUE(in.IsFailed());
    EXPECT_TRUE(item.GetClassName().empty());
}

// An archive whose item class holds a zero inside: it once read, and its template
// then did not read back.
TEST(DynDlgTemplate, ArchiveWithAZeroInsideAClassNameFails) {
    std::ifstream file(KVT_GRAPH_FIXTURES "/TemplateZeroInText.bin", std::ios::binary);
    // Without this a fixture that cannot be opened would give an empty archive, which fails to
    // read as well, and the test would pass without its subject.
    ASSERT_TRUE(file.good());
    CArchive in(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
    CDynDlgTemplate templ;
    templ.Serialize(in);
    EXPECT_TRUE(in.IsFailed());
    EXPECT_TRUE(templ.GetItems().empty());
}

TEST(DynDlgTemplate, ItemSettersKeepTheirContracts) {
    CDynDlgTemplate::CDlgItemTempl item;
    const std::uint8_t data[4] = {1, 2, 3, 4};
    // 0x10002 & 0xFFFF is 2, so two of the four bytes are kept.
    EXPECT_EQ(item.SetCreationData(0x10002, data), 1) << "the low 16 bits of the size";
    EXPECT_EQ(item.GetCreationData().size(), 2u);
    EXPECT_EQ(item.SetCreationData(0, nullptr), 1);
    EXPECT_TRUE(item.GetCreationData().empty());
    // A size without data is refused with 0, while size 0 with null, just above, is a valid way to
    // remove the data.
    EXPECT_EQ(item.SetCreationData(3, nullptr), 0);
    // The cast picks the 8-bit overload. Null is stored as an empty text with its zero, one unit
    // long, which differs from the wholly empty string left after a failed read.
    EXPECT_EQ(item.SetClassName(static_cast<const char *>(nullptr)), 1);
    EXPECT_EQ(item.GetClassName(), std::u16string(1, u'\0'));
    std::uint8_t room[8];
    EXPECT_EQ(item.WriteTo(room, sizeof room), 0u) << "too small a destination is not written";
}

// The choice between the two encodings is made for the whole text: one invalid sequence turns each
// byte into a unit of its own. So C0 AF becomes the two units 00C0 and 00AF and no text is
// rejected.
TEST(Utf16Text, Utf8ElseLatin1) {
    const struct {
        const char *pszText;
        std::u16string expected;
    } cases[] = {
        {"Abc", u"Abc"},
        {"Gr\xC3\xB6\xC3\x9F" "e", u"Gr\u00F6\u00DFe"},
        {"Gr\xF6\xDF" "e", u"Gr\u00F6\u00DFe"},       // Latin-1 bytes, not UTF-8
        {"\xE2\x82\xAC", u"\u20AC"},                   // the euro sign
        {"\xF0\x9F\x98\x80", u"\U0001F600"},           // outside the basic plane: a pair
        {"\xC0\xAF", u"\u00C0\u00AF"},                 // overlong: Latin-1
        {"\xED\xA0\x80", u"\u00ED\u00A0\u0080"},       // a surrogate: Latin-1
        {"", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextToUtf16(c.pszText), c.expected) << c.pszText;
    }
    EXPECT_TRUE(TextToUtf16(nullptr).empty());
    const std::u16string wide = u"Gr\u00F6\u00DFe \U0001F600";
    // The surrogate pair has to be joined into one 4-byte sequence, not written as two of 3 bytes.
    EXPECT_EQ(Utf16ToText(wide.data(), wide.size()), "Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80");
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    // The length counts units, and the array has no closing zero. A surrogate without its partner
    // becomes U+FFFD, the bytes EF BF BD, and its neighbours are kept; such a text does not
    // survive the way there and back.
    EXPECT_EQ(Utf16ToText(lone, 3), "a\xEF\xBF\xBD" "b");
}

}  // namespace
