<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Brikavo, a skinned falling-blocks puzzle game.</source>
        <translation>Brikavo, un jeu de blocs qui tombent, habillable par des skins.</translation>
    </message>
    <message>
        <source>Figures fall into a 12 x 22 field; move, turn and drop them, and fill rows
to clear them. Skins reshape the window, picture sets change the background,
the ten best scores are kept, and ScorePost uploads them.</source>
        <translation>Des figures tombent dans un plateau de 12 x 22 ; déplacez-les, tournez-les,
lâchez-les et complétez des lignes pour les effacer. Les skins changent la
forme de la fenêtre, les séries d’images changent le fond, les dix meilleurs
scores sont gardés et ScorePost les envoie.</translation>
    </message>
    <message>
        <source>Usage: %1 [--help] [--version]</source>
        <translation>Usage : %1 [--help] [--version]</translation>
    </message>
    <message>
        <source>Options:
  -h, --help     show this text and exit
      --version  show the version and exit</source>
        <translation>Options :
  -h, --help     afficher ce texte et quitter
      --version  afficher la version et quitter</translation>
    </message>
    <message>
        <source>Files:
  A program folder that can be written and holds the game&apos;s data (such as
  the build&apos;s bin folder) keeps the settings, best scores and saved games.
  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo
  (default ~/.local/share/brikavo), made on the first run; the game&apos;s data
  is read from there first, then from the program folder or
  ../share/brikavo beside it.</source>
        <translation>Fichiers :
  Un dossier de programme accessible en écriture qui contient les données
  du jeu (comme le dossier bin d’une compilation) garde les réglages, les
  meilleurs scores et les parties enregistrées. Sinon, comme pour un jeu
  installé, ils vont dans $XDG_DATA_HOME/brikavo (par défaut
  ~/.local/share/brikavo), créé au premier lancement ; les données du jeu
  sont lues d’abord là, puis dans le dossier du programme ou dans
  ../share/brikavo à côté.</translation>
    </message>
    <message>
        <source>ScorePost, the score-upload program of Brikavo.</source>
        <translation>ScorePost, le programme d’envoi des scores de Brikavo.</translation>
    </message>
    <message>
        <source>Uploads the ten best scores of the game (&quot;records.tbl&quot; in the game&apos;s
working folder) to the maker&apos;s web site. The game starts it from its
send-results button.</source>
        <translation>Envoie les dix meilleurs scores du jeu (« records.tbl » dans le dossier de
travail du jeu) au site web de l’éditeur. Le jeu le lance par son bouton
d’envoi des résultats.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Help Contents</source>
        <translation>Sommaire de l’aide</translation>
    </message>
    <message>
        <source>Go to Internet BEST SCORES page</source>
        <translation>Voir les MEILLEURS SCORES sur Internet</translation>
    </message>
    <message>
        <source>Korvantix Page</source>
        <translation>Page de Korvantix</translation>
    </message>
    <message>
        <source>Get new skins</source>
        <translation>Obtenir de nouveaux skins</translation>
    </message>
    <message>
        <source>About this game...</source>
        <translation>À propos de ce jeu...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Get new sets of background pictures</source>
        <translation>Obtenir de nouvelles séries d’images de fond</translation>
    </message>
    <message>
        <source>Get new figures</source>
        <translation>Obtenir de nouvelles figures</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Enregistrer la partie</translation>
    </message>
    <message>
        <source>Load game</source>
        <translation>Charger une partie</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Load background pictures (Left/Right mouse button)</source>
        <translation>Charger des images de fond (bouton gauche/droit de la souris)</translation>
    </message>
    <message>
        <source>Set sound dir</source>
        <translation>Choisir le dossier des sons</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Game settings</source>
        <translation>Réglages du jeu</translation>
    </message>
    <message>
        <source>Set new SKIN</source>
        <translation>Choisir un nouveau SKIN</translation>
    </message>
    <message>
        <source>Control settings</source>
        <translation>Réglages des commandes</translation>
    </message>
    <message>
        <source>Start playing</source>
        <translation>Commencer à jouer</translation>
    </message>
    <message>
        <source>End playing</source>
        <translation>Arrêter de jouer</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pause / reprise</translation>
    </message>
    <message>
        <source>Best scores</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Tourner la figure</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Lâcher la figure</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can`t write file: %1 (%2)</source>
        <translation>Impossible d’écrire le fichier : %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t write file: %1</source>
        <translation>Impossible d’écrire le fichier : %1</translation>
    </message>
    <message>
        <source>Can`t open file: %1</source>
        <translation>Impossible d’ouvrir le fichier : %1</translation>
    </message>
    <message>
        <source>Can`t read file: %1 (%2)</source>
        <translation>Impossible de lire le fichier : %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t remove file: %1</source>
        <translation>Impossible de supprimer le fichier : %1</translation>
    </message>
    <message>
        <source>Damaged records file %1</source>
        <translation>Fichier des records endommagé %1</translation>
    </message>
    <message>
        <source>Waiting for the reply</source>
        <translation>En attente de la réponse</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>Déplacé vers %1</translation>
    </message>
    <message>
        <source>The HTTP client could not be started</source>
        <translation>Le client HTTP n’a pas pu démarrer</translation>
    </message>
    <message>
        <source>The proxy port is missing: no port is set for the proxy server %1. Enter the proxy&apos;s port in the proxy settings.</source>
        <translation>Le port du proxy manque : aucun port n’est indiqué pour le serveur proxy %1. Saisissez le port du proxy dans la configuration du proxy.</translation>
    </message>
    <message>
        <source>The proxy port %1 is not a valid port</source>
        <translation>Le port de proxy %1 n’est pas un port valide</translation>
    </message>
    <message>
        <source>%1: not an option this game knows; kept as it stands.</source>
        <translation>%1 : option inconnue de ce jeu ; conservée telle quelle.</translation>
    </message>
    <message>
        <source>%1: not text; dropped. The file may be damaged.</source>
        <translation>%1 : pas du texte ; ignoré. Le fichier est peut-être endommagé.</translation>
    </message>
    <message>
        <source>%1, line %2: &quot;%3&quot; is not a valid value of %4; the default %5 is used</source>
        <translation>%1, ligne %2 : « %3 » n’est pas une valeur valide de %4 ; la valeur par défaut %5 est utilisée</translation>
    </message>
    <message>
        <source>%1, line %2: the value &quot;%3&quot; of %4 is not a number; the setting stays as it was</source>
        <translation>%1, ligne %2 : la valeur « %3 » de %4 n’est pas un nombre ; le réglage reste inchangé</translation>
    </message>
    <message>
        <source>%1, line %2: %3 The line is skipped.</source>
        <translation>%1, ligne %2 : %3 La ligne est ignorée.</translation>
    </message>
    <message>
        <source>%1: the key %2 of &quot;%3&quot; is used by another action.</source>
        <translation>%1 : la touche %2 de « %3 » sert déjà à une autre action.</translation>
    </message>
    <message>
        <source>More than two keys.</source>
        <translation>Plus de deux touches.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key the game knows.</source>
        <translation>« %1 » n’est pas une touche connue du jeu.</translation>
    </message>
    <message>
        <source>Not an action followed by &quot;=&quot; and its keys.</source>
        <translation>Ce n’est pas une action suivie de « = » et de ses touches.</translation>
    </message>
    <message>
        <source>This key cannot be used in the game.</source>
        <translation>Cette touche ne peut pas servir dans le jeu.</translation>
    </message>
    <message>
        <source>An action has two keys at most.</source>
        <translation>Une action a au plus deux touches.</translation>
    </message>
    <message>
        <source>The key %1 is already used for &quot;%2&quot;.</source>
        <translation>La touche %1 sert déjà pour « %2 ».</translation>
    </message>
    <message>
        <source>The kept game &quot;%1&quot; cannot be removed: %2</source>
        <translation>La partie conservée « %1 » ne peut pas être supprimée : %2</translation>
    </message>
    <message>
        <source>Saved games hold a field of 12 x 22 cells only.</source>
        <translation>Les parties enregistrées ne contiennent qu’un plateau de 12 x 22 cases.</translation>
    </message>
    <message>
        <source>Damaged saved game %1, line %2: %3</source>
        <translation>Partie enregistrée endommagée %1, ligne %2 : %3</translation>
    </message>
    <message>
        <source>Can`t save the game to %1: &quot;%2&quot; is not a plain file name</source>
        <translation>Impossible d’enregistrer la partie dans %1 : « %2 » n’est pas un simple nom de fichier</translation>
    </message>
    <message>
        <source>The figure file &quot;%1&quot; cannot be read.</source>
        <translation>Le fichier des figures « %1 » ne peut pas être lu.</translation>
    </message>
    <message>
        <source>No figures are loaded from &quot;%1&quot;; a game cannot start.</source>
        <translation>Aucune figure n’a été chargée depuis « %1 » ; la partie ne peut pas commencer.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: the tip counter is missing.</source>
        <translation>« %1 », ligne %2 : le compteur de l’astuce manque.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: &quot;%3&quot; is not a whole number.</source>
        <translation>« %1 », ligne %2 : « %3 » n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>The update setting &quot;LastUpdate&quot; is &quot;%1&quot;, not a whole number.</source>
        <translation>Le réglage de mise à jour « LastUpdate » vaut « %1 », ce n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>Brikavo cannot find a folder for its settings, best scores and saved games: the program folder &quot;%1&quot; cannot be written and no home folder is known (HOME is not set).</source>
        <translation>Brikavo ne trouve pas de dossier pour ses réglages, meilleurs scores et parties enregistrées : le dossier du programme « %1 » n’est pas accessible en écriture et aucun dossier personnel n’est connu (HOME n’est pas défini).</translation>
    </message>
    <message>
        <source>Brikavo cannot create the folder &quot;%1&quot; for its settings, best scores and saved games: %2.</source>
        <translation>Brikavo ne peut pas créer le dossier « %1 » pour ses réglages, meilleurs scores et parties enregistrées : %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot write its settings, best scores and saved games in &quot;%1&quot;: %2.</source>
        <translation>Brikavo ne peut pas écrire ses réglages, meilleurs scores et parties enregistrées dans « %1 » : %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot open its folder &quot;%1&quot;: %2.</source>
        <translation>Brikavo ne peut pas ouvrir son dossier « %1 » : %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be unpacked: %2.</source>
        <translation>La série d’images %1 ne peut pas être décompressée : %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be used: it is missing, damaged, or has no &quot;nmb.cfg&quot; giving the number of its pictures.</source>
        <translation>La série d’images %1 est inutilisable : elle manque, est endommagée ou n’a pas de « nmb.cfg » donnant le nombre de ses images.</translation>
    </message>
    <message>
        <source>The picture set %1 holds no pictures (its &quot;nmb.cfg&quot; gives %2).</source>
        <translation>La série d’images %1 ne contient aucune image (son « nmb.cfg » indique %2).</translation>
    </message>
    <message>
        <source>The picture set &quot;%1&quot; holds files that are not pictures of the set; they were not unpacked: %2.</source>
        <translation>La série d’images « %1 » contient des fichiers qui n’en sont pas des images ; ils n’ont pas été décompressés : %2.</translation>
    </message>
    <message>
        <source>Cannot read the block bitmap &quot;%1&quot;.</source>
        <translation>Impossible de lire l’image des blocs « %1 ».</translation>
    </message>
    <message>
        <source>The block bitmap &quot;%1&quot; holds no block images: it must be at least as wide as it is high.</source>
        <translation>L’image des blocs « %1 » ne contient aucun bloc : elle doit être au moins aussi large que haute.</translation>
    </message>
    <message>
        <source>Cannot read the next-figure background &quot;%1&quot;.</source>
        <translation>Impossible de lire le fond de la figure suivante « %1 ».</translation>
    </message>
    <message>
        <source>Gamepads cannot be used: %1</source>
        <translation>Les manettes ne peuvent pas être utilisées : %1</translation>
    </message>
    <message>
        <source>Gamepads: cannot create the thread&apos;s wake-up descriptor.</source>
        <translation>Manettes : impossible de créer le descripteur de réveil du thread.</translation>
    </message>
