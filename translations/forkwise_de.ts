<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppSelectForm</name>
    <message>
        <source>Application</source>
        <extracomment>The title of the dialog that names an application and picks its program file</extracomment>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Application name:</source>
        <extracomment>The label over the field of the application&apos;s name</extracomment>
        <translation>Name der Anwendung:</translation>
    </message>
    <message>
        <source>Application name</source>
        <extracomment>The field of the application&apos;s name, as screen readers name it: its label without the colon</extracomment>
        <translation>Name der Anwendung</translation>
    </message>
    <message>
        <source>Application filename and path:</source>
        <extracomment>The label over the list of program files</extracomment>
        <translation>Datei und Pfad der Anwendung:</translation>
    </message>
    <message>
        <source>Application filename and path</source>
        <extracomment>The list of program files, as screen readers name it: its label without the colon</extracomment>
        <translation>Datei und Pfad der Anwendung</translation>
    </message>
    <message>
        <source>Program files in the chosen directory</source>
        <translation>Programmdateien im gewählten Ordner</translation>
    </message>
    <message>
        <source>Directory</source>
        <extracomment>The list of folders, as screen readers name it</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folders from the drive down to the chosen one, then its subfolders</source>
        <translation>Die Ordner vom Laufwerk bis zum gewählten, dann seine Unterordner</translation>
    </message>
    <message>
        <source>Drive</source>
        <extracomment>The list of drives and of the places of installed applications, as screen readers name it</extracomment>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the name and the program file</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help text</extracomment>
        <translation>Hilfe:</translation>
    </message>
    <message>
        <source>Use this dialog box to specify the name and file of an application. Type in the name (for example Notepad) under Application Name, and use the file, drive and directory selection boxes to specify the program file.</source>
        <translation>In diesem Dialog legen Sie Name und Datei einer Anwendung fest. Geben Sie den Namen (zum Beispiel Editor) unter „Name der Anwendung“ ein, und wählen Sie die Programmdatei mit den Listen für Datei, Laufwerk und Ordner.</translation>
    </message>
</context>
<context>
    <name>ApplicationPlaces</name>
    <message>
        <source>Applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the system&apos;s installed applications.</extracomment>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>My applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the user&apos;s own installed applications.</extracomment>
        <translation>Meine Anwendungen</translation>
    </message>
    <message>
        <source>Flatpak applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Flatpak installed, for the system or for the user.</extracomment>
        <translation>Flatpak-Anwendungen</translation>
    </message>
    <message>
        <source>Snap applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Snap installed.</extracomment>
        <translation>Snap-Anwendungen</translation>
    </message>
</context>
<context>
    <name>AssocFile</name>
    <message>
        <source>Line breaks and NUL characters cannot be stored in %1</source>
        <translation>Zeilenumbrüche und NUL-Zeichen können nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>The entry %1=%2 cannot be stored in %3</source>
        <translation>Der Eintrag %1=%2 kann nicht in %3 gespeichert werden</translation>
    </message>
    <message>
        <source>The section name %1 cannot be stored in %2</source>
        <translation>Der Abschnittsname %1 kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>Unable to read %1: it is UTF-16 text, and Forkwise reads only UTF-8; nothing was changed. Save it as UTF-8 to use it</source>
        <translation>%1 kann nicht gelesen werden: Die Datei ist UTF-16-Text, und Forkwise liest nur UTF-8; nichts wurde geändert. Speichern Sie sie als UTF-8, um sie zu verwenden</translation>
    </message>
    <message numerus="yes">
        <source>A value of more than %n bytes cannot be stored in %1</source>
        <translation>
            <numerusform>Ein Wert von mehr als %n&#xa0;Byte kann nicht in %1 gespeichert werden</numerusform>
            <numerusform>Ein Wert von mehr als %n&#xa0;Bytes kann nicht in %1 gespeichert werden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>License MIT: the LICENSE file that comes with the program.
