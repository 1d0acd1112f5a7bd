// Prints what QApplication leaves of its command line, one element a line after a line "left:",
// for test_qtoptions to compare with takeQtOptions().
#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::printf("left:\n");
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
