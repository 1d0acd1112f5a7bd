<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AppSelectForm</name>
    <message>
        <source>Application</source>
        <extracomment>The title of the dialog that names an application and picks its program file</extracomment>
        <translation>Application</translation>
    </message>
    <message>
        <source>Application name:</source>
        <extracomment>The label over the field of the application&apos;s name</extracomment>
        <translation>Nom de l’application&#xa0;:</translation>
    </message>
    <message>
        <source>Application name</source>
        <extracomment>The field of the application&apos;s name, as screen readers name it: its label without the colon</extracomment>
        <translation>Nom de l’application</translation>
    </message>
    <message>
        <source>Application filename and path:</source>
        <extracomment>The label over the list of program files</extracomment>
        <translation>Fichier et chemin de l’application&#xa0;:</translation>
    </message>
    <message>
        <source>Application filename and path</source>
        <extracomment>The list of program files, as screen readers name it: its label without the colon</extracomment>
        <translation>Fichier et chemin de l’application</translation>
    </message>
    <message>
        <source>Program files in the chosen directory</source>
        <translation>Fichiers de programme du dossier choisi</translation>
    </message>
    <message>
        <source>Directory</source>
        <extracomment>The list of folders, as screen readers name it</extracomment>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>The folders from the drive down to the chosen one, then its subfolders</source>
        <translation>Les dossiers du lecteur jusqu’au dossier choisi, puis ses sous-dossiers</translation>
    </message>
    <message>
        <source>Drive</source>
        <extracomment>The list of drives and of the places of installed applications, as screen readers name it</extracomment>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the name and the program file</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help text</extracomment>
        <translation>Aide&#xa0;:</translation>
    </message>
    <message>
        <source>Use this dialog box to specify the name and file of an application. Type in the name (for example Notepad) under Application Name, and use the file, drive and directory selection boxes to specify the program file.</source>
        <translation>Cette boîte de dialogue permet d’indiquer le nom et le fichier d’une application. Saisissez le nom (par exemple Éditeur) sous «&#xa0;Nom de l’application&#xa0;», et choisissez le fichier du programme avec les listes de fichiers, de lecteurs et de dossiers.</translation>
    </message>
</context>
<context>
    <name>ApplicationPlaces</name>
    <message>
        <source>Applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the system&apos;s installed applications.</extracomment>
        <translation>Applications</translation>
    </message>
    <message>
        <source>My applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the user&apos;s own installed applications.</extracomment>
        <translation>Mes applications</translation>
    </message>
    <message>
        <source>Flatpak applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Flatpak installed, for the system or for the user.</extracomment>
        <translation>Applications Flatpak</translation>
    </message>
    <message>
        <source>Snap applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Snap installed.</extracomment>
        <translation>Applications Snap</translation>
    </message>
</context>
<context>
    <name>AssocFile</name>
    <message>
        <source>Line breaks and NUL characters cannot be stored in %1</source>
        <translation>Les sauts de ligne et les caractères NUL ne peuvent pas être enregistrés dans %1</translation>
    </message>
    <message>
        <source>The entry %1=%2 cannot be stored in %3</source>
        <translation>L’entrée %1=%2 ne peut pas être enregistrée dans %3</translation>
    </message>
    <message>
        <source>The section name %1 cannot be stored in %2</source>
        <translation>Le nom de section %1 ne peut pas être enregistré dans %2</translation>
    </message>
    <message>
        <source>Unable to read %1: it is UTF-16 text, and Forkwise reads only UTF-8; nothing was changed. Save it as UTF-8 to use it</source>
        <translation>Impossible de lire %1&#xa0;: c’est du texte UTF-16, et Forkwise ne lit que l’UTF-8&#xa0;; rien n’a été modifié. Enregistrez-le en UTF-8 pour l’utiliser</translation>
    </message>
    <message numerus="yes">
        <source>A value of more than %n bytes cannot be stored in %1</source>
        <translation>
            <numerusform>Une valeur de plus de %n&#xa0;octet ne peut pas être enregistrée dans %1</numerusform>
            <numerusform>Une valeur de plus de %n&#xa0;octets ne peut pas être enregistrée dans %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>License MIT: the LICENSE file that comes with the program.
