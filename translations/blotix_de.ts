<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ColourClash</name>
    <message>
        <source>Player %1&apos;s pieces would be hard to see on the tiles of Tile Color %2.</source>
        <translation>Die Steine von Spieler %1 wären auf den Feldern der Feldfarbe %2 schwer zu sehen.</translation>
    </message>
    <message>
        <source>The pieces of Player 1 and Player 2 would be hard to tell apart.</source>
        <translation>Die Steine von Spieler 1 und Spieler 2 wären schwer zu unterscheiden.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach &apos;%1&apos; fehlt ein Wert.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Blotix, a strategy game for two players.</source>
        <translation>Blotix, ein Strategiespiel für zwei Spieler.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Plays on a board of N cells a side, 6 to 60.</source>
        <translation>Spielt auf einem Brett mit N Feldern je Seite, 6 bis 60.</translation>
    </message>
    <message>
        <source>The name of the person at this computer.</source>
        <translation>Der Name des Spielers an diesem Computer.</translation>
    </message>
    <message>
        <source>Starts as the server, listening on PORT; without PORT, on the port of the options.</source>
        <translation>Startet als Server und erwartet den anderen Spieler an PORT; ohne PORT am Port aus den Optionen.</translation>
    </message>
    <message>
        <source>Starts as the client and connects to HOST at PORT (or at the port of the options). An IPv6 address goes in brackets: [::1]:4000.</source>
        <translation>Startet als Client und verbindet sich mit HOST an PORT (oder am Port aus den Optionen). Eine IPv6-Adresse steht in eckigen Klammern: [::1]:4000.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>&apos;%1 --help&apos; zeigt die Optionen.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>--size: &apos;%1&apos; is not a board size from 6 to 60.</source>
        <translation>--size: &apos;%1&apos; ist keine Brettgröße von 6 bis 60.</translation>
    </message>
    <message>
        <source>--name: a name cannot be empty.</source>
        <translation>--name: Ein Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>--name: a name cannot hold &apos;@&apos;, which the other copy reads as its end.</source>
        <translation>--name: Ein Name darf kein &apos;@&apos; enthalten, denn das andere Programm liest es als Ende des Namens.</translation>
    </message>
    <message>
        <source>--listen and --connect cannot be given together.</source>
        <translation>--listen und --connect können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a port from 1 to 65535.</source>
        <translation>%1: &apos;%2&apos; ist kein Port von 1 bis 65535.</translation>
    </message>
    <message>
        <source>--connect: &apos;%1&apos; is not HOST[:PORT].</source>
        <translation>--connect: &apos;%1&apos; hat nicht die Form HOST[:PORT].</translation>
    </message>
    <message>
        <source>A game record (.blotix) to open at the start.</source>
        <translation>Eine Partie (.blotix), die beim Start geöffnet wird.</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>Aufruf: %1 [Optionen] [DATEI]</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
