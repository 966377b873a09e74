#pragma once

#include "glyphbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QString>

#include <functional>

// What the current skin gives the new-record window each time it is shown.
struct TRecordFormSkin {
    QImage CloseNormal; // cell 0 of the close strip
    QImage CloseHover; // cell 1
    QPoint Place; // the window's top-left corner on the screen
    QPoint ClosePlace; // in the window
    QPoint NamePlace; // in the window
};

// The new-record window: the skin's "recform.bmp" with a close button and a
// name box of at most 12 characters. It cannot be closed while the name box
// is empty, so a record always gets a name. Created once; the name box keeps
// the last name typed ("noname" the first time).
class TFormRec final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TFormRec)

public:
    // workFolder: where the skin load left "recform.bmp". skin: asked at
    // every showing, so that a new skin applies at the next record.
    TFormRec(QString workFolder, std::function<TRecordFormSkin()> skin, QWidget* parent = nullptr);

    // Shows the window modally and returns the name box's text, unchanged,
    // once it has closed.
    [[nodiscard]] QString AskName();

    static constexpr int NameMaxLength = 12;

    QLabel RecImage;
    TGlyphButton CloseCoolButton;
    QLineEdit NameEdit;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing comes here; an empty name keeps the window open.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void SetCloseHovered(bool hovered);

    QString WorkFolder;
    std::function<TRecordFormSkin()> Skin;
    TRecordFormSkin Current;
    bool CloseHovered = false;
};

// Starts the score-upload program "ScorePost" from `folder`, with no
// arguments and `folder` as its working folder, without waiting for it. A
// missing or failing program is ignored: the game goes on.
void StartScorePost(const QString& folder);
