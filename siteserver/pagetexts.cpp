/*
 * Holds the pages' texts in four languages and picks the language, the number form and the date
 * format for a visitor. ChooseLanguage reads the value of an Accept-Language header in small
 * steps: each element is split into a range and its parameters, the range is checked and matched
 * to a language, and the heaviest match wins. The TLang it returns can then index both Codes and
 * the columns of Rows, while TText indexes the rows. That indexing has no run-time check; a
 * static_assert on the row order backs it. The tables are constant, so calls share no changing
 * state.
 */
#include "pagetexts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// The texts are HTML fragments: some hold entities or code tags, and pages insert them without
// escaping. Texts that also serve as a page title, such as NavBestScores, go through HtmlEscape
// and must therefore be plain characters. %1 and %2 mark the places for values. Each row needs a
// text for every language, as one left out would compile as an empty view.
struct TRow {
    TText Id;
    std::array<std::string_view, LangCount> Texts; // in the order of TLang
};

// One row per text, in the order of TText. The pages address the visitor as
// the game's own texts do: "Sie", "vous", "usted".
constexpr TRow Rows[] = {
    { TText::NavHome, { "Home", "Startseite", "Accueil", "Inicio" } },
    { TText::NavBestScores, { "Best scores", "Bestenliste", "Meilleurs scores", "Mejores puntuaciones" } },
    { TText::NavSkins, { "Skins", "Skins", "Skins", "Skins" } },
    { TText::NavPictureSets,
        { "Picture sets", "Bildsammlungen", "Séries d’images", "Colecciones de imágenes" } },
    { TText::Footer,
        { "Brikavo, falling blocks, your way.", "Brikavo – fallende Blöcke, ganz nach Ihrem Geschmack.",
            "Brikavo, des blocs qui tombent, à votre façon.", "Brikavo: bloques que caen, a su manera." } },
    { TText::AllTime, { "All time", "Aller Zeiten", "Depuis toujours", "De siempre" } },
    { TText::ThisWeek, { "This week", "Diese Woche", "Cette semaine", "Esta semana" } },
    { TText::Name, { "Name", "Name", "Nom", "Nombre" } },
    { TText::Search, { "Search", "Suchen", "Rechercher", "Buscar" } },
    { TText::Rank, { "Rank", "Platz", "Rang", "Puesto" } },
    { TText::Score, { "Score", "Punkte", "Score", "Puntos" } },
    { TText::Date, { "Date", "Datum", "Date", "Fecha" } },
    { TText::NoName, { "(no name)", "(kein Name)", "(sans nom)", "(sin nombre)" } },
    { TText::Previous, { "&larr; Previous", "&larr; Zurück", "&larr; Précédente", "&larr; Anterior" } },
    { TText::Next, { "Next &rarr;", "Weiter &rarr;", "Suivante &rarr;", "Siguiente &rarr;" } },
    { TText::PageOfPages, { "Page %1 of %2", "Seite %1 von %2", "Page %1 sur %2", "Página %1 de %2" } },
    { TText::Bytes, { "%1 bytes", "%1 Bytes", "%1 octets", "%1 bytes" } },
    { TText::KiB, { "%1 KiB", "%1 KiB", "%1 Kio", "%1 KiB" } },
    { TText::ChartLabel,
        { "Number of players by best score", "Anzahl der Spieler nach bestem Ergebnis",
            "Nombre de joueurs par meilleur score", "Número de jugadores por mejor puntuación" } },
    { TText::FoundOne,
        { "%1 name containing &ldquo;%2&rdquo;.", "%1 Name mit &bdquo;%2&ldquo;.",
            "%1 nom contenant &laquo;&nbsp;%2&nbsp;&raquo;.", "%1 nombre que contiene &laquo;%2&raquo;." } },
    { TText::FoundMany,
        { "%1 names containing &ldquo;%2&rdquo;.", "%1 Namen mit &bdquo;%2&ldquo;.",
            "%1 noms contenant &laquo;&nbsp;%2&nbsp;&raquo;.",
            "%1 nombres que contienen &laquo;%2&raquo;." } },
    { TText::ShowAll, { "Show all", "Alle zeigen", "Tout afficher", "Mostrar todo" } },
    { TText::NoScoresThisWeek,
        { "No scores this week yet. Play a game and send your table!",
            "Diese Woche gibt es noch keine Ergebnisse. Spielen Sie eine Runde und schicken Sie Ihre "
            "Tabelle!",
            "Aucun score cette semaine pour l’instant. Jouez une partie et envoyez votre tableau&nbsp;!",
            "Todavía no hay puntuaciones esta semana. ¡Juegue una partida y envíe su tabla!" } },
    { TText::NoScores,
        { "No scores to show.", "Keine Ergebnisse vorhanden.", "Aucun score à afficher.",
            "No hay puntuaciones que mostrar." } },
    { TText::DistributionAllTime,
        { "Best scores of all time", "Beste Ergebnisse aller Zeiten", "Meilleurs scores de tous les temps",
            "Mejores puntuaciones de siempre" } },
    { TText::DistributionThisWeek,
        { "Best scores of this week", "Beste Ergebnisse dieser Woche", "Meilleurs scores de la semaine",
            "Mejores puntuaciones de esta semana" } },
    { TText::SkinsIntro,
        { "Skins reshape and repaint every window of the game. Save the file into the game's "
          "<code>Skins</code> "
          "folder and choose it in the settings menu.",
            "Skins geben jedem Fenster des Spiels eine neue Form und neue Farben. Speichern Sie die Datei im "
            "Ordner <code>Skins</code> des Spiels und wählen Sie sie im Einstellungsmenü aus.",
            "Les skins changent la forme et les couleurs de chaque fenêtre du jeu. Enregistrez le fichier "
            "dans le "
            "dossier <code>Skins</code> du jeu et choisissez-le dans le menu des réglages.",
            "Las skins cambian la forma y los colores de cada ventana del juego. Guarde el archivo en la "
            "carpeta "
            "<code>Skins</code> del juego y elíjalo en el menú de ajustes." } },
    { TText::PictureSetsIntro,
        { "Picture sets change the background every hundred points. Save the file into the game's "
          "<code>PICTURES</code> folder and choose it in the settings menu.",
            "Bildsammlungen wechseln alle hundert Punkte das Hintergrundbild. Speichern Sie die Datei im "
            "Ordner "
            "<code>PICTURES</code> des Spiels und wählen Sie sie im Einstellungsmenü aus.",
            "Les séries d’images changent le fond tous les cent points. Enregistrez le fichier dans le "
            "dossier "
            "<code>PICTURES</code> du jeu et choisissez-le dans le menu des réglages.",
            "Las colecciones de imágenes cambian el fondo cada cien puntos. Guarde el archivo en la carpeta "
            "<code>PICTURES</code> del juego y elíjalo en el menú de ajustes." } },
    { TText::PreviewOf, { "Preview of %1", "Vorschau von %1", "Aperçu de %1", "Vista previa de %1" } },
    { TText::DownloadFile, { "Download %1", "%1 herunterladen", "Télécharger %1", "Descargar %1" } },
    { TText::HomeLead,
        { "Figures fall into a field of 12 by 22 cells: move them, turn them, drop them, and fill whole "
          "rows. "
          "Rows score 10, 22, 36 and 52 points for one to four at once, and the fall speeds up as your score "
          "grows.",
            "Figuren fallen in ein Feld von 12 mal 22 Zellen: Verschieben und drehen Sie sie, lassen Sie sie "
            "fallen und füllen Sie ganze Reihen. Eine bis vier Reihen auf einmal bringen 10, 22, 36 und 52 "
            "Punkte, "
            "und je höher Ihre Punktzahl, desto schneller fallen die Figuren.",
            "Des pièces tombent dans un champ de 12 sur 22&nbsp;cases&nbsp;: déplacez-les, tournez-les, "
            "lâchez-les "
            "et remplissez des rangées entières. Une à quatre rangées d’un coup rapportent 10, 22, 36 et 52 "
            "points, "
            "et la chute s’accélère à mesure que votre score grandit.",
            "Las piezas caen en un campo de 12 por 22 casillas: muévalas, gírelas, suéltelas y complete "
            "filas "
            "enteras. De una a cuatro filas a la vez dan 10, 22, 36 y 52 puntos, y la caída se acelera a "
            "medida "
            "que crece su puntuación." } },
    { TText::HomeBestScores,
        { "Every player's best, of all time and of this week. Send yours with the button below the game's "
          "table.",
            "Das beste Ergebnis jedes Spielers, aller Zeiten und dieser Woche. Schicken Sie Ihres mit der "
            "Schaltfläche unter der Bestenliste des Spiels.",
            "Le meilleur score de chaque joueur, de tous les temps et de la semaine. Envoyez le vôtre avec "
            "le "
            "bouton sous le tableau du jeu.",
            "La mejor puntuación de cada jugador, de siempre y de esta semana. Envíe la suya con el botón "
            "que hay "
            "bajo la tabla del juego." } },
    { TText::HomeSkins,
        { "%1 skins that reshape and repaint the game.",
            "%1 Skins, die dem Spiel neue Formen und Farben geben.",
            "%1 skins qui changent la forme et les couleurs du jeu.",
            "%1 skins que cambian la forma y los colores del juego." } },
    { TText::HomePictureSets,
        { "%1 sets of background pictures.", "%1 Sammlungen von Hintergrundbildern.",
            "%1 séries d’images de fond.", "%1 colecciones de imágenes de fondo." } },
    { TText::NotFoundTitle,
        { "Page not found", "Seite nicht gefunden", "Page introuvable", "Página no encontrada" } },
    { TText::NotFoundText,
        { "There is no such page on this site.", "Diese Seite gibt es auf dieser Website nicht.",
            "Cette page n’existe pas sur ce site.", "Esta página no existe en este sitio." } },
    { TText::MovedTitle, { "Moved", "Verschoben", "Déplacé", "Trasladado" } },
    { TText::MovedText,
        { "The site is at /brikavo/.", "Die Website liegt unter /brikavo/.",
            "Le site se trouve à l’adresse /brikavo/.", "El sitio está en /brikavo/." } },
    { TText::DatabaseDown,
        { "The score database is not available at the moment. Please try again later.",
            "Die Datenbank der Ergebnisse ist im Moment nicht erreichbar. Bitte versuchen Sie es später noch "
            "einmal.",
            "La base des scores n’est pas disponible pour le moment. Veuillez réessayer plus tard.",
            "La base de datos de puntuaciones no está disponible en este momento. Vuelva a intentarlo más "
            "tarde." } },
};