</context>
<context>
    <name>ConversionError</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>GameFiles</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is too large for a game record (more than 1 MiB).</source>
        <translation>Die Datei ist zu groß für eine Partie (mehr als 1 MiB).</translation>
    </message>
    <message>
        <source>The file has too many lines for a game record (more than 100000).</source>
        <translation>Die Datei hat zu viele Zeilen für eine Partie (mehr als 100000).</translation>
    </message>
    <message>
        <source>The line is not UTF-8 text.</source>
        <translation>Die Zeile ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>This is not a Blotix game record: it must begin with &quot;blotix record 1&quot;.</source>
        <translation>Dies ist keine Blotix-Partie: Sie muss mit &quot;blotix record 1&quot; beginnen.</translation>
    </message>
    <message>
        <source>The record is of version %1, written by a newer Blotix.</source>
        <translation>Die Partie hat die Version %1 und stammt von einem neueren Blotix.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a field of a game record.</source>
        <translation>&quot;%1&quot; ist kein Feld einer Partie.</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; is not valid.</source>
        <translation>Der Wert von &quot;%1&quot; ist ungültig.</translation>
    </message>
    <message>
        <source>The board size %1 is outside 6 to 60.</source>
        <translation>Die Brettgröße %1 liegt nicht zwischen 6 und 60.</translation>
    </message>
    <message>
        <source>The record gives no board size before its moves.</source>
        <translation>Die Partie nennt vor ihren Zügen keine Brettgröße.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; comes after the moves.</source>
        <translation>Das Feld &quot;%1&quot; steht nach den Zügen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a move such as B2-C3.</source>
        <translation>&quot;%1&quot; ist kein Zug wie B2-C3.</translation>
    </message>
    <message>
        <source>The move is out of sequence: it should be move %1.</source>
        <translation>Der Zug steht falsch: Hier gehört Zug %1 hin.</translation>
    </message>
    <message>
        <source>The game is over before this move.</source>
        <translation>Die Partie ist vor diesem Zug zu Ende.</translation>
    </message>
    <message>
        <source>The cell %1 is not on the board.</source>
        <translation>Das Feld %1 liegt nicht auf dem Brett.</translation>
    </message>
    <message>
        <source>The move is out of turn: the piece on %1 is the other player&apos;s.</source>
        <translation>Der Spieler ist nicht am Zug: Der Stein auf %1 gehört dem anderen Spieler.</translation>
    </message>
    <message>
        <source>There is no piece on %1.</source>
        <translation>Auf %1 steht kein Stein.</translation>
    </message>
    <message>
        <source>The cell %1 is not empty.</source>
        <translation>Das Feld %1 ist nicht leer.</translation>
    </message>
    <message>
        <source>The cell %1 is out of reach: a piece moves one or two cells.</source>
        <translation>Das Feld %1 ist außer Reichweite: Ein Stein zieht ein oder zwei Felder.</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Partie speichern</translation>
    </message>
    <message>
        <source>Blotix games (*.blotix)</source>
        <translation>Blotix-Partien (*.blotix)</translation>
    </message>
    <message>
        <source>Open Game</source>
        <translation>Partie öffnen</translation>
    </message>
    <message>
        <source>The game could not be saved to %1:
%2</source>
        <translation>Die Partie konnte nicht in %1 gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>The game %1 cannot be opened.
%2</source>
        <translation>Die Partie %1 kann nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>A game cannot be opened while connected.</source>
        <translation>Während einer Verbindung kann keine Partie geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>SocketError</name>
    <message>
        <source>No host given</source>
        <translation>Kein Host angegeben</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid port</source>
        <translation>„%1“ ist kein gültiger Port</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Message too long</source>
        <translation>Nachricht zu lang</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>Vorgang wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family</source>
        <translation>Adressfamilie wird von der Protokollfamilie nicht unterstützt</translation>
    </message>
    <message>
        <source>Address already in use</source>
        <translation>Adresse wird bereits verwendet</translation>
    </message>
    <message>
        <source>Cannot assign requested address</source>
        <translation>Angeforderte Adresse kann nicht zugewiesen werden</translation>
    </message>
    <message>
        <source>Network is down</source>
        <translation>Netzwerk ist ausgefallen</translation>
    </message>
    <message>
        <source>Network is unreachable</source>
        <translation>Netzwerk ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Software caused connection abort</source>
        <translation>Verbindung durch Software abgebrochen</translation>
    </message>
    <message>
        <source>Connection reset by peer</source>
        <translation>Verbindung von der Gegenstelle zurückgesetzt</translation>
    </message>
    <message>
        <source>No buffer space available</source>
        <translation>Kein Pufferspeicher verfügbar</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>No route to host</source>
        <translation>Keine Route zum Host</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host nicht gefunden</translation>
    </message>
    <message>
        <source>Unknown Error %1</source>
        <translation>Unbekannter Fehler %1</translation>
    </message>
