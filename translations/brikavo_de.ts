<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Brikavo, a skinned falling-blocks puzzle game.</source>
        <translation>Brikavo, ein Puzzlespiel mit fallenden Blöcken und wechselbaren Skins.</translation>
    </message>
    <message>
        <source>Figures fall into a 12 x 22 field; move, turn and drop them, and fill rows
to clear them. Skins reshape the window, picture sets change the background,
the ten best scores are kept, and ScorePost uploads them.</source>
        <translation>Figuren fallen in ein Feld von 12 x 22; verschieben, drehen und lassen Sie
sie fallen, und füllen Sie Reihen, um sie zu räumen. Skins formen das Fenster
um, Bildersätze wechseln den Hintergrund, die zehn besten Ergebnisse werden
aufbewahrt, und ScorePost lädt sie hoch.</translation>
    </message>
    <message>
        <source>Usage: %1 [--help] [--version]</source>
        <translation>Aufruf: %1 [--help] [--version]</translation>
    </message>
    <message>
        <source>Options:
  -h, --help     show this text and exit
      --version  show the version and exit</source>
        <translation>Optionen:
  -h, --help     diesen Text zeigen und beenden
      --version  die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>Files:
  A program folder that can be written and holds the game&apos;s data (such as
  the build&apos;s bin folder) keeps the settings, best scores and saved games.
  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo
  (default ~/.local/share/brikavo), made on the first run; the game&apos;s data
  is read from there first, then from the program folder or
  ../share/brikavo beside it.</source>
        <translation>Dateien:
  Ein beschreibbarer Programmordner mit den Daten des Spiels (etwa der
  bin-Ordner eines Builds) enthält Einstellungen, Bestenliste und
  gespeicherte Spiele. Sonst, wie bei einem installierten Spiel, kommen sie
  nach $XDG_DATA_HOME/brikavo (Standard ~/.local/share/brikavo), beim ersten
  Start angelegt; die Daten des Spiels werden zuerst dort gesucht, dann im
  Programmordner oder in ../share/brikavo daneben.</translation>
    </message>
    <message>
        <source>ScorePost, the score-upload program of Brikavo.</source>
        <translation>ScorePost, das Programm von Brikavo zum Hochladen der Punkte.</translation>
    </message>
    <message>
        <source>Uploads the ten best scores of the game (&quot;records.tbl&quot; in the game&apos;s
working folder) to the maker&apos;s web site. The game starts it from its
send-results button.</source>
        <translation>Lädt die zehn besten Ergebnisse des Spiels („records.tbl“ im Arbeitsordner
des Spiels) auf die Website des Herstellers hoch. Das Spiel startet es über
seinen Knopf zum Senden der Ergebnisse.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Help Contents</source>
        <translation>Hilfe: Inhalt</translation>
    </message>
    <message>
        <source>Go to Internet BEST SCORES page</source>
        <translation>Zur BESTENLISTE im Internet</translation>
    </message>
    <message>
        <source>Korvantix Page</source>
        <translation>Korvantix-Seite</translation>
    </message>
    <message>
        <source>Get new skins</source>
        <translation>Neue Skins holen</translation>
    </message>
    <message>
        <source>About this game...</source>
        <translation>Über dieses Spiel...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Get new sets of background pictures</source>
        <translation>Neue Hintergrundbildsätze holen</translation>
    </message>
    <message>
        <source>Get new figures</source>
        <translation>Neue Figuren holen</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Load game</source>
        <translation>Spiel laden</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Load background pictures (Left/Right mouse button)</source>
        <translation>Hintergrundbilder laden (linke/rechte Maustaste)</translation>
    </message>
    <message>
        <source>Set sound dir</source>
        <translation>Tonordner wählen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Game settings</source>
        <translation>Spieleinstellungen</translation>
    </message>
    <message>
        <source>Set new SKIN</source>
        <translation>Neuen SKIN wählen</translation>
    </message>
    <message>
        <source>Control settings</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Start playing</source>
        <translation>Spiel starten</translation>
    </message>
    <message>
        <source>End playing</source>
        <translation>Spiel beenden</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pause an/aus</translation>
    </message>
    <message>
        <source>Best scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Figur drehen</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Figur fallen lassen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can`t write file: %1 (%2)</source>
        <translation>Datei kann nicht geschrieben werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t write file: %1</source>
        <translation>Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Can`t open file: %1</source>
        <translation>Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Can`t read file: %1 (%2)</source>
        <translation>Datei kann nicht gelesen werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t remove file: %1</source>
        <translation>Datei kann nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>Damaged records file %1</source>
        <translation>Beschädigte Bestenlisten-Datei %1</translation>
    </message>
    <message>
        <source>Waiting for the reply</source>
        <translation>Warte auf die Antwort</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>Verschoben nach %1</translation>
    </message>
    <message>
        <source>The HTTP client could not be started</source>
        <translation>Der HTTP-Client konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The proxy port is missing: no port is set for the proxy server %1. Enter the proxy&apos;s port in the proxy settings.</source>
        <translation>Der Proxy-Port fehlt: Für den Proxyserver %1 ist kein Port eingestellt. Geben Sie den Port des Proxys in den Proxy-Einstellungen ein.</translation>
    </message>
    <message>
        <source>The proxy port %1 is not a valid port</source>
        <translation>Der Proxy-Port %1 ist kein gültiger Port</translation>
    </message>
    <message>
        <source>%1: not an option this game knows; kept as it stands.</source>
        <translation>%1: keine Option, die dieses Spiel kennt; unverändert behalten.</translation>
    </message>
    <message>
        <source>%1: not text; dropped. The file may be damaged.</source>
        <translation>%1: kein Text; verworfen. Die Datei ist vielleicht beschädigt.</translation>
    </message>
    <message>
        <source>%1, line %2: &quot;%3&quot; is not a valid value of %4; the default %5 is used</source>
        <translation>%1, Zeile %2: „%3“ ist kein gültiger Wert für %4; der Standardwert %5 wird verwendet</translation>
    </message>
    <message>
        <source>%1, line %2: the value &quot;%3&quot; of %4 is not a number; the setting stays as it was</source>
        <translation>%1, Zeile %2: Der Wert „%3“ von %4 ist keine Zahl; die Einstellung bleibt, wie sie war</translation>
    </message>
    <message>
        <source>%1, line %2: %3 The line is skipped.</source>
        <translation>%1, Zeile %2: %3 Die Zeile wird übersprungen.</translation>
    </message>
    <message>
        <source>%1: the key %2 of &quot;%3&quot; is used by another action.</source>
        <translation>%1: Die Taste %2 von „%3“ ist schon einer anderen Aktion zugewiesen.</translation>
    </message>
    <message>
        <source>More than two keys.</source>
        <translation>Mehr als zwei Tasten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key the game knows.</source>
        <translation>„%1“ ist keine Taste, die das Spiel kennt.</translation>
    </message>
    <message>
        <source>Not an action followed by &quot;=&quot; and its keys.</source>
        <translation>Keine Aktion, gefolgt von „=“ und ihren Tasten.</translation>
    </message>
    <message>
        <source>This key cannot be used in the game.</source>
        <translation>Diese Taste kann im Spiel nicht verwendet werden.</translation>
    </message>
    <message>
        <source>An action has two keys at most.</source>
        <translation>Eine Aktion hat höchstens zwei Tasten.</translation>
    </message>
    <message>
        <source>The key %1 is already used for &quot;%2&quot;.</source>
        <translation>Die Taste %1 ist schon für „%2“ vergeben.</translation>
    </message>
    <message>
        <source>The kept game &quot;%1&quot; cannot be removed: %2</source>
        <translation>Das aufbewahrte Spiel „%1“ kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Saved games hold a field of 12 x 22 cells only.</source>
        <translation>Gespeicherte Spiele enthalten nur ein Feld von 12 x 22 Zellen.</translation>
    </message>
    <message>
        <source>Damaged saved game %1, line %2: %3</source>
        <translation>Beschädigtes gespeichertes Spiel %1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>Can`t save the game to %1: &quot;%2&quot; is not a plain file name</source>
        <translation>Das Spiel kann nicht in %1 gespeichert werden: „%2“ ist kein einfacher Dateiname</translation>
    </message>
    <message>
        <source>The figure file &quot;%1&quot; cannot be read.</source>
        <translation>Die Figurendatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No figures are loaded from &quot;%1&quot;; a game cannot start.</source>
        <translation>Aus „%1“ wurden keine Figuren geladen; ein Spiel kann nicht beginnen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: the tip counter is missing.</source>
        <translation>„%1“, Zeile %2: Der Tippzähler fehlt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: &quot;%3&quot; is not a whole number.</source>
        <translation>„%1“, Zeile %2: „%3“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The update setting &quot;LastUpdate&quot; is &quot;%1&quot;, not a whole number.</source>
        <translation>Die Update-Einstellung „LastUpdate“ ist „%1“, keine ganze Zahl.</translation>
    </message>
    <message>
        <source>Brikavo cannot find a folder for its settings, best scores and saved games: the program folder &quot;%1&quot; cannot be written and no home folder is known (HOME is not set).</source>
        <translation>Brikavo findet keinen Ordner für Einstellungen, Bestenliste und gespeicherte Spiele: Der Programmordner „%1“ ist nicht beschreibbar und kein Home-Ordner bekannt (HOME ist nicht gesetzt).</translation>
    </message>
    <message>
        <source>Brikavo cannot create the folder &quot;%1&quot; for its settings, best scores and saved games: %2.</source>
        <translation>Brikavo kann den Ordner „%1“ für Einstellungen, Bestenliste und gespeicherte Spiele nicht anlegen: %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot write its settings, best scores and saved games in &quot;%1&quot;: %2.</source>
        <translation>Brikavo kann Einstellungen, Bestenliste und gespeicherte Spiele nicht in „%1“ schreiben: %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot open its folder &quot;%1&quot;: %2.</source>
        <translation>Brikavo kann seinen Ordner „%1“ nicht öffnen: %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be unpacked: %2.</source>
        <translation>Der Bildersatz %1 kann nicht entpackt werden: %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be used: it is missing, damaged, or has no &quot;nmb.cfg&quot; giving the number of its pictures.</source>
        <translation>Der Bildersatz %1 kann nicht verwendet werden: Er fehlt, ist beschädigt oder hat keine „nmb.cfg“ mit der Zahl seiner Bilder.</translation>
    </message>
    <message>
        <source>The picture set %1 holds no pictures (its &quot;nmb.cfg&quot; gives %2).</source>
        <translation>Der Bildersatz %1 enthält keine Bilder (seine „nmb.cfg“ nennt %2).</translation>
    </message>
    <message>
        <source>The picture set &quot;%1&quot; holds files that are not pictures of the set; they were not unpacked: %2.</source>
        <translation>Der Bildersatz „%1“ enthält Dateien, die keine Bilder des Satzes sind; sie wurden nicht entpackt: %2.</translation>
    </message>
    <message>
        <source>Cannot read the block bitmap &quot;%1&quot;.</source>
        <translation>Die Blockgrafik „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The block bitmap &quot;%1&quot; holds no block images: it must be at least as wide as it is high.</source>
        <translation>Die Blockgrafik „%1“ enthält keine Blockbilder: Sie muss mindestens so breit wie hoch sein.</translation>
    </message>
    <message>
        <source>Cannot read the next-figure background &quot;%1&quot;.</source>
        <translation>Der Hintergrund für die nächste Figur „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Gamepads cannot be used: %1</source>
        <translation>Gamepads können nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>Gamepads: cannot create the thread&apos;s wake-up descriptor.</source>
        <translation>Gamepads: Der Weck-Deskriptor des Threads kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>TArchiveReader</name>
    <message>
        <source>the folder has no room for it or refused it</source>
        <translation>im Ordner ist kein Platz dafür oder er hat es abgelehnt</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to load %1</source>
        <translation>%1 konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>TConfigurationForm</name>
    <message>
        <source>Your organization may use a proxy server to regulate access to the Internet, and prevent external computers from accessing company networks. If your organization uses a proxy server, you may need to configure ScorePost to use that server.</source>
        <translation>Ihre Organisation regelt den Zugang zum Internet vielleicht über einen Proxyserver und hält so fremde Computer aus dem Firmennetz fern. Wenn Ihre Organisation einen Proxyserver verwendet, müssen Sie ScorePost eventuell so einrichten, dass es diesen Server nutzt.</translation>
    </message>
    <message>
        <source>Proxy server configuration</source>
        <translation>Proxyserver einrichten</translation>
    </message>
    <message>
        <source>      Use proxy server </source>
        <extracomment>The leading spaces leave room for the tick box drawn over the frame&apos;s title.</extracomment>
        <translation>      Proxyserver verwenden </translation>
    </message>
    <message>
        <source>Proxy server:</source>
        <translation>Proxyserver:</translation>
    </message>
    <message>
        <source>Proxy port:</source>
        <translation>Proxy-Port:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>TFormRec</name>
    <message>
        <source>RecordForm</source>
        <extracomment>The title of the window that asks a new best score&apos;s name.</extracomment>
        <translation>Neuer Rekord</translation>
    </message>