</source>
        <translation>Lizenz MIT: die Datei LICENSE, die dem Programm beiliegt.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the option that was given.</extracomment>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>To open a file of that name, put -- before it: forkwise -- &apos;%1&apos;</source>
        <translation>Um eine Datei dieses Namens zu öffnen, schreiben Sie -- davor: forkwise -- &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;forkwise --help&apos; for more information.</source>
        <translation>„forkwise --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;No space left on device&quot;.</extracomment>
        <translation>Schreibfehler: %1</translation>
    </message>
    <message>
        <source>%1 is not installed where the desktop looks for it, in the applications folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the file entry&apos;s name.</extracomment>
        <translation>%1 ist nicht dort installiert, wo die Arbeitsumgebung danach sucht, im Ordner applications von $XDG_DATA_HOME oder $XDG_DATA_DIRS: Kein Dateityp wird unter „Öffnen mit“ angeboten.</translation>
    </message>
    <message>
        <source>Usage: forkwise [FILE]...
  or:  forkwise -- FILE...
  or:  forkwise --help | --version | --update-open-with | --remove-open-with
  or:  forkwise --service[=SECONDS]
Open FILE with one of several programs configured for its type.

With FILE, show the programs configured for FILE&apos;s extension and start the one
chosen with FILE. FILE is a path or a file:// URI. Several files give one
window for each file type among them, whose chosen program gets all of that
type&apos;s files. Without FILE, show the configuration window, where file types
and their programs are added, copied, edited and removed.

  --                  take the next arguments as FILEs, even ones named like
                      an option
  --help              show this help and exit
  --version           show the version and exit
  --update-open-with  offer Forkwise under Open With for the configured file
                      types now, also for types added to the associations by
                      hand, and exit
  --remove-open-with  take back every line Forkwise wrote into the MIME
                      associations, and exit
  --service[=SECONDS] run as the D-Bus service that file managers ask to open
                      files; it ends SECONDS (default %3) after its last
                      window closed
Only the first argument can be an option.
Qt&apos;s own options, such as -style or -platform, go to Qt as in any Qt program.

The associations are kept in %1.
File managers offer Forkwise under Open With for the MIME types of the
configured file types, listed in %2, which changes only when a
file type is added, copied or removed, or with --update-open-with.

Full documentation: man forkwise
</source>
        <extracomment>What forkwise --help prints. Keep every line within 80 columns, the options&apos; descriptions starting in column 23. %1 and %2 are paths, %3 a number of seconds.</extracomment>
        <translation>Aufruf: forkwise [DATEI]...
  oder:  forkwise -- DATEI...
  oder:  forkwise --help | --version | --update-open-with | --remove-open-with
  oder:  forkwise --service[=SEKUNDEN]
DATEI mit einem der Programme öffnen, die für ihren Typ eingerichtet sind.

Mit DATEI die für die Endung von DATEI eingerichteten Programme zeigen und das
gewählte mit DATEI starten. DATEI ist ein Pfad oder eine file://-URI. Mehrere
Dateien ergeben ein Fenster für jeden Dateityp unter ihnen, dessen gewähltes
Programm alle Dateien dieses Typs erhält. Ohne DATEI das Konfigurationsfenster
zeigen, in dem Dateitypen und ihre Programme hinzugefügt, kopiert, bearbeitet
und entfernt werden.

  --                  die nächsten Argumente als DATEIen nehmen, auch wenn sie
                      wie eine Option heißen
  --help              diese Hilfe zeigen und beenden
  --version           die Version zeigen und beenden
  --update-open-with  Forkwise jetzt unter „Öffnen mit“ für die eingerichteten
                      Dateitypen anbieten, auch für von Hand zu den Zuordnungen
                      hinzugefügte Typen, und beenden
  --remove-open-with  jede Zeile zurücknehmen, die Forkwise in die
                      MIME-Zuordnungen geschrieben hat, und beenden
  --service[=SEKUNDEN] als D-Bus-Dienst laufen, den Dateiverwaltungen zum
                      Öffnen von Dateien aufrufen; er endet SEKUNDEN (Standard
                      %3), nachdem sein letztes Fenster geschlossen wurde
Nur das erste Argument kann eine Option sein.
Qts eigene Optionen wie -style oder -platform gehen an Qt, wie in jedem
Qt-Programm.

Die Zuordnungen werden in %1 gespeichert.
Dateiverwaltungen bieten Forkwise unter „Öffnen mit“ für die MIME-Typen der
eingerichteten Dateitypen an, aufgeführt in %2. Diese Liste ändert sich nur,
wenn ein Dateityp hinzugefügt, kopiert oder entfernt wird, oder mit
--update-open-with.