</source>
        <translation>Licence MIT&#xa0;: le fichier LICENSE fourni avec le programme.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the option that was given.</extracomment>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>To open a file of that name, put -- before it: forkwise -- &apos;%1&apos;</source>
        <translation>Pour ouvrir un fichier de ce nom, placez -- devant&#xa0;: forkwise -- &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;forkwise --help&apos; for more information.</source>
        <translation>Essayez «&#xa0;forkwise --help&#xa0;» pour plus d’informations.</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;No space left on device&quot;.</extracomment>
        <translation>erreur d’écriture&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 is not installed where the desktop looks for it, in the applications folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the file entry&apos;s name.</extracomment>
        <translation>%1 n’est pas installé là où le bureau le cherche, dans le dossier applications de $XDG_DATA_HOME ou de $XDG_DATA_DIRS&#xa0;: aucun type de fichier n’est proposé dans «&#xa0;Ouvrir avec&#xa0;».</translation>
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
        <translation>Utilisation&#xa0;: forkwise [FICHIER]...
  ou&#xa0;:  forkwise -- FICHIER...
  ou&#xa0;:  forkwise --help | --version | --update-open-with | --remove-open-with
  ou&#xa0;:  forkwise --service[=SECONDES]
Ouvrir FICHIER avec l’un des programmes configurés pour son type.

Avec FICHIER, afficher les programmes configurés pour l’extension de FICHIER et
lancer celui choisi avec FICHIER. FICHIER est un chemin ou une URI file://.
Plusieurs fichiers donnent une fenêtre pour chaque type de fichier parmi eux,
dont le programme choisi reçoit tous les fichiers de ce type. Sans FICHIER,
afficher la fenêtre de configuration, où l’on ajoute, copie, modifie et
supprime les types de fichiers et leurs programmes.

  --                  prendre les arguments suivants comme FICHIERs, même s’ils
                      sont nommés comme une option
  --help              afficher cette aide et quitter
  --version           afficher la version et quitter
  --update-open-with  proposer dès maintenant Forkwise dans «&#xa0;Ouvrir avec&#xa0;» pour
                      les types de fichiers configurés, y compris ceux ajoutés
                      à la main aux associations, et quitter
  --remove-open-with  retirer toute ligne que Forkwise a écrite dans les
                      associations MIME, et quitter
  --service[=SECONDES] fonctionner comme le service D-Bus auquel les
                      gestionnaires de fichiers demandent d’ouvrir des
                      fichiers&#xa0;; il s’arrête SECONDES (%3 par défaut) après la
                      fermeture de sa dernière fenêtre
Seul le premier argument peut être une option.
Les options propres à Qt, comme -style ou -platform, vont à Qt, comme dans
tout programme Qt.

Les associations sont conservées dans %1.
Les gestionnaires de fichiers proposent Forkwise dans «&#xa0;Ouvrir avec&#xa0;» pour les
types MIME des types de fichiers configurés, listés dans %2&#xa0;; ce fichier ne
change que lorsqu’un type de fichier est ajouté, copié ou supprimé, ou avec
--update-open-with.

Documentation complète&#xa0;: man forkwise
</translation>
    </message>
