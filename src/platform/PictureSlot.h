#pragma once
// One picture per row of a record window (the group editors, exercise dictionary, body journal), kept as
// the raw bytes of an image file. The slot shows and chooses pictures; the window writes the row. A
// chosen file is read once, as it is chosen; the bytes shown are stored with the row and forgotten
// whenever the window shows a row.
// Every type the chooser offers is shown: bitmaps, JPEG, icons, GIF and Windows metafiles (what Qt
// itself reads, PNG among it, comes under "All Files").
//
// Hostile bytes cannot stop a window. No picture is decoded in the program: every one, whatever its
// format, is drawn by halvora-metafile (PictureSlotMetafile.cpp), a short-lived process beside the
// program, started in a process group of its own with no new privileges, no descriptor but its pipes
// and small limits (2 s of processor time, memory, open files, no further process, no file written);
// the slot ends the whole group after 10 s on the clock, for a busy machine. Its answer is bounded
// before Qt reads it. A stored picture is drawn without waiting (PictureView): the window opens and
// moves at once and the picture shows when the decoder answers; only a chosen file is waited for,
// since it is refused when it holds no picture. A picture drawn is kept for the run (by its bytes, in a
// bounded memory), and shows at once whenever those bytes come again; bytes
// the decoder refused or ran out of processor time on are not sent to it again, while a decoder that
// could not start or ran out of clock time is tried again at the next showing. Bytes beyond 16 MB
// (kLargestPicture) count as no picture; a chosen file is read once, only when it is a regular file,
// and never past the cap. What is not drawn is shown as none, and a chosen file of it is refused in a
// plain message box; stored bytes stay as they are, so the person can still remove them.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/PictureSlotLimits.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class PictureDecoderRun;

// A label showing the picture that bytes hold without waiting for the decoder: a picture drawn before in
// the run shows at once, any other when the decoder answers, the label empty until then. Only the bytes
// given last are shown: the decoder's run for bytes given before is left, and ended when no other label
// waits for it, so an answer for a row the person has left never shows. A picture larger than the label
// is scaled down to fit it.
class PictureView : public QObject {
public:
    // A child of `label`, which it shows in.
    explicit PictureView(QLabel* label);
    ~PictureView() override;
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;
    // Shows the picture the bytes hold; nothing for empty bytes or bytes that hold none.
    void show(const QByteArray& bytes);
    // Shows a picture drawn already (a chosen file's).
    void showImage(const QImage& image);
    void clear();
    // Waiting for the decoder's answer.
    bool drawing() const { return !m_run.isNull(); }

private:
    friend class PictureDecoderRun;
    void present(const QImage& image);
    void leave();
    QLabel* m_label;
    QPointer<PictureDecoderRun> m_run;
};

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

    // A file chosen and shown, not yet stored ("" when none), and the bytes read from it and shown:
    // these are what Save stores.
    QString PicturePath;
    QByteArray chosenBytes;
    // The picture shown was chosen or removed since the row was shown.
    bool PictureChanged = false;

    // Shows the row's stored value (bytes or Null), resets the indicators and forgets a chosen file. The
    // picture is drawn without waiting (PictureView); the indicators show at once.
    void showStored(const QVariant& bytes);
    // The Get pic. button: chooses a file and takes it. A cancelled chooser forgets an earlier choice.
    void choose();
    // Shows the file at `path` as the chosen picture. A file that cannot be shown (missing, not a
    // regular file, too large, no picture) is said in a plain message box and leaves the slot as it
    // was; false then.
    bool take(const QString& path);
    // The delete mark: only while a picture is shown.
    void remove();
    // Forgets a chosen file (the window cancelled the row's changes).
    void forgetChoice()
    {
        PicturePath.clear();
        chosenBytes.clear();
    }
    bool hasPicture() const;
    // The stored picture shown is still being drawn.
    bool drawing() const { return m_view->drawing(); }
    // The usual arrangement, for the window to place: the picture box, and beside it a column of
    // the delete mark, the "no picture" image, the button and the icon.
    QHBoxLayout* arrangedRow() const;

    // The file types every picture chooser offers, bitmaps first and all files last.
    static QString fileTypes();
    // The file chooser over those types. "" when cancelled.
    static QString GetFile(QWidget* owner, const QString& ownerName);
    // The complete, unaltered content of a chosen file, read once. Throws AppError 53 when it cannot be
    // opened and 481 when it is no regular file or larger than kLargestPicture (never read past it).
    static QByteArray readChosen(const QString& path);
    // The largest picture file shown, in bytes.
    static constexpr qint64 kLargestPicture = qint64(PictureLimits::kLargestInput);
    // The picture the bytes of an image file hold, whichever type of the chooser's list they are;
    // a null image when they are none, are larger than kLargestPicture or the decoder failed. A
    // missing decoder is said once in the run.
    static QImage decode(const QByteArray& bytes);
    // The picture in the chosen file at `path`, its bytes read into `bytes`. Throws AppError as
    // readChosen does, and 481 when the file holds no picture the decoder draws (the sentence for a
    // missing decoder instead, when it is missing).
    static QImage load(const QString& path, QByteArray& bytes);

    // How the decoder's last run ended (a picture kept from an earlier run starts none).
    enum class Ending { None, Drawn, Refused, OutOfProcessorTime, OutOfClockTime, Crashed, NotStarted, Missing };
    static Ending lastEnding();
    // Tests and benchmarks, which run from elsewhere than the program, name the decoder; tests may
    // shorten its limits. An empty name: the one beside the program.
    static void setDecoder(const QString& program);
    static void setDecoderLimits(int processorSeconds, int clockMilliseconds);
    // Forgets every picture drawn or refused in this run, and that a missing decoder was said.
    static void forgetDrawings();
    // Decoders running for the labels that wait for their answers (tests and benchmarks wait for none).
    static int drawingsUnderway();

signals:
    void chosen();
    void removed();
    void infoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setIndicators(bool picture);
    PictureView* m_view;
    QString m_owner;
    QString m_loadProcedure;
};