</context>
<context>
    <name>THelpMenuForm</name>
    <message>
        <source>Brikavo help</source>
        <translation>Brikavo-Hilfe</translation>
    </message>
</context>
<context>
    <name>TKeysForm</name>
    <message>
        <source>Move left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Figur drehen</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Figur fallen lassen</translation>
    </message>
    <message>
        <source>Soft drop</source>
        <translation>Sanft fallen lassen</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pause an/aus</translation>
    </message>
    <message>
        <source>Start/End playing</source>
        <translation>Spiel starten/beenden</translation>
    </message>
    <message>
        <source>Start new game</source>
        <translation>Neues Spiel starten</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Options page</source>
        <translation>Optionsseite</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>press a key</source>
        <extracomment>Shown in a key&apos;s box while the page waits for the key.</extracomment>
        <translation>Taste drücken</translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>A button: puts the game&apos;s own keys back.</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Press the key for &quot;%1&quot;.</source>
        <translation>Drücken Sie die Taste für „%1“.</translation>
    </message>
    <message>
        <source>The game&apos;s own keys are back.</source>
        <translation>Die Tasten des Spiels sind wieder eingestellt.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Enter</source>
        <extracomment>The Enter key of the numeric keypad; &quot;Return&quot; is the main one.</extracomment>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <extracomment>The Control key held with another key, %1.</extracomment>
        <translation>Strg+%1</translation>
    </message>
