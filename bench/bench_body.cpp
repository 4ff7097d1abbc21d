// The body journal with 1,000 records of one diet, every other one with a 100 kB picture: opening
// the journal, moving to the next record (which shows its picture), and saving a record with a new
// 100 kB picture. Each figure is the median of repeated runs. Run with QT_QPA_PLATFORM=offscreen (or
// on a display).

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "body/BodyStore.h"
#include "body/frmBodyMeasurements.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/PictureSlot.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

namespace {
using Bench::measure;
using Bench::print;

// A picture of noise, which compresses badly: about 100 kB as PNG.
QByteArray noisePicture(quint32 seed)
{
    QImage image(185, 185, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!Db::open(path)) return 1;
    ShellHooks::install();
    // Nothing modal is expected; should anything ask, it is refused instead of waiting for a person.
    Modal::setTestMode(true);
    int reports = 0;
    ErrorReport::setSink([&reports](const QString& text) {
        ++reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("M");
    G().gMeasurementSys = QStringLiteral("M");
    G().gHeight = 1.80f;
    const QByteArray stored = noisePicture(1);
    addRecords(stored);
    const QByteArray chosen = noisePicture(2);
    const QString chosenPath = dir.filePath(QStringLiteral("chosen.png"));
    {
        QFile file(chosenPath);
        file.open(QIODevice::WriteOnly);
        file.write(chosen);
    }
    std::printf("stored picture %lld bytes, chosen picture %lld bytes\n", qint64(stored.size()), qint64(chosen.size()));

    const int runs = 41;
    print("open the journal (1,000 records)",
          measure(
              runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmBodyMeasurements>(); }));

    frmBodyMeasurements* journal = WindowRegistry::show<frmBodyMeasurements>();
    QCoreApplication::processEvents();
    bool forward = true;
    print("move to the next record (one of two has a picture)", measure(runs, {}, [&] {
              (forward ? journal->Adodc1->Next : journal->Adodc1->Previous)->click();
              forward = !forward;
          }));
    if (journal->rsMeasurements->count() != 1000)
        std::fprintf(stderr, "unexpected: %d records\n", journal->rsMeasurements->count());

    print("save a record with a 100 kB picture", measure(
                                                     runs,
                                                     [&] {
                                                         journal->pictureSlot->PicturePath = chosenPath;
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
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
