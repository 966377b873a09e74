// The cheapest window a Qt program can show: frameless, painting one image
// read from a file. It is the yardstick of the start-up benchmark; a key press
// inverts the image, so that key-to-pixels times have a yardstick too.
//
// Built a second time as the "text floor" (BRIKAVO_TEXT_FLOOR): the same
// window with one line of text painted over the image, and libcrypto loaded
// and set up as the archive library sets it up (one AES-256-CBC block
// decrypted and one SHA-256 taken, no key derivation). That is the least any
// program that shows text and reads encrypted archives pays.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#ifdef BRIKAVO_TEXT_FLOOR
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#endif

namespace {

#ifdef BRIKAVO_TEXT_FLOOR
// What the archive library does with libcrypto besides deriving keys.
void UseCrypto()
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    std::array<unsigned char, 32> key {};
    std::array<unsigned char, 16> iv {}, in {}, out {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_DecryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CIPHER_CTX_free(ctx);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest {};
    SHA256(out.data(), out.size(), digest.data());
}
#endif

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
#ifdef BRIKAVO_TEXT_FLOOR
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(149, 145), QStringLiteral("Version 2.2"));
#endif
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
#ifdef BRIKAVO_TEXT_FLOOR
    UseCrypto();
#endif
    QApplication app(argc, argv);
    TBareWindow window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.move(261, 108);
    window.show();
    return app.exec();
}
