/*
 * Asks for a player's name in a modal window laid out from the current skin, and starts the
 * separate score program. AskName blocks in exec; each showing first runs FormShow, which fetches
 * the skin and places the controls again. Enter and the close button both end in done, which holds
 * the window open while the name is empty.
 */
#include "recf.h"

#include "pixelart.h"

#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QProcess>

namespace {

constexpr int DesignWidth = 168;
constexpr int DesignHeight = 114;

} // namespace

TFormRec::TFormRec(QString workFolder, std::function<TRecordFormSkin()> skin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , RecImage(this)
    , CloseCoolButton(this)
    , NameEdit(this)
    , WorkFolder(std::move(workFolder))
    , Skin(std::move(skin))
{
    //: The title of the window that asks a new best score's name.
    setWindowTitle(tr("RecordForm"));

    setModal(true);
    resize(DesignWidth, DesignHeight);
    // The label receives the mouse moves over the picture, so the dialog has to filter them to
    // learn that the pointer has left the close button.
    RecImage.setMouseTracking(true);
    RecImage.installEventFilter(this);

    NameEdit.resize(107, 22);
    NameEdit.setMaxLength(NameMaxLength);
    NameEdit.setText(QStringLiteral("noname"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    NameEdit.setFont(font);
    QObject::connect(&NameEdit, &QLineEdit::returnPressed, this, [this] { close(); });

    CloseCoolButton.OnClick = [this] { close(); };
    CloseCoolButton.OnMouseMove = [this] { SetCloseHovered(true); };
}

QString TFormRec::AskName()
{
    exec();
    // The result of exec is ignored: however the window was closed, the text in the field is the
    // answer.
    return NameEdit.text();
}

void TFormRec::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    NameEdit.setFocus();
}

void TFormRec::FormShow()
{
    // Set at the first showing rather than at start: most runs never show
    // the window, and a style sheet brings in Qt's style sheet engine.
    if (NameEdit.styleSheet().isEmpty())
        NameEdit.setStyleSheet(QStringLiteral("QLineEdit { background: black; color: white; }"));
    Current = Skin ? Skin() : TRecordFormSkin {};
    const QImage picture(QDir(WorkFolder).filePath(QStringLiteral("recform.bmp")));
    // When the picture cannot be loaded, the window keeps its present size, at first 168 by 114.
    if (!picture.isNull()) {
        setFixedSize(picture.size());
        RecImage.setPixmap(PixelArtPixmap(picture, devicePixelRatio()));
        RecImage.setGeometry(0, 0, picture.width(), picture.height());
    }
    move(Current.Place);
    NameEdit.move(Current.NamePlace);
    CloseCoolButton.move(Current.ClosePlace);
    CloseCoolButton.resize(Current.CloseNormal.size());
    // Set directly, because SetCloseHovered returns early when the state is unchanged and would
    // leave the previous skin's glyph in place.
    CloseHovered = false;
    CloseCoolButton.SetGlyph(Current.CloseNormal);
}

void TFormRec::done(int result)
{
    // Returning without the base call keeps exec running and the window on screen.
    if (NameEdit.text().isEmpty())
        return;
    QDialog::done(result);
}

bool TFormRec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &RecImage && event->type() == QEvent::MouseMove)
        SetCloseHovered(false);
    return QDialog::eventFilter(watched, event);
}

void TFormRec::SetCloseHovered(bool hovered)
{
    if (CloseHovered == hovered)
        return;
    CloseHovered = hovered;
    CloseCoolButton.SetGlyph(hovered ? Current.CloseHover : Current.CloseNormal);
}

void StartScorePost(const QString& folder)
{
    // Started detached, the program can outlive this one; it takes no arguments and works in the
    // given folder.
    QProcess::startDetached(QDir(folder).filePath(QStringLiteral("ScorePost")), {}, folder);
}
