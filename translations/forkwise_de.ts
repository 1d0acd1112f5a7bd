<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppSelectForm</name>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Application name:</source>
        <translation>Name der Anwendung:</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Name der Anwendung</translation>
    </message>
    <message>
        <source>Application filename and path:</source>
        <translation>Datei und Pfad der Anwendung:</translation>
    </message>
    <message>
        <source>Application filename and path</source>
        <translation>Datei und Pfad der Anwendung</translation>
    </message>
    <message>
        <source>Program files in the chosen directory</source>
        <translation>Programmdateien im gewählten Ordner</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folders from the drive down to the chosen one, then its subfolders</source>
        <translation>Die Ordner vom Laufwerk bis zum gewählten, dann seine Unterordner</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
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
        <source>Help:</source>
        <translation>Hilfe:</translation>
    </message>
    <message>
        <source>Use this dialog box to specify the name and file of an application. Type in the name (for example Notepad) under Application Name, and use the file, drive and directory selection boxes specify the program file.</source>
        <translation>In diesem Dialog legen Sie Name und Datei einer Anwendung fest. Geben Sie den Namen (zum Beispiel Editor) unter „Name der Anwendung“ ein, und wählen Sie die Programmdatei mit den Listen für Datei, Laufwerk und Ordner.</translation>
    </message>
</context>
<context>
    <name>ApplicationPlaces</name>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>My applications</source>
        <translation>Meine Anwendungen</translation>
    </message>
    <message>
        <source>Flatpak applications</source>
        <translation>Flatpak-Anwendungen</translation>
    </message>
    <message>
        <source>Snap applications</source>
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
            <numerusform>Ein Wert von mehr als %n Byte kann nicht in %1 gespeichert werden</numerusform>
            <numerusform>Ein Wert von mehr als %n Bytes kann nicht in %1 gespeichert werden</numerusform>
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
        <source>forkwise: unknown option &apos;%1&apos;
To open a file of that name, put -- before it: forkwise -- &apos;%1&apos;
Try &apos;forkwise --help&apos; for more information.
</source>
        <translation>forkwise: unbekannte Option „%1“
Um eine Datei dieses Namens zu öffnen, schreiben Sie -- davor: forkwise -- &apos;%1&apos;
„forkwise --help“ gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>Usage: forkwise [FILE]
  or:  forkwise -- FILE
  or:  forkwise --help | --version | --update-open-with | --remove-open-with
  or:  forkwise --service[=SECONDS]
Open FILE with one of several programs configured for its type.

With FILE, show the programs configured for FILE&apos;s extension and start the one
chosen with FILE. FILE is a path or a file:// URI. Without FILE, show the
configuration window, where file types and their programs are added, copied,
edited and removed.

  --                  take the next argument as FILE, even one named like an
                      option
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
Only the first argument can be an option; further arguments are ignored.

The associations are kept in %1.
File managers offer Forkwise under Open With for the MIME types of the
configured file types, listed in %2, which changes only when a
file type is added, copied or removed, or with --update-open-with.

Full documentation: man forkwise
</source>
        <translation>Aufruf: forkwise [DATEI]
  oder:  forkwise -- DATEI
  oder:  forkwise --help | --version | --update-open-with | --remove-open-with
  oder:  forkwise --service[=SEKUNDEN]
DATEI mit einem von mehreren Programmen öffnen, die für ihren Typ eingerichtet sind.

Mit DATEI die für die Endung von DATEI eingerichteten Programme zeigen und das
gewählte mit DATEI starten. DATEI ist ein Pfad oder eine file://-URI. Ohne DATEI
das Konfigurationsfenster zeigen, in dem Dateitypen und ihre Programme
hinzugefügt, kopiert, bearbeitet und entfernt werden.

  --                  das nächste Argument als DATEI nehmen, auch wenn es wie
                      eine Option heißt
  --help              diese Hilfe zeigen und beenden
  --version           die Version zeigen und beenden
  --update-open-with  Forkwise jetzt unter „Öffnen mit“ für die eingerichteten
                      Dateitypen anbieten, auch für von Hand zu den Zuordnungen
                      hinzugefügte Typen, und beenden
  --remove-open-with  jede Zeile zurücknehmen, die Forkwise in die MIME-Zuordnungen
                      geschrieben hat, und beenden
  --service[=SEKUNDEN] als D-Bus-Dienst laufen, den Dateiverwaltungen zum Öffnen
                      von Dateien aufrufen; er endet SEKUNDEN (Standard %3)
                      nachdem sein letztes Fenster geschlossen wurde
Nur das erste Argument kann eine Option sein; weitere Argumente werden ignoriert.

Die Zuordnungen werden in %1 gespeichert.
Dateiverwaltungen bieten Forkwise unter „Öffnen mit“ für die MIME-Typen der
eingerichteten Dateitypen an, aufgeführt in %2. Diese Liste ändert sich nur,
wenn ein Dateityp hinzugefügt, kopiert oder entfernt wird, oder mit
--update-open-with.

Vollständige Dokumentation: man forkwise
</translation>
    </message>
    <message>
        <source>forkwise: %1 is not installed where the desktop looks for it, in the applications folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.
