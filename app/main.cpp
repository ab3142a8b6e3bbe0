// Builds the application object and hands over to the start-up procedure.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include "core/access_code.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"

namespace tavro { int Main(); }

int main(int argc, char** argv) {
    // `tavro --access-code` prints the day's operator access code: the administrator's way to learn
    // it. It needs the installation's settings file, which only the installation's owner can read.
    if (argc == 2 && std::strcmp(argv[1], "--access-code") == 0) {
        QCoreApplication app(argc, argv);
        std::printf("%s\n", qPrintable(tavro::access_code_for(tavro::clock::today())));
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavro");
    QApplication::setOrganizationName("Tavro");
    tavro::quit_on_termination_signals();
    const int code = tavro::Main();
    tavro::shut_down();
    return code;
}
