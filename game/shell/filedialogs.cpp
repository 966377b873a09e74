#include "filedialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString RunFileDialog(QWidget* parent, const TFileDialogSpec& spec, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, spec.Title, spec.Folder, QtFilter(spec));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(spec.DefaultSuffix);
    if (!spec.FileName.isEmpty())
        dialog.selectFile(spec.FileName);
    if (spec.Preview)
        dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString QtFilter(const TFileDialogSpec& spec)
{
    return spec.FilterName + QStringLiteral(" (") + spec.Pattern.toLower() + QLatin1Char(' ')
        + spec.Pattern.toUpper() + QLatin1Char(')');
}

QString TQtFileDialogs::OpenFile(QWidget* parent, const TFileDialogSpec& spec)
{
    return RunFileDialog(parent, spec, QFileDialog::AcceptOpen);
}

QString TQtFileDialogs::SaveFile(QWidget* parent, const TFileDialogSpec& spec)
{
    return RunFileDialog(parent, spec, QFileDialog::AcceptSave);
}

QString TQtFileDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(
        parent, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}