</context>
<context>
    <name>TArchiveReader</name>
    <message>
        <source>the folder has no room for it or refused it</source>
        <translation>le dossier n’a pas la place ou l’a refusé</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Failed to load %1</source>
        <translation>Échec du chargement de %1</translation>
    </message>
</context>
<context>
    <name>TConfigurationForm</name>
    <message>
        <source>Your organization may use a proxy server to regulate access to the Internet, and prevent external computers from accessing company networks. If your organization uses a proxy server, you may need to configure ScorePost to use that server.</source>
        <translation>Votre organisation utilise peut-être un serveur proxy pour contrôler l’accès à Internet et empêcher des ordinateurs extérieurs d’accéder au réseau de l’entreprise. Si c’est le cas, vous devrez peut-être configurer ScorePost pour qu’il utilise ce serveur.</translation>
    </message>
    <message>
        <source>Proxy server configuration</source>
        <translation>Configuration du serveur proxy</translation>
    </message>
    <message>
        <source>      Use proxy server </source>
        <extracomment>The leading spaces leave room for the tick box drawn over the frame&apos;s title.</extracomment>
        <translation>      Utiliser un proxy </translation>
    </message>
    <message>
        <source>Proxy server:</source>
        <translation>Serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Proxy port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n’est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>TFormRec</name>
    <message>
        <source>RecordForm</source>
        <extracomment>The title of the window that asks a new best score&apos;s name.</extracomment>
        <translation>Nouveau record</translation>
    </message>