Vollständige Dokumentation: man forkwise
</translation>
    </message>
</context>
<context>
    <name>ConfigureForm</name>
    <message>
        <source>Forkwise configuration</source>
        <extracomment>The title of the configuration window</extracomment>
        <translation>Forkwise-Konfiguration</translation>
    </message>
    <message>
        <source>File types</source>
        <extracomment>The label over the list of file types (extensions), and the list&apos;s name for screen readers</extracomment>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Add a file type, with its first application</source>
        <translation>Einen Dateityp mit seiner ersten Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <extracomment>A button under the file types: adds a file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>Copy the selected file type, with its applications, to a new extension</source>
        <translation>Den gewählten Dateityp mit seinen Anwendungen in eine neue Endung kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <extracomment>A button under the file types: copies the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Kopieren...</translation>
    </message>
    <message>
        <source>Remove the selected file type and its applications</source>
        <translation>Den gewählten Dateityp und seine Anwendungen entfernen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <extracomment>A button under the file types: removes the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>In the order the launch window offers them; Ctrl+Up and Ctrl+Down move the selected application</source>
        <translation>In der Reihenfolge, in der das Startfenster sie anbietet; Strg+Hoch und Strg+Runter verschieben die gewählte Anwendung</translation>
    </message>
    <message>
        <source>Add an application to the selected file type</source>
        <translation>Dem gewählten Dateityp eine Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>Ad&amp;d...</source>
        <extracomment>A button under the applications: adds an application to the selected file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>Edit the name and file of the selected application</source>
        <translation>Name und Datei der gewählten Anwendung bearbeiten</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <extracomment>A button under the applications: edits the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Remove the selected application from the selected file type</source>
        <translation>Die gewählte Anwendung vom gewählten Dateityp entfernen</translation>
    </message>
    <message>
        <source>Remov&amp;e</source>
        <extracomment>A button under the applications: removes the selected one from the file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Entfe&amp;rnen</translation>
    </message>
    <message>
        <source>&amp;Set as default application</source>
        <extracomment>A button, always disabled. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Als &amp;Standardanwendung festlegen</translation>
    </message>
    <message>
        <source>&amp;Finish configuring</source>
        <extracomment>A button: closes the window. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Konfiguration &amp;abschließen</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help texts</extracomment>
        <translation>Hilfe:</translation>
    </message>
    <message>
        <source>Use this dialog box to configure file associations.</source>
        <translation>In diesem Fenster richten Sie Dateizuordnungen ein.</translation>
    </message>
    <message>
        <source>On the left you can add file types (extensions, such as .DOC or .TXT), and select them in order to copy and remove them. </source>
        <translation>Links fügen Sie Dateitypen hinzu (Endungen wie .DOC oder .TXT) und wählen sie aus, um sie zu kopieren oder zu entfernen. </translation>
    </message>
    <message>
        <source>Applications, no file type chosen</source>
        <translation>Anwendungen, kein Dateityp gewählt</translation>
    </message>
    <message>
        <source>Applications</source>
        <extracomment>The label over the list of applications while no file type is chosen</extracomment>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>On the right you can choose which programs you are offered when you double click a file of the selected file type in your file manager. You can add, edit and remove associations.</source>
        <translation>Rechts wählen Sie, welche Programme Ihnen angeboten werden, wenn Sie in Ihrer Dateiverwaltung eine Datei des gewählten Dateityps doppelt anklicken. Sie können Zuordnungen hinzufügen, bearbeiten und entfernen.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the desktop entry&apos;s path, %2 why it cannot be used.</extracomment>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>forkwise: %1</source>
        <extracomment>A line on the terminal: the program&apos;s name, then the message (%1). Punctuate the colon as your language does (in French with a no-break space before it).</extracomment>
        <translation>forkwise: %1</translation>
    </message>
