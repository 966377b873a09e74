#pragma once

#include "gameoptions.h"
#include "keysform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QRect>
#include <QString>

#include <vector>

// The one page of the game's own options, in the skin's look as the keys
// page: Game (kept game, shadow, kicks, fair order), Controls (soft drop,
// Escape pausing, gamepads, the keys page) and Look (colour-blind marks,
// latency readout, the window size or full screen the next start takes) and
// Language (the desktop's or one of the shipped ones, also taken at the next
// start). A click on an option turns it on or off, a click on a choice picks
// it; "Modern" turns on the five rules of modern games. "OK" keeps the page's
// options, "Cancel" and Escape leave them as they were; "Keys..." keeps them
// and asks for the keys page (KeysWanted).
class TOptionsForm final : public TSkinPage {
    Q_DECLARE_TR_FUNCTIONS(TOptionsForm)

public:
    TOptionsForm(const TGameOptions& options, TKeysFormLook look, QWidget* parent = nullptr);

    [[nodiscard]] const TGameOptions& Options() const { return Options_; }
    [[nodiscard]] bool KeysWanted() const { return KeysWanted_; }

    // One switch of the page: an option turned on or off, or a window size.
    struct TItem {
        QString Group;
        QString Text;
        bool TGameOptions::*Flag = nullptr;
        // The window size, 1 to 3, or 0 for full screen; only where Flag is null.
        int Scale = 0;
        QString Language = {}; // a value of LanguageChoices; where Flag is null and Scale 0
    };
    [[nodiscard]] const std::vector<TItem>& Items() const { return Items_; }
    // Where things are on the page, for the pointer and for tests.
    [[nodiscard]] QRect ItemBox(std::size_t index) const;
    [[nodiscard]] QRect ModernButton() const;
    [[nodiscard]] QRect KeysButton() const;
    [[nodiscard]] QRect OkButton() const;
    [[nodiscard]] QRect CancelButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] static std::vector<TItem> PageItems();
    [[nodiscard]] bool IsOn(const TItem& item) const;

    void Toggle(const TItem& item);
    void PaintItem(QPainter& painter, std::size_t index) const;

    TGameOptions Options_;
    std::vector<TItem> Items_;
    bool KeysWanted_ = false;
};
