#include "optionsform.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Page layout in pixels.
constexpr int Margin = 12;
constexpr int TitleHeight = 34;
constexpr int GroupHeight = 22;
constexpr int RowHeight = 20;
constexpr int TickSide = 12;
constexpr int PageWidth = 330;
constexpr int ButtonHeight = 22;
constexpr int ButtonWidth = 70;
constexpr int ButtonGap = 8;
constexpr int ScaleWidth = 90;
constexpr int LanguageWidth = 96;
// Choices (window sizes, languages) sit side by side, this many to a row.
constexpr int ChoicesPerRow = 3;
// The window-size item that stands for full screen.
constexpr int FullScreenItem = 0;

// A window size, or a language, shown beside others of its kind; full screen
// and the options take a row each.
bool IsChoice(const TOptionsForm::TItem& item)
{
    return item.Flag == nullptr && (item.Scale != FullScreenItem || !item.Language.isEmpty());
}

} // namespace

std::vector<TOptionsForm::TItem> TOptionsForm::PageItems()
{
    //: A heading of the options page: the rules of the game.
    const QString game = tr("Game");
    const QString controls = tr("Controls");
    //: A heading of the options page: how the window looks.
    const QString look = tr("Look");
    const QString language = tr("Language (taken at the next start)");
    return {
        { game, tr("Keep the game in progress between runs"), &TGameOptions::KeepGameInProgress },
        //: Where the falling figure will land, shown faintly.
        { game, tr("Landing shadow"), &TGameOptions::LandingShadow },
        //: A blocked turn nudges the figure off a wall or the floor.
        { game, tr("Wall and floor kicks"), &TGameOptions::Kicks },
        //: Each figure once, in shuffled order, before any repeats.
        { game, tr("Fair figure order"), &TGameOptions::FairOrder },
        { controls, tr("Soft drop (Down; the drop moves to Space)"), &TGameOptions::SoftDrop },
        { controls, tr("Escape pauses instead of minimizing"), &TGameOptions::EscapePauses },
        { controls, tr("Use gamepads"), &TGameOptions::Gamepads },
        { look, tr("Marks on the figures (colour-blind aid)"), &TGameOptions::KindSymbols },
        { look, tr("Show key-to-frame latency"), &TGameOptions::LatencyReadout },
        //: The window drawn at one, two or three times its size; "2x" and "3x" follow.
        { look, tr("Size 1x"), nullptr, 1 },
        { look, tr("2x"), nullptr, 2 },
        { look, tr("3x"), nullptr, 3 },
        { look, tr("Full screen"), nullptr, FullScreenItem },
        //: The language of the desktop.
        { language, tr("System"), nullptr, 0, QStringLiteral("system") },
        // Each language by its own name, in every language.
        { language, QStringLiteral("English"), nullptr, 0, QStringLiteral("en") },
        { language, QStringLiteral("Deutsch"), nullptr, 0, QStringLiteral("de") },
        { language, QStringLiteral("Français"), nullptr, 0, QStringLiteral("fr") },
        { language, QStringLiteral("Español"), nullptr, 0, QStringLiteral("es") },
    };
}

TOptionsForm::TOptionsForm(const TGameOptions& options, TKeysFormLook look, QWidget* parent)
    : TSkinPage(tr("Options"), std::move(look), parent)
    , Options_(options)
    , Items_(PageItems())
{
    setFixedSize(PageWidth, OkButton().bottom() + 1 + Margin);
}

// Every group starts with its heading; the choices of a group (the window
// sizes, the languages) share rows, full screen has a row of its own.
QRect TOptionsForm::ItemBox(std::size_t index) const
{
    if (index >= Items_.size())
        return {};
    int y = TitleHeight;
    int column = 0;
    for (std::size_t i = 0; i <= index; ++i) {
        const bool newGroup = i == 0 || Items_[i - 1].Group != Items_[i].Group;
        const bool sameRow
            = !newGroup && IsChoice(Items_[i]) && IsChoice(Items_[i - 1]) && column + 1 < ChoicesPerRow;
        column = sameRow ? column + 1 : 0;
        if (i > 0 && !sameRow)
            y += RowHeight;
        if (newGroup)
            y += GroupHeight;
    }
    const TItem& item = Items_[index];
    if (!IsChoice(item))
        return { Margin + 8, y, PageWidth - 2 * Margin - 8, RowHeight };
    const int width = item.Language.isEmpty() ? ScaleWidth : LanguageWidth;
    return { Margin + 8 + column * (width + 4), y, width, RowHeight };
}

