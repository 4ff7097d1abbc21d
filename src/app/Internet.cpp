#include "app/Internet.h"

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"

bool gotoweb()
{
    ErrorScope scope(QStringLiteral("gotoweb"), QStringLiteral("Internet"), ErrorScope::Module);
    try {
        scope.step(10);
        if (Modal::openUrl(G().gURL)) return true;
        scope.step(20);
        const QString what = G().gURL.trimmed().isEmpty()
                                 ? QStringLiteral("There is no address to open.")
                                 : QStringLiteral("No browser could be started to open ") + G().gURL +
                                       QStringLiteral(". Open it by hand in a web browser.");
        frmMessage::Show(what + QStringLiteral(",1"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return false;
}

bool OpenHelp()
{
    G().gURL = ErrorReport::programFolder() + QStringLiteral("/HelpFile.html");
    return gotoweb();
}
