#include "app/Internet.h"

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"

namespace {
QString helpFile() { return ErrorReport::programFolder() + QStringLiteral("/HelpFile.html"); }
const ErrorTrap trap{QStringLiteral("Internet"), ErrorScope::Module};
}  // namespace

bool gotoweb()
{
    return trap("gotoweb", [&](ErrorScope& scope) {
        scope.step(10);
        const QString address = G().gURL;
        QString what;
        if (address.trimmed().isEmpty()) {
            what = QStringLiteral("There is no address to open.");
        } else {
            // The help file is the one document of the program's own that opens; every other address
            // is a stored one and must be a web or mail address.
            Modal::UrlOpened opened = Modal::UrlOpened::NoHandler;
            if (address != helpFile())
                opened = Modal::openUrl(address);
            else if (Modal::openDocument(address))
                opened = Modal::UrlOpened::Opened;
            if (opened == Modal::UrlOpened::Opened) return true;
            if (opened == Modal::UrlOpened::NotWebOrMail)
                what = QStringLiteral(
                    "Only web and mail addresses (beginning with http://, https:// or mailto:) can be opened.");
            else if (address == helpFile())
                what = QStringLiteral("No browser could be started to open ") + address +
                       QStringLiteral(". Open it by hand in a web browser.");
            else  // a stored address may be of any length: the message quotes its beginning
                what = QStringLiteral("No browser could be started to open ") +
                       LongText::line(address, LongText::kQuote) + QLatin1Char('.');
        }
        scope.step(20);
        frmMessage::Show(what + QStringLiteral(",1"));
        return false;
    });
}

bool OpenHelp()
{
    G().gURL = helpFile();
    return gotoweb();
}