QRect TOptionsForm::ModernButton() const
{
    const int top = ItemBox(Items_.size() - 1).bottom() + 1 + Margin;
    return { Margin, top, ButtonWidth, ButtonHeight };
}

QRect TOptionsForm::KeysButton() const
{
    return ModernButton().translated(ButtonWidth + ButtonGap, 0);
}

QRect TOptionsForm::OkButton() const
{
    return { PageWidth - Margin - 2 * ButtonWidth - ButtonGap, ModernButton().top(), ButtonWidth,
        ButtonHeight };
}

QRect TOptionsForm::CancelButton() const
{
    return OkButton().translated(ButtonWidth + ButtonGap, 0);
}

bool TOptionsForm::IsOn(const TItem& item) const
{
    if (item.Flag != nullptr)
        return Options_.*item.Flag;
    if (!item.Language.isEmpty())
        return Options_.Language == item.Language.toStdString();
    if (item.Scale == FullScreenItem)
        return Options_.FullScreen;
    return !Options_.FullScreen && Options_.WindowScale == item.Scale;
}

void TOptionsForm::Toggle(const TItem& item)
{
    if (item.Flag != nullptr)
        Options_.*item.Flag = !(Options_.*item.Flag);
    else if (!item.Language.isEmpty())
        Options_.Language = item.Language.toStdString();
    else if (item.Scale == FullScreenItem)
        Options_.FullScreen = true;
    else {
        Options_.FullScreen = false;
        Options_.WindowScale = item.Scale;
    }
}

void TOptionsForm::PaintItem(QPainter& painter, std::size_t index) const
{
    const TItem& item = Items_[index];
    const QRect box = ItemBox(index);
    const QRect tick(box.left(), box.top() + (RowHeight - TickSide) / 2, TickSide, TickSide);
    const bool on = IsOn(item);
    painter.setPen(Look.Highlight);
    painter.setBrush(on ? Look.Highlight : Look.Base.darker(180));
    if (item.Flag != nullptr)
        painter.drawRoundedRect(QRectF(tick).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    else
        painter.drawEllipse(QRectF(tick).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Look.Text);
    PaintFittedText(
        painter, box.adjusted(TickSide + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item.Text);
}

void TOptionsForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPageFrame(painter, rect(), Look, tr("Options"), TitleHeight);
    for (std::size_t i = 0; i < Items_.size(); ++i) {
        if (i == 0 || Items_[i - 1].Group != Items_[i].Group) {
            QFont heading = font();
            heading.setBold(true);
            painter.setFont(heading);
            painter.setPen(Look.Title);
            PaintFittedText(painter,
                QRect(Margin, ItemBox(i).top() - GroupHeight, PageWidth - 2 * Margin, GroupHeight),
                Qt::AlignLeft | Qt::AlignBottom, Items_[i].Group);
            painter.setFont(font());
        }
        PaintItem(painter, i);
    }
    //: A button: turns on the five rules of modern falling-blocks games.
    PaintButton(painter, ModernButton(), tr("Modern"));
    PaintButton(painter, KeysButton(), tr("Keys..."));
    PaintButton(painter, OkButton(), tr("OK"));
    PaintButton(painter, CancelButton(), tr("Cancel"));
}

void TOptionsForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    for (std::size_t i = 0; i < Items_.size(); ++i)
        if (ItemBox(i).contains(point)) {
            Toggle(Items_[i]);
            update();
            return;
        }
    if (ModernButton().contains(point)) {
        ApplyModernPreset(Options_);
        update();
    } else if (KeysButton().contains(point)) {
        KeysWanted_ = true;
        accept();
    } else if (OkButton().contains(point)) {
        accept();
    } else if (CancelButton().contains(point)) {
        reject();
    }
}
