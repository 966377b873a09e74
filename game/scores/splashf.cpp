/*
 * Draws a frameless 440 by 220 window that serves as the start-up splash and, through ShowAsAbout,
 * as the modal about window. The main picture is loaded once in the constructor, while the skin's
 * picture is looked for again at every showing. Painting, clicks and the hand cursor share the
 * same rectangles, and LinkAt is the one hit test behind both press and move. ShowAsAbout blocks
 * in its own event loop, which closeEvent ends through OnClosed.
 */
#include "splashf.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

constexpr int Width = 440;
constexpr int Height = 220;

} // namespace

const QRect TSplashForm::SkinPictureRect(322, 114, 100, 90);

// Used both to measure the links and to paint them, so that the clickable width matches the drawn
// text.
QFont TSplashForm::LinkFont()
{
    QFont link(QStringLiteral("Arial"));
    link.setPointSize(8);
    link.setUnderline(true);
    return link;
}

// An empty address has width 0, so the rectangle contains no point and the link cannot be hit
// before SetLinks.
QRect TSplashForm::HomePageRect() const
{
    return { 147, 171, QFontMetrics(LinkFont(), this).horizontalAdvance(HomePage), 14 };
}

QRect TSplashForm::SupportMailRect() const
{
    return { 147, 186, QFontMetrics(LinkFont(), this).horizontalAdvance(SupportMail), 14 };
}

TSplashForm::TSplashForm(QString dataFolder, QString workFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , WorkFolder(workFolder.isEmpty() ? dataFolder : std::move(workFolder))
{
    setWindowTitle(tr("Brikavo starting"));
    setFixedSize(Width, Height);
    // Without tracking, Qt reports moves only while a button is held, and neither the cursor nor
    // the hint would follow the pointer.
    setMouseTracking(true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.center() - QPoint(Width / 2, Height / 2));
    Picture = QImage(QDir(dataFolder).filePath(QStringLiteral("IMAGES/about.jpg")));
}

void TSplashForm::showEvent(QShowEvent* event)
{
    // The file is loaded into a local first: a missing or unreadable one leaves the picture of the
    // previous showing in place.
    const QString picture = QDir(WorkFolder).filePath(QStringLiteral("aboutpel.jpg"));
    if (QFile::exists(picture)) {
        QImage loaded(picture);
        if (!loaded.isNull())
            SkinPicture_ = std::move(loaded);
    }
    QWidget::showEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (Picture.isNull())
        DrawOwnPicture(painter);
    else
        painter.drawImage(rect(), Picture);
    QFont version(QStringLiteral("Arial"));
    version.setPointSize(10);
    painter.setFont(version);
    painter.setPen(Qt::white);
    // The point is the left end of the text's baseline, not its top corner.
    painter.drawText(QPoint(149, 145), tr("Version %1").arg(QStringLiteral("2.2")));

    if (!SkinPicture_.isNull())
        painter.drawImage(SkinPictureRect, SkinPicture_);
    painter.setFont(LinkFont());
    painter.setPen(Qt::cyan);
    painter.drawText(HomePageRect(), Qt::AlignLeft | Qt::AlignVCenter, HomePage);
    painter.drawText(SupportMailRect(), Qt::AlignLeft | Qt::AlignVCenter, SupportMail);
}

void TSplashForm::SetLinks(QString homePage, QString supportMail)
{
    // The address is shown without its scheme, so that it ends well before
    // the skin's picture.
    for (const QLatin1String scheme : { QLatin1String("https://"), QLatin1String("http://") })
        if (homePage.startsWith(scheme, Qt::CaseInsensitive))
            homePage.remove(0, scheme.size());
    HomePage = std::move(homePage);
    SupportMail = std::move(supportMail);
    update();
}

void TSplashForm::ShowAsAbout()
{
    // A change of modality takes effect only when a hidden window is shown again; hiding also
    // makes show() raise a new showEvent.
    hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Set before show() and cleared after exec(), because it refers to the local loop.
    OnClosed = [&loop] { loop.quit(); };
    show();
    loop.exec();
    OnClosed = nullptr;
}

void TSplashForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (OnClosed)
        OnClosed();
}

void TSplashForm::DrawOwnPicture(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(20, 30, 90));
    sky.setColorAt(1, QColor(0, 0, 20));
    painter.fillRect(rect(), sky);
    const std::array<QColor, 4> colours { QColor(230, 60, 60), QColor(60, 200, 90), QColor(250, 200, 40),
        QColor(70, 140, 240) };
    // Squares at x 30, 56, 82 and 108, alternating between y 40 and 66; a step of 26 for a side of
    // 24 leaves a gap of 2.
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect(30 + i * 26, 40 + (i % 2) * 26, 24, 24), colours[static_cast<std::size_t>(i)]);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(150, 30, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brikavo"));
}

// A link without a handler yields a callable that does nothing, so it still counts as a link for
// the cursor; only a point off all three areas yields an empty function.
std::function<void()> TSplashForm::LinkAt(QPoint at) const
{
    if (HomePageRect().contains(at))
        return OnHomePage ? OnHomePage : [] {};
    if (SupportMailRect().contains(at))
        return OnMailToSupport ? OnMailToSupport : [] {};
    if (SkinPictureRect.contains(at))
        return OnSkinsPage ? OnSkinsPage : [] {};
    return {};
}

// Any click closes the window; on a link it runs the link first.
void TSplashForm::mousePressEvent(QMouseEvent* event)
{
    if (const std::function<void()> link = LinkAt(event->position().toPoint()))
        link();
    close();
}

// The skin's picture names what a click on it does. The window's hint is
// that text while the pointer is on the picture and empty elsewhere, so that
// the application's hint style shows it like every other hint.
void TSplashForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    setCursor(LinkAt(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QString hint = SkinPictureRect.contains(at) ? tr("Get more skins!") : QString();
    // Set only on a change, not at every move. Clearing the text does not take down a hint already
    // on the screen, hence hideText().
    if (hint != toolTip()) {
        setToolTip(hint);
        if (hint.isEmpty())
            QToolTip::hideText();
    }
    QWidget::mouseMoveEvent(event);
}