</context>
<context>
    <name>THelpMenuForm</name>
    <message>
        <source>Brikavo help</source>
        <translation>Aide de Brikavo</translation>
    </message>
</context>
<context>
    <name>TKeysForm</name>
    <message>
        <source>Move left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Tourner la figure</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Lâcher la figure</translation>
    </message>
    <message>
        <source>Soft drop</source>
        <translation>Descente douce</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pause / reprise</translation>
    </message>
    <message>
        <source>Start/End playing</source>
        <translation>Début/fin de partie</translation>
    </message>
    <message>
        <source>Start new game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Options page</source>
        <translation>Page des options</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>press a key</source>
        <extracomment>Shown in a key&apos;s box while the page waits for the key.</extracomment>
        <translation>appuyez</translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>A button: puts the game&apos;s own keys back.</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Press the key for &quot;%1&quot;.</source>
        <translation>Appuyez sur la touche pour « %1 ».</translation>
    </message>
    <message>
        <source>The game&apos;s own keys are back.</source>
        <translation>Les touches d’origine du jeu sont rétablies.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Enter</source>
        <extracomment>The Enter key of the numeric keypad; &quot;Return&quot; is the main one.</extracomment>
        <translation>Entrée num.</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arr.</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inser</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <extracomment>The Control key held with another key, %1.</extracomment>
        <translation>Ctrl+%1</translation>
    </message>
