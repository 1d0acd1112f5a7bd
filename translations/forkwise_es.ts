<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppSelectForm</name>
    <message>
        <source>Application</source>
        <extracomment>The title of the dialog that names an application and picks its program file</extracomment>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Application name:</source>
        <extracomment>The label over the field of the application&apos;s name</extracomment>
        <translation>Nombre de la aplicación:</translation>
    </message>
    <message>
        <source>Application name</source>
        <extracomment>The field of the application&apos;s name, as screen readers name it: its label without the colon</extracomment>
        <translation>Nombre de la aplicación</translation>
    </message>
    <message>
        <source>Application filename and path:</source>
        <extracomment>The label over the list of program files</extracomment>
        <translation>Archivo y ruta de la aplicación:</translation>
    </message>
    <message>
        <source>Application filename and path</source>
        <extracomment>The list of program files, as screen readers name it: its label without the colon</extracomment>
        <translation>Archivo y ruta de la aplicación</translation>
    </message>
    <message>
        <source>Program files in the chosen directory</source>
        <translation>Archivos de programa de la carpeta elegida</translation>
    </message>
    <message>
        <source>Directory</source>
        <extracomment>The list of folders, as screen readers name it</extracomment>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>The folders from the drive down to the chosen one, then its subfolders</source>
        <translation>Las carpetas desde la unidad hasta la elegida, y luego sus subcarpetas</translation>
    </message>
    <message>
        <source>Drive</source>
        <extracomment>The list of drives and of the places of installed applications, as screen readers name it</extracomment>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the name and the program file</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help text</extracomment>
        <translation>Ayuda:</translation>
    </message>
    <message>
        <source>Use this dialog box to specify the name and file of an application. Type in the name (for example Notepad) under Application Name, and use the file, drive and directory selection boxes to specify the program file.</source>
        <translation>Use este cuadro de diálogo para indicar el nombre y el archivo de una aplicación. Escriba el nombre (por ejemplo Editor) en «Nombre de la aplicación» y elija el archivo del programa con las listas de archivos, unidades y carpetas.</translation>
    </message>
</context>
<context>
    <name>ApplicationPlaces</name>
    <message>
        <source>Applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the system&apos;s installed applications.</extracomment>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>My applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the user&apos;s own installed applications.</extracomment>
        <translation>Mis aplicaciones</translation>
    </message>
    <message>
        <source>Flatpak applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Flatpak installed, for the system or for the user.</extracomment>
        <translation>Aplicaciones Flatpak</translation>
    </message>
    <message>
        <source>Snap applications</source>
        <extracomment>A place in the application dialog&apos;s drive list: the folder of the applications Snap installed.</extracomment>
        <translation>Aplicaciones Snap</translation>
    </message>
</context>
<context>
    <name>AssocFile</name>
    <message>
        <source>Line breaks and NUL characters cannot be stored in %1</source>
        <translation>Los saltos de línea y los caracteres NUL no se pueden guardar en %1</translation>
    </message>
    <message>
        <source>The entry %1=%2 cannot be stored in %3</source>
        <translation>La entrada %1=%2 no se puede guardar en %3</translation>
    </message>
    <message>
        <source>The section name %1 cannot be stored in %2</source>
        <translation>El nombre de sección %1 no se puede guardar en %2</translation>
    </message>
    <message>
        <source>Unable to read %1: it is UTF-16 text, and Forkwise reads only UTF-8; nothing was changed. Save it as UTF-8 to use it</source>
        <translation>No se puede leer %1: es texto UTF-16 y Forkwise solo lee UTF-8; no se ha cambiado nada. Guárdelo como UTF-8 para usarlo</translation>
    </message>
    <message numerus="yes">
        <source>A value of more than %n bytes cannot be stored in %1</source>
        <translation>
            <numerusform>Un valor de más de %n&#xa0;byte no se puede guardar en %1</numerusform>
            <numerusform>Un valor de más de %n&#xa0;bytes no se puede guardar en %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>License MIT: the LICENSE file that comes with the program.
