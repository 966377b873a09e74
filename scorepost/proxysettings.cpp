/*
 * Turns the stored proxy strings into the client's proxy value, and port text into a number or its
 * error message.
 */
#include "proxysettings.h"

#include "reg7kq.h"

#include <QCoreApplication>

THttpProxy StoredProxy(const T7KQRegistry& registry)
{
    const QString host = registry.ReadValue(QString::fromLatin1(ProxyValue));
    if (host.isEmpty() || registry.ReadValue(QString::fromLatin1(UseProxyValue)) != QStringLiteral("1"))
        return {};
    const auto port = ParsePortText(registry.ReadValue(QString::fromLatin1(ProxyPortValue)));
    return { host.toStdString(), port.value_or(0) };
}

std::optional<int> ParsePortText(const QString& text)
{
    bool ok = false;
    // Base 10 refuses "0x50" and reads "010" as 10; surrounding blanks are dropped, and values
    // beyond int fail too.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString NotAnIntegerMessage(const QString& text)
{
    return QCoreApplication::translate("TConfigurationForm", "'%1' is not a valid integer value").arg(text);
}
