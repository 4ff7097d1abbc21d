// The body journal with 1,000 records of one diet, every other one with a 100 kB picture: opening
// the journal, moving to the next record (which shows its picture), and saving a record with a new
// 100 kB picture. Each figure is the median of repeated runs.
// A stored picture is drawn by the decoder process while the window goes on, and kept for the run by
// its bytes: "open the journal" shows the first record's picture kept (drawn before the runs);
// the two figures of a picture not drawn before time the opening with the decoder started (the window
// does not wait for it) and the time until its drawing is shown.
// Then 30 records of phone photos (4000 x 3000 JPEGs of about 5 MB): each move through them, once with
// every photo drawn afresh and once with the drawings kept, as the processor time of the window's thread
// from the click until the photo shows (what the window itself spends), and the wall time until then.
// bench_body [database]   (default: the built one)

#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <ctime>

#include "BenchSupport.h"
#include "PictureFiles.h"
#include "app/GlobalVariables.h"
#include "body/BodyStore.h"
#include "body/frmBodyMeasurements.h"
#include "pictures/PictureSlot.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

namespace {
using Bench::measure;
using Bench::print;

void addRecords(const QByteArray& picture)
{
    Db::Transaction transaction;
    const QDate first(2022, 1, 1);
    for (int i = 0; i < 1000; ++i)
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, Hips, Chest, "
                               "Thighs, Calf, Biceps, Forearms, Abdomen, Neck, BMI, BodyFat, BodyPicture) "
                               "VALUES (331, ?, ?, 90, 100, 95, 55, 38, 30, 27, 92, 38, 24.66, 19.43, ?)"),
                {Dates::toText(first.addDays(i)), 80.0 + (i % 7) * 0.5,
                 i % 2 == 0 ? QVariant(picture) : QVariant(QMetaType::fromType<QByteArray>())});
    transaction.commit();
}

// The same photo as 30 files of their own: a comment segment with the record's number after the JPEG's
// start marker.
void addPhotoRecords(const QByteArray& photo)
{
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM BODY_MEASUREMENTS WHERE Diet_Code = 331"));
    for (int i = 0; i < 30; ++i) {
        const QByteArray comment = "photo " + QByteArray::number(i);
        const int length = int(comment.size()) + 2;
        const QByteArray segment = QByteArray("\xFF\xFE", 2) + char(length >> 8) + char(length & 0xFF) + comment;
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, BodyPicture) "
                               "VALUES (331, ?, 80, ?)"),
                {Dates::toText(QDate(2023, 1, 1).addDays(i)), photo.left(2) + segment + photo.mid(2)});
    }
    transaction.commit();
}

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double childrenMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Moves with `button` `moves` times, each until the picture it shows is drawn: the window thread's
// processor time and the wall time of each move; `shown` counts the moves that ended with a picture.
void movesUntilShown(QAbstractButton* button, QLabel* box, int moves, std::vector<double>& window,
                     std::vector<double>& wall, int& shown)
{
    for (int i = 0; i < moves; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double start = threadMilliseconds();
        button->click();
        QCoreApplication::processEvents();
        while (PictureDecoder::underway() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        window.push_back(threadMilliseconds() - start);
        wall.push_back(clock.nsecsElapsed() / 1e6);
        if (!box->pixmap().isNull()) ++shown;
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;

    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("M");
    G().gMeasurementSys = QStringLiteral("M");
    G().gHeight = 1.80f;
    const QByteArray stored = Bench::noisePicture(1);
    addRecords(stored);
    const QByteArray chosen = Bench::noisePicture(2);
    const QString chosenPath = dir.filePath(QStringLiteral("chosen.png"));
    {
        QFile file(chosenPath);
        file.open(QIODevice::WriteOnly);
        file.write(chosen);
    }
    std::printf("stored picture %lld bytes, chosen picture %lld bytes\n", qint64(stored.size()), qint64(chosen.size()));

    const int runs = 41;
    const auto open = [] { WindowRegistry::show<frmBodyMeasurements>(); };
    const auto untilShown = [&] {
        open();
        while (PictureDecoder::underway() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    untilShown();
    print("open the journal (1,000 records)", Bench::measureOpening<frmBodyMeasurements>(runs));
    const auto afresh = [] {
        WindowRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PictureDecoder::forget();
    };
    print("  its picture not drawn before: the opening", measure(runs, afresh, open));
    print("  its picture not drawn before: until it shows", measure(runs, afresh, untilShown));
    if (PictureDecoder::lastEnding() != PictureDecoder::Ending::Drawn)
        std::fprintf(stderr, "unexpected: the first record's picture was not drawn\n");

    frmBodyMeasurements* journal = WindowRegistry::show<frmBodyMeasurements>();
    QCoreApplication::processEvents();
    print("move to the next record (one of two has a picture)", Bench::measureSteps(runs, journal->Adodc1));
    if (journal->rsMeasurements->count() != 1000)
        std::fprintf(stderr, "unexpected: %d records\n", journal->rsMeasurements->count());

    print("save a record with a 100 kB picture", measure(
                                                     runs,
                                                     [&] {
                                                         journal->pictureSlot->PicturePath = chosenPath;
                                                         journal->pictureSlot->chosenBytes = chosen;
                                                         journal->pictureSlot->PictureChanged = true;
                                                     },
                                                     [&] { journal->cmdUpt->click(); }));
    const QByteArray written = Db::scalar(QStringLiteral("SELECT BodyPicture FROM BODY_MEASUREMENTS WHERE TheDate = ?"),
                                          {journal->rsMeasurements->value(QStringLiteral("TheDate"))})
                                   .toByteArray();
    if (written != chosen) std::fprintf(stderr, "unexpected: the saved picture differs from the file\n");

    // The share of the database: the same record written alone (one UPDATE with the picture, its
    // commit on disk).
    BodyStore::Record record;
    record.date = QDate(2022, 1, 3);
    record.measurements[0] = 80;
    record.measurements[1] = 90;
    print("  of which the write of the record alone",
          measure(runs, {}, [&] { BodyStore::save(331, record.date, record, BodyStore::Picture::Set, chosen); }));

    WindowRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QByteArray photo = TestPictures::phonePhoto();
    addPhotoRecords(photo);
    std::printf("phone photo %lld bytes\n", qint64(photo.size()));
    PictureDecoder::forget();
    journal = WindowRegistry::show<frmBodyMeasurements>();
    while (PictureDecoder::underway() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::vector<double> window, wall;
    int shown = 0;
    const double decoderBefore = childrenMilliseconds();
    movesUntilShown(journal->Adodc1->Next, journal->pctBodyPicture, 29, window, wall, shown);
    const double decoderTime = (childrenMilliseconds() - decoderBefore) / 29;
    print("30 phone photos of 5 MB: a move, the window's processor time", Bench::summarise(window));
    print("  its wall time until the photo shows", Bench::summarise(wall));
    Bench::printValue("  the decoder's processor time a photo", decoderTime, "ms");
    Bench::printValue("  photos shown", shown, "of 29");
    window.clear();
    wall.clear();
    shown = 0;
    for (int pass = 0; pass < 2; ++pass)
        movesUntilShown(pass == 0 ? journal->Adodc1->Previous : journal->Adodc1->Next, journal->pctBodyPicture, 29,
                        window, wall, shown);
    print("  drawn before: a move, the window's processor time", Bench::summarise(window));
    print("  drawn before: its wall time until the photo shows", Bench::summarise(wall));
    Bench::printValue("  drawn before: photos shown", shown, "of 58");

    return Bench::finish();
}