// Runs at compile time. A swapped, repeated or skipped row makes an Id differ from its position,
// and rows missing at the end leave i below TText::Count. PageText relies on this when it uses a
// TText as an index.
constexpr bool RowsInOrder()
{
    std::size_t i = 0;
    for (const TRow& row : Rows)
        if (static_cast<std::size_t>(row.Id) != i++)
            return false;
    return i == static_cast<std::size_t>(TText::Count);
}
static_assert(RowsInOrder(), "one row per text, in the order of TText");

// Indexed by TLang, so the order must match the columns of Rows. Entries must be two lower-case
// letters: LangOfRange compares them with a lowered primary tag, and pages take their lang
// attribute from here through LangCode.
constexpr std::string_view Codes[LangCount] = { "en", "de", "fr", "es" };

constexpr bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// language-range = (1*8ALPHA *("-" 1*8alphanum)) / "*"
bool IsLanguageRange(std::string_view range)
{
    if (range == "*")
        return true;
    std::size_t start = 0;
    // first is true for the primary part alone, which may hold letters only; later parts may hold
    // digits too. So es-419 passes and 419-es does not.
    for (bool first = true;; first = false) {
        const std::size_t end = std::min(range.find('-', start), range.size());
        const std::string_view part = range.substr(start, end - start);
        // An empty part covers an empty range and a leading, doubled or trailing hyphen: for "en-"
        // start reaches 3, the size, and the part is empty.
        if (part.empty() || part.size() > 8)
            return false;
        for (const char c : part)
            if (!IsAlpha(c) && (first || !IsDigit(c)))
                return false;
        if (end == range.size())
            return true;
        start = end + 1;
    }
}

