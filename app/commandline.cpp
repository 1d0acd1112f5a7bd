#include "app/commandline.h"

#include <algorithm>
#include <cstring>

namespace {

bool isSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

} // namespace

QByteArrayList commandArguments(int argc, const char* const* argv) {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray element(argv[i], qsizetype(std::strlen(argv[i])));
        if (!std::all_of(element.begin(), element.end(), isSeparator))
            arguments.append(element);
    }
    return arguments;
}
