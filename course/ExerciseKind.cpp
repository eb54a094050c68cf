/*
 * Keeps one constant table of rows for the kinds that have a screen, and answers questions about
 * kind codes from it and from fixed code lists. KindInfo scans the table. HasScreen and
 * CarriesNoScore build on KindInfo, and IsKnownKind joins the table with the screenless package
 * items and the package range. The package helpers map a variant number to its item list and to
 * its package kind.
 */
#include "course/ExerciseKind.h"

namespace Course {

namespace {

// Words and pictures (subsystem 5), then sentences and dialogues (subsystem 6). Where a kind's
// own help differs from the host's list (word ordering, dialogue arranging), the kind's holds.
constexpr TKindInfo kinds[] = {
    // kind, screen, help, learner mode, buttons, at once, scored, notice, media, background, missing
    {1, u"frmTabelka", u"h_film.html", false, 31, true, true, 9, u"Teksty", u"Background_roz", 1},
    {3, u"frmTest", u"h_film.html", false, 31, true, true, 9, u"Teksty", u"Background_roz", 3},
    {4, u"frmWpisywanie", u"h_film.html", false, 31, true, true, 9, u"Teksty", u"Background_roz", 4},
    {7, u"frmAntonimy", u"h_film.html", true, 31, true, true, 9, u"Teksty", u"Background_roz", 2},
    {8, u"frm3Obrazki", u"h_foto.html", true, 30, false, true, 0, u"3Obrazki", u"", 1},
    {11, u"frmDialogi_Prez", u"h_konwers.html", true, 31, true, false, 8, u"Dialogi", u"Background_dial", 3},
    {14, u"frmDialogi_Rozum", u"h_konwers.html", true, 31, true, true, 8, u"Dialogi", u"Background_dial", 3},
    {18, u"frmDialogi_Dop", u"h_konwers.html", true, 31, true, true, 8, u"Dialogi", u"Background_dial", 3},
    {21, u"frmZdania_Ukl", u"h_sent.html", true, 31, false, true, 7, u"Zdania", u"Background_zda", 3},
    {22, u"frmZdania_Dyk", u"h_sent.html", true, 31, false, true, 7, u"Zdania", u"Background_zda", 3},
    {24, u"frmZdania_Tlu", u"h_sent.html", true, 31, false, true, 7, u"Zdania", u"Background_zda", 3},
    {26, u"frmDialogi_Ukl", u"h_konwers.html", true, 31, true, false, 8, u"Dialogi", u"Background_dial", 3},
    {31, u"frmTFGr", u"h_film.html", false, 31, true, true, 9, u"Teksty", u"Background_roz", 6},
    {50, u"frmTabelkaCS", u"h_film.html", false, 31, true, true, 0, u"Teksty", u"Background_roz", 1},
    {52, u"frmOdkrywanka", u"h_nowe.html", true, 30, true, true, 0, u"Odkrywanki", u"", 1},
};

} // namespace

// Linear scan of the fifteen rows. The pointer returned points into the static table, so it stays
// valid for the program's lifetime and is never to be freed.
const TKindInfo *KindInfo(int kind)
{
    for (const TKindInfo &info : kinds) {
        if (info.Kind == kind)
            return &info;
    }
    return nullptr;
}

QList<TKindInfo> ScreenKinds()
{
    // Copies the rows in table order, which is ascending by kind.
    return QList<TKindInfo>(std::begin(kinds), std::end(kinds));
}

bool HasScreen(int kind)
{
    return KindInfo(kind) != nullptr;
}

bool HasNoScore(int kind)
{
    // A fixed list that does not depend on the table. 41, 51 and 61 have no row, so for them this
    // list alone decides.
    return kind == 11 || kind == 41 || kind == 51 || kind == 61;
}

bool CarriesNoScore(int kind)
{
    if (HasNoScore(kind))
        return true;
    // HasNoScore is asked first, so 11 is answered there; among the other rows only 26 has Scored
    // false.
    if (const TKindInfo *info = KindInfo(kind))
        return !info->Scored;
    // Only codes with neither a row nor a no-score entry reach this line. Of those, only the
    // screenless package items 12, 42, 44 and 48 are unscored, so a code such as 99 gives false.
    return kind == 12 || kind == 42 || kind == 44 || kind == 48;
}

bool IsPackageKind(int kind)
{
    return kind >= 100 && kind <= 104;
}

bool IsKnownKind(int kind)
{
    switch (kind) {
    case 12:
    case 41:
    case 42:
    case 44:
    case 48:
        return true;
    default:
        // 51 and 61 fall through to here and are not known, since they have no row and lie outside
        // 100 to 104.
        return HasScreen(kind) || IsPackageKind(kind);
    }
}

// Each entry is {bit, kind, title text}. The bits are powers of two so that a mask selects items;
// e.g. variant 3 with mask 5 offers kinds 21 and 24.
QList<TPackageItemKind> PackageItemKinds(int variant)
{
    switch (variant) {
    case 2:
        return {{1, 11, 9}, {2, 12, 10}, {4, 14, 11}, {8, 18, 12}, {16, 26, 20}};
    case 3:
        return {{1, 21, 13}, {2, 22, 14}, {4, 24, 15}};
    case 4:
        return {{1, 41, 16}, {2, 42, 17}, {4, 44, 18}, {8, 48, 19}};
    default:
        return {};
    }
}

int PackageKindForVariant(int variant)
{
    // Variant 2 gives 102, while 0, 5 or a negative variant gives the unexpanded 100.
    return variant >= 1 && variant <= 4 ? 100 + variant : 100;
}

} // namespace Course