</context>
<context>
    <name>ConfigureForm</name>
    <message>
        <source>Forkwise configuration</source>
        <extracomment>The title of the configuration window</extracomment>
        <translation>Configuration de Forkwise</translation>
    </message>
    <message>
        <source>File types</source>
        <extracomment>The label over the list of file types (extensions), and the list&apos;s name for screen readers</extracomment>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Add a file type, with its first application</source>
        <translation>Ajouter un type de fichier, avec sa première application</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <extracomment>A button under the file types: adds a file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Ajouter...</translation>
    </message>
    <message>
        <source>Copy the selected file type, with its applications, to a new extension</source>
        <translation>Copier le type de fichier sélectionné, avec ses applications, vers une nouvelle extension</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <extracomment>A button under the file types: copies the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Copier...</translation>
    </message>
    <message>
        <source>Remove the selected file type and its applications</source>
        <translation>Supprimer le type de fichier sélectionné et ses applications</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <extracomment>A button under the file types: removes the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>In the order the launch window offers them; Ctrl+Up and Ctrl+Down move the selected application</source>
        <translation>Dans l’ordre où la fenêtre de lancement les propose&#xa0;; Ctrl+Haut et Ctrl+Bas déplacent l’application sélectionnée</translation>
    </message>
    <message>
        <source>Add an application to the selected file type</source>
        <translation>Ajouter une application au type de fichier sélectionné</translation>
    </message>
    <message>
        <source>Ad&amp;d...</source>
        <extracomment>A button under the applications: adds an application to the selected file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Ajo&amp;uter...</translation>
    </message>
    <message>
        <source>Edit the name and file of the selected application</source>
        <translation>Modifier le nom et le fichier de l’application sélectionnée</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <extracomment>A button under the applications: edits the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>Remove the selected application from the selected file type</source>
        <translation>Supprimer l’application sélectionnée du type de fichier sélectionné</translation>
    </message>
    <message>
        <source>Remov&amp;e</source>
        <extracomment>A button under the applications: removes the selected one from the file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Supp&amp;rimer</translation>
    </message>
    <message>
        <source>&amp;Set as default application</source>
        <extracomment>A button, always disabled. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Définir comme application par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Finish configuring</source>
        <extracomment>A button: closes the window. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Terminer la configuration</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help texts</extracomment>
        <translation>Aide&#xa0;:</translation>
    </message>
    <message>
        <source>Use this dialog box to configure file associations.</source>
        <translation>Cette boîte de dialogue permet de configurer les associations de fichiers.</translation>
    </message>
    <message>
        <source>On the left you can add file types (extensions, such as .DOC or .TXT), and select them in order to copy and remove them. </source>
        <translation>À gauche, vous ajoutez des types de fichiers (des extensions comme .DOC ou .TXT) et les sélectionnez pour les copier ou les supprimer. </translation>
    </message>
    <message>
        <source>Applications, no file type chosen</source>
        <translation>Applications, aucun type de fichier choisi</translation>
    </message>
    <message>
        <source>Applications</source>
        <extracomment>The label over the list of applications while no file type is chosen</extracomment>
        <translation>Applications</translation>
    </message>
    <message>
        <source>On the right you can choose which programs you are offered when you double click a file of the selected file type in your file manager. You can add, edit and remove associations.</source>
        <translation>À droite, vous choisissez les programmes proposés quand vous double-cliquez sur un fichier du type sélectionné dans votre gestionnaire de fichiers. Vous pouvez ajouter, modifier et supprimer des associations.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the desktop entry&apos;s path, %2 why it cannot be used.</extracomment>
        <translation>Impossible de lancer %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>forkwise: %1</source>
        <extracomment>A line on the terminal: the program&apos;s name, then the message (%1). Punctuate the colon as your language does (in French with a no-break space before it).</extracomment>
        <translation>forkwise&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>FileMetadata</name>
    <message>
        <source>Unable to write to %1: it belongs to another user, and the new file that every change writes in its place would be yours, with other rights than the file has now. Nothing was changed</source>
        <translation>Impossible d’écrire dans %1&#xa0;: il appartient à un autre utilisateur, et le nouveau fichier que chaque modification écrit à sa place serait le vôtre, avec d’autres droits que ceux du fichier actuel. Rien n’a été modifié</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its group %2, and another group would gain access to it. Nothing was changed</source>
        <translation>Impossible d’écrire dans %1&#xa0;: le nouveau fichier que chaque modification écrit à sa place ne peut pas avoir son groupe %2, et un autre groupe y aurait accès. Rien n’a été modifié</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its attribute %2 (%3). Nothing was changed</source>
        <translation>Impossible d’écrire dans %1&#xa0;: le nouveau fichier que chaque modification écrit à sa place ne peut pas avoir son attribut %2 (%3). Rien n’a été modifié</translation>
    </message>
