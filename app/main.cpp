// Builds the application object and hands over to the start-up procedure.
#include <QApplication>

namespace tavro { int Main(); }

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavro");
    QApplication::setOrganizationName("Tavro");
    return tavro::Main();
}