</context>
<context>
    <name>FileMetadata</name>
    <message>
        <source>Unable to write to %1: it belongs to another user, and the new file that every change writes in its place would be yours, with other rights than the file has now. Nothing was changed</source>
        <translation>In %1 kann nicht geschrieben werden: Die Datei gehört einem anderen Benutzer, und die neue Datei, die jede Änderung an ihre Stelle schreibt, gehörte Ihnen, mit anderen Rechten als die Datei jetzt hat. Nichts wurde geändert</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its group %2, and another group would gain access to it. Nothing was changed</source>
        <translation>In %1 kann nicht geschrieben werden: Die neue Datei, die jede Änderung an ihre Stelle schreibt, kann die Gruppe %2 nicht erhalten, und eine andere Gruppe bekäme Zugriff auf sie. Nichts wurde geändert</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its attribute %2 (%3). Nothing was changed</source>
        <translation>In %1 kann nicht geschrieben werden: Die neue Datei, die jede Änderung an ihre Stelle schreibt, kann das Attribut %2 nicht erhalten (%3). Nichts wurde geändert</translation>
    </message>
</context>
<context>
    <name>FileTypeForm</name>
    <message>
        <source>Create file type</source>
        <extracomment>The title of the dialog that asks for the extension of a new file type</extracomment>
        <translation>Dateityp anlegen</translation>
    </message>
    <message>
        <source>Enter extension of new file type to create:</source>
        <translation>Endung des neuen Dateityps eingeben:</translation>
    </message>
    <message>
        <source>Extension</source>
        <extracomment>The field of the extension, as screen readers name it</extracomment>
        <translation>Endung</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the extension</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FileUri</name>
    <message>
        <source>Forkwise opens local files only: %1</source>
        <translation>Forkwise öffnet nur lokale Dateien: %1</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>GIO cannot be loaded: %1</source>
        <translation>GIO kann nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>LaunchForm</name>
    <message>
        <source>OK</source>
        <extracomment>A button: starts the selected program with the file</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the window, starting nothing</extracomment>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LaunchService</name>
    <message>
        <source>%1 is taken: another Forkwise service runs</source>
        <extracomment>%1 is the service&apos;s name on the session bus.</extracomment>
        <translation>%1 ist belegt: Ein anderer Forkwise-Dienst läuft</translation>
    </message>
    <message>
        <source>no session bus to offer the service on</source>
        <extracomment>Said on the terminal after the program&apos;s name.</extracomment>
        <translation>kein Sitzungsbus, auf dem der Dienst angeboten werden kann</translation>
    </message>
</context>
<context>
    <name>OpenWith</name>
    <message>
        <source>Unable to change %1: GLib, which the desktop reads it with, cannot read it (%2), so the desktop ignores it. Nothing was changed</source>
        <translation>%1 kann nicht geändert werden: GLib, mit der die Arbeitsumgebung die Datei liest, kann sie nicht lesen (%2), daher übergeht die Arbeitsumgebung sie. Es wurde nichts geändert</translation>
    </message>
    <message>
        <source>its program %1 is not found on the PATH</source>
        <translation>ihr Programm %1 ist im PATH nicht zu finden</translation>
    </message>
    <message>
        <source>GIO does not take it as an application</source>
        <translation>GIO nimmt sie nicht als Anwendung an</translation>
    </message>
    <message>
        <source>Unable to ask GIO for the defaults: %1</source>
        <translation>GIO kann nicht nach den Standardanwendungen gefragt werden: %1</translation>
    </message>
    <message>
        <source>Forkwise cannot be offered under Open With: the desktop cannot use %1 (%2). Nothing was changed</source>
        <translation>Forkwise kann nicht unter „Öffnen mit“ angeboten werden: Die Arbeitsumgebung kann %1 nicht verwenden (%2). Es wurde nichts geändert</translation>
    </message>