</context>
<context>
    <name>FileTypeForm</name>
    <message>
        <source>Create file type</source>
        <extracomment>The title of the dialog that asks for the extension of a new file type</extracomment>
        <translation>Créer un type de fichier</translation>
    </message>
    <message>
        <source>Enter extension of new file type to create:</source>
        <translation>Extension du nouveau type de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Extension</source>
        <extracomment>The field of the extension, as screen readers name it</extracomment>
        <translation>Extension</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the extension</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>FileUri</name>
    <message>
        <source>Forkwise opens local files only: %1</source>
        <translation>Forkwise n’ouvre que des fichiers locaux&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>GIO cannot be loaded: %1</source>
        <translation>GIO ne peut pas être chargé&#xa0;: %1</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>LaunchService</name>
    <message>
        <source>%1 is taken: another Forkwise service runs</source>
        <extracomment>%1 is the service&apos;s name on the session bus.</extracomment>
        <translation>%1 est pris&#xa0;: un autre service Forkwise est en cours d’exécution</translation>
    </message>
    <message>
        <source>no session bus to offer the service on</source>
        <extracomment>Said on the terminal after the program&apos;s name.</extracomment>
        <translation>aucun bus de session sur lequel offrir le service</translation>
    </message>
</context>
<context>
    <name>OpenWith</name>
    <message>
        <source>Unable to change %1: GLib, which the desktop reads it with, cannot read it (%2), so the desktop ignores it. Nothing was changed</source>
        <translation>Impossible de modifier %1&#xa0;: GLib, avec laquelle le bureau le lit, ne peut pas le lire (%2), et le bureau l’ignore donc. Rien n’a été modifié</translation>
    </message>
    <message>
        <source>its program %1 is not found on the PATH</source>
        <translation>son programme %1 est introuvable dans le PATH</translation>
    </message>
    <message>
        <source>GIO does not take it as an application</source>
        <translation>GIO ne l’accepte pas comme application</translation>
    </message>
    <message>
        <source>Unable to ask GIO for the defaults: %1</source>
        <translation>Impossible de demander à GIO les applications par défaut&#xa0;: %1</translation>
    </message>
    <message>
        <source>Forkwise cannot be offered under Open With: the desktop cannot use %1 (%2). Nothing was changed</source>
        <translation>Forkwise ne peut pas être proposé dans «&#xa0;Ouvrir avec&#xa0;»&#xa0;: le bureau ne peut pas utiliser %1 (%2). Rien n’a été modifié</translation>
    </message>
</context>
<context>
    <name>ProfileFile</name>
    <message>
        <source>Unable to read %1: another program kept changing it while it was read</source>
        <translation>Impossible de lire %1&#xa0;: un autre programme le modifiait sans cesse pendant la lecture</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <extracomment>%1 is the file&apos;s name (Forkwise.INI), %2 the system&apos;s reason.</extracomment>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy: another program has been changing it for more than %n seconds. Nothing was changed; try again when it is done</source>
        <translation>
            <numerusform>%1 est occupé&#xa0;: un autre programme le modifie depuis plus de %n&#xa0;seconde. Rien n’a été modifié&#xa0;; réessayez quand il aura terminé</numerusform>
            <numerusform>%1 est occupé&#xa0;: un autre programme le modifie depuis plus de %n&#xa0;secondes. Rien n’a été modifié&#xa0;; réessayez quand il aura terminé</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to write to %1: it is a mount point (a file mounted with --bind), and every change writes a new file in its place, which a mount point cannot take. Nothing was changed; mount the folder that holds it instead, or link to it</source>
        <translation>Impossible d’écrire dans %1&#xa0;: c’est un point de montage (un fichier monté avec --bind), et chaque modification écrit un nouveau fichier à sa place, ce qu’un point de montage ne permet pas. Rien n’a été modifié&#xa0;; montez plutôt le dossier qui le contient, ou créez un lien vers lui</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>il dépasse %1&#xa0;Mio</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>StartProgram</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the program&apos;s path, %2 the reason.</extracomment>
        <translation>Impossible de lancer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2 cannot be started (%3)</source>
        <translation>Impossible de lancer %1&#xa0;: %2 ne peut pas être lancé (%3)</translation>
    </message>
    <message>
        <source>the files are more than the system can pass to one program</source>
        <translation>les fichiers sont plus nombreux que ce que le système peut transmettre à un programme</translation>
    </message>
    <message>
        <source>the working directory %1 cannot be entered (%2)</source>
        <translation>impossible d’entrer dans le dossier de travail %1 (%2)</translation>
    </message>
    <message>
        <source>no application opens files of type %1</source>
        <translation>aucune application n’ouvre les fichiers de type %1</translation>
    </message>
