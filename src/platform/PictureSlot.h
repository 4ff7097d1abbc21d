#pragma once
// One picture per row of a record window (the group editors, exercise dictionary, body journal), kept as
// the raw bytes of an image file. The slot shows and chooses pictures; the window writes the row. A
// chosen file is read only when the row is stored and forgotten whenever the window shows a row.
// Every type the chooser offers is shown: bitmaps, JPEG, icons, GIF and Windows metafiles (what Qt
// itself reads, PNG among it, comes under "All Files").
//
// Hostile bytes cannot stop a window. Qt reads its own formats in the program; a metafile is drawn by
// halvora-metafile (PictureSlotMetafile.cpp), a short-lived process of limited memory that is killed
// after 2 s of processor time (or 10 s on the clock, for a busy machine). Bytes beyond 16 MB
// (kLargestPicture) count as no picture and are never decoded; a chosen file that large is not even
// read. Whatever the decoder does not turn into a picture (a refusal, a crash, a kill) is shown as
// none, and a chosen file of it is refused as "Invalid picture"; stored bytes stay as they are, so
// the person can still remove them.

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class PictureSlot : public QObject {
    Q_OBJECT
public:
    struct Names {
        QString box = QStringLiteral("pctPicture");
        QString noPicture = QStringLiteral("imgNoPic");
        QString deleteMark = QStringLiteral("lblDelPicture");
        QString loadButton = QStringLiteral("cmdLoadPicture");
        QString info = QStringLiteral("imgPicInfo");
    };
    // Creates the controls as children of `parent`; `owner` names the window in error reports.
    PictureSlot(QWidget* parent, const Names& names, const QString& owner);

    QLabel* pictureBox;
    QLabel* noPicture;
    QLabel* deleteMark;
    QPushButton* loadButton;
    QLabel* info;

    // A file chosen and shown, not yet stored ("" when none).
    QString PicturePath;
    // The picture shown was chosen or removed since the row was shown.
    bool PictureChanged = false;

    // Shows the row's stored value (bytes or Null), resets the indicators and forgets a chosen file.
    void showStored(const QVariant& bytes);
    // The Get pic. button: chooses a file and shows it. A cancelled chooser forgets an earlier
    // choice. A file that cannot be loaded as a picture (missing, unreadable or no image) leaves the
    // slot as it was: without a message, or reported under "<load button>_Click" when
    // `reportsUnloadable` is set.
    void choose();
    bool reportsUnloadable = false;
    // The delete mark: only while a picture is shown.
    void remove();
    // Forgets a chosen file (the window cancelled the row's changes).
    void forgetChoice() { PicturePath.clear(); }
    bool hasPicture() const;
    // The usual arrangement, for the window to place: the picture box, and beside it a column of
    // the delete mark, the "no picture" image, the button and the icon.
    QHBoxLayout* arrangedRow() const;

    // The file types every picture chooser offers, bitmaps first and all files last.
    static QString fileTypes();
    // The file chooser over those types. "" when cancelled.
    static QString GetFile(QWidget* owner, const QString& ownerName);
    // The complete, unaltered content of a file. Throws AppError when it cannot be read.
    static QByteArray readFile(const QString& path);
    // The largest picture file shown, in bytes.
    static constexpr qint64 kLargestPicture = 16 * 1024 * 1024;
    // The picture the bytes of an image file hold, whichever type of the chooser's list they are;
    // a null image when they are none, are larger than kLargestPicture or the decoder failed.
    static QImage decode(const QByteArray& bytes);
    // The picture in the file at `path`, its bytes read whole into `bytes`. Throws AppError 53 when
    // the file cannot be read and 481 when it holds no picture (a file larger than kLargestPicture is
    // refused unread).
    static QImage load(const QString& path, QByteArray& bytes);

signals:
    void chosen();
    void removed();
    void infoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A Windows metafile drawn at its own size by halvora-metafile; null for other bytes and
    // whenever the decoder does not answer a PNG in time. Bytes it could not draw are remembered for
    // the run and not sent to it again.
    static QImage decodeMetafile(const QByteArray& bytes);
    // One decoder process over the bytes, killed when it does not answer in time.
    static QImage runDecoder(const QByteArray& bytes);
    void display(const QImage& image);
    void setIndicators(bool picture);
    QString m_owner;
    QString m_loadProcedure;
};