</context>
<context>
    <name>TMainCommands</name>
    <message>
        <source>In order to change falling direction you must start new game. Start now?</source>
        <translation>Um die Fallrichtung zu ändern, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
</context>
<context>
    <name>TMainExtras</name>
    <message>
        <source>Gamepads cannot be used: the gamepad module %1 could not be loaded.

%2</source>
        <extracomment>%1 is a file name, %2 the loader&apos;s reasons.</extracomment>
        <translation>Gamepads können nicht verwendet werden: Das Gamepad-Modul %1 konnte nicht geladen werden.

%2</translation>
    </message>
    <message>
        <source>key to frame: %1 ms</source>
        <extracomment>A readout in a corner of the field: the time from a key press to the frame that shows it.</extracomment>
        <translation>Taste bis Bild: %1 ms</translation>
    </message>
    <message>
        <source>Gamepad plugged in: %1.</source>
        <translation>Gamepad angeschlossen: %1.</translation>
    </message>
    <message>
        <source>Gamepad unplugged: %1.</source>
        <translation>Gamepad getrennt: %1.</translation>
    </message>
    <message>
        <source> Paused: press P or Start to play on.</source>
        <extracomment>Follows &quot;Gamepad plugged in: NAME.&quot; P is the pause key, Start the pad&apos;s button.</extracomment>
        <translation> Pause: P oder Start drücken, um weiterzuspielen.</translation>
    </message>
