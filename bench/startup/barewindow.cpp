// The cheapest window a Qt program can show: frameless, painting one image
// read from a file. It is the yardstick of the start-up benchmark; a key press
// inverts the image, so that key-to-pixels times have a yardstick too.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TBareWindow : public QWidget {
public:
    explicit TBareWindow(const QString& file)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , Picture(file)
    {
        setWindowTitle(QStringLiteral("bare"));
        if (Picture.isNull()) {
            Picture = QImage(483, 579, QImage::Format_RGB32);
            Picture.fill(Qt::darkBlue);
        }
        resize(Picture.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, Picture);
    }
    void keyPressEvent(QKeyEvent*) override
    {
        Picture.invertPixels();
        update();
    }

private:
    QImage Picture;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TBareWindow window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.move(261, 108);
    window.show();
    return app.exec();
}
