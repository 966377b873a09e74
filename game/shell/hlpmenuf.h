#pragma once

#include "helpbtngr.h"
#include "menuwindow.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QSettings;
class TContainerForm;
struct TSkinLayout;

// Hands web and mail addresses to the desktop; tests record them.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenUrl(const QUrl& url) = 0;
};

class TQtUrlOpener final : public IUrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

// The maker's web site (scheme and host) and support address: settings of
// "7kq/Brikavo" ("Web site", the key the upload program reads too, and
// "Support mail"), with these defaults.
struct TWebSettings {
    QString Site = QStringLiteral("http://www.korvantix.example");
    QString SupportMail = QStringLiteral("support@korvantix.example");
};
[[nodiscard]] TWebSettings ReadWebSettings(const QSettings& settings);

class THelpMenuForm;

// The help operations of the main window, used by the help menu's buttons
// and by the about window's links. Each plays the click sound first; the
// page commands close the help menu when it is open.
class THelpCommands {
public:
    THelpCommands(IUrlOpener& urls, TWebSettings web, QString appDir, std::function<void()> clickSound,
        std::function<void()> showAboutWindow);

    void ShowHelpContents();
    void OpenBestScoresPage();
    void OpenHomePage();
    void OpenSkinsPage();
    void OpenPicturesPage();
    void OpenFiguresPage();
    void ShowAbout();
    void CloseHelpMenu();
    void MailToSupport();

    // The help menu once it exists; not owned.
    THelpMenuForm* Menu = nullptr;
    [[nodiscard]] const TWebSettings& Web() const { return WebSettings; }

private:
    void OpenPage(const QString& path);
    void CloseMenuIfOpen();

    IUrlOpener& Urls;
    TWebSettings WebSettings;
    QString AppDir;
    std::function<void()> ClickSound;
    std::function<void()> ShowAboutWindow;
};

// The help menu: a borderless window shaped by the skin ("backgrnh.msk")
// with eight painted buttons for the help page, the web site's pages, the
// about window and Close. Created on first use, shown modally.
class THelpMenuForm final : public TMenuWindow, public IHelpButtonCommands {
    Q_DECLARE_TR_FUNCTIONS(THelpMenuForm)

public:
    THelpMenuForm(THelpCommands& commands, const TContainerForm& container, const TSkinLayout& layout,
        ISkinMessages& messages, QString workFolder, QWidget* parent = nullptr);
    ~THelpMenuForm() override;

    // A new button set from the skin container (after a skin load).
    void CreateButtons();
    void RunHelpCommand(int command) override;
    [[nodiscard]] THelpBtnGrph* Buttons() { return BtnGrph.get(); }

protected:
    void ShowButtons() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    THelpCommands& Commands;
    const TContainerForm& Container;
    const TSkinLayout& Layout;
    std::unique_ptr<THelpBtnGrph> BtnGrph;
};
