/*
 * Creates the application, installs its font, then runs the event loop only when modMain::Main
 * succeeds; otherwise it exits with 1.
 */
#include <QApplication>

#include "platform/AppFont.h"
#include "shell/modMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvora"));
    AppFont::install();
    if (!modMain::Main(QApplication::applicationDirPath())) return 1;
    return QApplication::exec();
}