</source>
        <translation>Licencia MIT: el archivo LICENSE que acompaña al programa.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the option that was given.</extracomment>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>To open a file of that name, put -- before it: forkwise -- &apos;%1&apos;</source>
        <translation>Para abrir un archivo con ese nombre, ponga -- delante: forkwise -- &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;forkwise --help&apos; for more information.</source>
        <translation>Pruebe «forkwise --help» para más información.</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;No space left on device&quot;.</extracomment>
        <translation>error de escritura: %1</translation>
    </message>
    <message>
        <source>%1 is not installed where the desktop looks for it, in the applications folder of $XDG_DATA_HOME or $XDG_DATA_DIRS: no file type is offered under Open With.</source>
        <extracomment>Said on the terminal after the program&apos;s name: %1 is the file entry&apos;s name.</extracomment>
        <translation>%1 no está instalado donde el escritorio lo busca, en la carpeta applications de $XDG_DATA_HOME o de $XDG_DATA_DIRS: no se ofrece ningún tipo de archivo en «Abrir con».</translation>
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
        <translation>Uso: forkwise [ARCHIVO]...
  o:   forkwise -- ARCHIVO...
  o:   forkwise --help | --version | --update-open-with | --remove-open-with
  o:   forkwise --service[=SEGUNDOS]
Abrir ARCHIVO con uno de varios programas configurados para su tipo.

Con ARCHIVO, mostrar los programas configurados para la extensión de ARCHIVO e
iniciar el elegido con ARCHIVO. ARCHIVO es una ruta o un URI file://. Varios
archivos dan una ventana para cada tipo de archivo entre ellos, cuyo programa
elegido recibe todos los archivos de ese tipo. Sin ARCHIVO, mostrar la ventana
de configuración, donde se añaden, copian, editan y quitan los tipos de archivo
y sus programas.

  --                  tomar los argumentos siguientes como ARCHIVOs, aunque se
                      llamen como una opción
  --help              mostrar esta ayuda y salir
  --version           mostrar la versión y salir
  --update-open-with  ofrecer ahora Forkwise en «Abrir con» para los tipos de
                      archivo configurados, también los añadidos a mano a las
                      asociaciones, y salir
  --remove-open-with  retirar cada línea que Forkwise escribió en las
                      asociaciones MIME, y salir
  --service[=SEGUNDOS] funcionar como el servicio D-Bus al que los gestores de
                      archivos piden abrir archivos; termina SEGUNDOS
                      (predeterminado: %3) después de cerrarse su última ventana
Solo el primer argumento puede ser una opción.
Las opciones propias de Qt, como -style o -platform, van a Qt, como en todo
programa Qt.

Las asociaciones se guardan en %1.
Los gestores de archivos ofrecen Forkwise en «Abrir con» para los tipos MIME de
los tipos de archivo configurados, listados en %2, que solo cambia cuando se
añade, copia o quita un tipo de archivo, o con --update-open-with.

Documentación completa: man forkwise
</translation>
    </message>
