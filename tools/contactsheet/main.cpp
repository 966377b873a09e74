// contactsheet: draws every generated picture, block look and skin part onto
// one PNG for review.
//
//   contactsheet APPDIR STAGE_DIR OUT.png
//
// APPDIR is the program folder; STAGE_DIR holds the unpacked members of the
// skins and picture sets (the build's staging folder).

#include "skinmembers.h"
#include "skinparams.h"
#include "skinpreview.h"
#include "textlines.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

using namespace skintools;

// Lays pictures out in rows under section titles, each with its name below.
class TSheet {
public:
    explicit TSheet(int width)
        : Width(width)
    {
    }

    // Closes the row in progress and puts the title at the left margin. The first title stands at
    // Y = 12 and the pictures under it start at 12 + 34 = 46.
    void Section(const QString& title)
    {
        NewRow();
        Items.push_back({ QImage(), title, QPoint(Margin, Y), true });
        Y += 34;
    }

    void Add(const QImage& image, const QString& label, int scale = 1)
    {
        // A file that did not load arrives as a null image and is replaced by a red placeholder,
        // so the sheet shows the gap and the run goes on. The second call cannot recurse again, as
        // the placeholder is never null.
        if (image.isNull()) {
            Add(Missing(label), label);
            return;
        }
        // The fast transformation repeats whole pixels, which keeps the edges of small bitmaps
        // sharp when enlarged.
        const QImage shown = scale == 1
            ? image
            : image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // On a sheet 1700 wide the limit is 1688: a picture 400 wide still fits at X = 1288 and
        // wraps from 1289 on. One wider than the whole row stays at the left margin and is cut off
        // at the sheet's edge.
        if (X + shown.width() > Width - Margin && X > Margin)
            NewRow();
        Items.push_back({ shown, label, QPoint(X, Y), false });
        // Narrow pictures still take 90 pixels, which leaves room for their labels: one 20 wide
        // moves X by 90 + 14 = 104.
        X += std::max(shown.width(), 90) + Gap;
        // The 18 extra pixels hold the label, whose baseline Render puts 13 below the picture.
        RowHeight = std::max(RowHeight, shown.height() + 18);
    }

    // Drawing waits until everything is placed, because the sheet's height is known only then: Y
    // is the top of the last row, and RowHeight covers that row, which no NewRow has closed.
    QImage Render() const
    {
        QImage sheet(Width, Y + RowHeight + Margin, QImage::Format_RGB32);
        sheet.fill(QColor(96, 96, 104));
        QPainter p(&sheet);
        for (const TItem& item : Items) {
            if (item.Title) {
                QFont font("Liberation Sans");
                font.setPixelSize(22);
                font.setBold(true);
                p.setFont(font);
                p.setPen(QColor(250, 250, 250));
                p.drawText(item.At + QPoint(0, 24), item.Label);
                continue;
            }
            p.drawImage(item.At, item.Image);
            QFont font("Liberation Sans");
            font.setPixelSize(11);
            p.setFont(font);
            p.setPen(QColor(235, 235, 235));
            p.drawText(item.At + QPoint(0, item.Image.height() + 13), item.Label);
        }
        return sheet;
    }

private:
    // At is the top left corner on the sheet. A title has a null Image and only its Label is
    // drawn.
    struct TItem {
        QImage Image;
        QString Label;
        QPoint At;
        bool Title;
    };
    static constexpr int Margin = 12, Gap = 14;
    int Width;
    // Where the next picture goes, and the height of the tallest entry in the current row with its
    // label; a RowHeight of 0 means the row is still empty.
    int X = Margin, Y = Margin, RowHeight = 0;
    std::vector<TItem> Items;

    // Does not move down from an empty row, so a title right after another adds no extra space. A
    // row at Y = 46 with one placeholder 40 high has RowHeight 58, and the next starts at 46 + 58
    // + 8 = 112.
    void NewRow()
    {
        Y += RowHeight + (RowHeight > 0 ? 8 : 0);
        X = Margin;
        RowHeight = 0;
    }

    static QImage Missing(const QString& label)
    {
        QImage image(90, 40, QImage::Format_RGB32);
        image.fill(QColor(200, 0, 0));
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawText(image.rect(), Qt::AlignCenter, "MISSING\n" + label);
        return image;
    }
};

// The filled lines of a text file, or an empty list when it can't be opened. Blank lines are
// dropped, so an index counts filled lines only.
QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const std::string& line : SplitLines(file.readAll().toStdString()))
        if (!line.empty())
            lines << QString::fromStdString(line);
    return lines;
}

