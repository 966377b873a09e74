/*
 * Shows a small modal window for the HTTP proxy settings and carries them between its controls,
 * the registry store and the caller's live proxy object. The constructor lays out the controls
 * once, and each show event reloads them from the store through FormShow. The tick box and the two
 * text boxes change state together through SetProxyFields, whether the store or a click decides.
 * Ok parses the port first, then changes the live proxy, then stores the values and closes; Cancel
 * closes without touching either. The show event and the clicks run their work through Guarded,
 * which gets the message boxes and this window.
 */
#include "configurationf.h"

#include "controls.h"
#include "postdialogs.h"
#include "proxysettings.h"
#include "reg7kq.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Only marked for translation here; HelpButtonClick looks it up with tr at run time, so the
// context given must stay the class's name.
const char* const HelpText = QT_TRANSLATE_NOOP("TConfigurationForm",
    "Your organization may use a proxy server to regulate access to the Internet, and prevent external "
    "computers from accessing company networks. If your organization uses a proxy server, you may need to "
    "configure ScorePost to use that server.");

QLabel* MakeLabel(const QString& text, const QPoint& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    SetTextColor(label, Qt::white);
    return label;
}

QLineEdit* MakeEdit(const QRect& place, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    QPalette palette = edit->palette();
    // The two-argument setColor covers the disabled state too, so the text stays black while the
    // boxes are greyed.
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    return edit;
}

} // namespace