</context>
<context>
    <name>ConfigureForm</name>
    <message>
        <source>Forkwise configuration</source>
        <extracomment>The title of the configuration window</extracomment>
        <translation>Configuración de Forkwise</translation>
    </message>
    <message>
        <source>File types</source>
        <extracomment>The label over the list of file types (extensions), and the list&apos;s name for screen readers</extracomment>
        <translation>Tipos de archivo</translation>
    </message>
    <message>
        <source>Add a file type, with its first application</source>
        <translation>Añadir un tipo de archivo, con su primera aplicación</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <extracomment>A button under the file types: adds a file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Añadir...</translation>
    </message>
    <message>
        <source>Copy the selected file type, with its applications, to a new extension</source>
        <translation>Copiar el tipo de archivo seleccionado, con sus aplicaciones, a una extensión nueva</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <extracomment>A button under the file types: copies the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Copiar...</translation>
    </message>
    <message>
        <source>Remove the selected file type and its applications</source>
        <translation>Quitar el tipo de archivo seleccionado y sus aplicaciones</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <extracomment>A button under the file types: removes the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>In the order the launch window offers them; Ctrl+Up and Ctrl+Down move the selected application</source>
        <translation>En el orden en que los ofrece la ventana de inicio; Ctrl+Arriba y Ctrl+Abajo mueven la aplicación seleccionada</translation>
    </message>
    <message>
        <source>Add an application to the selected file type</source>
        <translation>Añadir una aplicación al tipo de archivo seleccionado</translation>
    </message>
    <message>
        <source>Ad&amp;d...</source>
        <extracomment>A button under the applications: adds an application to the selected file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Aña&amp;dir...</translation>
    </message>
    <message>
        <source>Edit the name and file of the selected application</source>
        <translation>Editar el nombre y el archivo de la aplicación seleccionada</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <extracomment>A button under the applications: edits the selected one. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>Remove the selected application from the selected file type</source>
        <translation>Quitar la aplicación seleccionada del tipo de archivo seleccionado</translation>
    </message>
    <message>
        <source>Remov&amp;e</source>
        <extracomment>A button under the applications: removes the selected one from the file type. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>Quita&amp;r</translation>
    </message>
    <message>
        <source>&amp;Set as default application</source>
        <extracomment>A button, always disabled. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>E&amp;stablecer como aplicación predeterminada</translation>
    </message>
    <message>
        <source>&amp;Finish configuring</source>
        <extracomment>A button: closes the window. &amp; marks the access key, which must be unique in the window</extracomment>
        <translation>&amp;Terminar la configuración</translation>
    </message>
    <message>
        <source>Help:</source>
        <extracomment>The title of the box around the help texts</extracomment>
        <translation>Ayuda:</translation>
    </message>
    <message>
        <source>Use this dialog box to configure file associations.</source>
        <translation>Use esta ventana para configurar las asociaciones de archivos.</translation>
    </message>
    <message>
        <source>On the left you can add file types (extensions, such as .DOC or .TXT), and select them in order to copy and remove them. </source>
        <translation>A la izquierda puede añadir tipos de archivo (extensiones como .DOC o .TXT) y seleccionarlos para copiarlos o quitarlos. </translation>
    </message>
    <message>
        <source>Applications, no file type chosen</source>
        <translation>Aplicaciones, ningún tipo de archivo elegido</translation>
    </message>
    <message>
        <source>Applications</source>
        <extracomment>The label over the list of applications while no file type is chosen</extracomment>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>On the right you can choose which programs you are offered when you double click a file of the selected file type in your file manager. You can add, edit and remove associations.</source>
        <translation>A la derecha puede elegir qué programas se le ofrecen al hacer doble clic en un archivo del tipo seleccionado en su gestor de archivos. Puede añadir, editar y quitar asociaciones.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the desktop entry&apos;s path, %2 why it cannot be used.</extracomment>
        <translation>No se puede iniciar %1: %2</translation>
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
        <translation>No se puede escribir en %1: pertenece a otro usuario, y el archivo nuevo que cada cambio escribe en su lugar sería suyo, con otros permisos que los que tiene ahora el archivo. No se ha cambiado nada</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its group %2, and another group would gain access to it. Nothing was changed</source>
        <translation>No se puede escribir en %1: el archivo nuevo que cada cambio escribe en su lugar no puede tener su grupo %2, y otro grupo tendría acceso a él. No se ha cambiado nada</translation>
    </message>
    <message>
        <source>Unable to write to %1: the new file that every change writes in its place cannot have its attribute %2 (%3). Nothing was changed</source>
        <translation>No se puede escribir en %1: el archivo nuevo que cada cambio escribe en su lugar no puede tener su atributo %2 (%3). No se ha cambiado nada</translation>
    </message>
</context>
<context>
    <name>FileTypeForm</name>
    <message>
        <source>Create file type</source>
        <extracomment>The title of the dialog that asks for the extension of a new file type</extracomment>
        <translation>Crear tipo de archivo</translation>
    </message>
    <message>
        <source>Enter extension of new file type to create:</source>
        <translation>Extensión del nuevo tipo de archivo:</translation>
    </message>
    <message>
        <source>Extension</source>
        <extracomment>The field of the extension, as screen readers name it</extracomment>
        <translation>Extensión</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>A button: takes the extension</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the dialog, changing nothing</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>FileUri</name>
    <message>
        <source>Forkwise opens local files only: %1</source>
        <translation>Forkwise solo abre archivos locales: %1</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>GIO cannot be loaded: %1</source>
        <translation>No se puede cargar GIO: %1</translation>
    </message>
