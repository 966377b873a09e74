/*
 * Carries out the dialog interface with Qt's modal message boxes, titled with the application's
 * name, and a blocking popup menu.
 */
#include "gamedialogs.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

bool TQtDialogs::AskYesNo(QWidget* parent, const QString& text)
{
    // No is the default button, so pressing Enter without choosing does not confirm.
    return QMessageBox::question(parent, QApplication::applicationName(), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TQtDialogs::Inform(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

bool TQtDialogs::OfferYesNo(QWidget* parent, const QString& text)
{
    // Differs from AskYesNo in the information icon; No is the default here too.
    return QMessageBox::information(parent, QApplication::applicationName(), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TQtDialogs::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

QAction* TQtDialogs::ExecMenu(QMenu& menu, const QPoint& globalPos)
{
    return menu.exec(globalPos);
}