</context>
<context>
    <name>StartupChecks</name>
    <message>
        <source>cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one</source>
        <extracomment>Said on the terminal after the program&apos;s name when no display can be reached.</extracomment>
        <translation>impossible de se connecter à un affichage&#xa0;: donnez à DISPLAY ou à WAYLAND_DISPLAY un affichage en cours d’exécution</translation>
    </message>
    <message>
        <source>the session bus starts the service in its activation environment, which needs the desktop session&apos;s DISPLAY or WAYLAND_DISPLAY; the session gives them to it with: %1</source>
        <extracomment>Said on the terminal after the program&apos;s name, after the missing display: %1 is the command.</extracomment>
        <translation>le bus de session démarre le service dans son environnement d’activation, qui a besoin du DISPLAY ou du WAYLAND_DISPLAY de la session de bureau&#xa0;; la session les lui donne avec&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TAppSelectForm</name>
    <message>
        <source>You must give the name of the application.</source>
        <translation>Vous devez indiquer le nom de l’application.</translation>
    </message>
    <message>
        <source>You must choose an application path and filename.</source>
        <translation>Vous devez choisir le chemin et le fichier de l’application.</translation>
    </message>
</context>
<context>
    <name>TConfigureForm</name>
    <message>
        <source>An application name cannot contain &quot;=&quot;.</source>
        <translation>Un nom d’application ne peut pas contenir «&#xa0;=&#xa0;».</translation>
    </message>
    <message>
        <source>A program path that begins or ends with a blank cannot be stored.</source>
        <translation>Un chemin de programme qui commence ou finit par une espace ne peut pas être enregistré.</translation>
    </message>
    <message>
        <source>File type %1 already has an application named %2.</source>
        <translation>Le type de fichier %1 a déjà une application nommée %2.</translation>
    </message>
    <message>
        <source>Copy file type</source>
        <extracomment>The title of the dialog that asks for the extension a file type is copied to.</extracomment>
        <translation>Copier le type de fichier</translation>
    </message>
    <message>
        <source>Enter extension of duplicate file type:</source>
        <translation>Extension du type de fichier copié&#xa0;:</translation>
    </message>
    <message>
        <source>You cannot copy a file type to a new file type with an extension already taken by another file type.</source>
        <translation>Impossible de copier un type de fichier vers une extension déjà prise par un autre type de fichier.</translation>
    </message>
    <message>
        <source>Do you really want to remove file type %1?</source>
        <translation>Voulez-vous vraiment supprimer le type de fichier %1&#xa0;?</translation>
    </message>
    <message>
        <source>Do you really want to remove the application %1 from the list?</source>
        <translation>Voulez-vous vraiment supprimer l’application %1 de la liste&#xa0;?</translation>
    </message>
    <message>
        <source>Applications for .%1</source>
        <extracomment>The label over the list of the selected file type&apos;s applications: %1 is its extension, such as TXT.</extracomment>
        <translation>Applications pour .%1</translation>
    </message>
    <message>
        <source>No more than 85 file types can be configured.</source>
        <translation>Il n’est pas possible de configurer plus de 85 types de fichiers.</translation>
    </message>
    <message>
        <source>The applications of file type %1 were changed elsewhere. They are shown again as they are stored now.</source>
        <translation>Les applications du type de fichier %1 ont été modifiées ailleurs. Elles sont de nouveau affichées telles qu’elles sont enregistrées.</translation>
    </message>
    <message numerus="yes">
        <source>The application name and path together may not be longer than %n characters.</source>
        <translation>
            <numerusform>Le nom et le chemin de l’application ne peuvent pas dépasser ensemble %n&#xa0;caractère.</numerusform>
            <numerusform>Le nom et le chemin de l’application ne peuvent pas dépasser ensemble %n&#xa0;caractères.</numerusform>
        </translation>
    </message>
    <message>
        <source>An application name cannot begin with &quot;;&quot;, &quot;#&quot; or &quot;[&quot;.</source>
        <translation>Un nom d’application ne peut pas commencer par «&#xa0;;&#xa0;», «&#xa0;#&#xa0;» ou «&#xa0;[&#xa0;».</translation>
    </message>
