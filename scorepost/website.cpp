/*
 * Builds every address from one base, stripped of trailing slashes because the paths appended to
 * it begin with one.
 */
#include "website.h"

#include "reg7kq.h"

QString WebSiteAddress(const T7KQRegistry& registry)
{
    QString site = registry.ReadValue(QString::fromLatin1(WebSiteSetting)).trimmed();
    if (site.isEmpty())
        site = QString::fromLatin1(DefaultWebSite);
    // A loop, since several may be stored: "site//" becomes "site".
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString UploadUrl(const QString& site)
{
    return site + QStringLiteral("/shared/sbs.php3");
}

QString BestScoresUrl(const QString& site)
{
    return site + QStringLiteral("/brikavo/index.phtml?page=bestscores");
}