</context>
<context>
    <name>ProfileFile</name>
    <message>
        <source>Unable to read %1: another program kept changing it while it was read</source>
        <translation>%1 kann nicht gelesen werden: Ein anderes Programm hat die Datei während des Lesens ständig geändert</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <extracomment>%1 is the file&apos;s name (Forkwise.INI), %2 the system&apos;s reason.</extracomment>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy: another program has been changing it for more than %n seconds. Nothing was changed; try again when it is done</source>
        <translation>
            <numerusform>%1 ist belegt: Ein anderes Programm ändert die Datei seit mehr als %n&#xa0;Sekunde. Nichts wurde geändert; versuchen Sie es erneut, wenn es fertig ist</numerusform>
            <numerusform>%1 ist belegt: Ein anderes Programm ändert die Datei seit mehr als %n&#xa0;Sekunden. Nichts wurde geändert; versuchen Sie es erneut, wenn es fertig ist</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to write to %1: it is a mount point (a file mounted with --bind), and every change writes a new file in its place, which a mount point cannot take. Nothing was changed; mount the folder that holds it instead, or link to it</source>
        <translation>In %1 kann nicht geschrieben werden: Die Datei ist ein Einhängepunkt (eine mit --bind eingehängte Datei), und jede Änderung schreibt eine neue Datei an ihre Stelle, was ein Einhängepunkt nicht zulässt. Nichts wurde geändert; hängen Sie stattdessen den Ordner ein, der sie enthält, oder verknüpfen Sie sie</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>die Datei ist größer als %1&#xa0;MiB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>StartProgram</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the program&apos;s path, %2 the reason.</extracomment>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2 cannot be started (%3)</source>
        <translation>%1 kann nicht gestartet werden: %2 lässt sich nicht starten (%3)</translation>
    </message>
    <message>
        <source>the files are more than the system can pass to one program</source>
        <translation>es sind mehr Dateien, als das System einem Programm übergeben kann</translation>
    </message>
    <message>
        <source>the working directory %1 cannot be entered (%2)</source>
        <translation>in den Arbeitsordner %1 kann nicht gewechselt werden (%2)</translation>
    </message>
    <message>
        <source>no application opens files of type %1</source>
        <translation>keine Anwendung öffnet Dateien vom Typ %1</translation>
    </message>
</context>
<context>
    <name>StartupChecks</name>
    <message>
        <source>cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one</source>
        <extracomment>Said on the terminal after the program&apos;s name when no display can be reached.</extracomment>
        <translation>Keine Verbindung zu einer Anzeige möglich: Setzen Sie DISPLAY oder WAYLAND_DISPLAY auf eine laufende Anzeige</translation>
    </message>
    <message>
        <source>the session bus starts the service in its activation environment, which needs the desktop session&apos;s DISPLAY or WAYLAND_DISPLAY; the session gives them to it with: %1</source>
        <extracomment>Said on the terminal after the program&apos;s name, after the missing display: %1 is the command.</extracomment>
        <translation>Der Sitzungsbus startet den Dienst in seiner Aktivierungsumgebung, die DISPLAY oder WAYLAND_DISPLAY der Desktop-Sitzung braucht; die Sitzung gibt sie ihr mit: %1</translation>
    </message>
</context>
<context>
    <name>TAppSelectForm</name>
    <message>
        <source>You must give the name of the application.</source>
        <translation>Sie müssen den Namen der Anwendung angeben.</translation>
    </message>
    <message>
        <source>You must choose an application path and filename.</source>
        <translation>Sie müssen Pfad und Datei der Anwendung wählen.</translation>
    </message>
</context>
<context>
    <name>TConfigureForm</name>
    <message>
        <source>An application name cannot contain &quot;=&quot;.</source>
        <translation>Ein Anwendungsname darf kein „=“ enthalten.</translation>
    </message>
    <message>
        <source>A program path that begins or ends with a blank cannot be stored.</source>
        <translation>Ein Programmpfad, der mit einem Leerzeichen beginnt oder endet, kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>File type %1 already has an application named %2.</source>
        <translation>Der Dateityp %1 hat bereits eine Anwendung namens %2.</translation>
    </message>
    <message>
        <source>Copy file type</source>
        <extracomment>The title of the dialog that asks for the extension a file type is copied to.</extracomment>
        <translation>Dateityp kopieren</translation>
    </message>
    <message>
        <source>Enter extension of duplicate file type:</source>
        <translation>Endung des kopierten Dateityps eingeben:</translation>
    </message>
    <message>
        <source>You cannot copy a file type to a new file type with an extension already taken by another file type.</source>
        <translation>Ein Dateityp kann nicht in eine Endung kopiert werden, die bereits ein anderer Dateityp hat.</translation>
    </message>
    <message>
        <source>Do you really want to remove file type %1?</source>
        <translation>Wollen Sie den Dateityp %1 wirklich entfernen?</translation>
    </message>
    <message>
        <source>Do you really want to remove the application %1 from the list?</source>
        <translation>Wollen Sie die Anwendung %1 wirklich aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>Applications for .%1</source>
        <extracomment>The label over the list of the selected file type&apos;s applications: %1 is its extension, such as TXT.</extracomment>
        <translation>Anwendungen für .%1</translation>
    </message>
    <message>
        <source>No more than 85 file types can be configured.</source>
        <translation>Es können höchstens 85 Dateitypen eingerichtet werden.</translation>
    </message>
    <message>
        <source>The applications of file type %1 were changed elsewhere. They are shown again as they are stored now.</source>
        <translation>Die Anwendungen des Dateityps %1 wurden anderswo geändert. Sie werden neu so angezeigt, wie sie jetzt gespeichert sind.</translation>
    </message>
    <message numerus="yes">
        <source>The application name and path together may not be longer than %n characters.</source>
        <translation>
            <numerusform>Name und Pfad der Anwendung dürfen zusammen nicht länger als %n&#xa0;Zeichen sein.</numerusform>
            <numerusform>Name und Pfad der Anwendung dürfen zusammen nicht länger als %n&#xa0;Zeichen sein.</numerusform>
        </translation>
    </message>
    <message>
        <source>An application name cannot begin with &quot;;&quot;, &quot;#&quot; or &quot;[&quot;.</source>
        <translation>Ein Anwendungsname darf nicht mit „;“, „#“ oder „[“ beginnen.</translation>
    </message>