</context>
<context>
    <name>LaunchForm</name>
    <message>
        <source>OK</source>
        <extracomment>A button: starts the selected program with the file</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button: closes the window, starting nothing</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>LaunchService</name>
    <message>
        <source>%1 is taken: another Forkwise service runs</source>
        <extracomment>%1 is the service&apos;s name on the session bus.</extracomment>
        <translation>%1 está ocupado: ya se ejecuta otro servicio de Forkwise</translation>
    </message>
    <message>
        <source>no session bus to offer the service on</source>
        <extracomment>Said on the terminal after the program&apos;s name.</extracomment>
        <translation>no hay bus de sesión en el que ofrecer el servicio</translation>
    </message>
</context>
<context>
    <name>OpenWith</name>
    <message>
        <source>Unable to change %1: GLib, which the desktop reads it with, cannot read it (%2), so the desktop ignores it. Nothing was changed</source>
        <translation>No se puede cambiar %1: GLib, con la que el escritorio lo lee, no puede leerlo (%2), así que el escritorio lo pasa por alto. No se cambió nada</translation>
    </message>
    <message>
        <source>its program %1 is not found on the PATH</source>
        <translation>su programa %1 no se encuentra en el PATH</translation>
    </message>
    <message>
        <source>GIO does not take it as an application</source>
        <translation>GIO no lo acepta como aplicación</translation>
    </message>
    <message>
        <source>Unable to ask GIO for the defaults: %1</source>
        <translation>No se puede preguntar a GIO por las aplicaciones predeterminadas: %1</translation>
    </message>
    <message>
        <source>Forkwise cannot be offered under Open With: the desktop cannot use %1 (%2). Nothing was changed</source>
        <translation>Forkwise no se puede ofrecer en «Abrir con»: el escritorio no puede usar %1 (%2). No se cambió nada</translation>
    </message>
</context>
<context>
    <name>ProfileFile</name>
    <message>
        <source>Unable to read %1: another program kept changing it while it was read</source>
        <translation>No se puede leer %1: otro programa lo modificaba continuamente mientras se leía</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <extracomment>%1 is the file&apos;s name (Forkwise.INI), %2 the system&apos;s reason.</extracomment>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy: another program has been changing it for more than %n seconds. Nothing was changed; try again when it is done</source>
        <translation>
            <numerusform>%1 está ocupado: otro programa lo está cambiando desde hace más de %n&#xa0;segundo. No se ha cambiado nada; vuelva a intentarlo cuando termine</numerusform>
            <numerusform>%1 está ocupado: otro programa lo está cambiando desde hace más de %n&#xa0;segundos. No se ha cambiado nada; vuelva a intentarlo cuando termine</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to write to %1: it is a mount point (a file mounted with --bind), and every change writes a new file in its place, which a mount point cannot take. Nothing was changed; mount the folder that holds it instead, or link to it</source>
        <translation>No se puede escribir en %1: es un punto de montaje (un archivo montado con --bind), y cada cambio escribe un archivo nuevo en su lugar, lo que un punto de montaje no admite. No se ha cambiado nada; monte en su lugar la carpeta que lo contiene, o cree un enlace a él</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>ocupa más de %1&#xa0;MiB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>StartProgram</name>
    <message>
        <source>Unable to start %1: %2</source>
        <extracomment>%1 is the program&apos;s path, %2 the reason.</extracomment>
        <translation>No se puede iniciar %1: %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2 cannot be started (%3)</source>
        <translation>No se puede iniciar %1: %2 no se puede iniciar (%3)</translation>
    </message>
    <message>
        <source>the files are more than the system can pass to one program</source>
        <translation>hay más archivos de los que el sistema puede pasar a un programa</translation>
    </message>
    <message>
        <source>the working directory %1 cannot be entered (%2)</source>
        <translation>no se puede entrar en la carpeta de trabajo %1 (%2)</translation>
    </message>
    <message>
        <source>no application opens files of type %1</source>
        <translation>ninguna aplicación abre archivos de tipo %1</translation>
    </message>
