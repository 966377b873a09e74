#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>

// The product's picture ("IMAGES/about.jpg" of the data folder, drawn when it is
// missing) with its version, shown centred while the game starts, with the
// current skin's own small picture ("aboutpel.jpg" in the working folder)
// when there is one. A click closes it.
class TSplashForm final : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TSplashForm)

public:
    // dataFolder: the game's data, with IMAGES; workFolder: the skin's
    // unpacked files (the data folder when empty).
    explicit TSplashForm(QString dataFolder, QString workFolder = {}, QWidget* parent = nullptr);
    TSplashForm(QString folder, QWidget* parent)
        : TSplashForm(folder, folder, parent)
    {
    }

    // The skin's picture, null when none was found.
    [[nodiscard]] const QImage& SkinPicture() const { return SkinPicture_; }

    // The about window's links: the home page's address (shown without
    // "http://") and the support address, and what a click on them (or on
    // the skin's picture, which leads to the skins page) runs before the
    // window closes.
    void SetLinks(QString homePage, QString supportMail);
    std::function<void()> OnHomePage;
    std::function<void()> OnMailToSupport;
    std::function<void()> OnSkinsPage;
    // Shows the window modally as the about window; returns when a click
    // has closed it.
    void ShowAsAbout();

    // Where the links and the skin's picture lie; a link is as wide as its
    // text.
    [[nodiscard]] QRect HomePageRect() const;
    [[nodiscard]] QRect SupportMailRect() const;
    static const QRect SkinPictureRect;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The hand cursor over the links and the skin's picture.
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DrawOwnPicture(QPainter& painter);
    // What a click at `at` runs before the window closes; empty off the links.
    [[nodiscard]] std::function<void()> LinkAt(QPoint at) const;
    [[nodiscard]] static QFont LinkFont();

    QString WorkFolder;
    QImage Picture;
    QImage SkinPicture_;
    QString HomePage;
    QString SupportMail;
    std::function<void()> OnClosed;
};