// Keeps references to `clientProxy` and `boxes`, so both must outlive the window.
TConfigurationForm::TConfigurationForm(THttpProxy& clientProxy, IMessageBoxes& boxes, QWidget* parent)
    : QDialog(parent)
    , ClientProxy(clientProxy)
    , Boxes(boxes)
{
    setObjectName(QStringLiteral("ConfigurationForm"));
    setWindowTitle(tr("Proxy server configuration"));
    setFixedSize(289, 113);
    // Set before CreateControls, because MakeLabel measures its text in the font inherited from
    // the window.
    setFont(DefaultFont(QStringLiteral("MS Sans Serif"), 8));
    setModal(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(palette);
    setAutoFillBackground(true);
    CreateControls();
}

void TConfigurationForm::CreateControls()
{
    //: The leading spaces leave room for the tick box drawn over the frame's title.
    ProxyGroupBox = new QGroupBox(tr("      Use proxy server "), this);
    ProxyGroupBox->setGeometry(8, 8, 273, 69);
    SetTextColor(ProxyGroupBox, Qt::white);
    // The check box sits in the gap of the group box's caption, in front of its text.
    // Three pixels in rather than six, since the
    // caption's leading spaces are narrower in Liberation Sans.
    UseProxyCheckBox = new QCheckBox(this);
    // With the group box at (8, 8) this gives (11, 6). The check box is the group box's sibling,
    // so its place counts from the window's corner and the stacking order decides which is drawn
    // in front.
    UseProxyCheckBox->setGeometry(ProxyGroupBox->x() + 3, ProxyGroupBox->y() - 2, 16, 17);
    UseProxyCheckBox->setCursor(Qt::PointingHandCursor);
    UseProxyCheckBox->raise();
    ProxyServerLabel = MakeLabel(tr("Proxy server:"), { 8, 24 }, ProxyGroupBox);
    ProxyPortLabel = MakeLabel(tr("Proxy port:"), { 8, 48 }, ProxyGroupBox);
    ProxyServerEdit = MakeEdit({ 88, 16, 177, 21 }, ProxyGroupBox);
    ProxyPortEdit = MakeEdit({ 88, 40, 41, 21 }, ProxyGroupBox);
    ProxyPortEdit->setMaxLength(4);
    OkButton = MakeFlatButton(tr("Ok"), { 16, 82, 81, 25 }, this);
    HelpButton = MakeFlatButton(tr("Help"), { 105, 82, 81, 25 }, this);
    CancelButton = MakeFlatButton(tr("Cancel"), { 194, 82, 81, 25 }, this);

    NameWidgets({ { ProxyGroupBox, "ProxyGroupBox" }, { UseProxyCheckBox, "UseProxyCheckBox" },
        { ProxyServerLabel, "ProxyServerLabel" }, { ProxyPortLabel, "ProxyPortLabel" },
        { ProxyServerEdit, "ProxyServerEdit" }, { ProxyPortEdit, "ProxyPortEdit" }, { OkButton, "OkButton" },
        { HelpButton, "HelpButton" }, { CancelButton, "CancelButton" } });

    // Connected to clicked, not toggled: SetProxyFields calls setChecked, which does not emit
    // clicked, so filling the window from the store does not run the click handler.
    connect(UseProxyCheckBox, &QCheckBox::clicked, this,
        [this] { Guarded(Boxes, this, [this] { UseProxyCheckBoxClick(); }); });
    connect(
        OkButton, &QPushButton::clicked, this, [this] { Guarded(Boxes, this, [this] { OkButtonClick(); }); });
    connect(HelpButton, &QPushButton::clicked, this,
        [this] { Guarded(Boxes, this, [this] { HelpButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
        [this] { Guarded(Boxes, this, [this] { CancelButtonClick(); }); });
}

QColor TConfigurationForm::WindowColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor TConfigurationForm::MenuColor()
{
    // The classic grey of menus; the desktop palette has no menu colour of its own.
    return QColor(212, 208, 200);
}

void TConfigurationForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded(Boxes, this, [this] { FormShow(); });
}

void TConfigurationForm::SetProxyFields(bool enabled)
{
    // Ticks the box as well, so callers need not have set it: FormShow relies on this, while after
    // a click it changes nothing.
    UseProxyCheckBox->setChecked(enabled);
    ProxyServerLabel->setEnabled(enabled);
    ProxyPortLabel->setEnabled(enabled);
    for (QLineEdit* edit : { ProxyServerEdit, ProxyPortEdit }) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, enabled ? WindowColor() : MenuColor());
        edit->setPalette(palette);
        edit->setEnabled(enabled);
    }
}

void TConfigurationForm::EnableProxyFields()
{
    SetProxyFields(true);
}

void TConfigurationForm::DisableProxyFields()
{
    SetProxyFields(false);
}

void TConfigurationForm::FormShow()
{
    UseProxyCheckBox->setChecked(false);
    const T7KQRegistry registry(QString::fromLatin1(BrikavoProduct));
    const QString host = registry.ReadValue(QString::fromLatin1(ProxyValue));
    if (host.isEmpty()) {
        // The text boxes keep whatever they held.
        DisableProxyFields();
        return;
    }
    ProxyServerEdit->setText(host);
    ProxyPortEdit->setText(registry.ReadValue(QString::fromLatin1(ProxyPortValue)));
    // Only the exact text "1" turns the proxy on; with any other flag the stored host and port are
    // shown but greyed.
    if (registry.ReadValue(QString::fromLatin1(UseProxyValue)) == QStringLiteral("1"))
        EnableProxyFields();
    else
        DisableProxyFields();
}

void TConfigurationForm::UseProxyCheckBoxClick()
{
    if (UseProxyCheckBox->isChecked())
        EnableProxyFields();
    else
        DisableProxyFields();
}

void TConfigurationForm::OkButtonClick()
{
    // While the box is clear, the port text is stored as it stands, without being parsed.
    const bool useProxy = UseProxyCheckBox->isChecked();
    if (useProxy) {
        // An empty port becomes "0" in the text box itself, so the same text is parsed and stored.
        // THttpProxy counts port 0 as not given.
        if (ProxyPortEdit->text().isEmpty())
            ProxyPortEdit->setText(QStringLiteral("0"));
        const auto port = ParsePortText(ProxyPortEdit->text());
        if (!port) {
            // Nothing is applied or stored; the window stays open.
            Boxes.Error(this, NotAnIntegerMessage(ProxyPortEdit->text()));
            return;
        }
        // An empty server text is accepted here and gives an empty host, which the client takes as
        // a direct connection.
        ClientProxy = { ProxyServerEdit->text().toStdString(), *port };
    } else {
        ClientProxy = {};
    }
    // Host and port are stored even when the proxy is not used, so they come
    // back the next time. A store that cannot be written is not reported.
    T7KQRegistry registry(QString::fromLatin1(BrikavoProduct));
    (void)registry.WriteValue(QString::fromLatin1(ProxyValue), ProxyServerEdit->text());
    (void)registry.WriteValue(QString::fromLatin1(ProxyPortValue), ProxyPortEdit->text());
    (void)registry.WriteValue(
        QString::fromLatin1(UseProxyValue), useProxy ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

void TConfigurationForm::HelpButtonClick()
{
    Boxes.Information(this, tr(HelpText));
}

void TConfigurationForm::CancelButtonClick()
{
    reject();
}
