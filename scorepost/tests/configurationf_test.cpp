/*
 * Tests the settings wrapper, StoredProxy and the proxy window together, through values that are
 * really written and read back. The window tests find controls by object name, click them as a
 * user would, then compare the client's proxy, the store and the recorded message boxes. Several
 * tests expect absent values to read empty, so each needs a store without leftovers from another
 * test.
 */
#include "casename.h"
#include "configurationf.h"
#include "proxysettings.h"
#include "reg7kq.h"
#include "widgettest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

T7KQRegistry Registry()
{
    return T7KQRegistry(QString::fromLatin1(BrikavoProduct));
}

// A failed ASSERT leaves only this helper, not the test that called it; the test then goes on and
// fails at its own checks.
void Store(const QString& host, const QString& port, const QString& use)
{
    T7KQRegistry registry = Registry();
    ASSERT_TRUE(registry.WriteValue(QString::fromLatin1(ProxyValue), host));
    ASSERT_TRUE(registry.WriteValue(QString::fromLatin1(ProxyPortValue), port));
    ASSERT_TRUE(registry.WriteValue(QString::fromLatin1(UseProxyValue), use));
}

using RegistryTest = TScorePostFixture;

TEST_F(RegistryTest, ValuesRoundTripPerProductAndAbsentOnesReadEmpty)
{
    T7KQRegistry brikavo = Registry();
    // A second product name, used to show that the same value name is kept apart: the port written
    // for the first product must not appear here.
    T7KQRegistry other(QStringLiteral("Updrix"));
    EXPECT_EQ(brikavo.KeyPath(), QStringLiteral("\\Software\\7kq\\Brikavo"));
    EXPECT_EQ(brikavo.ReadValue(QStringLiteral("Proxy port")), QString());
    ASSERT_TRUE(brikavo.WriteValue(QStringLiteral("Proxy port"), QStringLiteral("8080")));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy port")), QStringLiteral("8080"));
    EXPECT_EQ(other.ReadValue(QStringLiteral("Proxy port")), QString());
}

// One row of stored strings with the proxy they must give. PrintTo supplies the readable form that
// PrintToString uses for the case names.
struct TStoredCase {
    const char* Host;
    const char* Port;
    const char* Use;
    THttpProxy Expected;
    friend void PrintTo(const TStoredCase& c, std::ostream* out)
    {
        *out << '"' << c.Host << "\" \"" << c.Port << "\" \"" << c.Use << '"';
    }
};

class StoredProxyTest : public TScorePostFixture, public ::testing::WithParamInterface<TStoredCase> { };

TEST_P(StoredProxyTest, StartsWithTheStoredProxyOnlyWhenUseProxyIsExactlyOne)
{
    const TStoredCase& c = GetParam();
    Store(QString::fromUtf8(c.Host), QString::fromUtf8(c.Port), QString::fromUtf8(c.Use));
    EXPECT_EQ(StoredProxy(Registry()), c.Expected);
}

// The rows cover each reason for having no proxy: an empty host even with "1", and a flag that is
// "0", "yes", blank or "1 ", since the flag is not trimmed. A blank port or "80x" still gives the
// host, with port 0.
INSTANTIATE_TEST_SUITE_P(Values, StoredProxyTest,
    ::testing::Values(TStoredCase { "", "", "", {} },
        TStoredCase { "proxy.lan", "8080", "1", { "proxy.lan", 8080 } },
        TStoredCase { "proxy.lan", "8080", "0", {} }, TStoredCase { "proxy.lan", "8080", "yes", {} },
        TStoredCase { "proxy.lan", "8080", "1 ", {} }, TStoredCase { "proxy.lan", "8080", "", {} },
        TStoredCase { "", "8080", "1", {} }, TStoredCase { "proxy.lan", "", "1", { "proxy.lan", 0 } },
        TStoredCase { "proxy.lan", "80x", "1", { "proxy.lan", 0 } }),
    CaseNumberedBy([](const TStoredCase& c) { return testing::PrintToString(c); }));

// Unlike the first row above, which stores empty strings, this writes no value at all. TEST_F
// works on the parameterized fixture as long as GetParam is not called.
TEST_F(StoredProxyTest, NothingStoredMeansNoProxy)
{
    EXPECT_EQ(StoredProxy(Registry()), THttpProxy {});
}

class ConfigurationFormTest : public TScorePostFixture {
protected:
    // The client already posts through a proxy, to see whether the window changes it.
    THttpProxy ClientProxy { "old.proxy", 1 };
    // Declared after ClientProxy, which it is given and changes on OK; the order makes the proxy
    // exist first and outlive the form.
    TConfigurationForm Form { ClientProxy, Boxes };

    // Checks that the check box, both labels, both edits and their background colour agree on one
    // state. EXPECT is used throughout, so one call reports every control that differs.
    void ExpectFields(bool enabled)
    {
        EXPECT_EQ(Child<QCheckBox>(Form, "UseProxyCheckBox")->isChecked(), enabled);
        EXPECT_EQ(Child<QLabel>(Form, "ProxyServerLabel")->isEnabled(), enabled);
        EXPECT_EQ(Child<QLabel>(Form, "ProxyPortLabel")->isEnabled(), enabled);
        const QColor colour = enabled ? TConfigurationForm::WindowColor() : TConfigurationForm::MenuColor();
        for (QLineEdit* edit :
            { Child<QLineEdit>(Form, "ProxyServerEdit"), Child<QLineEdit>(Form, "ProxyPortEdit") }) {
            EXPECT_EQ(edit->isEnabled(), enabled);
            EXPECT_EQ(edit->palette().color(QPalette::Base), colour);
        }
    }
};

