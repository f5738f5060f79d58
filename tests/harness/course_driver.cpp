// course-driver: replays a learner's path through the course headless, from a script.
#include "DriverScript.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            QTextStream(stdout) << DriverScript::help();
            return 0;
        }
        QTextStream(stderr) << "course-driver: unknown option '" << argv[i] << "' (see --help)\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setOrganizationName(QStringLiteral("EMRK-Kurs"));
    QApplication::setApplicationName(QStringLiteral("course-driver"));
    QApplication app(argc, argv);
    QTextStream in(stdin), out(stdout), err(stderr);
    DriverScript script(out, err);
    return script.run(in);
}
