/*
 * Splits the command line in place, in one pass: an element that matches one of the tables below
 * is copied to the result, and the others move down in argv to close the gaps. The tables differ
 * in what an option needs after it, so the order of the tests decides whether the next element is
 * a value or an argument.
 */
#include "app/qtoptions.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The options of Qt 6's application, its GUI and its X platform, by what follows them.
constexpr std::initializer_list<const char*> Flags = {"-reverse", "-widgetcount", "-testability", "-nograb",
                                                      "-dograb",  "-qdevel",      "-qdebug"};
// Taken with the element after them, or alone where none follows.
constexpr std::initializer_list<const char*> ValuedEvenAtTheEnd = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin",      "-qwindowgeometry",
    "-geometry", "-qwindowtitle",       "-title",         "-qwindowicon", "-icon"};
// Taken only with an element after them.
constexpr std::initializer_list<const char*> Valued = {"-style",   "-stylesheet", "-session",
                                                       "-display", "-name",       "-visual"};
// Taken with their value after "=".
constexpr std::initializer_list<const char*> ValuedWithEquals = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

bool isOneOf(const QByteArray& option, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return option == name; });
}

bool startsWithOneOf(const QByteArray& option, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return option.startsWith(name); });
}

} // namespace

// With argv "forkwise --platform xcb a.txt", the second and third elements are copied to the
// result, a.txt moves to argv[1], argc becomes 2 and argv[2] null.
QtOptions takeQtOptions(int& argc, char** argv) {
    QtOptions taken;
    if (argc < 1)
        return taken;
    int kept = 1;
    int i = 1;
    for (; i < argc; ++i) {
        const QByteArray element(argv[i]);
        if (element == "--")
            break;
        // Qt reads "--style" as "-style".
        const QByteArray option = element.startsWith("--") ? element.mid(1) : element;
        const bool hasNext = i + 1 < argc;
        if (isOneOf(option, Flags) || startsWithOneOf(option, ValuedWithEquals)) {
            taken.arguments.append(element);
        } else if (isOneOf(option, ValuedEvenAtTheEnd) || (hasNext && isOneOf(option, Valued))) {
            taken.arguments.append(element);
            // The value is taken whatever it looks like: in "-title -- a" the "--" is the title
            // and does not end the options.
            if (hasNext) {
                taken.arguments.append(QByteArray(argv[++i]));
                if (option == "-platformtheme")
                    taken.platformTheme = taken.arguments.constLast();
            }
        } else {
            // kept never exceeds i, so this overwrites no element still to be read.
            argv[kept++] = argv[i];
        }
    }
    // After a "--", i still points at it, so the "--" itself is kept for the program's own parser.
    for (; i < argc; ++i)
        argv[kept++] = argv[i];
    argc = kept;
    argv[argc] = nullptr;
    return taken;
}
