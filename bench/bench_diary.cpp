// The diary and the links window opened as the menu opens them, over texts as long as a person or
// another tool may store them: a diary entry of 100,000 characters in ordinary lines, and one of
// 1,000,000 characters in a single line (as another tool may write it), and a link whose comment is
// such a line. Each window is opened afresh again and again (the median of nine runs, five for the
// single line); the entry or link shown first is the long one. Then such a line pasted into a short
// entry, as Ctrl+V pastes it, and saved (three runs, each in a window opened afresh), once as words
// and once as letters with no space.
// bench_diary [database]   (default: the built one)

#include <QApplication>
#include <QClipboard>
#include <QPair>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "diary/frmDiaryHK.h"
#include "diary/frmLinks.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowRegistry.h"

namespace {
// Lines of words as a person writes them, `length` characters in all; one line when `lineEnd` is empty.
QString writtenText(int length, const QString& lineEnd)
{
    QString text;
    text.reserve(length + 100);
    for (int line = 1; text.size() < length; ++line)
        text += QStringLiteral("Day %1: a walk, soup and bread, an early night.").arg(line) + lineEnd;
    text.truncate(length);
    return text;
}

// The diet's first diary entry (the one the window opens on) holds `text`.
void setFirstEntry(const QString& text)
{
    Db::run(QStringLiteral("DELETE FROM DIARY WHERE Diet_Code = ? AND TheDate = '1950-01-02'"), {G().gDietCode});
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry) "
                           "VALUES (?, '1950-01-02', 1, 1, ?)"),
            {G().gDietCode, text});
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;

    setFirstEntry(writtenText(100000, QStringLiteral("\n")));
    Bench::print(QStringLiteral("opening the diary, an entry of 100,000 characters in lines"),
                 Bench::measureOpening<frmDiaryHK>(9));
    setFirstEntry(writtenText(1000000, QString()));
    Bench::print(QStringLiteral("opening the diary, an entry of 1,000,000 characters in one line"),
                 Bench::measureOpening<frmDiaryHK>(5));
    // Words, and one run of letters with no place to wrap: the toolkit lays out the second far more
    // slowly, which is why a paste goes in pieces.
    const QList<QPair<QString, QString>> pastes = {
        {QStringLiteral("pasting 1,000,000 characters in one line into an entry, and Save"),
         writtenText(1000000, QString())},
        {QStringLiteral("pasting 1,000,000 letters with no space into an entry, and Save"),
         QString(1000000, QLatin1Char('x'))}};
    for (const auto& [caption, line] : pastes) {
        QGuiApplication::clipboard()->setText(line);
        frmDiaryHK* diary = nullptr;
        Bench::print(caption, Bench::measure(
                                  3,
                                  [&diary] {
                                      WindowRegistry::closeAll();
                                      setFirstEntry(QStringLiteral("A short entry."));
                                      diary = WindowRegistry::show<frmDiaryHK>();
                                      diary->txtDiary_Entry->setFocus();
                                      diary->txtDiary_Entry->moveCursor(QTextCursor::End);
                                  },
                                  [&diary] {
                                      diary->txtDiary_Entry->paste();
                                      diary->cmdUpt->click();
                                  }));
        const QString stored = Db::scalar(QStringLiteral("SELECT Diary_Entry FROM DIARY WHERE Diet_Code = ? AND "
                                                         "TheDate = '1950-01-02'"),
                                          {G().gDietCode})
                                   .toString();
        if (stored != QStringLiteral("A short entry.") + line) {
            std::fprintf(stderr, "the pasted entry was stored as %lld characters\n", qlonglong(stored.size()));
            return 1;
        }
    }
    WindowRegistry::closeAll();

    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, ?)"),
            {G().gDietCode, QStringLiteral("!http://first.example/"), writtenText(1000000, QString())});
    // The links window opened and its first link (the long one) shown, as a click on it shows it.
    Bench::print(QStringLiteral("opening the links, a comment of 1,000,000 characters in one line"),
                 Bench::measure(
                     5, [] { WindowRegistry::closeAll(); },
                     [] {
                         frmLinks* links = WindowRegistry::show<frmLinks>();
                         links->rsLinks->moveTo(0);
                         links->rsLinks->moveRelative(0);
                     }));
    return Bench::finish();
}