// qvalue = ("0" ["." 0*3DIGIT]) / ("1" ["." 0*3("0")]), in thousandths; -1 when malformed.
int QValue(std::string_view text)
{
    // Five characters is the longest form, as in 0.875. The limit also keeps the loop below to
    // three digits, so scale is still 1 at the last one.
    if (text.empty() || (text[0] != '0' && text[0] != '1') || text.size() > 5)
        return -1;
    if (text.size() == 1)
        return text[0] == '1' ? 1000 : 0;
    if (text[1] != '.')
        return -1;
    // For 0.75 the value grows 0, 700, 750 as scale goes 100, 10. Thousandths keep the comparison
    // of weights in whole numbers.
    int value = text[0] == '1' ? 1000 : 0, scale = 100;
    for (const char c : text.substr(2)) {
        if (!IsDigit(c) || (text[0] == '1' && c != '0'))
            return -1;
        value += (c - '0') * scale;
        scale /= 10;
    }
    return value;
}

// The q-value of one element's parameters (1000 when it has none); -1 when malformed.
int ElementWeight(std::string_view parameters)
{
    int weight = 1000;
    // The text begins with its semicolon, so the first round sees an empty parameter and skips it.
    // For ";q=0.8" the second round reads "q=0.8" and gives 800. Parameters other than q are
    // passed over.
    while (!parameters.empty()) {
        const std::size_t semicolon = std::min(parameters.find(';'), parameters.size());
        const std::string_view parameter = Trim(parameters.substr(0, semicolon));
        parameters.remove_prefix(std::min(semicolon + 1, parameters.size()));
        if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=')
            weight = QValue(parameter.substr(2));
        // Leaves at once, so that a later valid q cannot replace a malformed one.
        if (weight < 0)
            return -1;
    }
    return weight;
}

