/*
 * Checks the members of a skin against each other and collects the faults as text. Run first
 * fetches the members of both groups into Bytes and decodes the pictures into Images, then reads
 * the layout into Params, and only then compares pictures, masks and regions with it. That order
 * is required, because P dereferences Params. Later steps pass over members that did not load,
 * which Require has already reported. CheckSkinFolder feeds the same checks from files on disk.
 */
#include "skincheck.h"

#include "regionfile.h"
#include "skinmembers.h"
#include "skinparams.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <map>

namespace skintools {
namespace {

// Expects red in bits 16 to 23, as the mask colours have it: 0x008080 becomes "(0, 128, 128)". The
// colours in params.cfg have red in the low byte and would come out swapped.
std::string Rgb(std::uint32_t c)
{
    return "(" + std::to_string((c >> 16) & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", "
        + std::to_string(c & 0xFF) + ")";
}

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x "
        + std::to_string(r.height());
}

// Inclusive limit in both directions. The largest sums below add a button's place and its key
// offset, at most 200000, far from the limit of an int.
constexpr std::int32_t MaxCoordinate = 100000;

// Serves for one run, since Report and the maps only grow. It keeps a reference to the lookup,
// which must outlive it; CheckSkin builds and runs it in a single expression.
class TChecker {
public:
    explicit TChecker(const TMemberLookup& members)
        : Members(members)
    {
    }

    TSkinReport Run()
    {
        for (const char* name : FirstGroup)
            Require(name);
        for (const char* name : SecondGroup)
            Require(name);
        // Without a usable layout there is nothing to measure with, so Run stops here and returns
        // the member faults found so far.
        ReadParams();
        if (!Params)
            return Report;
        CheckMainWindow();
        CheckImageButtons();
        for (std::size_t i = 0; i < ButtonSets.size(); ++i)
            CheckButtonSet(ButtonSets[i]);
        CheckRecordWindow();
        if (const QImage* about = Image("aboutpel.jpg"); about && about->size() != QSize(100, 90))
            Fault("aboutpel.jpg is " + std::to_string(about->width()) + " x "
                + std::to_string(about->height())
                + "; the about window shows the skin's picture at 100 x 90");
        return Report;
    }

private:
    const TMemberLookup& Members;
    TSkinReport Report;
    // Holds each member that was found, even a picture that failed to decode.
    std::map<std::string, QByteArray> Bytes;
    // Holds only pictures that decoded, so absence here means the fault is already in the report.
    std::map<std::string, QImage> Images;
    std::optional<TSkinParams> Params;

    void Fault(const std::string& text) { Report.Faults.push_back(text); }
    // Needs Params to be set, which Run ensures before the first check that calls it, and an index
    // from 0 to ParamCount - 1.
    int P(int index) const { return (*Params)[index]; }

    void Require(const char* name)
    {
        const std::optional<QByteArray> bytes = Members(name);
        if (!bytes) {
            Fault(std::string("missing member ") + name);
            return;
        }
        Bytes[name] = *bytes;
        const QString file = name;
        if (!file.endsWith(".bmp") && !file.endsWith(".jpg"))
            return;
        const char* format = file.endsWith(".bmp") ? "BMP" : "JPEG";
        QImage image;
        if (!image.loadFromData(*bytes, format) || image.isNull()) {
            Fault(std::string(name) + " is not a readable "
                + (file.endsWith(".bmp") ? "bitmap" : "JPEG picture"));
            return;
        }
        // One pixel format for all pictures lets the mask checks compare colours directly. Pixels
        // of this format read back with an alpha of 0xFF, hence the & 0xFFFFFF in CheckButtonSet.
        Images[name] = image.convertToFormat(QImage::Format_RGB32);
    }

    // The pointer stays valid while other pictures are added, because map nodes do not move.
    const QImage* Image(const char* name) const
    {
        const auto found = Images.find(name);
        return found == Images.end() ? nullptr : &found->second;
    }

    // Leaves Params empty if the file is missing, does not parse or has a value out of range. The
    // range loop goes on after a bad value, so each one gets its own fault.
    void ReadParams()
    {
        const auto found = Bytes.find("params.cfg");
        if (found == Bytes.end())
            return;
        const TParamsResult parsed = ParseParams(
            std::string_view(found->second.constData(), static_cast<std::size_t>(found->second.size())),
            "params.cfg");
        if (!parsed.Params) {
            Fault("params.cfg does not give 109 values: " + parsed.Error);
            return;
        }
        // Places and sizes far beyond any screen are a fault of their own, and
        // keep the geometry below free of overflow.
        bool sane = true;
        for (int i = 0; i < ParamCount; ++i) {
            // Colours are not coordinates and may use all 32 bits, so the limit does not apply to
            // them.
            if (i == CaptionHighlight || i == ScoreColour || i == LevelColour)
                continue;
            if (parsed.Params->Values[static_cast<std::size_t>(i)] < -MaxCoordinate
                || parsed.Params->Values[static_cast<std::size_t>(i)] > MaxCoordinate) {
                Fault("params.cfg line " + std::to_string(i + 1) + " (" + ParamName(i) + ") is out of range");
                sane = false;
            }
        }
        if (sane)
            Params = parsed.Params;
    }

