/*
 * Helpers build hidden skin pictures and captioned tiles on a form. TTileScreen keeps its tiles in
 * Kostki, where a tile's position is the index its drop handler passes to DropTile. A check
 * freezes every tile and, when there is a score, plays the result sound and shows the percentage.
 * RunAgain resets the screen, may change the background, then reloads the exercise file and lays
 * it out again.
 */
#include "exercises/shared/TileScreen.h"

#include "exercises/frame/ExerciseHost.h"
#include "reference/uSlownik.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/uSkin.h"

#include <QLabel>

using namespace Qt::StringLiterals;

QLabel *CreateSkinPicture(QWidget *form, const QString &name, const QString &skinName)
{
    auto *picture = new TSkinPictureLabel(form);
    picture->setObjectName(name);
    // Without that skin picture the label gets no pixmap and is not resized. Either way it starts
    // hidden, for the screen to show when it needs it.
    const QImage image = SkinPictureOrNull(CurrentSkin().Handle, skinName);
    if (!image.isNull()) {
        picture->setPixmap(SkinPixmap(image));
        picture->resize(image.size());
    }
    picture->hide();
    return picture;
}

TKlocek::TFace ThreePartFace(const QLabel *left, const QLabel *middle, const QLabel *right, const QFont &font,
                             const QColor &colour, int captionTop)
{
    TKlocek::TFace face;
    // The pieces as drawn for the screen the tiles are shown on.
    const qreal ratio = left->devicePixelRatioF();
    face.Left = PixmapForRatio(left->pixmap(), ratio);
    face.Middle = PixmapForRatio(middle->pixmap(), ratio);
    face.Right = PixmapForRatio(right->pixmap(), ratio);
    face.Font = font;
    face.Colour = colour;
    face.CaptionTop = captionTop;
    return face;
}

TKlocek *CreateTile(QWidget *form, const QString &name, const TKlocek::TFace &face, const QString &caption)
{
    auto *tile = new TKlocek(form);
    tile->setObjectName(name);
    tile->SetFace(face);
    tile->SetCaption(caption);
    // The lookup connection uses form as its context object, so Qt drops it when the form is
    // destroyed.
    QObject::connect(tile, &TKlocek::WordRequested, form, [](const QString &word) { LookUpWordAt(word); });
    return tile;
}

TTileScreen::TTileScreen(int kind, IExerciseHost &host, QWidget *parent) : TExerciseScreen(kind, host, parent)
{
}

TTileScreen::~TTileScreen() = default;

void TTileScreen::CreateTileScreenButtons()
{
    CreateResultPanel();
    CreateCheckButtons(QRect(808, 670, 200, 50), QRect(808, 614, 200, 50));
}

TKlocek *TTileScreen::AddTile(const TKlocek::TFace &face, const QString &caption)
{
    // k is the tile's position in Kostki at creation. It names the object (slowo0, slowo1, ...)
    // and is captured for DropTile. Here tiles are removed only all together, through ClearTiles,
    // which keeps every captured k equal to its tile's position.
    const int k = int(Kostki.size());
    TKlocek *tile = CreateTile(this, u"slowo%1"_s.arg(k), face, caption);
    tile->SetDropHandler([this, k](TKlocek &, QPoint at) { return DropTile(k, at); });
    Kostki.append(tile);
    return tile;
}

void TTileScreen::ClearTiles()
{
    qDeleteAll(Kostki);
    Kostki.clear();
}

void TTileScreen::FinishCheck(const Exercises::TScore &score)
{
    for (TKlocek *tile : std::as_const(Kostki))
        tile->SetFrozen(true);
    // The flag passed with Checked is true only for a score under 100 percent. A check without a
    // score still sets Checked but plays no sound and shows no result.
    SetCheckState(CheckState::Checked, score.HasScore() && score.Percent() < 100);
    if (score.HasScore()) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(score.Percent());
    }
}

void TTileScreen::RunAgain(bool newBackground)
{
    Reset();
    if (newBackground)
        NewBackground();
    LoadFile(PlikCwiczenia);
    LayOutOnce();
}

QPixmap TTileScreen::MarkPicture(Exercises::TileMark mark) const
{
    const QString name = Exercises::TileMarkPicture(mark);
    return name.isEmpty() ? QPixmap() : Host().Picture(name);
}
