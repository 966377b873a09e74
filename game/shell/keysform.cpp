/*
 * Draws and runs the page on which the player changes the keys, along with the frame, buttons and
 * shortened texts that pages in the skin's look share. The keys page has no child widgets:
 * paintEvent draws the boxes and buttons at the rectangles KeyBox and the button methods compute,
 * and mousePressEvent tests the pointer against the same ones. A click on a key box sets Waiting,
 * event() hands the next key press to TakeKey, and TakeKey asks the bindings to take it. Painting
 * also fills Elided_, which the tool tips read later.
 */
#include "keysform.h"

#include "messagetexts.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <map>

namespace {

// Page layout in pixels.
constexpr int Margin = 12;
constexpr int TitleHeight = 34;
constexpr int RowHeight = 24;
constexpr int NameWidth = 140;
constexpr int BoxWidth = 80;
constexpr int BoxGap = 6;
constexpr int BoxHeight = 20;
constexpr int MessageHeight = 40;
constexpr int ButtonHeight = 22;
// Both key columns are counted by hand here, so a change of KeysPerCommand needs a change of this
// sum too. It comes to 24 + 140 + 160 + 12 = 336, and the second box ends at 324, one Margin short
// of the edge.
constexpr int PageWidth = Margin * 2 + NameWidth + 2 * BoxWidth + 2 * BoxGap;
constexpr int RowsBottom = TitleHeight + KeyCommandCount * RowHeight;
// The message starts 4 pixels under the rows and is 40 high, so the extra 8 leave 4 pixels above
// it and 4 below.
constexpr int ButtonsTop = RowsBottom + MessageHeight + 8;
constexpr int PageHeight = ButtonsTop + ButtonHeight + Margin;

// The names of the keys that are words, as keys.cfg spells them, marked
// for the translations: the page shows a key in the player's language, the
// file keeps these words. Letters, digits and F1..F12 stay as they are.
[[maybe_unused]] constexpr const char* KeyWords[] = {
    QT_TRANSLATE_NOOP("TKeysForm", "Left"),
    QT_TRANSLATE_NOOP("TKeysForm", "Right"),
    QT_TRANSLATE_NOOP("TKeysForm", "Up"),
    QT_TRANSLATE_NOOP("TKeysForm", "Down"),
    QT_TRANSLATE_NOOP("TKeysForm", "Space"),
    QT_TRANSLATE_NOOP("TKeysForm", "Return"),
    //: The Enter key of the numeric keypad; "Return" is the main one.
    QT_TRANSLATE_NOOP("TKeysForm", "Enter"),
    QT_TRANSLATE_NOOP("TKeysForm", "Escape"),
    QT_TRANSLATE_NOOP("TKeysForm", "Tab"),
    QT_TRANSLATE_NOOP("TKeysForm", "Backspace"),
    QT_TRANSLATE_NOOP("TKeysForm", "Insert"),
    QT_TRANSLATE_NOOP("TKeysForm", "Delete"),
    QT_TRANSLATE_NOOP("TKeysForm", "Home"),
    QT_TRANSLATE_NOOP("TKeysForm", "End"),
    QT_TRANSLATE_NOOP("TKeysForm", "PageUp"),
    QT_TRANSLATE_NOOP("TKeysForm", "PageDown"),
};

// A key that KeyName has no name for gives an empty text, and its box is painted empty.
QString KeyText(int key)
{
    const auto name = KeyName(key);
    if (!name)
        return {};
    constexpr std::string_view Ctrl = "Ctrl+";
    // The prefix counts only at the very start. It is taken off so that one translation serves a
    // key with and without Ctrl: "Ctrl+Left" looks up "Left" and puts the result into "Ctrl+%1".
    const bool withCtrl = name->rfind(Ctrl, 0) == 0;
    const std::string plain = withCtrl ? name->substr(Ctrl.size()) : *name;
    // Letters, digits and F1..F12 have no translation and stay as they are.
    const QString text = QCoreApplication::translate("TKeysForm", plain.c_str());

    //: The Control key held with another key, %1.
    return withCtrl ? QCoreApplication::translate("TKeysForm", "Ctrl+%1").arg(text) : text;
}

// The titles the rules give the actions, marked here for the translations.
[[maybe_unused]] constexpr const char* ActionTitles[] = {
    QT_TRANSLATE_NOOP("TKeysForm", "Move left"),
    QT_TRANSLATE_NOOP("TKeysForm", "Move right"),
    QT_TRANSLATE_NOOP("TKeysForm", "Rotate figure"),
    QT_TRANSLATE_NOOP("TKeysForm", "Drop figure"),
    QT_TRANSLATE_NOOP("TKeysForm", "Soft drop"),
    QT_TRANSLATE_NOOP("TKeysForm", "Set/Unset pause"),
    QT_TRANSLATE_NOOP("TKeysForm", "Start/End playing"),
    QT_TRANSLATE_NOOP("TKeysForm", "Start new game"),
    QT_TRANSLATE_NOOP("TKeysForm", "Minimize"),
    QT_TRANSLATE_NOOP("TKeysForm", "Options page"),
    QT_TRANSLATE_NOOP("TKeysForm", "Help"),
};

QString TitleOf(TKeyCommand command)
{
    // The std::string gives translate the null-terminated text it needs and lives until the call
    // ends.
    return QCoreApplication::translate("TKeysForm", std::string(KeyCommandTitle(command)).c_str());
}

} // namespace