</context>
<context>
    <name>SoundTable</name>
    <message>
        <source>Chime</source>
        <translation>Glockenklang</translation>
    </message>
    <message>
        <source>Bright bell</source>
        <translation>Helle Glocke</translation>
    </message>
    <message>
        <source>Ding-dong</source>
        <translation>Dingdong</translation>
    </message>
    <message>
        <source>Blip</source>
        <translation>Piep</translation>
    </message>
    <message>
        <source>Rising blip</source>
        <translation>Steigender Piep</translation>
    </message>
    <message>
        <source>Zap</source>
        <translation>Zisch</translation>
    </message>
    <message>
        <source>Notes going up</source>
        <translation>Aufsteigende Töne</translation>
    </message>
    <message>
        <source>Notes going down</source>
        <translation>Absteigende Töne</translation>
    </message>
    <message>
        <source>Warble</source>
        <translation>Tremolo</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Blubbern</translation>
    </message>
    <message>
        <source>Knock knock</source>
        <translation>Klopf, klopf</translation>
    </message>
    <message>
        <source>Wood block</source>
        <translation>Holzblock</translation>
    </message>
    <message>
        <source>Bass drum</source>
        <translation>Große Trommel</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Kleine Trommel</translation>
    </message>
    <message>
        <source>Drum roll</source>
        <translation>Trommelwirbel</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation>Fanfare</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Hoppla</translation>
    </message>
    <message>
        <source>Slide whistle</source>
        <translation>Lotusflöte</translation>
    </message>
    <message>
        <source>Victory trill</source>
        <translation>Siegestriller</translation>
    </message>
</context>
<context>
    <name>TurnWords</name>
    <message>
        <source>%1 is thinking...</source>
        <translation>%1 denkt nach...</translation>
    </message>
    <message>
        <source>Waiting for %1</source>
        <translation>Warten auf %1</translation>
    </message>
    <message>
        <source>%1 to move</source>
        <translation>%1 ist am Zug</translation>
    </message>
    <message>
        <source>Draw, %1 to %2</source>
        <translation>Unentschieden, %1 zu %2</translation>
    </message>
    <message>
        <source>%1 wins %2 to %3</source>
        <translation>%1 gewinnt %2 zu %3</translation>
    </message>
</context>
<context>
    <name>blotix::AboutBox</name>
    <message>
        <source>About Blotix</source>
        <translation>Über Blotix</translation>
    </message>
    <message>
        <source>Blotix icon</source>
        <translation>Blotix-Symbol</translation>
    </message>
    <message>
        <source>Written by the Blotix developers.</source>
        <translation>Ein Werk der Blotix-Entwickler.</translation>
    </message>
    <message>
        <source>Made in C++ with the Qt toolkit.</source>
        <translation>Erstellt in C++ mit dem Qt-Toolkit.</translation>
    </message>
    <message>
        <source>Help, icon and sounds are our own.</source>
        <translation>Hilfe, Symbol und Töne sind von uns.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>blotix::BoardGrid</name>
    <message>
        <source>Game board</source>
        <translation>Spielbrett</translation>
    </message>
</context>
<context>
    <name>blotix::BoardInput</name>
    <message>
        <source>Game board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>, piece of %1</source>
        <translation>, Stein von %1</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, leer</translation>
    </message>
    <message>
        <source>, last move went here</source>
        <translation>, letzter Zug ging hierher</translation>
    </message>
    <message>
        <source>, last move came from here</source>
        <translation>, letzter Zug kam von hier</translation>
    </message>
    <message>
        <source>, the piece held</source>
        <translation>, der gehaltene Stein</translation>
    </message>
    <message>
        <source>, takes the piece held</source>
        <translation>, nimmt den gehaltenen Stein auf</translation>
    </message>
    <message>
        <source>, does not take the piece held</source>
        <translation>, nimmt den gehaltenen Stein nicht auf</translation>
    </message>
    <message>
        <source>, not dropped</source>
        <translation>, nicht abgesetzt</translation>
    </message>
    <message>
        <source>, cannot be picked up</source>
        <translation>, kann nicht aufgenommen werden</translation>
    </message>
    <message>
        <source>Last move: %1 from %2 to %3</source>
        <translation>Letzter Zug: %1 von %2 nach %3</translation>
    </message>
    <message>
        <source>Hint: from %1 to %2</source>
        <translation>Tipp: von %1 nach %2</translation>
    </message>
