<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AppSelectForm</name>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Application name:</source>
        <translation>Nom de l’application :</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nom de l’application</translation>
    </message>
    <message>
        <source>Application filename and path:</source>
        <translation>Fichier et chemin de l’application :</translation>
    </message>
    <message>
        <source>Application filename and path</source>
        <translation>Fichier et chemin de l’application</translation>
    </message>
    <message>
        <source>Program files in the chosen directory</source>
        <translation>Fichiers de programme du dossier choisi</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>The folders from the drive down to the chosen one, then its subfolders</source>
        <translation>Les dossiers du lecteur jusqu’au dossier choisi, puis ses sous-dossiers</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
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
        <source>Help:</source>
        <translation>Aide :</translation>
    </message>
    <message>
        <source>Use this dialog box to specify the name and file of an application. Type in the name (for example Notepad) under Application Name, and use the file, drive and directory selection boxes specify the program file.</source>
        <translation>Cette boîte de dialogue indique le nom et le fichier d’une application. Saisissez le nom (par exemple Éditeur) sous « Nom de l’application », et choisissez le fichier du programme avec les listes de fichiers, de lecteurs et de dossiers.</translation>
    </message>
</context>
<context>
    <name>ApplicationPlaces</name>
    <message>
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>My applications</source>
        <translation>Mes applications</translation>
    </message>
    <message>
        <source>Flatpak applications</source>
        <translation>Applications Flatpak</translation>
    </message>
    <message>
        <source>Snap applications</source>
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
        <translation>Impossible de lire %1 : c’est du texte UTF-16, et Forkwise ne lit que l’UTF-8 ; rien n’a été modifié. Enregistrez-le en UTF-8 pour l’utiliser</translation>
    </message>
    <message numerus="yes">
        <source>A value of more than %n bytes cannot be stored in %1</source>
        <translation>
            <numerusform>Une valeur de plus de %n octet ne peut pas être enregistrée dans %1</numerusform>
            <numerusform>Une valeur de plus de %n octets ne peut pas être enregistrée dans %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>License MIT: the LICENSE file that comes with the program.
</source>
        <translation>Licence MIT : le fichier LICENSE fourni avec le programme.
</translation>
    </message>
    <message>
        <source>forkwise: unknown option &apos;%1&apos;
To open a file of that name, put -- before it: forkwise -- &apos;%1&apos;
Try &apos;forkwise --help&apos; for more information.
</source>
        <translation>forkwise : option inconnue « %1 »
Pour ouvrir un fichier de ce nom, placez -- devant : forkwise -- &apos;%1&apos;
Essayez « forkwise --help » pour plus d’informations.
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
        <translation>Utilisation : forkwise [FICHIER]
  ou :  forkwise -- FICHIER
  ou :  forkwise --help | --version | --update-open-with | --remove-open-with
  ou :  forkwise --service[=SECONDES]
Ouvrir FICHIER avec l’un des programmes configurés pour son type.

Avec FICHIER, afficher les programmes configurés pour l’extension de FICHIER et
lancer celui choisi avec FICHIER. FICHIER est un chemin ou une URI file://. Sans
FICHIER, afficher la fenêtre de configuration, où l’on ajoute, copie, modifie et
supprime les types de fichiers et leurs programmes.

  --                  prendre l’argument suivant comme FICHIER, même s’il est
                      nommé comme une option
  --help              afficher cette aide et quitter
  --version           afficher la version et quitter
  --update-open-with  proposer dès maintenant Forkwise dans « Ouvrir avec » pour
                      les types de fichiers configurés, y compris ceux ajoutés
                      à la main aux associations, et quitter
  --remove-open-with  retirer toute ligne que Forkwise a écrite dans les
                      associations MIME, et quitter
  --service[=SECONDES] fonctionner comme le service D-Bus auquel les
                      gestionnaires de fichiers demandent d’ouvrir des fichiers ;
                      il s’arrête SECONDES (%3 par défaut) après la fermeture
                      de sa dernière fenêtre
Seul le premier argument peut être une option ; les suivants sont ignorés.

Les associations sont conservées dans %1.
Les gestionnaires de fichiers proposent Forkwise dans « Ouvrir avec » pour les
types MIME des types de fichiers configurés, listés dans %2, qui ne change que
lorsqu’un type de fichier est ajouté, copié ou supprimé, ou avec
--update-open-with.

Documentation complète : man forkwise
</translation>
    </message>
    <message>
        <source>forkwise: %1 is not installed where the desktop looks for it, in the applications folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.
</source>
        <translation>forkwise : %1 n’est pas installé là où le bureau le cherche, dans le dossier applications de $XDG_DATA_HOME ou de $XDG_DATA_DIRS : aucun type de fichier n’est proposé dans « Ouvrir avec ».
</translation>
    </message>
