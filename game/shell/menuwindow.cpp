/*
 * Runs a frameless modal menu window whose outline comes from a region file and whose buttons are
 * drawn late. Each paint of the window starts a timer, and its handler switches the timer off and
 * calls ShowButtons, which a derived class supplies.
 */
#include "menuwindow.h"

#include "menusurface.h"
#include "regionfile.h"

#include <QDir>

TMenuWindow::TMenuWindow(ISkinMessages& messages, QString workFolder, QString regionFile, QSize designSize,
    QPoint designPlace, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , WorkFolder(std::move(workFolder))
    , Messages(messages)
    , RegionFile(std::move(regionFile))
{
    setModal(true);
    setGeometry(QRect(designPlace, designSize));
    ButtonPaintBox = new TMenuSurface(this);
    ButtonPaintBox->setGeometry(QRect(QPoint(0, 0), designSize + QSize(1, 2)));
    ThreadedTimer1.SetInterval(1);
    ThreadedTimer1.SetOnTimer([this](TThreadedTimer& timer) {
        timer.SetEnabled(false);
        ShowButtons();
    });
}

TMenuWindow::~TMenuWindow()
{
    ThreadedTimer1.SetEnabled(false);
}

void TMenuWindow::ApplyShape()
{
    const auto region = LoadRegion(QDir(WorkFolder), RegionFile, Messages);
    if (!region || !region->HasRegion)
        return;
    // The size is measured from the window's origin, not from the region's left edge: a region 100
    // wide starting at x = 4 has right() 103 and needs 104 columns.
    const QRect box = region->Region.boundingRect();
    resize(box.right() + 1, box.bottom() + 1);
    ButtonPaintBox->setGeometry(rect());
    setMask(region->Region);
}

void TMenuWindow::ShowAt(int x, int y)
{
    move(x, y);
    exec();
}

void TMenuWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    ThreadedTimer1.SetEnabled(true);
}
