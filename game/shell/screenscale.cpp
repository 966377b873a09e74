/*
 * Works out Qt's scale factors and writes them to the environment variables Qt reads. Factors are
 * brought to whole numbers and then multiplied by the window size or by the largest factor at
 * which the picture fits the screen. Both functions that write must run before the game's
 * application object is made.
 */
#include "screenscale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>

// Fractions are rounded down but not below 1: "1.5" and "0.75" both give "1". Whole factors, and
// text that is no positive number, come back unchanged.
QString WholeScaleFactor(const QString& value)
{
    bool number = false;
    const double factor = value.trimmed().toDouble(&number);
    if (!number || !std::isfinite(factor) || factor <= 0 || factor == std::floor(factor))
        return value;
    return QString::number(std::max(1.0, std::floor(factor)));
}

QString WholeScreenScaleFactors(const QString& value)
{
    QStringList entries = value.split(QLatin1Char(';'));
    for (QString& entry : entries) {
        // An entry is either a bare factor or name=factor; cutting at the last equals sign keeps
        // one inside the name intact.
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        entry = equals < 0 ? WholeScaleFactor(entry)
                           : entry.left(equals + 1) + WholeScaleFactor(entry.mid(equals + 1));
    }
    return entries.join(QLatin1Char(';'));
}

QString ScaledByWindowSize(const QString& value, int windowScale)
{
    if (windowScale <= 1)
        return value;
    bool number = false;
    const double factor = value.trimmed().toDouble(&number);
    // An unset or unusable factor counts as 1, so a window size of 2 gives "2".
    const double base = number && std::isfinite(factor) && factor > 0 ? factor : 1.0;
    return QString::number(base * windowScale);
}

void UseWholeScaleFactors(int windowScale)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    // Rounding comes before multiplying: "1.5" at window size 2 gives 2, not 3.
    const QString whole = ScaledByWindowSize(WholeScaleFactor(factor), windowScale);
    if (whole != factor)
        qputenv("QT_SCALE_FACTOR", whole.toLatin1());
    // Qt takes the screens' factors as they stand, whatever the rounding
    // policy.
    const QString screens = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    if (const QString whole = WholeScreenScaleFactors(screens); !screens.isEmpty() && whole != screens)
        qputenv("QT_SCREEN_SCALE_FACTORS", whole.toLocal8Bit());
}

int FullScreenFactor(QSize screen, QSize picture)
{
    if (picture.isEmpty())
        return 1;
    // The tighter direction decides: a 500x400 picture on 1920x1080 fits 3 times across and 2
    // times down, giving 2.
    return std::max(1, std::min(screen.width() / picture.width(), screen.height() / picture.height()));
}

int UseFullScreenFactor(int& argc, char** argv, QSize picture)
{
    QSize screen;
    {
        // Qt takes its scale factors once, when the application object is
        // made: this one only measures, and is gone before the game's own.
        const QGuiApplication probe(argc, argv);
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            screen = primary->geometry().size();
    }
    const int factor = FullScreenFactor(screen, picture);
    const QString current = qEnvironmentVariable("QT_SCALE_FACTOR");
    // The probe measured the screen with the current factor already applied, so the new one
    // multiplies it.
    if (const QString scaled = ScaledByWindowSize(current, factor); scaled != current)
        qputenv("QT_SCALE_FACTOR", scaled.toLatin1());
    return factor;
}