    // The shape as the game reads it; nothing for a file without a region
    // (the window stays a rectangle) or a damaged one (named as a fault).
    std::optional<QRegion> Region(const char* name)
    {
        const auto found = Bytes.find(name);
        if (found == Bytes.end())
            return std::nullopt;
        const TRegionFileResult parsed = ParseRegionFile(found->second, QString::fromUtf8(name));
        if (!parsed.File) {
            Fault(parsed.Error.toStdString());
            return std::nullopt;
        }
        if (!parsed.File->HasRegion)
            return std::nullopt;
        return parsed.File->Region;
    }

    // A region must span exactly its window's picture: its bounding box from
    // (0, 0) to the picture's size.
    void CheckRegion(const char* regionName, const char* pictureName, const QSize& picture)
    {
        const std::optional<QRegion> region = Region(regionName);
        if (!region)
            return;
        const QRect bound = region->boundingRect();
        // Only the extent is compared, so holes or notches inside the shape pass. The message adds
        // width to left because QRect::right() is the last pixel inside: a region 300 wide from 0
        // is shown as reaching 300, not 299.
        if (bound != QRect(QPoint(0, 0), picture))
            Fault(std::string("region ") + regionName + " does not match " + pictureName
                + ": its bounding box is " + std::to_string(bound.left()) + ", " + std::to_string(bound.top())
                + " to " + std::to_string(bound.left() + bound.width()) + ", "
                + std::to_string(bound.top() + bound.height()) + ", the picture is "
                + std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    }

    void Inside(
        const QRect& part, const QSize& whole, const std::string& partName, const std::string& wholeName)
    {
        // Touching the edge still counts as inside: in a picture 300 wide, the 204-wide field fits
        // at x = 96 and is a fault at x = 97.
        if (!QRect(QPoint(0, 0), whole).contains(part))
            Fault(partName + " (" + Text(part) + ") lies outside " + wholeName);
    }

    // Returns an invalid size if the strip did not load. An uneven strip is a fault but still
    // yields a rounded-down cell, so the placement checks can go on: a width of 100 in 3 columns
    // gives 33.
    QSize Cell(const char* strip, int columns, int rows)
    {
        const QImage* image = Image(strip);
        if (!image)
            return {};
        if (image->width() % columns != 0 || image->height() % rows != 0)
            Fault(std::string(strip) + " (" + std::to_string(image->width()) + " x "
                + std::to_string(image->height()) + ") does not divide into " + std::to_string(columns)
                + " x " + std::to_string(rows) + " cells");
        return { image->width() / columns, image->height() / rows };
    }

    void CheckMainWindow()
    {
        const QImage* main = Image("mainform.bmp");
        if (!main)
            return;
        CheckRegion("backgrn.msk", "mainform.bmp", main->size());
        const QSize size = main->size();
        Inside(QRect(P(FieldX), P(FieldY), 204, 374), size, "the field", "mainform.bmp");
        Inside(QRect(P(PreviewX), P(PreviewY), 68, 68), size, "the next-figure box", "mainform.bmp");
        // This QRect constructor includes both corners, whereas DragRight and DragBottom are
        // exclusive, hence the - 1. Left 10 and right 110 cover pixels 10 to 109.
        Inside(QRect(QPoint(P(DragLeft), P(DragTop)), QPoint(P(DragRight) - 1, P(DragBottom) - 1)), size,
            "the drag rectangle", "mainform.bmp");
        // Only the label's origin is tested, as a 1 x 1 rectangle; the extent of its text is not
        // checked.
        Inside(QRect(P(ScoreX), P(ScoreY), 1, 1), size, "the score label", "mainform.bmp");
        Inside(QRect(P(LevelX), P(LevelY), 1, 1), size, "the level label", "mainform.bmp");
        if (P(DragLeft) >= P(DragRight) || P(DragTop) >= P(DragBottom))
            Fault("the drag rectangle is empty");
    }

    void CheckImageButtons()
    {
        const QImage* main = Image("mainform.bmp");
        // One 2 x 2 strip supplies the cell size of both the close and the minimize button.
        const QSize minClose = Cell("b_min.bmp", 2, 2);
        const QSize send = Cell("b_send.bmp", 2, 1);
        Cell("br_close.bmp", 2, 1);
        const QSize status = Cell("status.bmp", 1, 2);
        if (main) {
            Inside(QRect(QPoint(P(CloseX), P(CloseY)), minClose), main->size(), "the close button",
                "mainform.bmp");
            Inside(QRect(QPoint(P(MinimizeX), P(MinimizeY)), minClose), main->size(), "the minimize button",
                "mainform.bmp");
            Inside(QRect(QPoint(P(SendX), P(SendY)), send), main->size(), "the send button", "mainform.bmp");
        }
        // Status pictures are drawn at (27, 110) in the 204 x 374 field.
        if (status.isValid())
            Inside(QRect(QPoint(27, 110), status), QSize(204, 374), "a status picture", "the field");
    }

    void CheckRecordWindow()
    {
        const QImage* record = Image("recform.bmp");
        if (!record)
            return;
        Inside(QRect(QPoint(P(RecordCloseX), P(RecordCloseY)), Cell("br_close.bmp", 2, 1)), record->size(),
            "the new-record close button", "recform.bmp");
        Inside(QRect(P(RecordNameX), P(RecordNameY), 107, 22), record->size(), "the name box", "recform.bmp");
    }

    // Compares a hit mask with the button places in the layout in three passes: collect the
    // rectangle allowed for each colour, scan the mask for strays, then look for colours that
    // never turned up.
    void CheckButtonSet(const TButtonSet& set)
    {
        const QImage* mask = Image(set.Mask);
        if (!mask)
            return;
        // A menu's mask is held against its window shape. Those sets carry -1 as SurfaceXParam, so
        // only sets without a Region may pass it to P.
        if (set.Region)
            CheckRegion(set.Region, set.Mask, mask->size());
        else if (const QImage* main = Image("mainform.bmp"))
            Inside(QRect(QPoint(P(set.SurfaceXParam), P(set.SurfaceXParam + 1)), mask->size()), main->size(),
                std::string("the surface of the ") + set.Name, "mainform.bmp");
        // Which pixels carry which colour, and the button rectangles each colour may cover.
        std::map<std::uint32_t, QRect> allowed;
        for (const TButtonInfo& button : set.Buttons) {
            // A button whose strip did not load has no known size, so its colour does not enter
            // the map through it.
            const QSize cell = Cell(button.Strip, 3, 1);
            if (!cell.isValid())
                continue;
            const QRect rect(QPoint(P(button.XParam), P(button.XParam + 1)), cell);
            Inside(rect, mask->size(), std::string("button ") + button.Name + " (" + button.Strip + ")",
                std::string("its surface ") + set.Mask);
            // Buttons may share a colour, as End and Start share Blue, so their rectangles are
            // merged. The result is a bounding box that includes the gap: 40 x 20 cells at (10,
            // 10) and (60, 10) allow 90 x 20 from (10, 10).
            allowed[button.MaskColour] = allowed[button.MaskColour].united(rect);
            if (button.KeyParam >= 0) {
                // The key point is relative to the button's corner: a button at (30, 40) with key
                // (5, 6) is probed at (35, 46). The bounds test comes first so that pixel() is not
                // called outside the mask.
                const QPoint key = rect.topLeft() + QPoint(P(button.KeyParam), P(button.KeyParam + 1));
                if (!mask->rect().contains(key) || (mask->pixel(key) & 0xFFFFFF) != button.MaskColour)
                    Fault(std::string("the key point of button ") + button.Name + " misses its colour in "
                        + set.Mask);
            }
        }
        std::map<std::uint32_t, bool> seen, strayReported;
        for (int y = 0; y < mask->height(); ++y)
            for (int x = 0; x < mask->width(); ++x) {
                const std::uint32_t c = mask->pixel(x, y) & 0xFFFFFF;
                const auto rect = allowed.find(c);
                // Colours that belong to no collected button are background and may lie anywhere.
                if (rect == allowed.end())
                    continue;
                seen[c] = true;
                // Reports a colour once, at its first stray pixel in row order, rather than once
                // per pixel.
                if (!rect->second.contains(x, y) && !strayReported[c]) {
                    strayReported[c] = true;
                    Fault(std::string("colour ") + Rgb(c) + " of " + set.Mask
                        + " reaches outside its button at " + std::to_string(x) + ", " + std::to_string(y));
                }
            }
        // A colour counts as seen wherever it lies, and for buttons that share one, a single area
        // satisfies both.
        for (const TButtonInfo& button : set.Buttons)
            if (!seen[button.MaskColour] && Image(button.Strip))
                Fault(std::string("button colour ") + Rgb(button.MaskColour) + " of " + button.Name
                    + " is missing from " + set.Mask);
        if (mask->width() > 0 && allowed.count(mask->pixel(0, 0) & 0xFFFFFF))
            Fault(std::string("the top-left pixel of ") + set.Mask + " belongs to a button");
    }
};

} // namespace

TSkinReport CheckSkin(const TMemberLookup& members)
{
    return TChecker(members).Run();
}

TSkinReport CheckSkinFolder(const QString& folder)
{
    return CheckSkin([&](const std::string& name) -> std::optional<QByteArray> {
        QFile member(folder + "/" + QString::fromStdString(name));
        // A file that cannot be opened counts as a missing member, while an empty file is present
        // and goes on to the decoding or parsing checks.
        if (!member.open(QIODevice::ReadOnly))
            return std::nullopt;
        return member.readAll();
    });
}

} // namespace skintools
