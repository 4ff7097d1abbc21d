#include "app/Internet.h"

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"

void gotoweb()
{
    ErrorScope scope(QStringLiteral("gotoweb"), QStringLiteral("Internet"), ErrorScope::Module);
    try {
        scope.step(10);
        Modal::openUrl(G().gURL);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