// A parameter file that is absent or does not parse leaves just a section title with the reason,
// and main goes on with the next skin.
void Skin(TSheet& sheet, const QString& app, const QString& folder, const QString& name)
{
    QFile file(folder + "/params.cfg");
    if (!file.open(QIODevice::ReadOnly)) {
        sheet.Section("Skin " + name + ": no params.cfg");
        return;
    }
    const QByteArray bytes = file.readAll();
    const TParamsResult parsed = ParseParams(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "params.cfg");
    if (!parsed.Params) {
        sheet.Section("Skin " + name + ": " + QString::fromStdString(parsed.Error));
        return;
    }
    const TSkinParams& s = *parsed.Params;
    sheet.Section("Skin " + name + " (windows as composed from the members)");
    const QColor desktop(60, 120, 90);
    // The folder lies two levels below the staging folder, so "/../../" leads back to its
    // PICTURES. Each skin is shown with the same picture, blocks and background, which makes the
    // skins comparable.
    sheet.Add(ComposeMainWindow(folder, s, QImage(folder + "/../../PICTURES/standard/3.jpg"),
                  QImage(app + "/FIGURES/Standard.bmp"), QImage(app + "/BACK_GRD/Back_nxt.bmp"), desktop),
        "main window");
    sheet.Add(ComposeMenu(folder, s, 2, desktop), "settings menu");
    sheet.Add(ComposeMenu(folder, s, 3, desktop), "help menu");
    QImage record(folder + "/recform.bmp");
    // Painting needs a loaded image; a null one goes straight to Add and becomes the placeholder.
    // The block also ends the painter before the picture is handed on.
    if (!record.isNull()) {
        QPainter p(&record);
        const QImage close(folder + "/br_close.bmp");
        // Only the left half of the strip is drawn: of one 40 wide, columns 0 to 19.
        p.drawImage(
            QPoint(s[RecordCloseX], s[RecordCloseY]), close.copy(0, 0, close.width() / 2, close.height()));
        p.fillRect(QRect(s[RecordNameX], s[RecordNameY], 107, 22), Qt::black);
        p.setPen(Qt::white);
        // The sample name starts 3 pixels inside the black box and is 104 wide, so both end at the
        // same right edge (3 + 104 = 107).
        p.drawText(QRect(s[RecordNameX] + 3, s[RecordNameY], 104, 22), Qt::AlignVCenter, "noname");
    }
    sheet.Add(record, "new-record window");
    sheet.Add(QImage(folder + "/status.bmp"), "status.bmp");
    sheet.Add(QImage(folder + "/aboutpel.jpg"), "aboutpel.jpg");
    sheet.Add(QImage(folder + "/b_send.bmp"), "b_send.bmp");
    sheet.Add(QImage(folder + "/b_min.bmp"), "b_min.bmp", 2);
    sheet.Add(QImage(folder + "/br_close.bmp"), "br_close.bmp", 2);
    sheet.Section("Skin " + name + ": button strips (normal, hover, pressed) and hit masks");
    for (const TButtonSet& set : ButtonSets) {
        for (const TButtonInfo& button : set.Buttons)
            sheet.Add(QImage(folder + "/" + button.Strip), button.Strip);
        sheet.Add(QImage(folder + "/" + set.Mask), set.Mask);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which picks its platform plugin then.
    // With "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counts the program name and the three paths, after Qt has taken its own options out of argc.
    // Wrong usage returns 2, a sheet that can't be written 1.
    if (argc != 4) {
        std::fputs("usage: contactsheet APPDIR STAGE_DIR OUT.png\n", stderr);
        return 2;
    }
    const QString appDir = argv[1], stage = argv[2];
    TSheet sheet(1700);
    sheet.Section("Block looks (FIGURES, shown at 3x)");
    const QStringList names = Lines(appDir + "/FIGURES/blooks.cfg");
    const QStringList files = Lines(appDir + "/FIGURES/blooks_f.cfg");
    // The file list decides how many looks are shown; names are matched by index, and a file
    // beyond the last name is labelled "?".
    for (int i = 0; i < files.size(); ++i)
        sheet.Add(QImage(appDir + "/FIGURES/" + files[i]),
            (i < names.size() ? names[i] : "?") + " - " + files[i], 3);
    for (const QString& set :
        QDir(stage + "/PICTURES").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        sheet.Section("Picture set " + set + " (shown at half size) and its next-figure bitmap");
        const QStringList count = Lines(stage + "/PICTURES/" + set + "/nmb.cfg");
        // The first filled line of nmb.cfg is the number of pictures: "3" shows 1.jpg to 3.jpg. An
        // absent file or a line that is no number gives 0 and no pictures. A picture that is not
        // there stays null through the scaling and shows as a placeholder.
        for (int k = 1; k <= (count.isEmpty() ? 0 : count[0].toInt()); ++k)
            sheet.Add(QImage(stage + "/PICTURES/" + set + QString("/%1.jpg").arg(k))
                          .scaled(102, 187, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                QString("%1.jpg").arg(k));
        sheet.Add(QImage(appDir + "/PICTURES/" + set + "_nxt.bmp"), set + "_nxt.bmp");
    }
    sheet.Section("Next-figure backgrounds (BACK_GRD)");
    for (const QString& file : QDir(appDir + "/BACK_GRD").entryList({ "*.bmp" }, QDir::Files, QDir::Name))
        sheet.Add(QImage(appDir + "/BACK_GRD/" + file), file);
    if (QDir(appDir + "/IMAGES").exists()) {
        sheet.Section("Program pictures (IMAGES)");
        // Pictures up to 32 pixels wide are doubled to be legible, so 32 becomes 64 while 33 keeps
        // its size.
        for (const QString& file : QDir(appDir + "/IMAGES").entryList(QDir::Files, QDir::Name))
            sheet.Add(QImage(appDir + "/IMAGES/" + file), file,
                QImage(appDir + "/IMAGES/" + file).width() <= 32 ? 2 : 1);
    }
    for (const QString& skin :
        QDir(stage + "/Skins").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Skin(sheet, appDir, stage + "/Skins/" + skin, skin);
    if (!sheet.Render().save(argv[3], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