</context>
<context>
    <name>ConfigureForm</name>
    <message>
        <source>Forkwise configuration</source>
        <translation>Configuration de Forkwise</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Applications for </source>
        <translation>Applications pour </translation>
    </message>
    <message>
        <source>Add a file type, with its first application</source>
        <translation>Ajouter un type de fichier, avec sa première application</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter...</translation>
    </message>
    <message>
        <source>Copy the selected file type, with its applications, to a new extension</source>
        <translation>Copier le type de fichier sélectionné, avec ses applications, vers une nouvelle extension</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>&amp;Copier...</translation>
    </message>
    <message>
        <source>Remove the selected file type and its applications</source>
        <translation>Supprimer le type de fichier sélectionné et ses applications</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>In the order the launch window offers them; Ctrl+Up and Ctrl+Down move the selected application</source>
        <translation>Dans l’ordre où la fenêtre de lancement les propose ; Ctrl+Haut et Ctrl+Bas déplacent l’application sélectionnée</translation>
    </message>
    <message>
        <source>Add an application to the selected file type</source>
        <translation>Ajouter une application au type de fichier sélectionné</translation>
    </message>
    <message>
        <source>Ad&amp;d...</source>
        <translation>Ajo&amp;uter...</translation>
    </message>
    <message>
        <source>Edit the name and file of the selected application</source>
        <translation>Modifier le nom et le fichier de l’application sélectionnée</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>Remove the selected application from the selected file type</source>
        <translation>Retirer l’application sélectionnée du type de fichier sélectionné</translation>
    </message>
    <message>
        <source>Remov&amp;e</source>
        <translation>Supp&amp;rimer</translation>
    </message>
    <message>
        <source>&amp;Set as default application</source>
        <translation>Définir comme application par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Finish configuring</source>
        <translation>&amp;Terminer la configuration</translation>
    </message>
    <message>
        <source>Help:</source>
        <translation>Aide :</translation>
    </message>
    <message>
        <source>Use this dialog box to configure file associations.</source>
        <translation>Cette fenêtre configure les associations de fichiers.</translation>
    </message>
    <message>
        <source>On the left you can add file types (extensions, such as .DOC or .TXT), and select them in order to copy and remove them. </source>
        <translation>À gauche, vous ajoutez des types de fichiers (des extensions comme .DOC ou .TXT) et les sélectionnez pour les copier ou les supprimer. </translation>
    </message>
    <message>
        <source>On the right you can choose which programs you are offered when you double click a file of the selected file type in File Manager or Windows Explorer. You can add, edit and remove associations.</source>
        <translation>À droite, vous choisissez les programmes proposés quand vous double-cliquez sur un fichier du type sélectionné dans le gestionnaire de fichiers. Vous pouvez ajouter, modifier et supprimer des associations.</translation>
    </message>
    <message>
        <source>Applications, no file type chosen</source>
        <translation>Applications, aucun type de fichier choisi</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Unable to start %1: %2</source>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
</context>
<context>
    <name>FileMetadata</name>
    <message>
        <source>Unable to write to %1: it belongs to another user, and the new file that every change writes in its place would be yours, with other rights than the file has now. Nothing was changed</source>
        <translation>Impossible d’écrire dans %1 : il appartient à un autre utilisateur, et le nouveau fichier que chaque modification écrit à sa place serait le vôtre, avec d’autres droits que ceux du fichier actuel. Rien n’a été modifié</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its group %2, and another group would gain access to it. Nothing was changed</source>
        <translation>Impossible d’écrire dans %1 : le nouveau fichier que chaque modification écrit à sa place ne peut pas avoir son groupe %2, et un autre groupe y aurait accès. Rien n’a été modifié</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its attribute %2 (%3). Nothing was changed</source>
        <translation>Impossible d’écrire dans %1 : le nouveau fichier que chaque modification écrit à sa place ne peut pas avoir son attribut %2 (%3). Rien n’a été modifié</translation>
    </message>
</context>
<context>
    <name>FileTypeForm</name>
    <message>
        <source>Create file type</source>
        <translation>Créer un type de fichier</translation>
    </message>
    <message>
        <source>Enter extension of new file type to create:</source>
        <translation>Extension du nouveau type de fichier :</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>FileUri</name>
    <message>
        <source>Forkwise opens local files only: %1</source>
        <translation>Forkwise n’ouvre que des fichiers locaux : %1</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>GIO cannot be loaded: %1</source>
        <translation>GIO ne peut pas être chargé : %1</translation>
    </message>
</context>
<context>
    <name>LaunchForm</name>
    <message>
        <source>Choose an application for </source>
        <translation>Choisir une application pour </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>OpenWith</name>
    <message>
        <source>Unable to change %1: GLib, which the desktop reads it with, cannot read it (%2), so the desktop ignores it. Nothing was changed</source>
        <translation>Impossible de modifier %1 : GLib, avec laquelle le bureau le lit, ne peut pas le lire (%2), et le bureau l’ignore donc. Rien n’a été modifié</translation>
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
        <translation>Impossible de demander à GIO les applications par défaut : %1</translation>
    </message>
    <message>
        <source>Forkwise cannot be offered under Open With: the desktop cannot use %1 (%2). Nothing was changed</source>
        <translation>Forkwise ne peut pas être proposé dans « Ouvrir avec » : le bureau ne peut pas utiliser %1 (%2). Rien n’a été modifié</translation>
    </message>
