/*
 * Turns a TFileDialogRequest into a Qt file dialog and returns the chosen path, or an empty text
 * on cancel. OpenFile and SaveFile differ only in the mode they hand to RunFileDialog;
 * ChooseFolder uses Qt's ready-made folder dialog.
 */
#include "filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString RunFileDialog(QWidget* parent, const TFileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.Title, request.Folder, QtFilter(request));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The description already names its pattern, as the menus give it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving must also accept a name that is not there
    // yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (request.Preview)
        dialog.setSizeGripEnabled(true);
    // exec() has to run first: the selection is looked at only after the player has accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

// With the name "Saves" and the pattern "*.gsv" the result is "Saves (*.gsv *.GSV)".
QString QtFilter(const TFileDialogRequest& request)
{
    return request.FilterName + QStringLiteral(" (") + request.Pattern.toLower() + QLatin1Char(' ')
        + request.Pattern.toUpper() + QLatin1Char(')');
}

QString TQtFileDialogs::OpenFile(QWidget* parent, const TFileDialogRequest& request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString TQtFileDialogs::SaveFile(QWidget* parent, const TFileDialogRequest& request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

QString TQtFileDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(
        parent, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}
