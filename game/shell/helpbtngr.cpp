/*
 * Ties the help menu's painted buttons to their mask colours, hints and command numbers. The
 * constructor gives the base class the table and the mask, then adds each button with its picture
 * at the place the skin names. The base class tracks the pointer and the press, and a release
 * passes the pressed button's number on to the command interface.
 */
#include "helpbtngr.h"

#include <QtGlobal>

// Mask colours with red in the low byte.
const std::array<TButtonEntry, 8> THelpBtnGrph::Entries = { {
    { 1, MakeColorRef(0, 0, 255), QT_TRANSLATE_NOOP("Hints", "Help Contents"), AnyState },
    { 2, MakeColorRef(255, 0, 0), QT_TRANSLATE_NOOP("Hints", "Go to Internet BEST SCORES page"), AnyState },
    { 3, MakeColorRef(0, 255, 0), QT_TRANSLATE_NOOP("Hints", "Korvantix Page"), AnyState },
    { 4, MakeColorRef(0, 128, 0), QT_TRANSLATE_NOOP("Hints", "Get new skins"), AnyState },
    { 5, MakeColorRef(0, 255, 255), QT_TRANSLATE_NOOP("Hints", "About this game..."), AnyState },
    { 6, MakeColorRef(255, 255, 0), QT_TRANSLATE_NOOP("Hints", "Close"), AnyState },
    { 7, MakeColorRef(0, 128, 128), QT_TRANSLATE_NOOP("Hints", "Get new sets of background pictures"),
        AnyState },
    { 8, MakeColorRef(255, 0, 255), QT_TRANSLATE_NOOP("Hints", "Get new figures"), AnyState },
} };

THelpBtnGrph::THelpBtnGrph(IButtonSurface& surface, const TContainerForm& container,
    const TSkinLayout& layout, IHelpButtonCommands& commands)
    : TButtonSet(surface, container, container.HelpMaskImage, container.HelpMaskImage.size(), Entries)
    , Commands(commands)
{
    // The skin's help block: contents, two unused pairs, best scores, home,
    // skins, pictures, figures, about, close.
    const auto place = [&layout](int pair) {
        // Pairs count from 1 as in the skin's block, the array from 0: pair 4 is element 3.
        const TSkinPoint& at = layout.HelpButtons[static_cast<std::size_t>(pair - 1)];
        return QPoint(at.X, at.Y);
    };
    // The first number is the command and must match Entries; the pair is the place in the skin's
    // block. The two orders differ: About is command 5 but pair 9, and pairs 2 and 3 are passed
    // over.
    AddButton(1, place(1), container.HelpContents);
    AddButton(2, place(4), container.HelpBestScores);
    AddButton(3, place(5), container.HelpHomePage);
    AddButton(4, place(6), container.HelpNewSkins);
    AddButton(5, place(9), container.HelpAbout);
    AddButton(6, place(10), container.HelpClose);
    AddButton(7, place(7), container.HelpNewPictures);
    AddButton(8, place(8), container.HelpNewFigures);
    ShowSurfaceKeyed();
}

void THelpBtnGrph::MouseUp()
{
    ReleasePressed([this](int command) { Commands.RunHelpCommand(command); });
}
