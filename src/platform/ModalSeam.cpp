#include "platform/ModalSeam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/AppError.h"
#include "platform/SaidInAction.h"

namespace Modal {

namespace {
struct SeamState {
    bool testMode = false;
    QList<Handler> handlers;
    QStringList failures;
    QStringList urls;
    bool openUrlWorks = true;
    QList<quint64> frames;              // the number of each modal thing showing, innermost last
    quint64 lastFrame = 0;              // the number given to the modal thing shown last
    QList<QPointer<QObject>> toDelete;  // closed windows waiting for a modal thing to close
    QList<quint64> waits;               // the frames that are waits (Wait), not modal things shown
    QPointer<QWidget> handedBack;       // the window a modal thing closed last gave the keys back to
};
SeamState& state()
{
    static SeamState s;
    return s;
}

// Set on a dialog while exec() shows it.
const char* const kShowing = "halvoraShowing";
// The number of the last modal thing shown before a window was opened.
const char* const kOpenedAfter = "halvoraOpenedAfter";

// Deletes its window when it is deleted itself. Its own deleteLater() is what puts the window's
// deletion off: Qt runs it only once control is back in the event loop that was running when it was
// asked for, never in a loop a handler still on the stack starts later (as a queued call would be),
// and a new object's deleteLater() always counts, where Qt may let a window's second one go unheard.
class Disposer : public QObject {
public:
    explicit Disposer(QObject* window) : m_window(window) {}
    ~Disposer() override
    {
        if (!m_window) return;
        // A modal thing shown since may hold one of the window's handlers: wait for it instead.
        if (mayHoldHandlerOf(m_window))
            deleteWhenFree(m_window);
        else
            delete m_window.data();
    }

private:
    QPointer<QObject> m_window;
};

// Hands the windows no modal thing holds any more to a disposer each.
void releaseWaiting()
{
    QList<QPointer<QObject>>& waiting = state().toDelete;
    for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
        if (waiting[i] && mayHoldHandlerOf(waiting[i])) continue;
        const QPointer<QObject> window = waiting.takeAt(i);
        if (window) (new Disposer(window))->deleteLater();
    }
}

// Drops the person's input while the innermost frame is a wait: keys and clicks, from the window system
// or a test alike. A window's close goes through (the handler waiting learns of it and stops).
class InputDrop : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const SeamState& s = state();
        if (s.frames.isEmpty() || !s.waits.contains(s.frames.last())) return QObject::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                event->accept();  // taken as a key of its own, which is dropped: no shortcut runs
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
                return true;
            default:
                return false;
        }
    }
};

InputDrop& inputDrop()
{
    static InputDrop* filter = new InputDrop;
    return *filter;
}

// The window the person is in as a modal thing opens. One opened right after another closed, in the
// same handler, finds none active yet: the window the closed one gave the keys back to is told so only
// by a later event, so that window is the one.
QWidget* activeNow()
{
    QWidget* active = QApplication::activeWindow();
    QWidget* handedBack = std::exchange(state().handedBack, nullptr);
    if (active && active->isVisible()) return active;
    return handedBack && handedBack->isVisible() ? handedBack : active;
}

QString describe(QDialog* dialog)
{
    QString text = dialog->objectName() + QStringLiteral(" \"") + dialog->windowTitle() + QStringLiteral("\"");
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblText")))
        text += QStringLiteral(": ") + label->text();
    return text;
}

