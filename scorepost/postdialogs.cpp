/*
 * Puts the message box and browser interfaces on top of Qt's own static calls, with one translated
 * title for all boxes.
 */
#include "postdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

QString BoxTitle()
{
    return QCoreApplication::translate("TQtMessageBoxes", ApplicationTitle);
}

} // namespace

void TQtMessageBoxes::Information(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, BoxTitle(), text);
}

void TQtMessageBoxes::Error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, BoxTitle(), text);
}

bool TQtMessageBoxes::Question(QWidget* parent, const QString& text)
{
    // Closing the box or pressing Escape counts as No, so only a deliberate Yes gives true.
    return QMessageBox::question(parent, BoxTitle(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void TDesktopUrlOpener::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