</context>
<context>
    <name>ProfileFile</name>
    <message>
        <source>Unable to read %1: another program kept changing it while it was read</source>
        <translation>Impossible de lire %1 : un autre programme le modifiait sans cesse pendant la lecture</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy: another program has been changing it for more than %n seconds. Nothing was changed; try again when it is done</source>
        <translation>
            <numerusform>%1 est occupé : un autre programme le modifie depuis plus de %n seconde. Rien n’a été modifié ; réessayez quand il aura terminé</numerusform>
            <numerusform>%1 est occupé : un autre programme le modifie depuis plus de %n secondes. Rien n’a été modifié ; réessayez quand il aura terminé</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to write to %1: it is a mount point (a file mounted with --bind), and every change writes a new file in its place, which a mount point cannot take. Nothing was changed; mount the folder that holds it instead, or link to it</source>
        <translation>Impossible d’écrire dans %1 : c’est un point de montage (un fichier monté avec --bind), et chaque modification écrit un nouveau fichier à sa place, ce qu’un point de montage ne permet pas. Rien n’a été modifié ; montez plutôt le dossier qui le contient, ou créez un lien vers lui</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>il dépasse %1 Mio</translation>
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
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2 cannot be started (%3)</source>
        <translation>Impossible de lancer %1 : %2 ne peut pas être lancé (%3)</translation>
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
        <source>%1: cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one</source>
        <translation>%1 : impossible de se connecter à un affichage : donnez à DISPLAY ou WAYLAND_DISPLAY un affichage en cours d’exécution</translation>
    </message>
    <message>
        <source>%1: the session bus starts the service in its activation environment, which needs the desktop session&apos;s DISPLAY or WAYLAND_DISPLAY; the session gives them to it with: %2</source>
        <translation>%1 : le bus de session démarre le service dans son environnement d’activation, qui a besoin du DISPLAY ou du WAYLAND_DISPLAY de la session de bureau ; la session les lui donne avec : %2</translation>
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
        <translation>Un nom d’application ne peut pas contenir « = ».</translation>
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
        <translation>Copier le type de fichier</translation>
    </message>
    <message>
        <source>Enter extension of duplicate file type:</source>
        <translation>Extension du type de fichier copié :</translation>
    </message>
    <message>
        <source>You cannot copy a file type to a new file type with an extension already taken by another file type.</source>
        <translation>Impossible de copier un type de fichier vers une extension déjà prise par un autre type de fichier.</translation>
    </message>
    <message>
        <source>Do you really want to remove file type %1?</source>
        <translation>Voulez-vous vraiment supprimer le type de fichier %1 ?</translation>
    </message>
    <message>
        <source>Do you really want to remove the application %1 from the list?</source>
        <translation>Voulez-vous vraiment retirer l’application %1 de la liste ?</translation>
    </message>
    <message>
        <source>Applications for .%1</source>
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
            <numerusform>Le nom et le chemin de l’application ne peuvent pas dépasser ensemble %n caractère.</numerusform>
            <numerusform>Le nom et le chemin de l’application ne peuvent pas dépasser ensemble %n caractères.</numerusform>
        </translation>
    </message>
    <message>
        <source>An application name cannot begin with &quot;;&quot;, &quot;#&quot; or &quot;[&quot;.</source>
        <translation>Un nom d’application ne peut pas commencer par « ; », « # » ou « [ ».</translation>
    </message>
</context>
<context>
    <name>TDirectoryListBox</name>
    <message>
        <source>Opens the folder</source>
        <translation>Ouvre le dossier</translation>
    </message>
    <message>
        <source>Unable to open directory %1: %2</source>
        <translation>Impossible d’ouvrir le dossier %1 : %2</translation>
    </message>
    <message>
        <source>parent folder, level %1</source>
        <translation>dossier parent, niveau %1</translation>
    </message>
    <message>
        <source>current folder, level %1</source>
        <translation>dossier actuel, niveau %1</translation>
    </message>
    <message>
        <source>subfolder, level %1</source>
        <translation>sous-dossier, niveau %1</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>Invalid file name - %1</source>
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
        <translation>La touche %1 la lance</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>Index de liste hors limites</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <translation>Réduit la fenêtre</translation>
    </message>
    <message>
        <source>Minimizes %1</source>
        <translation>Réduit %1</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <translation>Ferme la fenêtre</translation>
    </message>
    <message>
        <source>Closes %1</source>
        <translation>Ferme %1</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Forkwise Configuration</source>
        <translation>Configuration de Forkwise</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
</context>
</TS>
