#include "platform/ModalSeam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/AppError.h"

namespace Modal {

namespace {
struct SeamState {
    bool testMode = false;
    QList<Handler> handlers;
    QStringList failures;
    QStringList urls;
    bool openUrlWorks = true;
    int showing = 0;
    QList<QPointer<QObject>> toDelete;  // closed windows waiting for the last modal thing to close
};
SeamState& state()
{
    static SeamState s;
    return s;
}

// Set on a dialog while exec() shows it.
const char* const kShowing = "halvoraShowing";

QString describe(QDialog* dialog)
{
    QString text = dialog->objectName() + QStringLiteral(" \"") + dialog->windowTitle() + QStringLiteral("\"");
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblText")))
        text += QStringLiteral(": ") + label->text();
    return text;
}

// http or https with a host, or mailto with an address.
bool isWebOrMailAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme != QLatin1String("mailto") || url.path().isEmpty()) return false;
    // Some mail programs attach a named file when asked to by the address: only the address's
    // ordinary fields are let through.
    static const QStringList fields{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                    QStringLiteral("subject"), QStringLiteral("body")};
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems();
    return std::all_of(items.begin(), items.end(),
                       [](const QPair<QString, QString>& item) { return fields.contains(item.first.toLower()); });
}
}  // namespace

int exec(QDialog* dialog)
{
    // A dialog already showing is not shown again inside itself (a handler reached from within it):
    // a nested exec of the same dialog is refused by Qt and would leave it half closed.
    if (dialog->property(kShowing).toBool()) return QDialog::Rejected;
    QPointer<QDialog> guard(dialog);
    struct Showing {
        QPointer<QDialog>& dialog;
        explicit Showing(QPointer<QDialog>& d) : dialog(d) { dialog->setProperty(kShowing, true); }
        ~Showing()
        {
            if (dialog) dialog->setProperty(kShowing, false);
        }
    } showing(guard);
    // A window that unloads when closed stays alive until control returns to the event loop, so the
    // caller can read what it left in its members right after this returns; it is deleted then.
    const bool unloads = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    int result = QDialog::Rejected;
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });
    struct Counted {
        Counted() { ++state().showing; }
        ~Counted()
        {
            if (--state().showing > 0) return;
            const QList<QPointer<QObject>> waiting = std::exchange(state().toDelete, {});
            for (const QPointer<QObject>& window : waiting)
                if (window) deleteWhenNoneShowing(window);
        }
    };
    std::optional<Counted> counted(std::in_place);

    if (!state().testMode) {
        result = dialog->exec();
    } else if (state().handlers.isEmpty()) {
        state().failures << QStringLiteral("unexpected modal window ") + describe(dialog);
        dialog->reject();
        result = QDialog::Rejected;
    } else {
        Handler handler = state().handlers.takeFirst();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        handler(dialog);
        if (guard && guard->isVisible()) {
            state().failures << QStringLiteral("the handler left open ") + describe(guard);
            guard->reject();
        }
    }
    // The answer of a later showing must not be written into this call's finished frame.
    QObject::disconnect(finished);
    counted.reset();
    if (guard && unloads) {
        guard->setProperty("halvoraCloseAsked", true);
        guard->hide();
        deleteWhenNoneShowing(guard);
    }
    return result;
}

void messageBox(const QString& text, const QString& title)
{
    QMessageBox box;
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    exec(&box);
}

void tellFailure(const std::exception& failure, const QString& title)
{
    const auto* error = dynamic_cast<const AppError*>(&failure);
    messageBox(error ? error->description() : QString::fromUtf8(failure.what()), title);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (state().testMode) dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (exec(&dialog) != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

UrlOpened openUrl(const QString& address)
{
    if (!isWebOrMailAddress(address)) return UrlOpened::NotWebOrMail;
    if (state().testMode) {
        state().urls << address;
        return state().openUrlWorks ? UrlOpened::Opened : UrlOpened::NoHandler;
    }
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::TolerantMode)) ? UrlOpened::Opened
                                                                                  : UrlOpened::NoHandler;
}

bool openDocument(const QString& path)
{
    if (path.trimmed().isEmpty()) return false;
    if (state().testMode) {
        state().urls << path;
        return state().openUrlWorks;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

int showing() { return state().showing; }

void deleteWhenNoneShowing(QObject* window)
{
    if (state().showing > 0) {
        if (!state().toDelete.contains(window)) state().toDelete << window;
        return;
    }
    // Posted rather than deleteLater(): a deletion put off once must still happen, and Qt may take a
    // second deleteLater() of the same object for one already under way.
    QCoreApplication::postEvent(window, new QDeferredDeleteEvent());
}

void setOpenUrlWorks(bool works) { state().openUrlWorks = works; }

void installErrorBox()
{
    ErrorReport::setSink([](const QString& text) { messageBox(text); });
}

void setTestMode(bool on) { state().testMode = on; }
bool testMode() { return state().testMode; }
void pushHandler(Handler handler) { state().handlers << std::move(handler); }
int pendingHandlers() { return state().handlers.size(); }
void clearHandlers()
{
    state().handlers.clear();
    state().openUrlWorks = true;
}

QStringList takeFailures()
{
    QStringList out;
    out.swap(state().failures);
    return out;
}

QStringList takeOpenedUrls()
{
    QStringList out;
    out.swap(state().urls);
    return out;
}

}  // namespace Modal