</context>
<context>
    <name>TMainCommands</name>
    <message>
        <source>In order to change falling direction you must start new game. Start now?</source>
        <translation>Pour changer le sens de chute, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
</context>
<context>
    <name>TMainExtras</name>
    <message>
        <source>Gamepads cannot be used: the gamepad module %1 could not be loaded.

%2</source>
        <extracomment>%1 is a file name, %2 the loader&apos;s reasons.</extracomment>
        <translation>Les manettes ne peuvent pas être utilisées : le module des manettes %1 n’a pas pu être chargé.

%2</translation>
    </message>
    <message>
        <source>key to frame: %1 ms</source>
        <extracomment>A readout in a corner of the field: the time from a key press to the frame that shows it.</extracomment>
        <translation>touche-image&#xa0;: %1 ms</translation>
    </message>
    <message>
        <source>Gamepad plugged in: %1.</source>
        <translation>Manette branchée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Gamepad unplugged: %1.</source>
        <translation>Manette débranchée&#xa0;: %1.</translation>
    </message>
    <message>
        <source> Paused: press P or Start to play on.</source>
        <extracomment>Follows &quot;Gamepad plugged in: NAME.&quot; P is the pause key, Start the pad&apos;s button.</extracomment>
        <translation> Pause&#xa0;: appuyez sur P ou Start pour continuer.</translation>
    </message>
