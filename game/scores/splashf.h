#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

// The product's picture ("IMAGES/about.jpg" of the program folder, drawn when it is
// missing) with its version, shown centred while the game starts, with the
// current skin's own small picture ("aboutpel.jpg" in the working folder)
// when there is one. A click closes it.
class TSplashForm final : public QWidget {
public:
    explicit TSplashForm(QString workFolder, QWidget* parent = nullptr);

    // The skin's picture, null when none was found.
    [[nodiscard]] const QImage& SkinPicture() const { return SkinPicture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawOwnPicture(QPainter& painter);

    QString WorkFolder;
    QImage Picture;
    QImage SkinPicture_;
};