</context>
<context>
    <name>TDirectoryListBox</name>
    <message>
        <source>Opens the folder</source>
        <extracomment>What the Press action of a folder in the directory list does, as screen readers say it.</extracomment>
        <translation>Öffnet den Ordner</translation>
    </message>
    <message>
        <source>Unable to open directory %1: %2</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>parent folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>übergeordneter Ordner, Ebene %1</translation>
    </message>
    <message>
        <source>current folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>aktueller Ordner, Ebene %1</translation>
    </message>
    <message>
        <source>subfolder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>Unterordner, Ebene %1</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>Invalid file name - %1</source>
        <extracomment>%1 is the path of a program file that does not exist.</extracomment>
        <translation>Ungültiger Dateiname - %1</translation>
    </message>
</context>
<context>
    <name>TFileTypeForm</name>
    <message>
        <source>You must specify a file extension.</source>
        <translation>Sie müssen eine Dateiendung angeben.</translation>
    </message>
</context>
<context>
    <name>TLaunchForm</name>
    <message>
        <source>No Forkwise associations currently exist for the given file type.</source>
        <translation>Für diesen Dateityp gibt es derzeit keine Forkwise-Zuordnungen.</translation>
    </message>
    <message>
        <source>Key %1 starts it</source>
        <extracomment>Read by screen readers with a program of the launch window: the number key (%1, from 1 to 9) that starts it.</extracomment>
        <translation>Taste %1 startet sie</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>Listenindex außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Choose an application for %1</source>
        <extracomment>The launch window&apos;s caption, over the list of programs; %1 is the name of the file opened.</extracomment>
        <translation>Anwendung wählen für „%1“</translation>
    </message>
    <message numerus="yes">
        <source>Choose an application for %n files</source>
        <extracomment>The launch window&apos;s caption for several files of one type; %n is their number.</extracomment>
        <translation>
            <numerusform>Anwendung wählen für %n Datei</numerusform>
            <numerusform>Anwendung wählen für %n Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <extracomment>The minimize button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The close button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <extracomment>What the minimize button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Minimiert das Fenster</translation>
    </message>
    <message>
        <source>Minimizes %1</source>
        <extracomment>What the minimize button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Minimiert %1</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <extracomment>What the close button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Schließt das Fenster</translation>
    </message>
    <message>
        <source>Closes %1</source>
        <extracomment>What the close button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Schließt %1</translation>
    </message>
</context>
<context>
    <name>listbox</name>
    <message numerus="yes">
        <source>%1 of %n</source>
        <extracomment>An application&apos;s place in the list of a file type&apos;s applications, read by screen readers: &quot;2 of 3&quot; (%1 the place, %n the number of applications).</extracomment>
        <translation>
            <numerusform>%1 von %n</numerusform>
            <numerusform>%1 von %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Error</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports an error.</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a warning, such as a refused input.</extracomment>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a question.</extracomment>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a piece of information.</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Forkwise Configuration</source>
        <extracomment>The title of the message boxes of the configuration window and its dialogs.</extracomment>
        <translation>Forkwise-Konfiguration</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>The title of the message box that asks before a file type or an application is removed.</extracomment>
        <translation>Bestätigung</translation>
    </message>
</context>
</TS>