</context>
<context>
    <name>TMainF</name>
    <message>
        <source>Send Brikavo best scores to the Internet</source>
        <translation>Envoyer les meilleurs scores de Brikavo sur Internet</translation>
    </message>
    <message>
        <source>Please, enter your e-mail address here (it will not be
used for SPAM sending or published on our website):</source>
        <translation>Votre adresse e-mail (elle ne servira pas à envoyer
du SPAM et ne sera pas publiée sur notre site)&#xa0;:</translation>
    </message>
    <message>
        <source>(You can leave this blank, but we were unable
to contact you in case of prize-winning)</source>
        <translation>(Vous pouvez le laisser vide, mais nous ne pourrons
pas vous prévenir si vous gagnez un prix)</translation>
    </message>
    <message>
        <source>Would you like to receive news about Korvantix programs</source>
        <translation>Recevoir des nouvelles des programmes Korvantix</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Are you connecting to the Internet?</source>
        <translation>Êtes-vous connecté à Internet ?</translation>
    </message>
    <message>
        <source> (If you are not connected to the Net,
please connect now and press &quot;Yes&quot;)</source>
        <extracomment>&quot;Yes&quot; is the button below this text.</extracomment>
        <translation> (Si vous n’êtes pas connecté au réseau,
connectez-vous et appuyez sur « Oui »)</translation>
    </message>
    <message>
        <source>Proxy configuration</source>
        <translation>Configurer le proxy</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Go to global records table</source>
        <translation>Voir le tableau mondial des records</translation>
    </message>
    <message>
        <source>1 score table</source>
        <translation>1 tableau de scores</translation>
    </message>
    <message>
        <source>%1 score tables</source>
        <translation>%1 tableaux de scores</translation>
    </message>
    <message>
        <source>%1 could not be sent earlier. Send now?</source>
        <extracomment>%1 is &quot;1 score table&quot; or &quot;N score tables&quot;.</extracomment>
        <translation>%1 n’a (n’ont) pas pu être envoyé(s) plus tôt. Envoyer maintenant ?</translation>
    </message>
    <message>
        <source>Sending the tables kept from earlier...</source>
        <translation>Envoi des tableaux conservés...</translation>
    </message>
    <message>
        <source>Sent %1 table(s) kept from earlier.</source>
        <translation>%1 tableau(x) conservé(s) envoyé(s).</translation>
    </message>
    <message>
        <source>%1 table(s) kept from earlier could not be sent (%2); they are offered again at the next start.</source>
        <extracomment>%1 is a number of tables, %2 the reason.</extracomment>
        <translation>%1 tableau(x) conservé(s) n’a (n’ont) pas pu être envoyé(s) (%2) ; ils seront proposés de nouveau au prochain démarrage.</translation>
    </message>
    <message>
        <source>E-MAIL address error, please input correct e-mail</source>
        <translation>Adresse E-MAIL incorrecte, corrigez-la</translation>
    </message>
    <message>
        <source>              Transfer progress</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>              Transfert en cours</translation>
    </message>
    <message>
        <source>Host Resolved</source>
        <translation>Hôte trouvé</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Post Success</source>
        <translation>Envoi réussi</translation>
    </message>
    <message>
        <source>             Transfer completed!</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>             Transfert terminé !</translation>
    </message>
    <message>
        <source>Post Failed</source>
        <translation>Échec de l’envoi</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Invalid Host</source>
        <translation>Hôte non valide</translation>
    </message>
    <message>
        <source>The table is kept and offered again at the next start.</source>
        <translation>Le tableau est conservé et sera proposé de nouveau au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Score&#xa0;: %1</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Niveau&#xa0;: %1</translation>
    </message>
    <message>
        <source>Send your results to global best score table</source>
        <translation>Envoyer vos résultats au tableau mondial des meilleurs scores</translation>
    </message>
    <message>
        <source>This is a Button</source>
        <translation>Ceci est un bouton</translation>
    </message>
    <message>
        <source>%1.

The standard skin is used instead.</source>
        <extracomment>%1 is the reason the chosen skin could not be loaded.</extracomment>
        <translation>%1.

