#include "screenscale.h"

#include <QGuiApplication>

#include <cmath>

QString WholeScaleFactor(const QString& value)
{
    bool number = false;
    const double factor = value.trimmed().toDouble(&number);
    if (!number || !std::isfinite(factor) || factor <= 0 || factor == std::floor(factor))
        return value;
    return QString::number(std::max(1.0, std::floor(factor)));
}

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (const QString whole = WholeScaleFactor(factor); !factor.isEmpty() && whole != factor)
        qputenv("QT_SCALE_FACTOR", whole.toLatin1());
}
