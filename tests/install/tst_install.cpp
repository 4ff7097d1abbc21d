// The program folder a person runs from survives builds and updates: the same configure, build and
// install steps as scripts/run.sh, run on a copy of the build files with this build's program and
// seed tool, into a temporary program folder. A record written there is still there after data/
// changed and everything was built and installed again, and after the build folder was cleared.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs cmake with the arguments; the test fails with cmake's output when it does not succeed.
bool cmake(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(HALVORA_CMAKE), arguments);
    const bool ran = process.waitForFinished(600000);
    const QByteArray output = process.readAll();
    if (!ran || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("cmake %s failed:\n%s", qPrintable(arguments.join(QLatin1Char(' '))), output.constData());
        return false;
    }
    return true;
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) return false;
    }
    return true;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One statement on its own connection to the file; answers the first value of the first row.
QVariant onFile(const QString& path, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("install"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (!query.exec(sql)) qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            if (query.next()) value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("install"));
    return value;
}

bool setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

void append(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(text);
}
}  // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void updatesKeepThePersonsDatabase();
};

void TestInstall::updatesKeepThePersonsDatabase()
{
    QTemporaryDir tmp;
    const QString source = tmp.path() + QStringLiteral("/source");
    const QString build = tmp.path() + QStringLiteral("/build");
    const QString folder = tmp.path() + QStringLiteral("/Halvora");
    // The build files and data of the source tree; the program itself comes from this build.
    QVERIFY(QDir().mkpath(source + QStringLiteral("/docs")));
    QVERIFY(
        QFile::copy(QStringLiteral(HALVORA_SOURCE_DIR "/CMakeLists.txt"), source + QStringLiteral("/CMakeLists.txt")));
    QVERIFY(QFile::copy(QStringLiteral(HALVORA_SOURCE_DIR "/docs/HelpFile.html"),
                        source + QStringLiteral("/docs/HelpFile.html")));
    QVERIFY(copyTree(QStringLiteral(HALVORA_SOURCE_DIR "/cmake"), source + QStringLiteral("/cmake")));
    QVERIFY(copyTree(QStringLiteral(HALVORA_SOURCE_DIR "/data"), source + QStringLiteral("/data")));
    // A configured build folder is only built and installed again: the build notices changed data by
    // itself, so configuring it once saves the test its slowest step. A cleared folder is configured anew.
    const auto buildAndInstall = [&] {
        const bool configured = QFile::exists(build + QStringLiteral("/CMakeCache.txt"));
        return (configured || cmake({QStringLiteral("-S"), source, QStringLiteral("-B"), build, QStringLiteral("-G"),
                                     QStringLiteral(HALVORA_GENERATOR), QStringLiteral("-DCMAKE_BUILD_TYPE=Release"),
                                     QStringLiteral("-DHALVORA_TESTS=OFF"),
                                     QStringLiteral("-DHALVORA_REUSE_BUILD=" HALVORA_BUILD_DIR)})) &&
               cmake({QStringLiteral("--build"), build}) &&
               cmake({QStringLiteral("--install"), build, QStringLiteral("--prefix"), folder});
    };
    const QString database = folder + QStringLiteral("/ABREV.db");
    const QString program = folder + QStringLiteral("/halvora");
    const QString help = folder + QStringLiteral("/HelpFile.html");
    const QByteArray builtProgram = contents(QStringLiteral(HALVORA_BUILD_DIR "/bin/halvora"));
    const QString decoder = folder + QStringLiteral("/halvora-metafile");
    const QByteArray builtDecoder = contents(QStringLiteral(HALVORA_BUILD_DIR "/bin/halvora-metafile"));

    // A new program folder gets the program, its picture decoder, its help and the shipped database
    // side by side.
    QVERIFY(buildAndInstall());
    QCOMPARE(contents(program), builtProgram);
    QVERIFY(QFileInfo(program).isExecutable());
    QVERIFY(!builtDecoder.isEmpty());
    QCOMPARE(contents(decoder), builtDecoder);
    QVERIFY(QFileInfo(decoder).isExecutable());
    // The program starts the decoder beside it, never one of the build folder.
    const QString builtPath = QStringLiteral(HALVORA_BUILD_DIR "/bin/halvora-metafile");
    QVERIFY(!builtProgram.contains(builtPath.toUtf8()));
    QVERIFY(!builtProgram.contains(QByteArray(reinterpret_cast<const char*>(builtPath.utf16()), builtPath.size() * 2)));
    QCOMPARE(contents(help), contents(source + QStringLiteral("/docs/HelpFile.html")));
    QCOMPARE(onFile(database, QStringLiteral("SELECT COUNT(*) FROM DIETS")).toInt(), 1);

    // The person writes a record.
    onFile(database,
           QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://a.com', 'mine')"));
    QCOMPARE(onFile(database, QStringLiteral("SELECT Comments FROM LINKS")).toString(), QStringLiteral("mine"));

    // An update changes the shipped data and the help; the installed program is damaged meanwhile.
    // Whether they are replaced depends on their content alone: the updated help and the damaged
    // program carry the times of the installed help and of the built program, as when files change
    // within the same second or an update's files come with older times.
    append(source + QStringLiteral("/data/rows/EX_GROUP.tsv"), "99\tUpdate test group\n");
    const QString updatedHelp = source + QStringLiteral("/docs/HelpFile.html");
    append(updatedHelp, "<!-- updated -->\n");
    append(program, "damaged");
    append(decoder, "damaged");
    QVERIFY(setModified(updatedHelp, QFileInfo(help).lastModified()));
    QVERIFY(setModified(program, QFileInfo(QStringLiteral(HALVORA_BUILD_DIR "/bin/halvora")).lastModified()));
    QVERIFY(buildAndInstall());
    // The build did rebuild its shipped database ...
    QCOMPARE(onFile(build + QStringLiteral("/bin/ABREV.db"),
                    QStringLiteral("SELECT Exercise_GroupDesc FROM EX_GROUP WHERE Exercise_GrpCd = 99"))
                 .toString(),
             QStringLiteral("Update test group"));
    // ... the program and help were replaced, and the person's database was left as it was.
    QCOMPARE(contents(program), builtProgram);
    QCOMPARE(contents(decoder), builtDecoder);
    QCOMPARE(contents(help), contents(source + QStringLiteral("/docs/HelpFile.html")));
    QCOMPARE(onFile(database, QStringLiteral("SELECT Comments FROM LINKS WHERE URL = 'http://a.com'")).toString(),
             QStringLiteral("mine"));
    QCOMPARE(onFile(database, QStringLiteral("SELECT COUNT(*) FROM EX_GROUP WHERE Exercise_GrpCd = 99")).toInt(), 0);

    // Clearing the build folder and building anew keeps it too.
    QVERIFY(QDir(build).removeRecursively());
    QVERIFY(buildAndInstall());
    QCOMPARE(onFile(database, QStringLiteral("SELECT COUNT(*) FROM LINKS")).toInt(), 1);
    QVERIFY(!QFile::exists(database + QStringLiteral(".part")));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