Le skin standard est utilisé à la place.</translation>
    </message>
    <message>
        <source>%1.

Brikavo cannot start without a skin.</source>
        <extracomment>%1 is the reason the standard skin could not be loaded.</extracomment>
        <translation>%1.

Brikavo ne peut pas démarrer sans skin.</translation>
    </message>
    <message>
        <source>Do you really want to quit?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>The game of your last run is back.
Press Pause to go on.</source>
        <extracomment>&quot;Pause&quot; is the game&apos;s pause button and key.</extracomment>
        <translation>Votre dernière partie est revenue.
Appuyez sur Pause pour continuer.</translation>
    </message>
    <message>
        <source>The window takes its new size (%1x) at the next start of Brikavo.</source>
        <translation>La fenêtre prendra sa nouvelle taille (%1x) au prochain démarrage de Brikavo.</translation>
    </message>
    <message>
        <source>Brikavo speaks the new language from its next start.</source>
        <translation>Brikavo parlera la nouvelle langue dès son prochain démarrage.</translation>
    </message>
    <message>
        <source>The window fills the screen at the next start of Brikavo.</source>
        <translation>La fenêtre occupera tout l’écran au prochain démarrage de Brikavo.</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>About Brikavo</source>
        <translation>À propos de Brikavo</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Game</source>
        <extracomment>A heading of the options page: the rules of the game.</extracomment>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Look</source>
        <extracomment>A heading of the options page: how the window looks.</extracomment>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Language (taken at the next start)</source>
        <translation>Langue (au prochain démarrage)</translation>
    </message>
    <message>
        <source>Keep the game in progress between runs</source>
        <translation>Garder la partie en cours entre deux sessions</translation>
    </message>
    <message>
        <source>Landing shadow</source>
        <extracomment>Where the falling figure will land, shown faintly.</extracomment>
        <translation>Ombre d’atterrissage</translation>
    </message>
    <message>
        <source>Wall and floor kicks</source>
        <extracomment>A blocked turn nudges the figure off a wall or the floor.</extracomment>
        <translation>Rebonds sur murs et sol</translation>
    </message>
    <message>
        <source>Fair figure order</source>
        <extracomment>Each figure once, in shuffled order, before any repeats.</extracomment>
        <translation>Ordre équitable des figures</translation>
    </message>
    <message>
        <source>Soft drop (Down; the drop moves to Space)</source>
        <translation>Descente douce (Bas ; la chute passe sur Espace)</translation>
    </message>
    <message>
        <source>Escape pauses instead of minimizing</source>
        <translation>Échap met en pause au lieu de réduire</translation>
    </message>
    <message>
        <source>Use gamepads</source>
        <translation>Utiliser les manettes</translation>
    </message>
    <message>
        <source>Marks on the figures (colour-blind aid)</source>
        <translation>Marques sur les figures (aide aux daltoniens)</translation>
    </message>
    <message>
        <source>Show key-to-frame latency</source>
        <translation>Afficher la latence touche-image</translation>
    </message>
    <message>
        <source>Size 1x</source>
        <extracomment>The window drawn at one, two or three times its size; &quot;2x&quot; and &quot;3x&quot; follow.</extracomment>
        <translation>Taille 1x</translation>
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
        <translation>Système</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Modern</source>
        <extracomment>A button: turns on the five rules of modern falling-blocks games.</extracomment>
        <translation>Moderne</translation>
    </message>
    <message>
        <source>Keys...</source>
        <translation>Touches...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
</context>
<context>
    <name>TPoleMenu</name>
    <message>
        <source>Rotate direction</source>
        <translation>Sens de rotation</translation>
    </message>
    <message>
        <source>Left</source>
        <extracomment>The direction figures turn in.</extracomment>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Change Picture</source>
        <translation>Changer d’image</translation>
    </message>
    <message>
        <source>Down</source>
        <extracomment>A submenu: how a figure drops.</extracomment>
        <translation>Chute</translation>
    </message>
    <message>
        <source>Normal</source>
        <extracomment>The figure drops to the bottom at once.</extracomment>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Step by Step</source>
        <extracomment>The figure drops one row at a time.</extracomment>
        <translation>Pas à pas</translation>
    </message>
    <message>
        <source>Picture rotation</source>
        <extracomment>The background picture changes every hundred points.</extracomment>
        <translation>Rotation des images</translation>
    </message>
    <message>
        <source>Use bottom-up falling</source>
        <translation>Chute de bas en haut</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