// One round of decoding as the most lenient reader does it: "%XX" escapes as bytes and "%uXXXX" escapes
// as the character they name, the whole then read as UTF-8. nullopt when the bytes are not valid UTF-8
// (an overlong form of '&' or '?' included) or a "%u" escape names half of a surrogate pair.
std::optional<QString> decodedOnce(const QString& text)
{
    const QByteArray in = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(in.size());
    // The value of `digits` hexadecimal digits at `at`, or -1.
    const auto hexAt = [&in](qsizetype at, int digits) -> int {
        if (at + digits > in.size()) return -1;
        int value = 0;
        for (qsizetype i = at; i < at + digits; ++i) {
            const char c = in[i];
            const char lower = char(c | 0x20);
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (lower >= 'a' && lower <= 'f')
                digit = lower - 'a' + 10;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 1 < in.size() && (in[i + 1] == 'u' || in[i + 1] == 'U')) {
            const int unit = hexAt(i + 2, 4);
            if (unit >= 0) {
                if (QChar::isSurrogate(char32_t(unit))) return std::nullopt;
                bytes += QString(QChar(char16_t(unit))).toUtf8();
                i += 5;
                continue;
            }
        }
        const int byte = in[i] == '%' ? hexAt(i + 1, 2) : -1;
        if (byte >= 0) {
            bytes += char(byte);
            i += 2;
        } else {
            bytes += in[i];
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString out = utf8.decode(bytes);
    if (utf8.hasError()) return std::nullopt;
    return out;
}

// Decoded until nothing more decodes, as a mail program that decodes an address once more than a
// browser would reads it; nullopt when it keeps changing or a round finds bytes that are no text.
std::optional<QString> decodedFully(QString text)
{
    for (int round = 0; round < 8; ++round) {
        const std::optional<QString> once = decodedOnce(text);
        if (!once) return std::nullopt;
        if (*once == text) return text;
        text = *once;
    }
    return std::nullopt;
}

// Whether text holds one of the characters that would begin another field, another address or
// another header line for some reader of the address.
bool holdsAny(const QString& text, QLatin1String characters)
{
    for (const QChar c : text)
        if (characters.contains(c)) return true;
    return false;
}

// The parts of a mail address, as the judgement treats them.
enum class MailPart { Recipients, Subject, Body };

// What people write in a subject or a body that a stricter rule would take for hidden: the ideographic
// space of East Asian writing, and the zero-width joiner and non-joiner inside the words of many
// scripts and in emoji.
bool writtenInText(char32_t c) { return c == U'\u3000' || c == U'\u200C' || c == U'\u200D'; }

// Whether text holds a character a person cannot see or that a reader may take for the end of a line:
// a control character (C0, DEL, C1), a line or paragraph separator, an invisible format character
// (zero-width space, direction marks) or, in the recipients and the subject, any space but the plain
// one. The body may hold line breaks and tabs, the subject and the body what people write there
// (writtenInText).
bool holdsHidden(const QString& text, MailPart part)
{
    const bool body = part == MailPart::Body;
    for (const char32_t c : text.toUcs4()) {
        if (part != MailPart::Recipients && writtenInText(c)) continue;
        switch (QChar::category(c)) {
            case QChar::Other_Control:
                if (!body || (c != U'\t' && c != U'\r' && c != U'\n')) return true;
                break;
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                return true;
            case QChar::Separator_Space:
                if (!body && c != U' ') return true;
                break;
            default:
                break;
        }
    }
    return false;
}

// Recipients: addresses separated by commas, nothing a reader could take for a field or a second
// line (no separator, no space, no hidden character).
bool isPlainRecipientList(const QString& recipients)
{
    return !holdsAny(recipients, QLatin1String("&;?#")) && !recipients.contains(QLatin1Char(' ')) &&
           !holdsHidden(recipients, MailPart::Recipients);
}

// A field's text: none of the characters that begin another field, nothing hidden.
bool isPlainFieldText(const QString& text, MailPart part)
{
    return !holdsAny(text, QLatin1String("&;?#")) && !holdsHidden(text, part);
}

// Every form a reader may take the text for: decoded until nothing more decodes, then as a reader
// that folds look-alikes reads it (compatibility normalisation turns full-width and small '&', '?',
// '#', ';', '=' and '%' and the Greek question mark into the plain ones), and that decoded again, until
// neither changes it: a full-width '%' before "26" is a '&' to such a reader. nullopt when it keeps
// changing or a round finds bytes that are no text.
std::optional<QStringList> readings(const QString& text)
{
    QStringList forms;
    QString current = text;
    for (int round = 0; round < 8; ++round) {
        const std::optional<QString> decoded = decodedFully(current);
        if (!decoded) return std::nullopt;
        const QString folded = decoded->normalized(QString::NormalizationForm_KC);
        forms << *decoded << folded;
        if (folded == *decoded) return forms;
        current = folded;
    }
    return std::nullopt;
}

// A mail address whose fields are only the address's ordinary ones. Some mail programs attach a named
// file when the address asks them to, so the address is read as the most trusting of them would: every
// part in each of its readings (decoded, "%u" escapes included, and folded, until nothing changes;
// bytes that are no UTF-8 refuse the address), and any '&', ';', '?' or '#' found taken as the start
// of another field. So the recipients and the to, cc and bcc fields hold addresses and commas only,
// the subject and body hold none of those characters, no part holds a control, separator or invisible
// character but what people write in a subject or body, and only the body holds line breaks and tabs.
// The text judged is the whole address as the opener receives it, a '#' and what follows it included.
bool isPlainMailAddress(const QString& launched)
{
    static const QStringList allowed{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                     QStringLiteral("subject"), QStringLiteral("body")};
    static const QRegularExpression separator(QStringLiteral("[&;]"));
    const QString rest = launched.mid(launched.indexOf(QLatin1Char(':')) + 1);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    const std::optional<QStringList> recipients = readings(mark < 0 ? rest : rest.left(mark));
    if (!recipients || recipients->first().isEmpty()) return false;
    for (const QString& reading : *recipients)
        if (!isPlainRecipientList(reading)) return false;
    if (mark < 0) return true;
    const QStringList fields = rest.mid(mark + 1).split(separator);
    for (const QString& field : fields) {
        if (field.isEmpty()) continue;
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        const std::optional<QStringList> names = readings(field.left(equals < 0 ? field.size() : equals));
        const std::optional<QStringList> values = readings(equals < 0 ? QString() : field.mid(equals + 1));
        if (!names || !values) return false;
        // Every reading of the name must be the one allowed name.
        const QString key = names->first().toLower();
        if (!allowed.contains(key)) return false;
        for (const QString& name : *names)
            if (name.toLower() != key) return false;
        const MailPart part = key == QLatin1String("subject") ? MailPart::Subject
                              : key == QLatin1String("body")  ? MailPart::Body
                                                              : MailPart::Recipients;
        for (const QString& reading : *values)
            if (part == MailPart::Recipients ? !isPlainRecipientList(reading) : !isPlainFieldText(reading, part))
                return false;
    }
    return true;
}

// http or https with a host, or mailto with an address and only its ordinary fields. The address is
// judged in the form the desktop's opener receives.
bool isWebOrMailAddress(const QUrl& url)
{
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") && isPlainMailAddress(QString::fromLatin1(url.toEncoded()));
}
}  // namespace

int exec(QDialog* dialog)
{
    // A dialog already showing is not shown again inside itself (a handler reached from within it):
    // a nested exec of the same dialog is refused by Qt and would leave it half closed.
    if (dialog->property(kShowing).toBool()) return QDialog::Rejected;
    // A window that unloads when closed stays alive until control returns to the event loop, so the
    // caller can read what it left in its members right after this returns; it is deleted then.
    const bool unloads = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!dialog->property(kOpenedAfter).isValid()) noteOpened(dialog);
    int result = QDialog::Rejected;
    // Closes the showing however the call ends, by a return or by an exception a handler threw: the
    // answer of a later showing must not be written into this call's finished frame, and a window that
    // unloads is deleted even when its showing was cut short.
    struct Frame {
        QPointer<QDialog> dialog;
        bool unloads;
        // The window the person was in when this one opened: the keys reach it again when this one
        // closes (Return on its button, its access keys), where no window manager hands it back.
        QPointer<QWidget> before = activeNow();
        QMetaObject::Connection finished;
        Frame(QDialog* d, bool u, int* result) : dialog(d), unloads(u)
        {
            finished = QObject::connect(d, &QDialog::finished, d, [result](int r) { *result = r; });
            d->setProperty(kShowing, true);
            state().frames << ++state().lastFrame;
        }
        ~Frame()
        {
            QObject::disconnect(finished);
            state().frames.removeLast();
            if (dialog) {
                dialog->setProperty(kShowing, false);
                if (unloads) dialog->setProperty(kCloseAsked, true);
                if (unloads || std::uncaught_exceptions() > 0) dialog->hide();
                if (unloads) deleteWhenFree(dialog);
            }
            giveBackActivation();
            releaseWaiting();
        }
        void giveBackActivation() const
        {
            if (!before || before == dialog || !before->isVisible()) return;
            // Another window the showing opened keeps the keys.
            QWidget* active = QApplication::activeWindow();
            if (active && active != dialog && active != before && active->isVisible()) return;
            before->activateWindow();
            state().handedBack = before;
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    } frame(dialog, unloads, &result);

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
        if (frame.dialog && frame.dialog->isVisible()) {
            state().failures << QStringLiteral("the handler left open ") + describe(frame.dialog);
            frame.dialog->reject();
        }
    }
    return result;
}

