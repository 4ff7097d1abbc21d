#pragma once
// Picture files for the tests of the picture slot and the windows that show pictures: plain ones,
// and ones made to keep a reader busy.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class QWidget;

#include "PictureFiles.h"

namespace TestPictures {

// A PNG of one colour.
QByteArray png(const QColor& colour, int width = 12, int height = 8);

// A placeable metafile of 4 x 4 units drawing one StretchDIB record of a red 2 x 2 bitmap, whose
// bitmap header claims `headerSize` bytes (40 is the true size; 0, 4 and 36 keep the drawing library
// busy for ever).
QByteArray stretchDibMetafile(quint32 headerSize);

// A progressive grey JPEG of 4096 x 4096 pixels whose first AC scan is repeated `scans` times: each
// scan is a few bytes, yet the reader steps through every block of the image for each one, so a file
// of some hundred kilobytes keeps it busy for many seconds.
QByteArray manyScanJpeg(int scans);

// A stand-in for the decoder in `folder`: a shell script of `body`; its path ("" when not written).
QString standInDecoder(const QString& folder, const QByteArray& body);
// A stand-in in `folder` that waits `seconds`, then runs the built decoder in its place: a decoder that
// answers late, as on a busy machine or for a large photo. Its path ("" when not written).
QString lateDecoder(const QString& folder, int seconds);
// Chooses a file of `bytes` in `folder` with the window's Get pic., drawn by a decoder that answers a
// second later (lateDecoder): the choice is still being drawn on return. False when it could not.
bool chooseDrawnLate(QWidget* window, const QString& folder, const QByteArray& bytes);

// The person types `keys` while a save waits for a drawing: once the wait cursor shows, each goes to
// the control that has the focus then. `duringWait` says whether the wait cursor showed.
void typeWhileSaveWaits(const QList<int>& keys, bool* duringWait);
// The next modal thing is a plain message box: the events waiting are handled, as its own loop would;
// then its OK is clicked, unless it was answered meanwhile. Its text is kept, and whether it still
// showed unanswered.
void answerBoxAfterPendingInput(QString* text, bool* stillShown);

// The processes whose command line holds `token` and that still run (a zombie has ended), and their count.
QList<qint64> processesWith(const QByteArray& token);
int runningWith(const QByteArray& token);

// Waits (running the events) until no stored picture is still being read and no drawing asked for is
// still unanswered (a label's, a chosen file's), within the longest the decoder may run; false when one
// still is.
bool drawn();

}  // namespace TestPictures
