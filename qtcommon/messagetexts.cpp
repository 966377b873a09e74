/*
 * Turns English messages into the player's language by recognising their wording. Each pattern in
 * the table is both a translation key and, compiled once, a regular expression whose groups pick
 * out the filled-in parts. TranslatedMessage cuts a message into lines; TranslatedLine takes the
 * first pattern that fits a line, translates that pattern and puts the parts back in, after trying
 * to translate them the same way. A pattern must match its message to the letter, or the line
 * stays English.
 */
#include "messagetexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// The English patterns of the messages the plain C++ parts and the HTTP
// client's thread produce. A pattern's placeholders each take the shortest
// text that lets the rest match, the last one the rest of the line.
constexpr const char* Patterns[] = {
    QT_TRANSLATE_NOOP("Messages", "Can`t write file: %1 (%2)"),
    QT_TRANSLATE_NOOP("Messages", "Can`t write file: %1"),
    QT_TRANSLATE_NOOP("Messages", "Can`t open file: %1"),
    QT_TRANSLATE_NOOP("Messages", "Can`t read file: %1 (%2)"),
    QT_TRANSLATE_NOOP("Messages", "Can`t remove file: %1"),
    QT_TRANSLATE_NOOP("Messages", "Damaged records file %1"),
    QT_TRANSLATE_NOOP("Messages", "Waiting for the reply"),
    QT_TRANSLATE_NOOP("Messages", "Moved to %1"),
    QT_TRANSLATE_NOOP("Messages", "The HTTP client could not be started"),
    QT_TRANSLATE_NOOP("Messages",
        "The proxy port is missing: no port is set for the proxy server %1. Enter the proxy's port in the "
        "proxy "
        "settings."),
    QT_TRANSLATE_NOOP("Messages", "The proxy port %1 is not a valid port"),
    QT_TRANSLATE_NOOP("Messages", "%1: not an option this game knows; kept as it stands."),
    QT_TRANSLATE_NOOP("Messages", "%1: not text; dropped. The file may be damaged."),
    QT_TRANSLATE_NOOP("Messages", "%1, line %2: \"%3\" is not a valid value of %4; the default %5 is used"),
    QT_TRANSLATE_NOOP(
        "Messages", "%1, line %2: the value \"%3\" of %4 is not a number; the setting stays as it was"),
    QT_TRANSLATE_NOOP("Messages", "%1, line %2: %3 The line is skipped."),
    QT_TRANSLATE_NOOP("Messages", "%1: the key %2 of \"%3\" is used by another action."),
    QT_TRANSLATE_NOOP("Messages", "More than two keys."),
    QT_TRANSLATE_NOOP("Messages", "\"%1\" is not a key the game knows."),
    QT_TRANSLATE_NOOP("Messages", "Not an action followed by \"=\" and its keys."),
    QT_TRANSLATE_NOOP("Messages", "This key cannot be used in the game."),
    QT_TRANSLATE_NOOP("Messages", "An action has two keys at most."),
    QT_TRANSLATE_NOOP("Messages", "The key %1 is already used for \"%2\"."),
    QT_TRANSLATE_NOOP("Messages", "The kept game \"%1\" cannot be removed: %2"),
    QT_TRANSLATE_NOOP("Messages", "Saved games hold a field of 12 x 22 cells only."),
    QT_TRANSLATE_NOOP("Messages", "Damaged saved game %1, line %2: %3"),
    QT_TRANSLATE_NOOP("Messages", "Can`t save the game to %1: \"%2\" is not a plain file name"),
    QT_TRANSLATE_NOOP("Messages", "The figure file \"%1\" cannot be read."),
    QT_TRANSLATE_NOOP("Messages", "No figures are loaded from \"%1\"; a game cannot start."),
    QT_TRANSLATE_NOOP("Messages", "\"%1\", line %2: the tip counter is missing."),
    QT_TRANSLATE_NOOP("Messages", "\"%1\", line %2: \"%3\" is not a whole number."),
    QT_TRANSLATE_NOOP("Messages", "The update setting \"LastUpdate\" is \"%1\", not a whole number."),
    QT_TRANSLATE_NOOP("Messages",
        "Brikavo cannot find a folder for its settings, best scores and saved games: the program folder "
        "\"%1\" "
        "cannot be written and no home folder is known (HOME is not set)."),
    QT_TRANSLATE_NOOP("Messages",
        "Brikavo cannot create the folder \"%1\" for its settings, best scores and saved games: %2."),
    QT_TRANSLATE_NOOP(
        "Messages", "Brikavo cannot write its settings, best scores and saved games in \"%1\": %2."),
    QT_TRANSLATE_NOOP("Messages", "Brikavo cannot open its folder \"%1\": %2."),
    QT_TRANSLATE_NOOP("Messages", "The picture set %1 cannot be unpacked: %2."),
    QT_TRANSLATE_NOOP("Messages",
        "The picture set %1 cannot be used: it is missing, damaged, or has no \"nmb.cfg\" giving the number "
        "of its "
        "pictures."),
    QT_TRANSLATE_NOOP("Messages", "The picture set %1 holds no pictures (its \"nmb.cfg\" gives %2)."),
    QT_TRANSLATE_NOOP("Messages",
        "The picture set \"%1\" holds files that are not pictures of the set; they were not unpacked: %2."),
    QT_TRANSLATE_NOOP("Messages", "Cannot read the block bitmap \"%1\"."),
    QT_TRANSLATE_NOOP("Messages",
        "The block bitmap \"%1\" holds no block images: it must be at least as wide as it is high."),
    QT_TRANSLATE_NOOP("Messages", "Cannot read the next-figure background \"%1\"."),
    QT_TRANSLATE_NOOP("Messages", "Gamepads cannot be used: %1"),
    QT_TRANSLATE_NOOP("Messages", "Gamepads: cannot create the thread's wake-up descriptor."),
};