namespace {
// How wide a window must be for a desktop's title bar to show `title` whole. The toolkit sizes a box
// by its text and gives the title 50 px beside it, measured in the face it keeps for title bars (the
// program's own small one where the platform names none), so a desktop whose title bar draws a larger
// face and holds buttons beside the title shows only its first letter or none. Here the title is
// measured in the face the platform names for window titles (its general face where it names none)
// and in the program's own, bold as title bars draw it, the wider of the two; beside it the bar holds
// the window's icon and up to three buttons (minimise, maximise, close), each taken as a square two
// lines of that face high, and a line's room at either end.
int titleBarWidth(const QString& title)
{
    int width = 0;
    int line = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font()}) {
        font.setBold(true);
        const QFontMetrics fm(font);
        width = std::max(width, fm.horizontalAdvance(title));
        line = std::max(line, fm.height());
    }
    return width + 2 * line + 4 * 2 * line;
}

// Keeps a message box at least wide enough for its title. The box sets its own size from its layout
// each time it is shown or laid out again, so the width goes into the layout itself: a row that
// holds nothing but that width. No wider than the screen.
void keepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    int width = titleBarWidth(box.windowTitle());
    if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
    const QMargins margins = grid->contentsMargins() + box.contentsMargins();
    width -= margins.left() + margins.right();
    if (width <= 0) return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
}  // namespace