</context>
<context>
    <name>StartupChecks</name>
    <message>
        <source>cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one</source>
        <extracomment>Said on the terminal after the program&apos;s name when no display can be reached.</extracomment>
        <translation>no se puede conectar a una pantalla: establezca DISPLAY o WAYLAND_DISPLAY en una pantalla en ejecución</translation>
    </message>
    <message>
        <source>the session bus starts the service in its activation environment, which needs the desktop session&apos;s DISPLAY or WAYLAND_DISPLAY; the session gives them to it with: %1</source>
        <extracomment>Said on the terminal after the program&apos;s name, after the missing display: %1 is the command.</extracomment>
        <translation>el bus de sesión inicia el servicio en su entorno de activación, que necesita el DISPLAY o el WAYLAND_DISPLAY de la sesión de escritorio; la sesión se los da con: %1</translation>
    </message>
</context>
<context>
    <name>TAppSelectForm</name>
    <message>
        <source>You must give the name of the application.</source>
        <translation>Debe indicar el nombre de la aplicación.</translation>
    </message>
    <message>
        <source>You must choose an application path and filename.</source>
        <translation>Debe elegir la ruta y el archivo de la aplicación.</translation>
    </message>
</context>
<context>
    <name>TConfigureForm</name>
    <message>
        <source>An application name cannot contain &quot;=&quot;.</source>
        <translation>Un nombre de aplicación no puede contener «=».</translation>
    </message>
    <message>
        <source>A program path that begins or ends with a blank cannot be stored.</source>
        <translation>No se puede guardar una ruta de programa que empiece o termine con un espacio.</translation>
    </message>
    <message>
        <source>File type %1 already has an application named %2.</source>
        <translation>El tipo de archivo %1 ya tiene una aplicación llamada %2.</translation>
    </message>
    <message>
        <source>Copy file type</source>
        <extracomment>The title of the dialog that asks for the extension a file type is copied to.</extracomment>
        <translation>Copiar tipo de archivo</translation>
    </message>
    <message>
        <source>Enter extension of duplicate file type:</source>
        <translation>Extensión del tipo de archivo copiado:</translation>
    </message>
    <message>
        <source>You cannot copy a file type to a new file type with an extension already taken by another file type.</source>
        <translation>No se puede copiar un tipo de archivo a una extensión que ya tiene otro tipo de archivo.</translation>
    </message>
    <message>
        <source>Do you really want to remove file type %1?</source>
        <translation>¿Seguro que quiere quitar el tipo de archivo %1?</translation>
    </message>
    <message>
        <source>Do you really want to remove the application %1 from the list?</source>
        <translation>¿Seguro que quiere quitar la aplicación %1 de la lista?</translation>
    </message>
    <message>
        <source>Applications for .%1</source>
        <extracomment>The label over the list of the selected file type&apos;s applications: %1 is its extension, such as TXT.</extracomment>
        <translation>Aplicaciones para .%1</translation>
    </message>
    <message>
        <source>No more than 85 file types can be configured.</source>
        <translation>No se pueden configurar más de 85 tipos de archivo.</translation>
    </message>
    <message>
        <source>The applications of file type %1 were changed elsewhere. They are shown again as they are stored now.</source>
        <translation>Las aplicaciones del tipo de archivo %1 se han cambiado en otro lugar. Se muestran de nuevo tal como están guardadas ahora.</translation>
    </message>
    <message numerus="yes">
        <source>The application name and path together may not be longer than %n characters.</source>
        <translation>
            <numerusform>El nombre y la ruta de la aplicación no pueden sumar más de %n&#xa0;carácter.</numerusform>
            <numerusform>El nombre y la ruta de la aplicación no pueden sumar más de %n&#xa0;caracteres.</numerusform>
        </translation>
    </message>
    <message>
        <source>An application name cannot begin with &quot;;&quot;, &quot;#&quot; or &quot;[&quot;.</source>
        <translation>Un nombre de aplicación no puede empezar por «;», por «#» ni por «[».</translation>
    </message>