</context>
<context>
    <name>TMainF</name>
    <message>
        <source>Send Brikavo best scores to the Internet</source>
        <translation>Brikavo-Bestenliste ins Internet senden</translation>
    </message>
    <message>
        <source>Please, enter your e-mail address here (it will not be
used for SPAM sending or published on our website):</source>
        <translation>Ihre E-Mail-Adresse (sie wird weder für SPAM genutzt
noch auf unserer Website veröffentlicht):</translation>
    </message>
    <message>
        <source>(You can leave this blank, but we were unable
to contact you in case of prize-winning)</source>
        <translation>(Sie können das Feld leer lassen, aber dann können wir
Sie im Fall eines Gewinns nicht benachrichtigen)</translation>
    </message>
    <message>
        <source>Would you like to receive news about Korvantix programs</source>
        <translation>Neuigkeiten über Korvantix-Programme erhalten</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Are you connecting to the Internet?</source>
        <translation>Sind Sie mit dem Internet verbunden?</translation>
    </message>
    <message>
        <source> (If you are not connected to the Net,
please connect now and press &quot;Yes&quot;)</source>
        <extracomment>&quot;Yes&quot; is the button below this text.</extracomment>
        <translation> (Wenn Sie nicht mit dem Netz verbunden sind,
verbinden Sie sich jetzt und drücken Sie „Ja“)</translation>
    </message>
    <message>
        <source>Proxy configuration</source>
        <translation>Proxy einrichten</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Go to global records table</source>
        <translation>Zur weltweiten Bestenliste</translation>
    </message>
    <message>
        <source>1 score table</source>
        <translation>1 Punktetabelle</translation>
    </message>
    <message>
        <source>%1 score tables</source>
        <translation>%1 Punktetabellen</translation>
    </message>
    <message>
        <source>%1 could not be sent earlier. Send now?</source>
        <extracomment>%1 is &quot;1 score table&quot; or &quot;N score tables&quot;.</extracomment>
        <translation>%1 konnte(n) früher nicht gesendet werden. Jetzt senden?</translation>
    </message>
    <message>
        <source>Sending the tables kept from earlier...</source>
        <translation>Die früher aufbewahrten Tabellen werden gesendet...</translation>
    </message>
    <message>
        <source>Sent %1 table(s) kept from earlier.</source>
        <translation>%1 früher aufbewahrte Tabelle(n) gesendet.</translation>
    </message>
    <message>
        <source>%1 table(s) kept from earlier could not be sent (%2); they are offered again at the next start.</source>
        <extracomment>%1 is a number of tables, %2 the reason.</extracomment>
        <translation>%1 früher aufbewahrte Tabelle(n) konnte(n) nicht gesendet werden (%2); sie werden beim nächsten Start erneut angeboten.</translation>
    </message>
    <message>
        <source>E-MAIL address error, please input correct e-mail</source>
        <translation>E-MAIL-Adresse fehlerhaft, bitte richtig eingeben</translation>
    </message>
    <message>
        <source>              Transfer progress</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>              Übertragung läuft</translation>
    </message>
    <message>
        <source>Host Resolved</source>
        <translation>Host gefunden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Post Success</source>
        <translation>Senden erfolgreich</translation>
    </message>
    <message>
        <source>             Transfer completed!</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>             Übertragung abgeschlossen!</translation>
    </message>
    <message>
        <source>Post Failed</source>
        <translation>Senden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Invalid Host</source>
        <translation>Ungültiger Host</translation>
    </message>
    <message>
        <source>The table is kept and offered again at the next start.</source>
        <translation>Die Tabelle wird aufbewahrt und beim nächsten Start erneut angeboten.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Punkte: %1</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>Send your results to global best score table</source>
        <translation>Ergebnisse an die weltweite Bestenliste senden</translation>
    </message>
    <message>
        <source>This is a Button</source>
        <translation>Das ist ein Knopf</translation>
    </message>
    <message>
        <source>%1.