void messageBox(const QString& text, const QString& title)
{
    QMessageBox box;
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setProperty(SaidInAction::kMessage, true);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    // Last: setting the box's parts lays it out anew.
    keepTitleWhole(box);
    exec(&box);
}

void tellFailure(const std::exception& failure, const QString& title)
{
    const auto* error = dynamic_cast<const AppError*>(&failure);
    if (error && error->isForUser() && !SaidInAction::first(*error)) return;
    messageBox(error ? error->description() : QString::fromUtf8(failure.what()), title);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // A typed name is taken as typed, whether a file of that name exists or not: the caller reads the
    // file and says in its own words what it could not read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (state().testMode) dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (exec(&dialog) != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

UrlOpened openUrl(const QString& address)
{
    // Written as people write a web address, without its scheme ("www.example.org"), it is the web
    // address the desktop would take it for.
    const QString trimmed = address.trimmed();
    const bool completed = trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QUrl url(completed ? QStringLiteral("http://") + trimmed : trimmed, QUrl::TolerantMode);
    if (!isWebOrMailAddress(url)) return UrlOpened::NotWebOrMail;
    if (state().testMode) {
        state().urls << (completed ? url.toString() : address);
        return state().openUrlWorks ? UrlOpened::Opened : UrlOpened::NoHandler;
    }
    return QDesktopServices::openUrl(url) ? UrlOpened::Opened : UrlOpened::NoHandler;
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

int showing() { return int(state().frames.size()); }

void noteOpened(QObject* window) { window->setProperty(kOpenedAfter, state().lastFrame); }

bool mayHoldHandlerOf(QObject* window)
{
    // Modal things close in the reverse order they opened, so the innermost was shown last.
    return !state().frames.isEmpty() && state().frames.last() > window->property(kOpenedAfter).toULongLong();
}

void deleteWhenFree(QObject* window)
{
    if (!state().toDelete.contains(window)) state().toDelete << window;
    releaseWaiting();
}

Wait::Wait() : m_frame(++state().lastFrame)
{
    if (state().waits.isEmpty()) QCoreApplication::instance()->installEventFilter(&inputDrop());
    state().frames << m_frame;
    state().waits << m_frame;
}

Wait::~Wait()
{
    state().frames.removeOne(m_frame);
    state().waits.removeOne(m_frame);
    if (state().waits.isEmpty()) QCoreApplication::instance()->removeEventFilter(&inputDrop());
    releaseWaiting();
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