</source>
        <translation>forkwise: %1 ist nicht dort installiert, wo die Arbeitsumgebung danach sucht, im Ordner applications von $XDG_DATA_HOME oder $XDG_DATA_DIRS: kein Dateityp wird unter „Öffnen mit“ angeboten.
</translation>
    </message>
</context>
<context>
    <name>ConfigureForm</name>
    <message>
        <source>Forkwise configuration</source>
        <translation>Forkwise-Konfiguration</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Applications for </source>
        <translation>Anwendungen für </translation>
    </message>
    <message>
        <source>Add a file type, with its first application</source>
        <translation>Einen Dateityp mit seiner ersten Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>Copy the selected file type, with its applications, to a new extension</source>
        <translation>Den gewählten Dateityp mit seinen Anwendungen in eine neue Endung kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>&amp;Kopieren...</translation>
    </message>
    <message>
        <source>Remove the selected file type and its applications</source>
        <translation>Den gewählten Dateityp und seine Anwendungen entfernen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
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
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>Edit the name and file of the selected application</source>
        <translation>Name und Datei der gewählten Anwendung bearbeiten</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Remove the selected application from the selected file type</source>
        <translation>Die gewählte Anwendung vom gewählten Dateityp entfernen</translation>
    </message>
    <message>
        <source>Remov&amp;e</source>
        <translation>Entfe&amp;rnen</translation>
    </message>
    <message>
        <source>&amp;Set as default application</source>
        <translation>Als &amp;Standardanwendung festlegen</translation>
    </message>
    <message>
        <source>&amp;Finish configuring</source>
        <translation>Konfiguration &amp;abschließen</translation>
    </message>
    <message>
        <source>Help:</source>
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
        <source>On the right you can choose which programs you are offered when you double click a file of the selected file type in File Manager or Windows Explorer. You can add, edit and remove associations.</source>
        <translation>Rechts wählen Sie, welche Programme Ihnen angeboten werden, wenn Sie in der Dateiverwaltung eine Datei des gewählten Dateityps doppelt anklicken. Sie können Zuordnungen hinzufügen, bearbeiten und entfernen.</translation>
    </message>
    <message>
        <source>Applications, no file type chosen</source>
        <translation>Anwendungen, kein Dateityp gewählt</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Unable to start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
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
        <translation>Dateityp anlegen</translation>
    </message>
    <message>
        <source>Enter extension of new file type to create:</source>
        <translation>Endung des neuen Dateityps eingeben:</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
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
        <source>Choose an application for </source>
        <translation>Anwendung wählen für </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy: another program has been changing it for more than %n seconds. Nothing was changed; try again when it is done</source>
        <translation>
            <numerusform>%1 ist belegt: Ein anderes Programm ändert die Datei seit mehr als %n Sekunde. Nichts wurde geändert; versuchen Sie es erneut, wenn es fertig ist</numerusform>
            <numerusform>%1 ist belegt: Ein anderes Programm ändert die Datei seit mehr als %n Sekunden. Nichts wurde geändert; versuchen Sie es erneut, wenn es fertig ist</numerusform>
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
        <translation>die Datei ist größer als %1 MiB</translation>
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
        <source>%1: cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one</source>
        <translation>%1: Keine Verbindung zu einer Anzeige möglich: Setzen Sie DISPLAY oder WAYLAND_DISPLAY auf eine laufende Anzeige</translation>
    </message>
    <message>
        <source>%1: the session bus starts the service in its activation environment, which needs the desktop session&apos;s DISPLAY or WAYLAND_DISPLAY; the session gives them to it with: %2</source>
        <translation>%1: Der Sitzungsbus startet den Dienst in seiner Aktivierungsumgebung, die DISPLAY oder WAYLAND_DISPLAY der Desktop-Sitzung braucht; die Sitzung gibt sie ihr mit: %2</translation>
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
            <numerusform>Name und Pfad der Anwendung dürfen zusammen nicht länger als %n Zeichen sein.</numerusform>
            <numerusform>Name und Pfad der Anwendung dürfen zusammen nicht länger als %n Zeichen sein.</numerusform>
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
        <translation>Öffnet den Ordner</translation>
    </message>
    <message>
        <source>Unable to open directory %1: %2</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>parent folder, level %1</source>
        <translation>übergeordneter Ordner, Ebene %1</translation>
    </message>
    <message>
        <source>current folder, level %1</source>
        <translation>aktueller Ordner, Ebene %1</translation>
    </message>
    <message>
        <source>subfolder, level %1</source>
        <translation>Unterordner, Ebene %1</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>Invalid file name - %1</source>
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
        <translation>Taste %1 startet sie</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>Listenindex außerhalb des Bereichs</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <translation>Minimiert das Fenster</translation>
    </message>
    <message>
        <source>Minimizes %1</source>
        <translation>Minimiert %1</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <translation>Schließt das Fenster</translation>
    </message>
    <message>
        <source>Closes %1</source>
        <translation>Schließt %1</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Forkwise Configuration</source>
        <translation>Forkwise-Konfiguration</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
</context>
</TS>
