#include "app/Internet.h"

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"

namespace {
const ErrorTrap trap{QStringLiteral("Internet"), ErrorScope::Module};
}  // namespace

bool gotoweb()
{
    return trap("gotoweb", [&](ErrorScope& scope) {
        scope.step(10);
        if (Modal::openUrl(G().gURL)) return true;
        scope.step(20);
        const QString what = G().gURL.trimmed().isEmpty()
                                 ? QStringLiteral("There is no address to open.")
                                 : QStringLiteral("No browser could be started to open ") + G().gURL + QLatin1Char('.');
        frmMessage::Show(what + QStringLiteral(",1"));
        return false;
    });
}

bool OpenHelp()
{
    G().gURL = ErrorReport::programFolder() + QStringLiteral("/HelpFile.html");
    return gotoweb();
}
