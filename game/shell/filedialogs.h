#pragma once

#include <QString>

class QWidget;

// One file dialog of the menus: its title, one filter (a description, shown
// as it stands, and a pattern, matched in upper and lower case), the extension added to a name
// typed without one, and where it starts.
struct TFileDialogRequest {
    QString Title;
    QString FilterName; // "Stakko save files (*.gsv)", shown as it stands
    QString Pattern; // "*.gsv"
    QString DefaultSuffix; // "gsv"
    QString Folder;
    QString FileName;
    bool Preview = false; // a picture dialog
};

// The file and folder dialogs of the menus; tests answer them by script. No
// dialog changes the process's working folder: the skin's and the picture
// set's files are opened there by bare name.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The chosen file, or the empty text when the player cancelled.
    [[nodiscard]] virtual QString OpenFile(QWidget* parent, const TFileDialogRequest& request) = 0;
    [[nodiscard]] virtual QString SaveFile(QWidget* parent, const TFileDialogRequest& request) = 0;
    [[nodiscard]] virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start)
        = 0;
};

// Qt's own dialogs (not the desktop's, so that they look the same everywhere
// and never touch the working folder).
class TQtFileDialogs final : public IFileDialogs {
public:
    [[nodiscard]] QString OpenFile(QWidget* parent, const TFileDialogRequest& request) override;
    [[nodiscard]] QString SaveFile(QWidget* parent, const TFileDialogRequest& request) override;
    [[nodiscard]] QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
};

// The Qt filter text of a request: the description, then the pattern in lower
// and upper case.
[[nodiscard]] QString QtFilter(const TFileDialogRequest& request);