</context>
<context>
    <name>blotix::BoardStatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Connection: none</source>
        <translation>Verbindung: keine</translation>
    </message>
    <message>
        <source>Connection: %1</source>
        <translation>Verbindung: %1</translation>
    </message>
    <message>
        <source>%1: no pieces counted</source>
        <translation>%1: keine Steine gezählt</translation>
    </message>
    <message>
        <source>%1: %2 pieces</source>
        <translation>%1: %2 Steine</translation>
    </message>
    <message>
        <source>No game running</source>
        <translation>Kein Spiel läuft</translation>
    </message>
</context>
<context>
    <name>blotix::ChatWindow</name>
    <message>
        <source>Chat Window</source>
        <translation>Chatfenster</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Unterhaltung</translation>
    </message>
    <message>
        <source>Chat line</source>
        <translation>Chatzeile</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Connection status</source>
        <translation>Verbindungsstatus</translation>
    </message>
</context>
<context>
    <name>blotix::GameSettings</name>
    <message>
        <source>Player 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message>
        <source>Computer 2</source>
        <translation>Computer 2</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Spieler %1</translation>
    </message>
    <message>
        <source>Waiting for the other player</source>
        <translation>Warten auf den anderen Spieler</translation>
    </message>
    <message>
        <source>Computer %1</source>
        <translation>Computer %1</translation>
    </message>
</context>
<context>
    <name>blotix::HelpWindow</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Blotix Help</source>
        <translation>Blotix-Hilfe</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; was not found.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>blotix::MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Chatwindow</source>
        <translation>Chatfenster</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Blotix</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Only the Server can start a new game in a Network game.</source>
        <translation>Nur der Server kann in einem Netzwerkspiel ein neues Spiel beginnen.</translation>
    </message>
    <message>
        <source>Game &gt; New (Ctrl+N) starts a game</source>
        <translation>Spiel &gt; Neu (Strg+N) startet ein Spiel</translation>
    </message>
    <message>
        <source>Abandon the game in progress?</source>
        <translation>Das laufende Spiel abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>&amp;Spielstärke</translation>
    </message>
    <message>
        <source>&amp;Classic</source>
        <translation>&amp;Klassisch</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;Strong</source>
        <translation>&amp;Stark</translation>
    </message>
    <message>
        <source>Network games play Classic</source>
        <translation>Netzwerkspiele spielen Klassisch</translation>
    </message>
    <message>
        <source>O&amp;pen Game...</source>
        <translation>Partie &amp;öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Game...</source>
        <translation>Partie spei&amp;chern...</translation>
    </message>
    <message>
        <source>&amp;Move List</source>
        <translation>&amp;Zugliste</translation>
    </message>
</context>
<context>
    <name>blotix::MoveListDock</name>
    <message>
        <source>Move List</source>
        <translation>Zugliste</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Continue from here</source>
        <translation>Von hier weiterspielen</translation>
    </message>
</context>
<context>
    <name>blotix::MoveListModel</name>
    <message>
        <source>%1. %2-%3</source>
        <translation>%1. %2-%3</translation>
    </message>
    <message>
        <source>Move %1, %2: %3 to %4</source>
        <translation>Zug %1, %2: %3 nach %4</translation>
    </message>