The standard skin is used instead.</source>
        <extracomment>%1 is the reason the chosen skin could not be loaded.</extracomment>
        <translation>%1.

Stattdessen wird der Standard-Skin verwendet.</translation>
    </message>
    <message>
        <source>%1.

Brikavo cannot start without a skin.</source>
        <extracomment>%1 is the reason the standard skin could not be loaded.</extracomment>
        <translation>%1.

Ohne Skin kann Brikavo nicht starten.</translation>
    </message>
    <message>
        <source>Do you really want to quit?</source>
        <translation>Wollen Sie das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>The game of your last run is back.
Press Pause to go on.</source>
        <extracomment>&quot;Pause&quot; is the game&apos;s pause button and key.</extracomment>
        <translation>Ihr letztes Spiel ist wieder da.
Pause drücken zum Weiterspielen.</translation>
    </message>
    <message>
        <source>The window takes its new size (%1x) at the next start of Brikavo.</source>
        <translation>Das Fenster erhält seine neue Größe (%1x) beim nächsten Start von Brikavo.</translation>
    </message>
    <message>
        <source>Brikavo speaks the new language from its next start.</source>
        <translation>Brikavo spricht die neue Sprache ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>The window fills the screen at the next start of Brikavo.</source>
        <translation>Das Fenster füllt beim nächsten Start von Brikavo den Bildschirm.</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>About Brikavo</source>
        <translation>Über Brikavo</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Game</source>
        <extracomment>A heading of the options page: the rules of the game.</extracomment>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Look</source>
        <extracomment>A heading of the options page: how the window looks.</extracomment>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Language (taken at the next start)</source>
        <translation>Sprache (gilt ab dem nächsten Start)</translation>
    </message>
    <message>
        <source>Keep the game in progress between runs</source>
        <translation>Laufendes Spiel bis zum nächsten Start aufheben</translation>
    </message>
    <message>
        <source>Landing shadow</source>
        <extracomment>Where the falling figure will land, shown faintly.</extracomment>
        <translation>Landeschatten</translation>
    </message>
    <message>
        <source>Wall and floor kicks</source>
        <extracomment>A blocked turn nudges the figure off a wall or the floor.</extracomment>
        <translation>Abprallen an Wand und Boden</translation>
    </message>
    <message>
        <source>Fair figure order</source>
        <extracomment>Each figure once, in shuffled order, before any repeats.</extracomment>
        <translation>Faire Figurenfolge</translation>
    </message>
    <message>
        <source>Soft drop (Down; the drop moves to Space)</source>
        <translation>Sanftes Fallen (Runter; Fallen mit Leertaste)</translation>
    </message>
    <message>
        <source>Escape pauses instead of minimizing</source>
        <translation>Escape pausiert statt zu minimieren</translation>
    </message>
    <message>
        <source>Use gamepads</source>
        <translation>Gamepads verwenden</translation>
    </message>
    <message>
        <source>Marks on the figures (colour-blind aid)</source>
        <translation>Zeichen auf den Figuren (bei Farbenblindheit)</translation>
    </message>
    <message>
        <source>Show key-to-frame latency</source>
        <translation>Latenz von Taste bis Bild zeigen</translation>
    </message>
    <message>
        <source>Size 1x</source>
        <extracomment>The window drawn at one, two or three times its size; &quot;2x&quot; and &quot;3x&quot; follow.</extracomment>
        <translation>Größe 1x</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>3x</source>
        <translation>3x</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The language of the desktop.</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Modern</source>
        <extracomment>A button: turns on the five rules of modern falling-blocks games.</extracomment>
        <translation>Modern</translation>
    </message>
    <message>
        <source>Keys...</source>
        <translation>Tasten...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
