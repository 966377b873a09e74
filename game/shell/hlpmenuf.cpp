/*
 * Carries out the help menu's commands and runs its window. The window passes mouse events from
 * its paint box to the button set, which calls back RunHelpCommand with a number; that picks an
 * operation of THelpCommands, which opens an address, shows the about window or closes the menu.
 * THelpCommands works without a menu as well: the window enters itself in Menu when built and
 * takes itself out when destroyed.
 */
#include "hlpmenuf.h"

#include "helppage.h"
#include "menusurface.h"
#include "skinloader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QSettings>

void TQtUrlOpener::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

TWebSettings ReadWebSettings(const QSettings& settings)
{
    TWebSettings web;
    // The defaults of TWebSettings stand in for a key that is not stored.
    web.Site = settings.value(QStringLiteral("Web site"), web.Site).toString().trimmed();
    while (web.Site.endsWith(QLatin1Char('/')))
        web.Site.chop(1);
    web.SupportMail = settings.value(QStringLiteral("Support mail"), web.SupportMail).toString().trimmed();
    return web;
}

THelpCommands::THelpCommands(IUrlOpener& urls, TWebSettings web, QString appDir,
    std::function<void()> clickSound, std::function<void()> showAboutWindow)
    : Urls(urls)
    , WebSettings(std::move(web))
    , AppDir(std::move(appDir))
    , ClickSound(std::move(clickSound))
    , ShowAboutWindow(std::move(showAboutWindow))
{
}

// The help file of the program folder, in the game's language, at its
// contents, topic 10.
void THelpCommands::ShowHelpContents()
{
    ClickSound();
    Urls.OpenUrl(HelpContentsUrl(AppDir));
    CloseMenuIfOpen();
}

void THelpCommands::OpenPage(const QString& path)
{
    ClickSound();
    Urls.OpenUrl(QUrl(WebSettings.Site + path));
    CloseMenuIfOpen();
}

void THelpCommands::OpenBestScoresPage()
{
    OpenPage(QStringLiteral("/brikavo/index.phtml?page=bestscores"));
}

void THelpCommands::OpenHomePage()
{
    OpenPage(QStringLiteral("/brikavo"));
}

void THelpCommands::OpenSkinsPage()
{
    OpenPage(QStringLiteral("/brikavo/index.phtml?page=filelist&ft=5"));
}

void THelpCommands::OpenPicturesPage()
{
    OpenPage(QStringLiteral("/brikavo/index.phtml?page=filelist&ft=33"));
}

void THelpCommands::OpenFiguresPage()
{
    OpenPage(QStringLiteral("/brikavo/"));
}

// The menu goes before the about window shows.
void THelpCommands::ShowAbout()
{
    ClickSound();
    CloseMenuIfOpen();
    // Lets Qt handle the events still waiting after the close, so the menu is off the screen
    // before the about window's function takes over.
    QApplication::processEvents();
    ShowAboutWindow();
}

void THelpCommands::CloseHelpMenu()
{
    ClickSound();
    CloseMenuIfOpen();
}

// Unlike the page commands this one leaves the menu as it is.
void THelpCommands::MailToSupport()
{
    ClickSound();
    Urls.OpenUrl(QUrl(QStringLiteral("mailto:") + WebSettings.SupportMail));
}

void THelpCommands::CloseMenuIfOpen()
{
    // Menu is null before the window is first built and after it is destroyed.
    if (Menu != nullptr && Menu->isVisible())
        Menu->close();
}

THelpMenuForm::THelpMenuForm(THelpCommands& commands, const TContainerForm& container,
    const TSkinLayout& layout, ISkinMessages& messages, QString workFolder, QWidget* parent)
    : TMenuWindow(messages, std::move(workFolder), QString::fromLatin1(HelpMenuRegionFile), QSize(111, 151),
        QPoint(563, 303), parent)
    , Commands(commands)
    , Container(container)
    , Layout(layout)
{
    setWindowTitle(tr("Brikavo help"));

    // The paint box's handlers check for a button set because there is none until CreateButtons
    // has run.
    ButtonPaintBox->OnMouseMove = [this](int x, int y) {
        if (BtnGrph)
            BtnGrph->MouseMove(x, y);
    };
    ButtonPaintBox->OnMouseDown = [this](int x, int y) {
        if (BtnGrph)
            BtnGrph->MouseDown(x, y);
    };
    ButtonPaintBox->OnMouseUp = [this](Qt::MouseButton) {
        if (BtnGrph)
            BtnGrph->MouseUp();
    };
    CreateButtons();
    ApplyShape();
    Commands.Menu = this;
}

THelpMenuForm::~THelpMenuForm()
{
    // Cleared only if it still points here, so that a window entered later is not lost.
    if (Commands.Menu == this)
        Commands.Menu = nullptr;
}

void THelpMenuForm::CreateButtons()
{
    // The old set is destroyed first; assignment alone would build the new one while the old still
    // used the same paint box.
    BtnGrph.reset();
    BtnGrph = std::make_unique<THelpBtnGrph>(*ButtonPaintBox, Container, Layout, *this);
}

void THelpMenuForm::ShowButtons()
{
    if (BtnGrph)
        BtnGrph->ShowSurface();
}

void THelpMenuForm::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way as the Close button, click sound included.
    if (event->key() == Qt::Key_Escape) {
        Commands.CloseHelpMenu();
        return;
    }
    TMenuWindow::keyPressEvent(event);
}

// The numbers are those of THelpBtnGrph::Entries, not the order in the skin; any other number does
// nothing.
void THelpMenuForm::RunHelpCommand(int command)
{
    switch (command) {
    case 1:
        Commands.ShowHelpContents();
        break;
    case 2:
        Commands.OpenBestScoresPage();
        break;
    case 3:
        Commands.OpenHomePage();
        break;
    case 4:
        Commands.OpenSkinsPage();
        break;
    case 5:
        Commands.ShowAbout();
        break;
    case 6:
        Commands.CloseHelpMenu();
        break;
    case 7:
        Commands.OpenPicturesPage();
        break;
    case 8:
        Commands.OpenFiguresPage();
        break;
    default:
        break;
    }
}