</context>
<context>
    <name>blotix::NetworkLink</name>
    <message>
        <source>Looking Up...</source>
        <translation>Suche Adresse...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Verbinde ...</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Listening ...</source>
        <translation>Warte auf Verbindung ...</translation>
    </message>
    <message>
        <source>Connection Closed.</source>
        <translation>Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>Connection Timed Out.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <source>Accepting...</source>
        <translation>Nehme Verbindung an...</translation>
    </message>
    <message>
        <source>Not listening.</source>
        <translation>Server nicht gestartet.</translation>
    </message>
    <message>
        <source>Port %1 is kept for programs with special rights on this computer, so Blotix cannot listen on it.

Choose a port from 1024 to 65535, listen on it, and tell it to the other player.</source>
        <translation>Port %1 ist auf diesem Computer Programmen mit besonderen Rechten vorbehalten, daher kann Blotix dort keinen Server starten.

Wählen Sie einen Port von 1024 bis 65535, starten Sie den Server dort und teilen Sie dem anderen Spieler den Port mit.</translation>
    </message>
    <message>
        <source>Blotix cannot listen on port %1: %2.</source>
        <translation>Blotix kann auf Port %1 keinen Server starten: %2.</translation>
    </message>
    <message>
        <source>Connection refused by server</source>
        <translation>Verbindung vom Server abgelehnt</translation>
    </message>
    <message>
        <source>An error occurred while trying to connect: </source>
        <translation>Beim Verbindungsaufbau ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Connection Timed Out</source>
        <translation>Zeitüberschreitung beim Verbindungsaufbau</translation>
    </message>
    <message>
        <source>You have been disconnected from the Server</source>
        <translation>Die Verbindung zum Server wurde getrennt</translation>
    </message>
    <message>
        <source>Client (%1) disconnected.</source>
        <translation>Client (%1) hat die Verbindung getrennt.</translation>
    </message>
    <message>
        <source>The peer&apos;s move from %1,%2 to %3,%4 breaks the rules: refused.</source>
        <translation>Der Zug des Gegenspielers von %1,%2 nach %3,%4 verstößt gegen die Regeln: abgelehnt.</translation>
    </message>
    <message>
        <source>Versions are not compatible. Disconnected.</source>
        <translation>Die Versionen sind nicht kompatibel. Verbindung getrennt.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>Not connected: %1.</source>
        <translation>Nicht verbunden: %1.</translation>
    </message>