std::optional<TLang> LangOfRange(std::string_view range)
{
    if (range == "*")
        return TLang::En;
    // Region and script are ignored: de-AT and de both give de.
    const std::string_view primary = range.substr(0, range.find('-'));
    // Guards the two reads below and drops primary tags of other lengths, which no entry of Codes
    // could match.
    if (primary.size() != 2)
        return std::nullopt;
    // Setting bit 0x20 lowers ASCII letters only; it works here because ChooseLanguage has passed
    // the range through IsLanguageRange, so both characters are letters.
    const char lower[2] = { static_cast<char>(primary[0] | 0x20), static_cast<char>(primary[1] | 0x20) };
    for (std::size_t i = 0; i < LangCount; ++i)
        if (Codes[i] == std::string_view(lower, 2))
            return static_cast<TLang>(i);
    return std::nullopt;
}

} // namespace

std::string_view LangCode(TLang lang)
{
    return Codes[static_cast<std::size_t>(lang)];
}

// For "fr;q=0.5, de-AT, en;q=0.9" French sets 500, German replaces it with 1000, and English with
// 900 does not beat that, so the answer is German. An empty header, or one that names no known
// language, gives English.
TLang ChooseLanguage(std::string_view acceptLanguage)
{
    TLang best = TLang::En;
    // Starting at 0 shuts out both q=0, which means not acceptable, and the -1 of a malformed
    // weight.
    int bestWeight = 0;
    while (!acceptLanguage.empty()) {
        const std::size_t comma = std::min(acceptLanguage.find(','), acceptLanguage.size());
        const std::string_view element = acceptLanguage.substr(0, comma);
        acceptLanguage.remove_prefix(std::min(comma + 1, acceptLanguage.size()));
        const std::size_t semicolon = std::min(element.find(';'), element.size());
        const std::string_view range = Trim(element.substr(0, semicolon));
        // A malformed or empty element is skipped by itself; the rest of the header still counts.
        if (!IsLanguageRange(range))
            continue;
        const int weight = ElementWeight(element.substr(semicolon));
        const std::optional<TLang> lang = LangOfRange(range);
        // Strictly greater, so among equal weights the one named first wins.
        if (lang && weight > bestWeight) {
            best = *lang;
            bestWeight = weight;
        }
    }
    return best;
}

std::string_view PageText(TText text, TLang lang)
{
    return Rows[static_cast<std::size_t>(text)].Texts[static_cast<std::size_t>(lang)];
}

// Values go in as they are, so the caller escapes them for HTML. Only the pattern is scanned: a
// name that itself contains %1 is copied and not replaced again.
std::string PageText(TText text, TLang lang, std::initializer_list<std::string_view> values)
{
    const std::string_view pattern = PageText(text, lang);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // %1 gives index 0. A character below '1' makes the difference negative, which wraps to a
        // huge index, and values.size() stands for no placeholder; both fail the test below, so
        // the percent sign is copied as it is.
        const std::size_t index = i + 1 < pattern.size() && pattern[i] == '%'
            ? static_cast<std::size_t>(static_cast<unsigned char>(pattern[i + 1]) - '1')
            : values.size();
        if (index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool IsSingular(std::int64_t count, TLang lang)
{
    // French uses the singular for zero as well: 0 nom, but 0 names in English.
    return count == 1 || (count == 0 && lang == TLang::Fr);
}

// The day is the one in UTC, as in IsoDate, so the shown date and the datetime attribute beside it
// agree.
std::string LocalDate(std::int64_t secondsSince1970, TLang lang)
{
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm parts {};
    if (!gmtime_r(&time, &parts))
        return "-";
    // Used by the English form only; fixed names keep the result independent of the process
    // locale, which strftime would follow.
    static constexpr const char* Months[12]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    char text[48];
    // tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
    const int year = parts.tm_year + 1900, month = parts.tm_mon + 1, day = parts.tm_mday;
    // Every language needs a case: text has no content until one of them writes it. For 15
    // December 2026 they give "Dec 15, 2026", "15.12.2026" and "15/12/2026".
    switch (lang) {
    case TLang::En:
        std::snprintf(text, sizeof text, "%s %d, %d", Months[parts.tm_mon], day, year);
        break;
    case TLang::De:
        std::snprintf(text, sizeof text, "%02d.%02d.%d", day, month, year);
        break;
    case TLang::Fr:
    case TLang::Es:
        std::snprintf(text, sizeof text, "%02d/%02d/%d", day, month, year);
        break;
    }
    return text;
}
