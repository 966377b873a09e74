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
constexpr int ScaleWidth = 62;
// The window-size item that stands for full screen.
constexpr int FullScreenItem = 0;

std::vector<TOptionsForm::TItem> PageItems()
{
    const QString game = QStringLiteral("Game");
    const QString controls = QStringLiteral("Controls");
    const QString look = QStringLiteral("Look");
    return {
        { game, QStringLiteral("Keep the game in progress between runs"), &TGameOptions::KeepGameInProgress },
        { game, QStringLiteral("Landing shadow"), &TGameOptions::LandingShadow },
        { game, QStringLiteral("Wall and floor kicks"), &TGameOptions::Kicks },
        { game, QStringLiteral("Fair figure order"), &TGameOptions::FairOrder },
        { controls, QStringLiteral("Soft drop (Down; the drop moves to Space)"), &TGameOptions::SoftDrop },
        { controls, QStringLiteral("Escape pauses instead of minimizing"), &TGameOptions::EscapePauses },
        { controls, QStringLiteral("Use gamepads"), &TGameOptions::Gamepads },
        { look, QStringLiteral("Marks on the figures (colour-blind aid)"), &TGameOptions::KindSymbols },
        { look, QStringLiteral("Show key-to-frame latency"), &TGameOptions::LatencyReadout },
        { look, QStringLiteral("Size 1x"), nullptr, 1 },
        { look, QStringLiteral("2x"), nullptr, 2 },
        { look, QStringLiteral("3x"), nullptr, 3 },
        { look, QStringLiteral("Full screen"), nullptr, FullScreenItem },
    };
}

} // namespace

TOptionsForm::TOptionsForm(const TGameOptions& options, TKeysFormLook look, QWidget* parent)
    : TSkinPage(QStringLiteral("Options"), std::move(look), parent)
    , Options_(options)
    , Items_(PageItems())
{
    setFixedSize(PageWidth, OkButton().bottom() + 1 + Margin);
}

// Every group starts with its heading; the window sizes share one row, full
// screen has the next.
QRect TOptionsForm::ItemBox(std::size_t index) const
{
    if (index >= Items_.size())
        return {};
    int y = TitleHeight;
    for (std::size_t i = 0; i <= index; ++i) {
        const bool sameRow = i > 0 && Items_[i].Flag == nullptr && Items_[i - 1].Flag == nullptr
            && Items_[i].Scale != FullScreenItem;
        if (i > 0 && !sameRow)
            y += RowHeight;
        if (i == 0 || Items_[i - 1].Group != Items_[i].Group)
            y += GroupHeight;
    }
    const TItem& item = Items_[index];
    if (item.Flag != nullptr || item.Scale == FullScreenItem)
        return { Margin + 8, y, PageWidth - 2 * Margin - 8, RowHeight };
    return { Margin + 8 + (item.Scale - 1) * (ScaleWidth + 4), y, ScaleWidth, RowHeight };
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
    if (item.Scale == FullScreenItem)
        return Options_.FullScreen;
    return !Options_.FullScreen && Options_.WindowScale == item.Scale;
}

void TOptionsForm::Toggle(const TItem& item)
{
    if (item.Flag != nullptr)
        Options_.*item.Flag = !(Options_.*item.Flag);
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
    painter.drawText(box.adjusted(TickSide + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item.Text);
}

void TOptionsForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPageFrame(painter, rect(), Look, QStringLiteral("Options"), TitleHeight);
    for (std::size_t i = 0; i < Items_.size(); ++i) {
        if (i == 0 || Items_[i - 1].Group != Items_[i].Group) {
            QFont heading = font();
            heading.setBold(true);
            painter.setFont(heading);
            painter.setPen(Look.Title);
            painter.drawText(
                QRect(Margin, ItemBox(i).top() - GroupHeight, PageWidth - 2 * Margin, GroupHeight),
                Qt::AlignLeft | Qt::AlignBottom, Items_[i].Group);
            painter.setFont(font());
        }
        PaintItem(painter, i);
    }
    PaintPageButton(painter, ModernButton(), QStringLiteral("Modern"), Look);
    PaintPageButton(painter, KeysButton(), QStringLiteral("Keys..."), Look);
    PaintPageButton(painter, OkButton(), QStringLiteral("OK"), Look);
    PaintPageButton(painter, CancelButton(), QStringLiteral("Cancel"), Look);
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