</context>
<context>
    <name>TDirectoryListBox</name>
    <message>
        <source>Opens the folder</source>
        <extracomment>What the Press action of a folder in the directory list does, as screen readers say it.</extracomment>
        <translation>Ouvre le dossier</translation>
    </message>
    <message>
        <source>Unable to open directory %1: %2</source>
        <translation>Impossible d’ouvrir le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>parent folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>dossier parent, niveau %1</translation>
    </message>
    <message>
        <source>current folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>dossier actuel, niveau %1</translation>
    </message>
    <message>
        <source>subfolder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>sous-dossier, niveau %1</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>Invalid file name - %1</source>
        <extracomment>%1 is the path of a program file that does not exist.</extracomment>
        <translation>Nom de fichier non valable - %1</translation>
    </message>
</context>
<context>
    <name>TFileTypeForm</name>
    <message>
        <source>You must specify a file extension.</source>
        <translation>Vous devez indiquer une extension de fichier.</translation>
    </message>
</context>
<context>
    <name>TLaunchForm</name>
    <message>
        <source>No Forkwise associations currently exist for the given file type.</source>
        <translation>Aucune association Forkwise n’existe actuellement pour ce type de fichier.</translation>
    </message>
    <message>
        <source>Key %1 starts it</source>
        <extracomment>Read by screen readers with a program of the launch window: the number key (%1, from 1 to 9) that starts it.</extracomment>
        <translation>La touche %1 la lance</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>Index de liste hors limites</translation>
    </message>
    <message>
        <source>Choose an application for %1</source>
        <extracomment>The launch window&apos;s caption, over the list of programs; %1 is the name of the file opened.</extracomment>
        <translation>Choisir une application pour «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Choose an application for %n files</source>
        <extracomment>The launch window&apos;s caption for several files of one type; %n is their number.</extracomment>
        <translation>
            <numerusform>Choisir une application pour %n fichier</numerusform>
            <numerusform>Choisir une application pour %n fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <extracomment>The minimize button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The close button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <extracomment>What the minimize button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Réduit la fenêtre</translation>
    </message>
    <message>
        <source>Minimizes %1</source>
        <extracomment>What the minimize button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Réduit %1</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <extracomment>What the close button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Ferme la fenêtre</translation>
    </message>
    <message>
        <source>Closes %1</source>
        <extracomment>What the close button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Ferme %1</translation>
    </message>
</context>
<context>
    <name>listbox</name>
    <message numerus="yes">
        <source>%1 of %n</source>
        <extracomment>An application&apos;s place in the list of a file type&apos;s applications, read by screen readers: &quot;2 of 3&quot; (%1 the place, %n the number of applications).</extracomment>
        <translation>
            <numerusform>%1 sur %n</numerusform>
            <numerusform>%1 sur %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Error</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports an error.</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a warning, such as a refused input.</extracomment>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Question</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a question.</extracomment>
        <translation>Question</translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a piece of information.</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Forkwise Configuration</source>
        <extracomment>The title of the message boxes of the configuration window and its dialogs.</extracomment>
        <translation>Configuration de Forkwise</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>The title of the message box that asks before a file type or an application is removed.</extracomment>
        <translation>Confirmation</translation>
    </message>
</context>
</TS>