// One entry of the table: English is the key for the translation lookup and points at a string
// literal, so it stays valid; Match recognises a line made from it.
struct TPattern {
    const char* English;
    QRegularExpression Match;
};

// Built on the first call and kept in the order of Patterns, which TranslatedLine relies on. Only
// the English is compiled, so the list holds for whatever translation is installed.
const std::vector<TPattern>& CompiledPatterns()
{
    static const std::vector<TPattern> compiled = [] {
        std::vector<TPattern> list;
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (const char* pattern : Patterns) {
            const QString text = QString::fromUtf8(pattern);
            // The anchors make a pattern cover the whole line. Without them "More than two keys."
            // would match inside a longer message, and the text around it would be lost.
            QString expression = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = placeholder.globalMatch(text); it.hasNext();) {
                const auto found = it.next();
                // The literal text is escaped because characters such as "(" and "." have a
                // meaning in an expression. In "Moved to %1" the placeholder spans 9 to 11: "Moved
                // to " is escaped, a group follows, and `at` becomes 11, which leaves an empty
                // tail.
                expression += QRegularExpression::escape(text.mid(at, found.capturedStart() - at));
                // Groups count by position, but the translation is filled in by placeholder
                // number, so a pattern must number its placeholders from %1 upwards, left to
                // right.
                expression += QStringLiteral("(.*?)");
                at = found.capturedEnd();
            }
            expression += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
            list.push_back({ pattern, QRegularExpression(expression) });
        }
        return list;
    }();
    return compiled;
}

// A part a message fills in may be a message of its own ("line 3: More than
// two keys. The line is skipped."): parts are translated as lines are, a
// few levels deep.
QString TranslatedLine(const QString& line, int depth = 0)
{
    // The first match wins, so a narrower pattern must stand before a wider one. "Can`t write
    // file: a.txt (disk full)" fits both write patterns; with the wider one first, %1 would take
    // "a.txt (disk full)" whole.
    for (const TPattern& pattern : CompiledPatterns()) {
        const auto found = pattern.Match.match(line);
        if (!found.hasMatch())
            continue;
        // The context must be the one given in QT_TRANSLATE_NOOP. When no translation is found
        // this returns the English pattern, so the line keeps its wording.
        QString text = QCoreApplication::translate("Messages", pattern.English);
        // All parts in one call, so that a part holding "%1" is not filled in
        // again.
        QStringList parts = found.capturedTexts().mid(1);
        if (depth < 2)
            for (QString& part : parts)
                part = TranslatedLine(part, depth + 1);

        // A pattern without placeholders must leave here, before parts is indexed.
        if (parts.isEmpty())
            return text;
        // Five parts are the most a pattern in the table has; one with six needs a further case
        // here, or its %6 stays in the text.
        return parts.size() == 1 ? text.arg(parts[0])
            : parts.size() == 2  ? text.arg(parts[0], parts[1])
            : parts.size() == 3  ? text.arg(parts[0], parts[1], parts[2])
            : parts.size() == 4  ? text.arg(parts[0], parts[1], parts[2], parts[3])
                                 : text.arg(parts[0], parts[1], parts[2], parts[3], parts[4]);
    }
    return line;
}

} // namespace

QString TranslatedMessage(const QString& english)
{
    // The split keeps empty lines, and they match no pattern, so blank lines and a closing line
    // break survive the join.
    QStringList lines = english.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = TranslatedLine(line);
    return lines.join(QLatin1Char('\n'));
}

QString TranslatedMessage(const std::string& english)
{
    return TranslatedMessage(QString::fromStdString(english));
}