</context>
<context>
    <name>blotix::OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation>Optionsseiten</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Game Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Networking</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Spieler 2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Begins</source>
        <translation>Beginnt</translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation>Name von Spieler 1</translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation>Name von Spieler 2</translation>
    </message>
    <message>
        <source>Player 1 control</source>
        <translation>Typ von Spieler 1</translation>
    </message>
    <message>
        <source>Player 2 control</source>
        <translation>Typ von Spieler 2</translation>
    </message>
    <message>
        <source>Piece colour of player 1</source>
        <translation>Steinfarbe von Spieler 1</translation>
    </message>
    <message>
        <source>Piece colour of player 2</source>
        <translation>Steinfarbe von Spieler 2</translation>
    </message>
    <message>
        <source>Player 1 begins</source>
        <translation>Spieler 1 beginnt</translation>
    </message>
    <message>
        <source>Player 2 begins</source>
        <translation>Spieler 2 beginnt</translation>
    </message>
    <message>
        <source>Board size</source>
        <translation>Brettgröße</translation>
    </message>
    <message>
        <source>Tile Color 1</source>
        <translation>Feldfarbe 1</translation>
    </message>
    <message>
        <source>Tile Color 2</source>
        <translation>Feldfarbe 2</translation>
    </message>
    <message>
        <source>Board Size</source>
        <translation>Brettgröße</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Remote Host</source>
        <translation>Gegenstelle</translation>
    </message>
    <message>
        <source>Connection status</source>
        <translation>Verbindungsstatus</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Network Sounds</source>
        <translation>Netzwerk-Töne</translation>
    </message>
    <message>
        <source>Local Sounds</source>
        <translation>Lokale Töne</translation>
    </message>
    <message>
        <source>Configure Soundbuttons</source>
        <translation>Tonknöpfe einrichten</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Knopf</translation>
    </message>
    <message>
        <source>Sound button number</source>
        <translation>Nummer des Tonknopfs</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>O&amp;k</source>
        <translation>O&amp;k</translation>
    </message>
    <message>
        <source>&amp;Save All</source>
        <translation>Si&amp;chern</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Local Host</source>
        <translation>Lokaler Host</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Wave Files (*.wav)</source>
        <translation>Wave-Dateien (*.wav)</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Please select only one Network Player</source>
        <translation>Bitte wählen Sie nur einen Netzwerkspieler</translation>
    </message>
    <message>
        <source>Connection closed.</source>
        <translation>Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>Enter a server name or IP Address first!</source>
        <translation>Geben Sie zuerst einen Servernamen oder eine IP-Adresse ein!</translation>
    </message>
    <message>
        <source>Connecting to</source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>%1 is not a port. Enter a port from %2 to %3.</source>
        <translation>%1 ist kein Port. Geben Sie einen Port von %2 bis %3 ein.</translation>
    </message>
    <message>
        <source>An empty field</source>
        <translation>Ein leeres Feld</translation>
    </message>
    <message>
        <source>Unable to copy %1 into %2. The button keeps its sound.</source>
        <translation>%1 kann nicht nach %2 kopiert werden. Der Knopf behält seinen Ton.</translation>
    </message>
    <message>
        <source>Keep an unfinished game</source>
        <translation>Unfertige Partie behalten</translation>
    </message>
    <message>
        <source>A game in progress when Blotix ends is on the board at the next start</source>
        <translation>Eine laufende Partie ist beim nächsten Start von Blotix wieder auf dem Brett</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Wood</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Coordinates in the margin</source>
        <translation>Koordinaten am Rand</translation>
    </message>
    <message>
        <source>Mark where a piece may go</source>
        <translation>Ziele eines Steins markieren</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Game sounds</source>
        <translation>Spieltöne</translation>
    </message>
    <message>
        <source>The colour stays as it was.</source>
        <translation>Die Farbe bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Choose another colour before OK.</source>
        <translation>Wählen Sie vor OK eine andere Farbe.</translation>
    </message>
</context>
<context>
    <name>blotix::SeatList</name>
    <message>
        <source>Human</source>
        <translation>Mensch</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
</context>
<context>
    <name>blotix::StatisticsWindow</name>
    <message>
        <source>Game Over</source>
        <translation>Spielende</translation>
    </message>
    <message>
        <source>First turn</source>
        <translation>Erster Zug</translation>
    </message>
    <message>
        <source>Piece counts over the turns</source>
        <translation>Steinzahlen im Spielverlauf</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Gitter</translation>
    </message>
    <message>
        <source>Lens factor down</source>
        <translation>Lupenfaktor verringern</translation>
    </message>
    <message>
        <source>Lens factor up</source>
        <translation>Lupenfaktor erhöhen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Highest count</source>
        <translation>Höchste Steinzahl</translation>
    </message>
    <message>
        <source>Lowest count</source>
        <translation>Niedrigste Steinzahl</translation>
    </message>
    <message>
        <source>Last turn</source>
        <translation>Letzter Zug</translation>
    </message>
    <message>
        <source>%1 wins!</source>
        <translation>%1 gewinnt!</translation>
    </message>
    <message>
        <source>A Draw</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Lens factor</source>
        <translation>Lupenfaktor</translation>
    </message>
    <message>
        <source>%1 wins: %2 pieces to %3</source>
        <translation>%1 gewinnt: %2 Steine zu %3</translation>
    </message>
    <message>
        <source>A draw: %1 pieces each</source>
        <translation>Unentschieden: je %1 Steine</translation>
    </message>
</context>
<context>
    <name>blotix::UpDown</name>
    <message>
        <source>Up</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abwärts</translation>
    </message>
</context>
</TS>
