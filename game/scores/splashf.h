#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The product's picture with its version, shown centred while the game
// starts, with the current skin's own small picture ("aboutpel.jpg" in the
// working folder) when there is one. A click closes it.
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
    QString WorkFolder;
    QImage SkinPicture_;
};