QColor MainColourOf(const QImage& picture, const QRegion& shape)
{
    if (picture.isNull())
        return Qt::black;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    // Every third pixel of every third line is plenty for a window picture.
    for (int y = 0; y < rgb.height(); y += 3)
        for (int x = 0; x < rgb.width(); x += 3)
            if (shape.isEmpty() || shape.contains(QPoint(x, y)))
                ++counts[rgb.pixel(x, y) & 0xF0F0F0];
    // A shape so small or thin that no sampled point falls inside it leaves nothing to count, and
    // max_element would then return end(), which must not be read.
    if (counts.empty())
        return Qt::black;
    // The map is ordered by colour and max_element keeps the first of equals, so a tie goes to the
    // lower colour value.
    const auto most = std::max_element(
        counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Each group spans 16 values per channel, so setting bit 3 gives a colour near the group's
    // middle instead of its darkest: 0x2A3B4C is counted as 0x203040 and comes back as 0x283848.
    return QColor(most->first | 0x080808);
}

TSkinPage::TSkinPage(const QString& title, TKeysFormLook look, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Look(std::move(look))
{
    setModal(true);
    setWindowTitle(title);
    setFocusPolicy(Qt::StrongFocus);
    QFont font(QStringLiteral("Times New Roman"));
    // Sized in pixels, not points, to keep the text in proportion to boxes that are laid out in
    // pixels, whatever the screen's resolution.
    font.setPixelSize(Look.FontPixels);
    setFont(font);
}

bool TSkinPage::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const auto& [box, text] : Elided_)
            if (box.contains(help->pos())) {
                // Given the box, Qt takes the tip down once the pointer leaves it.
                QToolTip::showText(help->globalPos(), text, this, box);
                return true;
            }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QDialog::event(event);
}

// Each call first forgets what was noted for this exact box and notes it again only if the text is
// still cut. Repaints therefore do not make the list grow, and a box whose new text fits loses its
// tool tip. The text is measured with the painter's current font, so set the font before the call.
void TSkinPage::PaintFittedText(QPainter& painter, const QRect& box, int flags, const QString& text) const
{
    const auto same = [&box](const auto& entry) { return entry.first == box; };
    Elided_.erase(std::remove_if(Elided_.begin(), Elided_.end(), same), Elided_.end());
    const QFontMetrics metrics(painter.font());
    // Two pixels spare: a text that only just fits looks cut at a rounded edge.
    const QString fitted = metrics.elidedText(text, Qt::ElideRight, std::max(0, box.width() - 2));
    if (fitted != text)
        Elided_.emplace_back(box, text);
    painter.drawText(box, flags, fitted);
}