</context>
<context>
    <name>TDirectoryListBox</name>
    <message>
        <source>Opens the folder</source>
        <extracomment>What the Press action of a folder in the directory list does, as screen readers say it.</extracomment>
        <translation>Abre la carpeta</translation>
    </message>
    <message>
        <source>Unable to open directory %1: %2</source>
        <translation>No se puede abrir la carpeta %1: %2</translation>
    </message>
    <message>
        <source>parent folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>carpeta superior, nivel %1</translation>
    </message>
    <message>
        <source>current folder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>carpeta actual, nivel %1</translation>
    </message>
    <message>
        <source>subfolder, level %1</source>
        <extracomment>What screen readers say of an entry of the directory list after its name: %1 is its depth, 1 for the drive&apos;s top folder.</extracomment>
        <translation>subcarpeta, nivel %1</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>Invalid file name - %1</source>
        <extracomment>%1 is the path of a program file that does not exist.</extracomment>
        <translation>Nombre de archivo no válido - %1</translation>
    </message>
</context>
<context>
    <name>TFileTypeForm</name>
    <message>
        <source>You must specify a file extension.</source>
        <translation>Debe indicar una extensión de archivo.</translation>
    </message>
</context>
<context>
    <name>TLaunchForm</name>
    <message>
        <source>No Forkwise associations currently exist for the given file type.</source>
        <translation>No existe ninguna asociación de Forkwise para este tipo de archivo.</translation>
    </message>
    <message>
        <source>Key %1 starts it</source>
        <extracomment>Read by screen readers with a program of the launch window: the number key (%1, from 1 to 9) that starts it.</extracomment>
        <translation>La tecla %1 la inicia</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>Índice de lista fuera de rango</translation>
    </message>
    <message>
        <source>Choose an application for %1</source>
        <extracomment>The launch window&apos;s caption, over the list of programs; %1 is the name of the file opened.</extracomment>
        <translation>Elija una aplicación para «%1»</translation>
    </message>
    <message numerus="yes">
        <source>Choose an application for %n files</source>
        <extracomment>The launch window&apos;s caption for several files of one type; %n is their number.</extracomment>
        <translation>
            <numerusform>Elija una aplicación para %n archivo</numerusform>
            <numerusform>Elija una aplicación para %n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <extracomment>The minimize button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The close button of the title bar Forkwise draws where the compositor draws none, as screen readers name it.</extracomment>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <extracomment>What the minimize button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Minimiza la ventana</translation>
    </message>
    <message>
        <source>Minimizes %1</source>
        <extracomment>What the minimize button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Minimiza %1</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <extracomment>What the close button does, as screen readers say it, for a window without a title.</extracomment>
        <translation>Cierra la ventana</translation>
    </message>
    <message>
        <source>Closes %1</source>
        <extracomment>What the close button does, as screen readers say it: %1 is the window&apos;s title.</extracomment>
        <translation>Cierra %1</translation>
    </message>
</context>
<context>
    <name>listbox</name>
    <message numerus="yes">
        <source>%1 of %n</source>
        <extracomment>An application&apos;s place in the list of a file type&apos;s applications, read by screen readers: &quot;2 of 3&quot; (%1 the place, %n the number of applications).</extracomment>
        <translation>
            <numerusform>%1 de %n</numerusform>
            <numerusform>%1 de %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Error</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports an error.</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a warning, such as a refused input.</extracomment>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Question</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a question.</extracomment>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>What a message box&apos;s icon shows, read by screen readers with the box: it reports a piece of information.</extracomment>
        <translation>Información</translation>
    </message>
    <message>
        <source>Forkwise Configuration</source>
        <extracomment>The title of the message boxes of the configuration window and its dialogs.</extracomment>
        <translation>Configuración de Forkwise</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>The title of the message box that asks before a file type or an application is removed.</extracomment>
        <translation>Confirmación</translation>
    </message>
</context>
</TS>
