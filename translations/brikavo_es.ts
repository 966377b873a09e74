<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Brikavo, a skinned falling-blocks puzzle game.</source>
        <translation>Brikavo, un juego de bloques que caen, con skins intercambiables.</translation>
    </message>
    <message>
        <source>Figures fall into a 12 x 22 field; move, turn and drop them, and fill rows
to clear them. Skins reshape the window, picture sets change the background,
the ten best scores are kept, and ScorePost uploads them.</source>
        <translation>Las figuras caen en un tablero de 12 x 22; muévalas, gírelas y suéltelas, y
llene filas para borrarlas. Los skins cambian la forma de la ventana, los
conjuntos de imágenes cambian el fondo, se guardan las diez mejores
puntuaciones y ScorePost las envía.</translation>
    </message>
    <message>
        <source>Usage: %1 [--help] [--version]</source>
        <translation>Uso: %1 [--help] [--version]</translation>
    </message>
    <message>
        <source>Options:
  -h, --help     show this text and exit
      --version  show the version and exit</source>
        <translation>Opciones:
  -h, --help     mostrar este texto y salir
      --version  mostrar la versión y salir</translation>
    </message>
    <message>
        <source>Files:
  A program folder that can be written and holds the game&apos;s data (such as
  the build&apos;s bin folder) keeps the settings, best scores and saved games.
  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo
  (default ~/.local/share/brikavo), made on the first run; the game&apos;s data
  is read from there first, then from the program folder or
  ../share/brikavo beside it.</source>
        <translation>Archivos:
  Una carpeta de programa en la que se puede escribir y que contiene los
  datos del juego (como la carpeta bin de una compilación) guarda los
  ajustes, las mejores puntuaciones y las partidas guardadas. Si no, como en
  un juego instalado, van a $XDG_DATA_HOME/brikavo (por omisión
  ~/.local/share/brikavo), creada en el primer inicio; los datos del juego
  se leen primero de ahí y luego de la carpeta del programa o de
  ../share/brikavo a su lado.</translation>
    </message>
    <message>
        <source>ScorePost, the score-upload program of Brikavo.</source>
        <translation>ScorePost, el programa de Brikavo que envía las puntuaciones.</translation>
    </message>
    <message>
        <source>Uploads the ten best scores of the game (&quot;records.tbl&quot; in the game&apos;s
working folder) to the maker&apos;s web site. The game starts it from its
send-results button.</source>
        <translation>Envía las diez mejores puntuaciones del juego («records.tbl» en la carpeta
de trabajo del juego) al sitio web del fabricante. El juego lo inicia con su
botón de enviar resultados.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Help Contents</source>
        <translation>Contenido de la ayuda</translation>
    </message>
    <message>
        <source>Go to Internet BEST SCORES page</source>
        <translation>Ir a la página de MEJORES PUNTUACIONES en Internet</translation>
    </message>
    <message>
        <source>Korvantix Page</source>
        <translation>Página de Korvantix</translation>
    </message>
    <message>
        <source>Get new skins</source>
        <translation>Conseguir nuevos skins</translation>
    </message>
    <message>
        <source>About this game...</source>
        <translation>Acerca de este juego...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Get new sets of background pictures</source>
        <translation>Conseguir nuevos conjuntos de imágenes de fondo</translation>
    </message>
    <message>
        <source>Get new figures</source>
        <translation>Conseguir nuevas figuras</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Guardar partida</translation>
    </message>
    <message>
        <source>Load game</source>
        <translation>Cargar partida</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Load background pictures (Left/Right mouse button)</source>
        <translation>Cargar imágenes de fondo (botón izquierdo/derecho del ratón)</translation>
    </message>
    <message>
        <source>Set sound dir</source>
        <translation>Elegir carpeta de sonidos</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Game settings</source>
        <translation>Ajustes del juego</translation>
    </message>
    <message>
        <source>Set new SKIN</source>
        <translation>Elegir nuevo SKIN</translation>
    </message>
    <message>
        <source>Control settings</source>
        <translation>Ajustes de control</translation>
    </message>
    <message>
        <source>Start playing</source>
        <translation>Empezar a jugar</translation>
    </message>
    <message>
        <source>End playing</source>
        <translation>Dejar de jugar</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pausar/reanudar</translation>
    </message>
    <message>
        <source>Best scores</source>
        <translation>Mejores puntuaciones</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Girar la figura</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Soltar la figura</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can`t write file: %1 (%2)</source>
        <translation>No se puede escribir el archivo: %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t write file: %1</source>
        <translation>No se puede escribir el archivo: %1</translation>
    </message>
    <message>
        <source>Can`t open file: %1</source>
        <translation>No se puede abrir el archivo: %1</translation>
    </message>
    <message>
        <source>Can`t read file: %1 (%2)</source>
        <translation>No se puede leer el archivo: %1 (%2)</translation>
    </message>
    <message>
        <source>Can`t remove file: %1</source>
        <translation>No se puede borrar el archivo: %1</translation>
    </message>
    <message>
        <source>Damaged records file %1</source>
        <translation>Archivo de récords dañado %1</translation>
    </message>
    <message>
        <source>Waiting for the reply</source>
        <translation>Esperando la respuesta</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>Movido a %1</translation>
    </message>
    <message>
        <source>The HTTP client could not be started</source>
        <translation>No se pudo iniciar el cliente HTTP</translation>
    </message>
    <message>
        <source>The proxy port is missing: no port is set for the proxy server %1. Enter the proxy&apos;s port in the proxy settings.</source>
        <translation>Falta el puerto del proxy: no hay ningún puerto para el servidor proxy %1. Escriba el puerto del proxy en la configuración del proxy.</translation>
    </message>
    <message>
        <source>The proxy port %1 is not a valid port</source>
        <translation>El puerto de proxy %1 no es un puerto válido</translation>
    </message>
    <message>
        <source>%1: not an option this game knows; kept as it stands.</source>
        <translation>%1: no es una opción que este juego conozca; se conserva tal cual.</translation>
    </message>
    <message>
        <source>%1: not text; dropped. The file may be damaged.</source>
        <translation>%1: no es texto; descartado. Puede que el archivo esté dañado.</translation>
    </message>
    <message>
        <source>%1, line %2: &quot;%3&quot; is not a valid value of %4; the default %5 is used</source>
        <translation>%1, línea %2: «%3» no es un valor válido de %4; se usa el valor predeterminado %5</translation>
    </message>
    <message>
        <source>%1, line %2: the value &quot;%3&quot; of %4 is not a number; the setting stays as it was</source>
        <translation>%1, línea %2: el valor «%3» de %4 no es un número; el ajuste queda como estaba</translation>
    </message>
    <message>
        <source>%1, line %2: %3 The line is skipped.</source>
        <translation>%1, línea %2: %3 Se omite la línea.</translation>
    </message>
    <message>
        <source>%1: the key %2 of &quot;%3&quot; is used by another action.</source>
        <translation>%1: la tecla %2 de «%3» ya la usa otra acción.</translation>
    </message>
    <message>
        <source>More than two keys.</source>
        <translation>Más de dos teclas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key the game knows.</source>
        <translation>«%1» no es una tecla que el juego conozca.</translation>
    </message>
    <message>
        <source>Not an action followed by &quot;=&quot; and its keys.</source>
        <translation>No es una acción seguida de «=» y sus teclas.</translation>
    </message>
    <message>
        <source>This key cannot be used in the game.</source>
        <translation>Esta tecla no se puede usar en el juego.</translation>
    </message>
    <message>
        <source>An action has two keys at most.</source>
        <translation>Una acción tiene como mucho dos teclas.</translation>
    </message>
    <message>
        <source>The key %1 is already used for &quot;%2&quot;.</source>
        <translation>La tecla %1 ya se usa para «%2».</translation>
    </message>
    <message>
        <source>The kept game &quot;%1&quot; cannot be removed: %2</source>
        <translation>La partida guardada «%1» no se puede borrar: %2</translation>
    </message>
    <message>
        <source>Saved games hold a field of 12 x 22 cells only.</source>
        <translation>Las partidas guardadas solo contienen un tablero de 12 x 22 casillas.</translation>
    </message>
    <message>
        <source>Damaged saved game %1, line %2: %3</source>
        <translation>Partida guardada dañada %1, línea %2: %3</translation>
    </message>
    <message>
        <source>Can`t save the game to %1: &quot;%2&quot; is not a plain file name</source>
        <translation>No se puede guardar la partida en %1: «%2» no es un nombre de archivo simple</translation>
    </message>
    <message>
        <source>The figure file &quot;%1&quot; cannot be read.</source>
        <translation>No se puede leer el archivo de figuras «%1».</translation>
    </message>
    <message>
        <source>No figures are loaded from &quot;%1&quot;; a game cannot start.</source>
        <translation>No se ha cargado ninguna figura de «%1»; no puede empezar una partida.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: the tip counter is missing.</source>
        <translation>«%1», línea %2: falta el contador del consejo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: &quot;%3&quot; is not a whole number.</source>
        <translation>«%1», línea %2: «%3» no es un número entero.</translation>
    </message>
    <message>
        <source>The update setting &quot;LastUpdate&quot; is &quot;%1&quot;, not a whole number.</source>
        <translation>El ajuste de actualización «LastUpdate» es «%1», no un número entero.</translation>
    </message>
    <message>
        <source>Brikavo cannot find a folder for its settings, best scores and saved games: the program folder &quot;%1&quot; cannot be written and no home folder is known (HOME is not set).</source>
        <translation>Brikavo no encuentra una carpeta para sus ajustes, mejores puntuaciones y partidas guardadas: no se puede escribir en la carpeta del programa «%1» y no se conoce ninguna carpeta personal (HOME no está definido).</translation>
    </message>
    <message>
        <source>Brikavo cannot create the folder &quot;%1&quot; for its settings, best scores and saved games: %2.</source>
        <translation>Brikavo no puede crear la carpeta «%1» para sus ajustes, mejores puntuaciones y partidas guardadas: %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot write its settings, best scores and saved games in &quot;%1&quot;: %2.</source>
        <translation>Brikavo no puede escribir sus ajustes, mejores puntuaciones y partidas guardadas en «%1»: %2.</translation>
    </message>
    <message>
        <source>Brikavo cannot open its folder &quot;%1&quot;: %2.</source>
        <translation>Brikavo no puede abrir su carpeta «%1»: %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be unpacked: %2.</source>
        <translation>El conjunto de imágenes %1 no se puede descomprimir: %2.</translation>
    </message>
    <message>
        <source>The picture set %1 cannot be used: it is missing, damaged, or has no &quot;nmb.cfg&quot; giving the number of its pictures.</source>
        <translation>El conjunto de imágenes %1 no se puede usar: falta, está dañado o no tiene un «nmb.cfg» con el número de sus imágenes.</translation>
    </message>
    <message>
        <source>The picture set %1 holds no pictures (its &quot;nmb.cfg&quot; gives %2).</source>
        <translation>El conjunto de imágenes %1 no contiene imágenes (su «nmb.cfg» indica %2).</translation>
    </message>
    <message>
        <source>The picture set &quot;%1&quot; holds files that are not pictures of the set; they were not unpacked: %2.</source>
        <translation>El conjunto de imágenes «%1» contiene archivos que no son imágenes del conjunto; no se han descomprimido: %2.</translation>
    </message>
    <message>
        <source>Cannot read the block bitmap &quot;%1&quot;.</source>
        <translation>No se puede leer la imagen de bloques «%1».</translation>
    </message>
    <message>
        <source>The block bitmap &quot;%1&quot; holds no block images: it must be at least as wide as it is high.</source>
        <translation>La imagen de bloques «%1» no contiene bloques: debe ser al menos tan ancha como alta.</translation>
    </message>
    <message>
        <source>Cannot read the next-figure background &quot;%1&quot;.</source>
        <translation>No se puede leer el fondo de la siguiente figura «%1».</translation>
    </message>
    <message>
        <source>Gamepads cannot be used: %1</source>
        <translation>No se pueden usar los mandos: %1</translation>
    </message>
    <message>
        <source>Gamepads: cannot create the thread&apos;s wake-up descriptor.</source>
        <translation>Mandos: no se puede crear el descriptor de activación del hilo.</translation>
    </message>
</context>
<context>
    <name>TArchiveReader</name>
    <message>
        <source>the folder has no room for it or refused it</source>
        <translation>la carpeta no tiene sitio o lo ha rechazado</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to load %1</source>
        <translation>No se pudo cargar %1</translation>
    </message>
</context>
<context>
    <name>TConfigurationForm</name>
    <message>
        <source>Your organization may use a proxy server to regulate access to the Internet, and prevent external computers from accessing company networks. If your organization uses a proxy server, you may need to configure ScorePost to use that server.</source>
        <translation>Puede que su organización use un servidor proxy para regular el acceso a Internet e impedir que ordenadores externos accedan a la red de la empresa. Si su organización usa un servidor proxy, quizá tenga que configurar ScorePost para que use ese servidor.</translation>
    </message>
    <message>
        <source>Proxy server configuration</source>
        <translation>Configuración del servidor proxy</translation>
    </message>
    <message>
        <source>      Use proxy server </source>
        <extracomment>The leading spaces leave room for the tick box drawn over the frame&apos;s title.</extracomment>
        <translation>      Usar servidor proxy </translation>
    </message>
    <message>
        <source>Proxy server:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>Proxy port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>TFormRec</name>
    <message>
        <source>RecordForm</source>
        <extracomment>The title of the window that asks a new best score&apos;s name.</extracomment>
        <translation>Nuevo récord</translation>
    </message>
</context>
<context>
    <name>THelpMenuForm</name>
    <message>
        <source>Brikavo help</source>
        <translation>Ayuda de Brikavo</translation>
    </message>
</context>
<context>
    <name>TKeysForm</name>
    <message>
        <source>Move left</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Rotate figure</source>
        <translation>Girar la figura</translation>
    </message>
    <message>
        <source>Drop figure</source>
        <translation>Soltar la figura</translation>
    </message>
    <message>
        <source>Soft drop</source>
        <translation>Bajada suave</translation>
    </message>
    <message>
        <source>Set/Unset pause</source>
        <translation>Pausar/reanudar</translation>
    </message>
    <message>
        <source>Start/End playing</source>
        <translation>Empezar/terminar</translation>
    </message>
    <message>
        <source>Start new game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Options page</source>
        <translation>Página de opciones</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>press a key</source>
        <extracomment>Shown in a key&apos;s box while the page waits for the key.</extracomment>
        <translation>pulse una tecla</translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>A button: puts the game&apos;s own keys back.</extracomment>
        <translation>Por defecto</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Press the key for &quot;%1&quot;.</source>
        <translation>Pulse la tecla para «%1».</translation>
    </message>
    <message>
        <source>The game&apos;s own keys are back.</source>
        <translation>Vuelven a estar las teclas propias del juego.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Enter</source>
        <extracomment>The Enter key of the numeric keypad; &quot;Return&quot; is the main one.</extracomment>
        <translation>Intro num.</translation>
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
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Re Pág</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Av Pág</translation>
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
        <translation>Para cambiar la dirección de caída debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
</context>
<context>
    <name>TMainExtras</name>
    <message>
        <source>Gamepads cannot be used: the gamepad module %1 could not be loaded.

%2</source>
        <extracomment>%1 is a file name, %2 the loader&apos;s reasons.</extracomment>
        <translation>No se pueden usar los mandos: no se pudo cargar el módulo de mandos %1.

%2</translation>
    </message>
    <message>
        <source>key to frame: %1 ms</source>
        <extracomment>A readout in a corner of the field: the time from a key press to the frame that shows it.</extracomment>
        <translation>tecla a imagen: %1 ms</translation>
    </message>
    <message>
        <source>Gamepad plugged in: %1.</source>
        <translation>Mando conectado: %1.</translation>
    </message>
    <message>
        <source>Gamepad unplugged: %1.</source>
        <translation>Mando desconectado: %1.</translation>
    </message>
    <message>
        <source> Paused: press P or Start to play on.</source>
        <extracomment>Follows &quot;Gamepad plugged in: NAME.&quot; P is the pause key, Start the pad&apos;s button.</extracomment>
        <translation> En pausa: pulse P o Start para seguir.</translation>
    </message>
</context>
<context>
    <name>TMainF</name>
    <message>
        <source>Send Brikavo best scores to the Internet</source>
        <translation>Enviar las mejores puntuaciones de Brikavo a Internet</translation>
    </message>
    <message>
        <source>Please, enter your e-mail address here (it will not be
used for SPAM sending or published on our website):</source>
        <translation>Su dirección de correo (no se usará para enviar SPAM
ni se publicará en nuestro sitio web):</translation>
    </message>
    <message>
        <source>(You can leave this blank, but we were unable
to contact you in case of prize-winning)</source>
        <translation>(Puede dejarlo en blanco, pero no podremos
avisarle si gana un premio)</translation>
    </message>
    <message>
        <source>Would you like to receive news about Korvantix programs</source>
        <translation>Recibir noticias de los programas de Korvantix</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Are you connecting to the Internet?</source>
        <translation>¿Está conectado a Internet?</translation>
    </message>
    <message>
        <source> (If you are not connected to the Net,
please connect now and press &quot;Yes&quot;)</source>
        <extracomment>&quot;Yes&quot; is the button below this text.</extracomment>
        <translation> (Si no está conectado a la red,
conéctese ahora y pulse «Sí»)</translation>
    </message>
    <message>
        <source>Proxy configuration</source>
        <translation>Configurar proxy</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Go to global records table</source>
        <translation>Ir a la tabla mundial de récords</translation>
    </message>
    <message>
        <source>1 score table</source>
        <translation>1 tabla de puntuaciones</translation>
    </message>
    <message>
        <source>%1 score tables</source>
        <translation>%1 tablas de puntuaciones</translation>
    </message>
    <message>
        <source>%1 could not be sent earlier. Send now?</source>
        <extracomment>%1 is &quot;1 score table&quot; or &quot;N score tables&quot;.</extracomment>
        <translation>No se pudo enviar antes: %1. ¿Enviar ahora?</translation>
    </message>
    <message>
        <source>Sending the tables kept from earlier...</source>
        <translation>Enviando las tablas guardadas de antes...</translation>
    </message>
    <message>
        <source>Sent %1 table(s) kept from earlier.</source>
        <translation>Enviadas %1 tabla(s) guardada(s) de antes.</translation>
    </message>
    <message>
        <source>%1 table(s) kept from earlier could not be sent (%2); they are offered again at the next start.</source>
        <extracomment>%1 is a number of tables, %2 the reason.</extracomment>
        <translation>No se pudieron enviar %1 tabla(s) guardada(s) de antes (%2); se ofrecerán de nuevo en el próximo inicio.</translation>
    </message>
    <message>
        <source>E-MAIL address error, please input correct e-mail</source>
        <translation>Dirección de CORREO incorrecta, corríjala</translation>
    </message>
    <message>
        <source>              Transfer progress</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>              Progreso del envío</translation>
    </message>
    <message>
        <source>Host Resolved</source>
        <translation>Servidor encontrado</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Post Success</source>
        <translation>Envío correcto</translation>
    </message>
    <message>
        <source>             Transfer completed!</source>
        <extracomment>The leading spaces centre the heading; keep them about as wide as the text needs.</extracomment>
        <translation>             ¡Envío completado!</translation>
    </message>
    <message>
        <source>Post Failed</source>
        <translation>Falló el envío</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Falló la conexión</translation>
    </message>
    <message>
        <source>Invalid Host</source>
        <translation>Servidor no válido</translation>
    </message>
    <message>
        <source>The table is kept and offered again at the next start.</source>
        <translation>La tabla se guarda y se ofrecerá de nuevo en el próximo inicio.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Puntos: %1</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Nivel: %1</translation>
    </message>
    <message>
        <source>Send your results to global best score table</source>
        <translation>Enviar sus resultados a la tabla mundial de mejores puntuaciones</translation>
    </message>
    <message>
        <source>This is a Button</source>
        <translation>Esto es un botón</translation>
    </message>
    <message>
        <source>%1.

The standard skin is used instead.</source>
        <extracomment>%1 is the reason the chosen skin could not be loaded.</extracomment>
        <translation>%1.

Se usa el skin estándar en su lugar.</translation>
    </message>
    <message>
        <source>%1.

Brikavo cannot start without a skin.</source>
        <extracomment>%1 is the reason the standard skin could not be loaded.</extracomment>
        <translation>%1.

Brikavo no puede iniciarse sin un skin.</translation>
    </message>
    <message>
        <source>Do you really want to quit?</source>
        <translation>¿De verdad quiere salir?</translation>
    </message>
    <message>
        <source>The game of your last run is back.
Press Pause to go on.</source>
        <extracomment>&quot;Pause&quot; is the game&apos;s pause button and key.</extracomment>
        <translation>Ha vuelto su última partida.
Pulse Pausa para seguir.</translation>
    </message>
    <message>
        <source>The window takes its new size (%1x) at the next start of Brikavo.</source>
        <translation>La ventana tendrá su nuevo tamaño (%1x) en el próximo inicio de Brikavo.</translation>
    </message>
    <message>
        <source>Brikavo speaks the new language from its next start.</source>
        <translation>Brikavo hablará el nuevo idioma desde su próximo inicio.</translation>
    </message>
    <message>
        <source>The window fills the screen at the next start of Brikavo.</source>
        <translation>La ventana ocupará toda la pantalla en el próximo inicio de Brikavo.</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>About Brikavo</source>
        <translation>Acerca de Brikavo</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Game</source>
        <extracomment>A heading of the options page: the rules of the game.</extracomment>
        <translation>Juego</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Look</source>
        <extracomment>A heading of the options page: how the window looks.</extracomment>
        <translation>Aspecto</translation>
    </message>
    <message>
        <source>Language (taken at the next start)</source>
        <translation>Idioma (desde el próximo inicio)</translation>
    </message>
    <message>
        <source>Keep the game in progress between runs</source>
        <translation>Guardar la partida en curso entre sesiones</translation>
    </message>
    <message>
        <source>Landing shadow</source>
        <extracomment>Where the falling figure will land, shown faintly.</extracomment>
        <translation>Sombra de aterrizaje</translation>
    </message>
    <message>
        <source>Wall and floor kicks</source>
        <extracomment>A blocked turn nudges the figure off a wall or the floor.</extracomment>
        <translation>Rebotes en paredes y suelo</translation>
    </message>
    <message>
        <source>Fair figure order</source>
        <extracomment>Each figure once, in shuffled order, before any repeats.</extracomment>
        <translation>Orden justo de figuras</translation>
    </message>
    <message>
        <source>Soft drop (Down; the drop moves to Space)</source>
        <translation>Bajada suave (Abajo; soltar pasa a Espacio)</translation>
    </message>
    <message>
        <source>Escape pauses instead of minimizing</source>
        <translation>Escape pausa en vez de minimizar</translation>
    </message>
    <message>
        <source>Use gamepads</source>
        <translation>Usar mandos</translation>
    </message>
    <message>
        <source>Marks on the figures (colour-blind aid)</source>
        <translation>Marcas en las figuras (ayuda para daltónicos)</translation>
    </message>
    <message>
        <source>Show key-to-frame latency</source>
        <translation>Mostrar la latencia tecla-imagen</translation>
    </message>
    <message>
        <source>Size 1x</source>
        <extracomment>The window drawn at one, two or three times its size; &quot;2x&quot; and &quot;3x&quot; follow.</extracomment>
        <translation>Tamaño 1x</translation>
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
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Modern</source>
        <extracomment>A button: turns on the five rules of modern falling-blocks games.</extracomment>
        <translation>Moderno</translation>
    </message>
    <message>
        <source>Keys...</source>
        <translation>Teclas...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
</context>
<context>
    <name>TPoleMenu</name>
    <message>
        <source>Rotate direction</source>
        <translation>Sentido de giro</translation>
    </message>
    <message>
        <source>Left</source>
        <extracomment>The direction figures turn in.</extracomment>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Change Picture</source>
        <translation>Cambiar imagen</translation>
    </message>
    <message>
        <source>Down</source>
        <extracomment>A submenu: how a figure drops.</extracomment>
        <translation>Caída</translation>
    </message>
    <message>
        <source>Normal</source>
        <extracomment>The figure drops to the bottom at once.</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Step by Step</source>
        <extracomment>The figure drops one row at a time.</extracomment>
        <translation>Paso a paso</translation>
    </message>
    <message>
        <source>Picture rotation</source>
        <extracomment>The background picture changes every hundred points.</extracomment>
        <translation>Rotación de imágenes</translation>
    </message>
    <message>
        <source>Use bottom-up falling</source>
        <translation>Caída de abajo arriba</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Opciones...</translation>
    </message>
</context>
<context>
    <name>TQtMessageBoxes</name>
    <message>
        <source>Send BV scores</source>
        <translation>Enviar puntuaciones BV</translation>
    </message>
</context>
<context>
    <name>TRegionFile</name>
    <message>
        <source>too short for its length field (%1 bytes)</source>
        <translation>demasiado corto para su campo de longitud (%1 bytes)</translation>
    </message>
    <message>
        <source>says %1 bytes of region data follow, only %2 do</source>
        <translation>anuncia %1 bytes de datos de región, solo siguen %2</translation>
    </message>
    <message>
        <source>region data of %1 bytes is shorter than its header</source>
        <translation>unos datos de región de %1 bytes son más cortos que su cabecera</translation>
    </message>
    <message>
        <source>the region header is not a rectangle list</source>
        <translation>la cabecera de región no es una lista de rectángulos</translation>
    </message>
    <message>
        <source>claims %1 rectangles, its data holds %2</source>
        <translation>anuncia %1 rectángulos, sus datos contienen %2</translation>
    </message>
    <message>
        <source>rectangle %1 lies outside the coordinate range</source>
        <translation>el rectángulo %1 está fuera del rango de coordenadas</translation>
    </message>
    <message>
        <source>%1: can not be read</source>
        <translation>%1: no se puede leer</translation>
    </message>
    <message>
        <source>Can not found %1</source>
        <translation>No se encuentra %1</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Input a file name for save current game.</source>
        <translation>Escriba un nombre de archivo para guardar la partida actual.</translation>
    </message>
    <message>
        <source>Stakko save files (*.gsv)</source>
        <translation>Partidas guardadas de Stakko (*.gsv)</translation>
    </message>
    <message>
        <source>In order to load saved game you must start new game. Start now?</source>
        <translation>Para cargar una partida guardada debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
    <message>
        <source>Please select a file of stored game.</source>
        <translation>Seleccione el archivo de una partida guardada.</translation>
    </message>
    <message>
        <source>Stakko saved file (*.gsv)</source>
        <translation>Partida guardada de Stakko (*.gsv)</translation>
    </message>
    <message>
        <source>Select a new set of pictures. (*.lpc)</source>
        <translation>Seleccione un nuevo conjunto de imágenes. (*.lpc)</translation>
    </message>
    <message>
        <source>7KQ pictures (*.lpc)</source>
        <translation>Imágenes 7KQ (*.lpc)</translation>
    </message>
    <message>
        <source>In order to set new background file you must start new game. Start now?</source>
        <translation>Para elegir un nuevo archivo de fondo debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
    <message>
        <source>Select a new background file for next figure. (68x68 pixels)</source>
        <translation>Seleccione un nuevo fondo para la siguiente figura. (68x68 píxeles)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Mapas de bits (*.bmp)</translation>
    </message>
    <message>
        <source>In order to set new background file for figures background you must start new game. Start now?</source>
        <translation>Para elegir un nuevo fondo para las figuras debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
    <message>
        <source>Image size invalid. Image size must be 68x68 pixels</source>
        <translation>Tamaño de imagen no válido. La imagen debe medir 68x68 píxeles</translation>
    </message>
    <message>
        <source>Select a path to the new sound files.</source>
        <translation>Seleccione la carpeta de los nuevos sonidos.</translation>
    </message>
    <message>
        <source>In order to load new form of figures you must start new game. Start now?</source>
        <translation>Para cargar nuevas formas de figuras debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
    <message>
        <source>In order to load new bitmap for figures you must start new game. Start now?</source>
        <translation>Para cargar una nueva imagen para las figuras debe empezar una partida nueva. ¿Empezar ahora?</translation>
    </message>
    <message>
        <source>Select a new skin. (*.pel)</source>
        <translation>Seleccione un nuevo skin. (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo SKIN (*.pel)</source>
        <translation>SKIN de Brikavo (*.pel)</translation>
    </message>
    <message>
        <source>Brikavo settings</source>
        <translation>Ajustes de Brikavo</translation>
    </message>
    <message>
        <source>Enable</source>
        <extracomment>The sound menu&apos;s one item: sounds on or off.</extracomment>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Game type</source>
        <translation>Tipo de juego</translation>
    </message>
    <message>
        <source>Block views</source>
        <extracomment>The looks of the blocks the figures are made of.</extracomment>
        <translation>Aspecto de los bloques</translation>
    </message>
</context>
<context>
    <name>TSkinLayout</name>
    <message>
        <source>%1, line %2: %3 is not an integer</source>
        <translation>%1, línea %2: %3 no es un número entero</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a colour</source>
        <translation>%1, línea %2: %3 no es un color</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a flag (an integer)</source>
        <translation>%1, línea %2: %3 no es un indicador (un número entero)</translation>
    </message>
    <message>
        <source>%1: has %2 lines, a skin layout needs %3</source>
        <translation>%1: tiene %2 líneas, una disposición de skin necesita %3</translation>
    </message>
    <message>
        <source>%1, line %2: no value (a value is the text before &quot;//&quot;)</source>
        <translation>%1, línea %2: sin valor (un valor es el texto antes de «//»)</translation>
    </message>
</context>
<context>
    <name>TSkinLoader</name>
    <message>
        <source>Can not open %1: the skin does not hold it</source>
        <translation>No se puede abrir %1: el skin no lo contiene</translation>
    </message>
    <message>
        <source>Can not open %1 of the skin %2: the skin is missing it, damaged or locked with another password</source>
        <extracomment>%1 is a file of the skin, %2 the skin&apos;s archive.</extracomment>
        <translation>No se puede abrir %1 del skin %2: falta en el skin, está dañado o protegido con otra contraseña</translation>
    </message>
    <message>
        <source>The skin %1 holds files that are no part of a skin; they were not unpacked: %2.</source>
        <translation>El skin %1 contiene archivos que no forman parte de un skin; no se han descomprimido: %2.</translation>
    </message>
    <message>
        <source>Can not load the skin %1: %2</source>
        <translation>No se puede cargar el skin %1: %2</translation>
    </message>
    <message>
        <source>The skin %1 does not exist</source>
        <translation>El skin %1 no existe</translation>
    </message>
</context>
<context>
    <name>TSplashForm</name>
    <message>
        <source>Brikavo starting</source>
        <translation>Brikavo se inicia</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Get more skins!</source>
        <translation>¡Más skins!</translation>
    </message>
</context>
<context>
    <name>TStakkoGraphic</name>
    <message>
        <source>    Name: </source>
        <extracomment>The heading of the names of the best-scores table; the spaces move it over the names.</extracomment>
        <translation>    Nombre: </translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
</context>
<context>
    <name>TTips</name>
    <message>
        <source>Did you know that now you can play in 7 types of game and use more than 20 views of block by choosing the &apos;Game settings&apos; in &apos;Settings&apos; -&gt;&apos;Game settings&apos; menu .</source>
        <translation>¿Sabía que ahora puede jugar a 7 tipos de juego y usar más de 20 aspectos de bloque eligiendo &apos;Ajustes del juego&apos; en el menú &apos;Ajustes&apos; -&gt;&apos;Ajustes del juego&apos;?</translation>
    </message>
    <message>
        <source>Did you know that now you can change our game&apos;s skins by selecting &apos;Settings&apos; -&gt;&apos;Set new skin&apos;. Additional skins can be downloaded from our website for free.</source>
        <translation>¿Sabía que ahora puede cambiar los skins de nuestro juego con &apos;Ajustes&apos; -&gt;&apos;Elegir nuevo SKIN&apos;? Puede descargar más skins gratis desde nuestro sitio web.</translation>
    </message>
    <message>
        <source>Do you want to check for the last updates of Brikavo with Updrix?</source>
        <translation>¿Desea buscar las últimas actualizaciones de Brikavo con Updrix?</translation>
    </message>
</context>
</TS>