</context>
<context>
    <name>TQtMessageBoxes</name>
    <message>
        <source>Send BV scores</source>
        <translation>Envoyer les scores BV</translation>
    </message>
</context>
<context>
    <name>TRegionFile</name>
    <message>
        <source>too short for its length field (%1 bytes)</source>
        <translation>trop court pour son champ de longueur (%1 octets)</translation>
    </message>
    <message>
        <source>says %1 bytes of region data follow, only %2 do</source>
        <translation>annonce %1 octets de données de région, seuls %2 suivent</translation>
    </message>
    <message>
        <source>region data of %1 bytes is shorter than its header</source>
        <translation>des données de région de %1 octets sont plus courtes que leur en-tête</translation>
    </message>
    <message>
        <source>the region header is not a rectangle list</source>
        <translation>l’en-tête de région n’est pas une liste de rectangles</translation>
    </message>
    <message>
        <source>claims %1 rectangles, its data holds %2</source>
        <translation>annonce %1 rectangles, ses données en contiennent %2</translation>
    </message>
    <message>
        <source>rectangle %1 lies outside the coordinate range</source>
        <translation>le rectangle %1 sort de la plage des coordonnées</translation>
    </message>
    <message>
        <source>%1: can not be read</source>
        <translation>%1 : illisible</translation>
    </message>
    <message>
        <source>Can not found %1</source>
        <translation>%1 introuvable</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Input a file name for save current game.</source>
        <translation>Saisissez un nom de fichier pour enregistrer la partie en cours.</translation>
    </message>
    <message>
        <source>Stakko save files (*.gsv)</source>
        <translation>Parties Stakko enregistrées (*.gsv)</translation>
    </message>
    <message>
        <source>In order to load saved game you must start new game. Start now?</source>
        <translation>Pour charger une partie enregistrée, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
    <message>
        <source>Please select a file of stored game.</source>
        <translation>Choisissez le fichier d’une partie enregistrée.</translation>
    </message>
    <message>
        <source>Stakko saved file (*.gsv)</source>
        <translation>Partie Stakko enregistrée (*.gsv)</translation>
    </message>
    <message>
        <source>Select a new set of pictures. (*.lpc)</source>
        <translation>Choisissez une nouvelle série d’images. (*.lpc)</translation>
    </message>
    <message>
        <source>7KQ pictures (*.lpc)</source>
        <translation>Images 7KQ (*.lpc)</translation>
    </message>
    <message>
        <source>In order to set new background file you must start new game. Start now?</source>
        <translation>Pour choisir un nouveau fichier de fond, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
    <message>
        <source>Select a new background file for next figure. (68x68 pixels)</source>
        <translation>Choisissez un nouveau fond pour la figure suivante. (68x68 pixels)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Images bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>In order to set new background file for figures background you must start new game. Start now?</source>
        <translation>Pour choisir un nouveau fond pour les figures, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
    <message>
        <source>Image size invalid. Image size must be 68x68 pixels</source>
        <translation>Taille d’image non valide. L’image doit faire 68x68 pixels</translation>
    </message>
    <message>
        <source>Select a path to the new sound files.</source>
        <translation>Choisissez le dossier des nouveaux sons.</translation>
    </message>
    <message>
        <source>In order to load new form of figures you must start new game. Start now?</source>
        <translation>Pour charger de nouvelles formes de figures, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
    <message>
        <source>In order to load new bitmap for figures you must start new game. Start now?</source>
        <translation>Pour charger une nouvelle image pour les figures, vous devez commencer une nouvelle partie. Commencer maintenant ?</translation>
    </message>
    <message>
        <source>Select a new skin. (*.pel)</source>
        <translation>Choisissez un nouveau skin. (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo SKIN (*.pel)</source>
        <translation>SKIN Brikavo (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo settings</source>
        <translation>Réglages de Brikavo</translation>
    </message>
    <message>
        <source>Enable</source>
        <extracomment>The sound menu&apos;s one item: sounds on or off.</extracomment>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Game type</source>
        <translation>Type de jeu</translation>
    </message>
    <message>
        <source>Block views</source>
        <extracomment>The looks of the blocks the figures are made of.</extracomment>
        <translation>Aspect des blocs</translation>
    </message>
</context>
<context>
    <name>TSkinLayout</name>
    <message>
        <source>%1, line %2: %3 is not an integer</source>
        <translation>%1, ligne %2 : %3 n’est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a colour</source>
        <translation>%1, ligne %2 : %3 n’est pas une couleur</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a flag (an integer)</source>
        <translation>%1, ligne %2 : %3 n’est pas un indicateur (un nombre entier)</translation>
    </message>
    <message>
        <source>%1: has %2 lines, a skin layout needs %3</source>
        <translation>%1 : contient %2 lignes, une disposition de skin en demande %3</translation>
    </message>
    <message>
        <source>%1, line %2: no value (a value is the text before &quot;//&quot;)</source>
        <translation>%1, ligne %2 : aucune valeur (une valeur est le texte avant « // »)</translation>
    </message>
</context>
<context>
    <name>TSkinLoader</name>
    <message>
        <source>Can not open %1: the skin does not hold it</source>
        <translation>Impossible d’ouvrir %1 : le skin ne le contient pas</translation>
    </message>
    <message>
        <source>Can not open %1 of the skin %2: the skin is missing it, damaged or locked with another password</source>
        <extracomment>%1 is a file of the skin, %2 the skin&apos;s archive.</extracomment>
        <translation>Impossible d’ouvrir %1 du skin %2 : il manque au skin, est endommagé ou protégé par un autre mot de passe</translation>
    </message>
    <message>
        <source>The skin %1 holds files that are no part of a skin; they were not unpacked: %2.</source>
        <translation>Le skin %1 contient des fichiers qui ne font pas partie d’un skin ; ils n’ont pas été décompressés : %2.</translation>
    </message>
    <message>
        <source>Can not load the skin %1: %2</source>
        <translation>Impossible de charger le skin %1 : %2</translation>
    </message>
    <message>
        <source>The skin %1 does not exist</source>
        <translation>Le skin %1 n’existe pas</translation>
    </message>
</context>
<context>
    <name>TSplashForm</name>
    <message>
        <source>Brikavo starting</source>
        <translation>Démarrage de Brikavo</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Get more skins!</source>
        <translation>Plus de skins !</translation>
    </message>
</context>
<context>
    <name>TStakkoGraphic</name>
    <message>
        <source>    Name: </source>
        <extracomment>The heading of the names of the best-scores table; the spaces move it over the names.</extracomment>
        <translation>    Nom&#xa0;: </translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TTips</name>
    <message>
        <source>Did you know that now you can play in 7 types of game and use more than 20 views of block by choosing the &apos;Game settings&apos; in &apos;Settings&apos; -&gt;&apos;Game settings&apos; menu .</source>
        <translation>Le saviez-vous ? Vous pouvez maintenant jouer à 7 types de jeu et utiliser plus de 20 aspects de blocs en choisissant &apos;Réglages du jeu&apos; dans le menu &apos;Réglages&apos; -&gt;&apos;Réglages du jeu&apos;.</translation>
    </message>
    <message>
        <source>Did you know that now you can change our game&apos;s skins by selecting &apos;Settings&apos; -&gt;&apos;Set new skin&apos;. Additional skins can be downloaded from our website for free.</source>
        <translation>Le saviez-vous ? Vous pouvez maintenant changer les skins de notre jeu avec &apos;Réglages&apos; -&gt;&apos;Choisir un nouveau SKIN&apos;. D’autres skins sont téléchargeables gratuitement sur notre site.</translation>
    </message>
    <message>
        <source>Do you want to check for the last updates of Brikavo with Updrix?</source>
        <translation>Voulez-vous rechercher les dernières mises à jour de Brikavo avec Updrix ?</translation>
    </message>
</context>
</TS>
