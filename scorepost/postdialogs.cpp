#include "postdialogs.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void TQtMessageBoxes::Information(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QString::fromLatin1(ApplicationTitle), text);
}

void TQtMessageBoxes::Error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QString::fromLatin1(ApplicationTitle), text);
}

bool TQtMessageBoxes::Question(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void TDesktopUrlOpener::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
