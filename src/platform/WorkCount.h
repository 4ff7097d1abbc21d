#pragma once
// How much work the program did, counted where it happens: each statement the statement layer runs,
// each row it steps through and the bytes of the texts and byte arrays those rows bring (Database, and
// the reads of stored bytes off the window's thread), and each row a record model or grid takes in (a
// cursor's rows, the rows a keyed cursor reads, a date list's days), and each metafile decoder process
// started (PictureDecoder). Work on the window's thread and work on workers are counted apart, so that
// a guard can tell where a read ran. The counters never reset; a guard takes them before and after what
// it measures and compares the difference, which no machine's speed changes. A few additions per
// statement or row: cheap enough to stay on in every build.

#include <QtGlobal>

namespace WorkCount {

struct Counts {
    qint64 statements = 0;   // statements run (or refused by SQLite when prepared)
    qint64 rowsStepped = 0;  // rows stepped through, over every statement
    qint64 bytesRead = 0;    // bytes of the texts (two a character) and byte arrays in those rows
    qint64 rowsFetched = 0;  // rows taken in by record models and grids
    qint64 decoders = 0;     // metafile decoder processes started
    Counts operator-(const Counts& o) const
    {
        return {statements - o.statements, rowsStepped - o.rowsStepped, bytesRead - o.bytesRead,
                rowsFetched - o.rowsFetched, decoders - o.decoders};
    }
};

// The counts of the work done on the window's thread (the application's) since the program started.
Counts now();
// The counts of the work done on every other thread (the workers) since the program started.
Counts offWindow();

// Called by the statement layer, the stored-bytes reader, the models and the picture slot, on whatever
// thread does the work.
void statementRun();
void rowStepped(qint64 bytes);
void rowsFetched(qint64 rows);
void decoderStarted();

}  // namespace WorkCount