</context>
<context>
    <name>TPoleMenu</name>
    <message>
        <source>Rotate direction</source>
        <translation>Drehrichtung</translation>
    </message>
    <message>
        <source>Left</source>
        <extracomment>The direction figures turn in.</extracomment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Change Picture</source>
        <translation>Bild wechseln</translation>
    </message>
    <message>
        <source>Down</source>
        <extracomment>A submenu: how a figure drops.</extracomment>
        <translation>Fallen</translation>
    </message>
    <message>
        <source>Normal</source>
        <extracomment>The figure drops to the bottom at once.</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Step by Step</source>
        <extracomment>The figure drops one row at a time.</extracomment>
        <translation>Schritt für Schritt</translation>
    </message>
    <message>
        <source>Picture rotation</source>
        <extracomment>The background picture changes every hundred points.</extracomment>
        <translation>Bildwechsel</translation>
    </message>
    <message>
        <source>Use bottom-up falling</source>
        <translation>Von unten nach oben fallen</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
</context>
<context>
    <name>TQtMessageBoxes</name>
    <message>
        <source>Send BV scores</source>
        <translation>BV-Punkte senden</translation>
    </message>
</context>
<context>
    <name>TRegionFile</name>
    <message>
        <source>too short for its length field (%1 bytes)</source>
        <translation>zu kurz für sein Längenfeld (%1 Bytes)</translation>
    </message>
    <message>
        <source>says %1 bytes of region data follow, only %2 do</source>
        <translation>kündigt %1 Bytes Regionsdaten an, es folgen nur %2</translation>
    </message>
    <message>
        <source>region data of %1 bytes is shorter than its header</source>
        <translation>Regionsdaten von %1 Bytes sind kürzer als ihr Kopf</translation>
    </message>
    <message>
        <source>the region header is not a rectangle list</source>
        <translation>der Regionskopf ist keine Rechteckliste</translation>
    </message>
    <message>
        <source>claims %1 rectangles, its data holds %2</source>
        <translation>nennt %1 Rechtecke, seine Daten enthalten %2</translation>
    </message>
    <message>
        <source>rectangle %1 lies outside the coordinate range</source>
        <translation>Rechteck %1 liegt außerhalb des Koordinatenbereichs</translation>
    </message>
    <message>
        <source>%1: can not be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Can not found %1</source>
        <translation>%1 nicht gefunden</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Input a file name for save current game.</source>
        <translation>Dateinamen zum Speichern des aktuellen Spiels eingeben.</translation>
    </message>
    <message>
        <source>Stakko save files (*.gsv)</source>
        <translation>Stakko-Spielstände (*.gsv)</translation>
    </message>
    <message>
        <source>In order to load saved game you must start new game. Start now?</source>
        <translation>Um ein gespeichertes Spiel zu laden, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
    <message>
        <source>Please select a file of stored game.</source>
        <translation>Bitte wählen Sie die Datei eines gespeicherten Spiels.</translation>
    </message>
    <message>
        <source>Stakko saved file (*.gsv)</source>
        <translation>Stakko-Spielstand (*.gsv)</translation>
    </message>
    <message>
        <source>Select a new set of pictures. (*.lpc)</source>
        <translation>Neuen Bildersatz wählen. (*.lpc)</translation>
    </message>
    <message>
        <source>7KQ pictures (*.lpc)</source>
        <translation>7KQ-Bilder (*.lpc)</translation>
    </message>
    <message>
        <source>In order to set new background file you must start new game. Start now?</source>
        <translation>Um eine neue Hintergrunddatei zu wählen, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
    <message>
        <source>Select a new background file for next figure. (68x68 pixels)</source>
        <translation>Neue Hintergrunddatei für die nächste Figur wählen. (68x68 Pixel)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>In order to set new background file for figures background you must start new game. Start now?</source>
        <translation>Um eine neue Hintergrunddatei für den Figurenhintergrund zu wählen, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
    <message>
        <source>Image size invalid. Image size must be 68x68 pixels</source>
        <translation>Ungültige Bildgröße. Das Bild muss 68x68 Pixel groß sein</translation>
    </message>
    <message>
        <source>Select a path to the new sound files.</source>
        <translation>Ordner der neuen Tondateien wählen.</translation>
    </message>
    <message>
        <source>In order to load new form of figures you must start new game. Start now?</source>
        <translation>Um neue Figurenformen zu laden, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
    <message>
        <source>In order to load new bitmap for figures you must start new game. Start now?</source>
        <translation>Um eine neue Grafik für die Figuren zu laden, müssen Sie ein neues Spiel beginnen. Jetzt beginnen?</translation>
    </message>
    <message>
        <source>Select a new skin. (*.pel)</source>
        <translation>Neuen Skin wählen. (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo SKIN (*.pel)</source>
        <translation>Brikavo-SKIN (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo settings</source>
        <translation>Brikavo-Einstellungen</translation>
    </message>
    <message>
        <source>Enable</source>
        <extracomment>The sound menu&apos;s one item: sounds on or off.</extracomment>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Game type</source>
        <translation>Spielart</translation>
    </message>
    <message>
        <source>Block views</source>
        <extracomment>The looks of the blocks the figures are made of.</extracomment>
        <translation>Blockansichten</translation>
    </message>
</context>
<context>
    <name>TSkinLayout</name>
    <message>
        <source>%1, line %2: %3 is not an integer</source>
        <translation>%1, Zeile %2: %3 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a colour</source>
        <translation>%1, Zeile %2: %3 ist keine Farbe</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a flag (an integer)</source>
        <translation>%1, Zeile %2: %3 ist kein Schalter (eine ganze Zahl)</translation>
    </message>
    <message>
        <source>%1: has %2 lines, a skin layout needs %3</source>
        <translation>%1: hat %2 Zeilen, eine Skin-Anordnung braucht %3</translation>
    </message>
    <message>
        <source>%1, line %2: no value (a value is the text before &quot;//&quot;)</source>
        <translation>%1, Zeile %2: kein Wert (ein Wert ist der Text vor „//“)</translation>
    </message>
</context>
<context>
    <name>TSkinLoader</name>
    <message>
        <source>Can not open %1: the skin does not hold it</source>
        <translation>%1 kann nicht geöffnet werden: Der Skin enthält es nicht</translation>
    </message>
    <message>
        <source>Can not open %1 of the skin %2: the skin is missing it, damaged or locked with another password</source>
        <extracomment>%1 is a file of the skin, %2 the skin&apos;s archive.</extracomment>
        <translation>%1 des Skins %2 kann nicht geöffnet werden: Es fehlt im Skin, ist beschädigt oder mit einem anderen Passwort verschlossen</translation>
    </message>
    <message>
        <source>The skin %1 holds files that are no part of a skin; they were not unpacked: %2.</source>
        <translation>Der Skin %1 enthält Dateien, die nicht zu einem Skin gehören; sie wurden nicht entpackt: %2.</translation>
    </message>
    <message>
        <source>Can not load the skin %1: %2</source>
        <translation>Der Skin %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The skin %1 does not exist</source>
        <translation>Den Skin %1 gibt es nicht</translation>
    </message>
</context>
<context>
    <name>TSplashForm</name>
    <message>
        <source>Brikavo starting</source>
        <translation>Brikavo startet</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Get more skins!</source>
        <translation>Mehr Skins holen!</translation>
    </message>
</context>
<context>
    <name>TStakkoGraphic</name>
    <message>
        <source>    Name: </source>
        <extracomment>The heading of the names of the best-scores table; the spaces move it over the names.</extracomment>
        <translation>    Name: </translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
</context>
<context>
    <name>TTips</name>
    <message>
        <source>Did you know that now you can play in 7 types of game and use more than 20 views of block by choosing the &apos;Game settings&apos; in &apos;Settings&apos; -&gt;&apos;Game settings&apos; menu .</source>
        <translation>Wussten Sie schon? Sie können jetzt 7 Spielarten spielen und mehr als 20 Blockansichten nutzen: Wählen Sie dazu im Menü &apos;Einstellungen&apos; -&gt;&apos;Spieleinstellungen&apos; den Punkt &apos;Spieleinstellungen&apos;.</translation>
    </message>
    <message>
        <source>Did you know that now you can change our game&apos;s skins by selecting &apos;Settings&apos; -&gt;&apos;Set new skin&apos;. Additional skins can be downloaded from our website for free.</source>
        <translation>Wussten Sie schon? Sie können jetzt die Skins unseres Spiels wechseln: &apos;Einstellungen&apos; -&gt;&apos;Neuen SKIN wählen&apos;. Weitere Skins gibt es kostenlos auf unserer Website.</translation>
    </message>
    <message>
        <source>Do you want to check for the last updates of Brikavo with Updrix?</source>
        <translation>Möchten Sie mit Updrix nach den neuesten Updates von Brikavo suchen?</translation>
    </message>
</context>
</TS>
