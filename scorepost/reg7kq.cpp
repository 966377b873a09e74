/*
 * Keeps string values per product in QSettings, opening the store anew for each read or write so
 * that no handle stays open.
 */
#include "reg7kq.h"

#include <QSettings>

namespace {
const QString Organization = QStringLiteral("7kq");
}

T7KQRegistry::T7KQRegistry(QString productName)
    : ProductName_(std::move(productName))
    , KeyPath_(QStringLiteral("\\Software\\7kq\\") + ProductName_)
{
}

bool T7KQRegistry::WriteValue(const QString& name, const QString& value)
{
    QSettings store(Organization, ProductName_);
    if (!store.isWritable())
        return false;
    store.setValue(name, value);
    // Forces the write out now; without it status() could still report success for a value not yet
    // stored.
    store.sync();
    return store.status() == QSettings::NoError;
}

QString T7KQRegistry::ReadValue(const QString& name) const
{
    QSettings store(Organization, ProductName_);
    if (store.status() != QSettings::NoError)
        return {};
    return store.value(name).toString();
}