TEST_F(ConfigurationFormTest, OpensClearedAndGreyWhenNothingIsStored)
{
    // If the two colours were equal, the colour check in ExpectFields could not tell enabled
    // fields from disabled ones.
    ASSERT_NE(TConfigurationForm::WindowColor(), TConfigurationForm::MenuColor());
    Form.show();
    ExpectFields(false);
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyServerEdit")->text(), QString());
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Proxy server configuration"));
}

TEST_F(ConfigurationFormTest, ShowsTheStoredValuesEnabledOnlyWhenInUse)
{
    Store(QStringLiteral("proxy.lan"), QStringLiteral("3128"), QStringLiteral("1"));
    Form.show();
    ExpectFields(true);
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyServerEdit")->text(), QStringLiteral("proxy.lan"));
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyPortEdit")->text(), QStringLiteral("3128"));
    // The form loads the store when it is shown, so it must be hidden and shown again to pick up
    // the changed flag. The host is still displayed, only disabled.
    Form.hide();
    Store(QStringLiteral("proxy.lan"), QStringLiteral("3128"), QStringLiteral("0"));
    Form.show();
    ExpectFields(false);
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyServerEdit")->text(), QStringLiteral("proxy.lan"));
}

TEST_F(ConfigurationFormTest, TheCheckBoxEnablesAndDisablesTheFields)
{
    Form.show();
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    ExpectFields(true);
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    ExpectFields(false);
}

// A blank port is not an error: it is applied as 0 and stored as the text "0".
TEST_F(ConfigurationFormTest, OkWithAnEmptyPortStoresZeroAndAppliesIt)
{
    Form.show();
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    Child<QLineEdit>(Form, "ProxyServerEdit")->setText(QStringLiteral("127.0.0.1"));
    Child<QPushButton>(Form, "OkButton")->click();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(ClientProxy, (THttpProxy { "127.0.0.1", 0 }));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy port")), QStringLiteral("0"));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Use proxy")), QStringLiteral("1"));
}

// Clearing the box takes the proxy from the client at once and stores "0" as the flag. Host and
// port survive in the store and in the reopened window, so the proxy can be switched on again
// without retyping.
TEST_F(ConfigurationFormTest, OkWithTheBoxClearedRemovesTheProxyButKeepsHostAndPort)
{
    Store(QStringLiteral("proxy.lan"), QStringLiteral("3128"), QStringLiteral("1"));
    Form.show();
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    Child<QPushButton>(Form, "OkButton")->click();
    EXPECT_EQ(ClientProxy, THttpProxy {});
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Use proxy")), QStringLiteral("0"));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy")), QStringLiteral("proxy.lan"));
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy port")), QStringLiteral("3128"));
    Form.show();
    ExpectFields(false);
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyPortEdit")->text(), QStringLiteral("3128"));
}

TEST_F(ConfigurationFormTest, APortThatIsNotANumberIsRefusedAndNothingChanges)
{
    Form.show();
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    Child<QLineEdit>(Form, "ProxyServerEdit")->setText(QStringLiteral("proxy.lan"));
    // Three characters, so the length limit does not cut the text and the letter reaches the
    // number check.
    Child<QLineEdit>(Form, "ProxyPortEdit")->setText(QStringLiteral("80a"));
    Child<QPushButton>(Form, "OkButton")->click();
    EXPECT_EQ(Boxes.Errors, QStringList { QStringLiteral("'80a' is not a valid integer value") });
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(ClientProxy, (THttpProxy { "old.proxy", 1 }));
    // The valid host must not have been stored either: a bad port leaves no half-saved settings.
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Proxy")), QString());
}

TEST_F(ConfigurationFormTest, ThePortTakesAtMostFourCharacters)
{
    Form.show();
    // The field has to be enabled first, as a disabled widget ignores key presses.
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    // Typed key by key, so the limit acts as it does for a user: of six digits the last two are
    // dropped.
    QTest::keyClicks(Child<QLineEdit>(Form, "ProxyPortEdit"), QStringLiteral("312899"));
    EXPECT_EQ(Child<QLineEdit>(Form, "ProxyPortEdit")->text(), QStringLiteral("3128"));
}

TEST_F(ConfigurationFormTest, CancelAppliesAndStoresNothing)
{
    Form.show();
    Child<QCheckBox>(Form, "UseProxyCheckBox")->click();
    Child<QLineEdit>(Form, "ProxyServerEdit")->setText(QStringLiteral("proxy.lan"));
    Child<QPushButton>(Form, "CancelButton")->click();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(ClientProxy, (THttpProxy { "old.proxy", 1 }));
    // Empty rather than "0" shows that Cancel wrote no flag at all.
    EXPECT_EQ(Registry().ReadValue(QStringLiteral("Use proxy")), QString());
}

TEST_F(ConfigurationFormTest, HelpExplainsWhatAProxyIsFor)
{
    Child<QPushButton>(Form, "HelpButton")->click();
    // ASSERT stops the test here when no box was recorded, since the next line reads element 0.
    ASSERT_EQ(Boxes.Informations.size(), 1);
    EXPECT_TRUE(Boxes.Informations[0].startsWith(QStringLiteral("Your organization may use a proxy server")));
}

} // namespace