// The face is painted without a text, which is then fitted into a box 3 pixels narrower on each
// side to keep it off the border. The tool tip belongs to that narrower box.
void TSkinPage::PaintButton(QPainter& painter, const QRect& box, const QString& text) const
{
    PaintPageButton(painter, box, QString(), Look);
    painter.setPen(Look.Text);
    PaintFittedText(painter, box.adjusted(3, 0, -3, 0), Qt::AlignCenter, text);
}

// Replaces QDialog's own key handling, so other keys do nothing here. On the keys page a press
// gets this far only while no box waits.
void TSkinPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
}

TKeysForm::TKeysForm(const TKeyBindings& keys, TKeysFormLook look, QWidget* parent)
    : TSkinPage(QStringLiteral("Keys"), std::move(look), parent)
    , Keys_(keys)
{
    setFixedSize(PageWidth, PageHeight);
}

// The command's number is its row, and the loops over the commands cast a counter back to a
// command, so the enumerators must run from 0 without gaps. Row 1, place 1 gives x = 12 + 140 + 6
// + 86 = 244 and y = 34 + 24 + 2 = 60.
QRect TKeysForm::KeyBox(TKeyCommand command, int place) const
{
    const int row = static_cast<int>(command);
    const int x = Margin + NameWidth + BoxGap + place * (BoxWidth + BoxGap);
    return { x, TitleHeight + row * RowHeight + (RowHeight - BoxHeight) / 2, BoxWidth, BoxHeight };
}

QRect TKeysForm::DefaultsButton() const
{
    return { Margin, ButtonsTop, 90, ButtonHeight };
}

// The left edge comes from the first column of key boxes, so the button stays under it when the
// column moves. Which command is passed does not matter, as it affects only the height.
QRect TKeysForm::OkButton() const
{
    return { KeyBox(TKeyCommand::Left, 0).left(), ButtonsTop, BoxWidth, ButtonHeight };
}

QRect TKeysForm::CancelButton() const
{
    return { KeyBox(TKeyCommand::Left, 1).left(), ButtonsTop, BoxWidth, ButtonHeight };
}

// The boxes do not overlap, so at most one matches. The 4 pixels between rows and the 6 between
// columns belong to none.
std::optional<TKeysForm::TPlace> TKeysForm::PlaceAt(const QPoint& point) const
{
    for (int c = 0; c < KeyCommandCount; ++c)
        for (int place = 0; place < KeysPerCommand; ++place)
            if (KeyBox(static_cast<TKeyCommand>(c), place).contains(point))
                return TPlace { static_cast<TKeyCommand>(c), place };
    return std::nullopt;
}

void PaintPageButton(QPainter& painter, const QRect& box, const QString& text, const TKeysFormLook& look)
{
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0, look.Base.lighter(170));
    face.setColorAt(1, look.Base.lighter(120));
    painter.setBrush(face);
    painter.setPen(look.Highlight);
    // Half a pixel in from each side centres the thin border on whole pixels, which keeps it sharp
    // and inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(look.Text);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Call this before drawing anything else: it fills the whole page and turns on the antialiasing
// that the boxes and buttons drawn later use.
void PaintPageFrame(
    QPainter& painter, const QRect& page, const TKeysFormLook& look, const QString& title, int titleHeight)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, page.height());
    back.setColorAt(0, look.Base.lighter(130));
    back.setColorAt(1, look.Base.darker(130));
    painter.fillRect(page, back);
    painter.setPen(QPen(look.Highlight, 2));
    painter.setBrush(Qt::NoBrush);
    // Half of the 2 pixel pen falls outside its path, so an inset of 1 keeps the whole border on
    // the page.
    painter.drawRoundedRect(QRectF(page).adjusted(1, 1, -1, -1), 8, 8);
    const QFont body = painter.font();
    QFont bold = body;
    bold.setBold(true);
    bold.setPixelSize(look.FontPixels + 5);
    painter.setFont(bold);
    painter.setPen(look.Title);
    painter.drawText(QRect(Margin, 0, page.width() - 2 * Margin, titleHeight), Qt::AlignVCenter, title);
    // PaintFittedText measures with the painter's font, so leaving the title's larger bold one set
    // would cut the row texts too early.
    painter.setFont(body);
}

void TKeysForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPageFrame(painter, rect(), Look, tr("Keys"), TitleHeight);
    for (int c = 0; c < KeyCommandCount; ++c) {
        const auto command = static_cast<TKeyCommand>(c);
        painter.setPen(Look.Text);
        PaintFittedText(painter, QRect(Margin, TitleHeight + c * RowHeight, NameWidth, RowHeight),
            Qt::AlignVCenter, TitleOf(command));
        for (int place = 0; place < KeysPerCommand; ++place) {
            const QRect box = KeyBox(command, place);
            const bool waiting = Waiting && Waiting->Command == command && Waiting->Index == place;
            painter.setBrush(waiting ? Look.Highlight : Look.Base.darker(180));
            painter.setPen(Look.Highlight);
            painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter.setPen(waiting ? Look.Base.darker(200) : Look.Text);
            //: Shown in a key's box while the page waits for the key.
            PaintFittedText(painter, box, Qt::AlignCenter,
                waiting ? tr("press a key") : KeyText(Keys_.Key(command, place)));
        }
    }
    painter.setPen(Look.Title);
    // Wrapped over several lines instead of cut short, so this text gets no tool tip.
    painter.drawText(QRect(Margin, RowsBottom + 4, PageWidth - 2 * Margin, MessageHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Message_);
    //: A button: puts the game's own keys back.
    PaintButton(painter, DefaultsButton(), tr("Defaults"));
    PaintButton(painter, OkButton(), tr("OK"));
    PaintButton(painter, CancelButton(), tr("Cancel"));
}

void TKeysForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const auto place = PlaceAt(point);
    // A press anywhere ends an earlier wait, and a press on a key box may then start a new one
    // there.
    Waiting.reset();
    if (place && event->button() == Qt::RightButton) {
        Keys_.Clear(place->Command, place->Index);
        Message_.clear();
    } else if (place) {
        Waiting = place;
        Message_ = tr("Press the key for \"%1\".").arg(TitleOf(place->Command));
    } else if (DefaultsButton().contains(point)) {
        // This replaces only the page's own bindings, so Cancel still leaves the caller's as they
        // were.
        Keys_ = TKeyBindings::Defaults();
        Message_ = tr("The game's own keys are back.");
    } else if (OkButton().contains(point)) {
        accept();
    } else if (CancelButton().contains(point)) {
        reject();
    }
    update();
}

// Call this only while a box waits, as Waiting is read without a check. The wait ends whether or
// not the key is accepted, so after a refusal the player has to click the box again.
void TKeysForm::TakeKey(int key)
{
    const TPlace place = *Waiting;
    Waiting.reset();
    const TResult bound = Keys_.Bind(place.Command, place.Index, key);
    Message_ = bound.Ok() ? QString() : TranslatedMessage(bound.Message());

    update();
}

// Tab and the other keys that move the focus reach a waiting box too.
bool TKeysForm::event(QEvent* event)
{
    // While a box waits, Escape and Return are offered to it like other keys and do not close the
    // page. Left pressed with Ctrl held arrives as Key_Left with CtrlModifier set in the same
    // number.
    if (event->type() == QEvent::KeyPress && Waiting) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl alone waits for the key pressed with it.
        if (!key->isAutoRepeat() && key->key() != Qt::Key_Control)
            TakeKey(key->key() | (key->modifiers().testFlag(Qt::ControlModifier) ? CtrlModifier : 0));
        // Skipped presses end here too, so neither a held key's repeats nor Ctrl by itself reach
        // the base class during the wait.
        return true;
    }
    return TSkinPage::event(event);
}
