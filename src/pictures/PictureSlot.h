#pragma once
// One picture per row of a record window (the group editors, exercise dictionary, body journal), kept as
// the raw bytes of an image file. The slot shows and chooses pictures; the window writes the row. The
// bytes shown are stored with the row and forgotten whenever the window shows a row. Every type the
// chooser offers is shown: bitmaps, JPEG, icons, GIF and Windows metafiles (what Qt itself reads, PNG
// among it, comes under "All Files").
//
// Hostile bytes cannot stop a window: every picture, stored or chosen, is drawn by the decoder process
// (PictureDecoder) while the window goes on, at the size of the box it shows in. A stored picture shows
// when the decoder answers, one drawn before at once as it was kept; a chosen file is read once, only
// when it is a regular file and never past 16 MB (kLargestPicture), and taken only once it is drawn:
// the slot says at once that a picture is chosen (the delete mark, not the "no picture" image) and
// shows the picture when drawn, and a file that holds no picture the decoder draws is said in a plain
// message box ("Invalid picture", or the window's error report, reportRefusalsUnder()) and puts back
// what the slot showed; one past 16 MB is said to be too large, with that limit. One the decoder could
// not draw in time (a busy machine) is taken as chosen all the same, and shows once drawn at a later
// showing. A file still being drawn counts as a change of the row, and Save waits for its drawing
// (settle()), so that what is shown is what is stored however quickly Save follows the chooser. Stored
// bytes that are not drawn show as none and stay as they are, so the person can still remove them.
//
// A picture is drawn for the screen it shows on: one smaller than its box keeps its size there at any
// screen scale, a larger one is fitted to the box in the screen's own pixels.

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "pictures/PictureDecoder.h"
#include "pictures/StoredBytes.h"
#include "platform/BoundQuery.h"

class AppError;
class QEventLoop;
class QHBoxLayout;
class QImage;
class QLabel;
class QPushButton;
class QWidget;

// A label showing the picture that bytes hold without waiting for the decoder: the label is empty until
// the drawing comes, and a drawing kept from before shows as it was drawn, at the label's size. Only the
// bytes given last are shown: the request for bytes given before is left (and its decoder ended when no
// other label waits for it), so an answer for a row the person has left never shows.
class PictureView : public QObject {
public:
    // A child of `label`, which it shows in.
    explicit PictureView(QLabel* label);
    ~PictureView() override;
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;
    // Shows the picture the bytes hold; nothing for empty bytes or bytes that hold none. The same bytes
    // given again (one array shared, as a window keeps it) change nothing.
    void show(const QByteArray& bytes);
    // Shows the picture a stored value holds, the first column `query` answers (no row, or Null: none),
    // read off the window's thread (StoredBytes): the label stays empty until the bytes and then their
    // drawing come. The same query again while its picture is shown or read changes nothing.
    // `answered` (when given) hears whether the bytes held anything, once they came.
    void showRead(const BoundQuery& query, std::function<void(bool held)> answered = {});
    // Shows the picture `bytes` hold, drawn already at the label's size (a chosen file's): the same bytes
    // given to show() next (stored, in one array shared) change nothing.
    void showImage(const QByteArray& bytes, const QImage& image);
    void clear();
    // Waiting for the decoder's answer.
    bool drawing() const;
    // The box a drawing for the label is asked at: its contents, in device pixels.
    QSize box() const;
    // The screen's device pixels a pixel, at which a picture smaller than the box is drawn.
    qreal scale() const;

private:
    void present(const PictureDecoder::Answer& answer);
    void showBytes(const QByteArray& bytes);
    QLabel* m_label;
    QByteArray m_bytes;
    std::unique_ptr<PictureDecoder::Request> m_request;
    // The stored value shown (its statement) and its read while it is under way.
    std::optional<BoundQuery> m_shownQuery;
    std::unique_ptr<StoredBytes::Read> m_read;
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
    ~PictureSlot() override;

    QLabel* pictureBox;
    QLabel* noPicture;
    QLabel* deleteMark;
    QPushButton* loadButton;
    QLabel* info;

    // A file chosen and shown, not yet stored ("" when none), and the bytes read from it and shown:
    // these are what Save stores.
    QString PicturePath;
    QByteArray chosenBytes;
    // A picture was chosen (shown, or still being drawn) or removed since the row was shown.
    bool PictureChanged = false;
    // The picture shown was chosen or removed, or a chosen file is still being drawn: what Save stores
    // differs from what the row holds.
    bool changed() const { return PictureChanged || choosing(); }

    // Shows the row's stored value (bytes or Null), resets the indicators and forgets a chosen file,
    // and one still being drawn. The picture is drawn without waiting; the indicators show at once.
    void showStored(const QVariant& bytes);
    // The same for a stored picture read off the window's thread by `query` (PictureView::showRead): the
    // indicators show a picture at once, and no picture if the value read holds none.
    void showStored(const BoundQuery& query);
    // The Get pic. button: chooses a file and takes it.
    void choose();
    // Takes the file at `path` (the chooser's answer) as the chosen picture once it is drawn, the
    // indicators and PictureChanged set at once. An empty path (the chooser cancelled) changes nothing: a
    // picture chosen before stays shown and is what Save stores. A file that cannot be read (missing, not
    // a regular file, too large) is said at once, one the decoder cannot draw when it has answered; the
    // slot is then as it was.
    // False when nothing is being drawn.
    bool take(const QString& path);
    // A chosen file the slot does not take is said in a plain message box: its description ("Invalid
    // picture", "File not found"). Once this is called it is reported instead as a failure of the
    // window's `procedure` (the chooser's button), under the error convention: "Error 481 (Invalid
    // picture) in procedure <procedure> of Form <owner> at 0". A sentence for the person (a file too
    // large, the decoder missing or not ready) is said alone either way.
    void reportRefusalsUnder(const QString& procedure);
    // The delete mark: only while a picture is shown.
    void remove();
    // Forgets a chosen file (stored, or the window cancelled the row's changes), one still being drawn
    // too.
    void forgetChoice();
    // Save's first step: a chosen file still being drawn is waited for, within the decoder's limit, the
    // wait cursor shown and the person's input dropped meanwhile (Modal::Wait: nothing else of the
    // window runs inside the save, and no key answers a box shown after it); then it is taken and shown,
    // taken undrawn when it could not be drawn in time or the window closed during the wait (Save was
    // pressed), or said as one that holds no picture. False when it was not taken, and when the program
    // ended during the wait: the save stops there, as for a box whose entry is refused.
    bool settle();
    bool hasPicture() const;
    // The slot shows only the picture, never the delete mark or the "no picture" image (a picture shown
    // for another record's group).
    void hideIndicators();
    // The stored picture shown is still being drawn.
    bool drawing() const { return m_view->drawing(); }
    // A chosen file is still being drawn.
    bool choosing() const;
    // The usual arrangement, for the window to place: the picture box, and beside it a column of
    // the delete mark, the "no picture" image, the button and the icon.
    QHBoxLayout* arrangedRow() const;

    // The file types every picture chooser offers, bitmaps first and all files last.
    static QString fileTypes();
    // The file chooser over those types. "" when cancelled.
    static QString GetFile(QWidget* owner, const QString& ownerName);
    // The complete, unaltered content of a chosen file, read once. Throws AppError 53 when it cannot be
    // opened and 481 when it is no regular file, or (a sentence for the person saying the limit) larger
    // than kLargestPicture (never read past it).
    static QByteArray readChosen(const QString& path);
    // The largest picture file shown, in bytes.
    static constexpr qint64 kLargestPicture = PictureDecoder::kLargestPicture;

signals:
    void chosen();
    void removed();
    void infoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setIndicators(bool picture);
    // Says why a chosen file was not taken (reportRefusalsUnder()).
    void sayRefused(const AppError& refusal);
    // What the slot showed before the file still being drawn was chosen, shown again.
    void putBackIndicators();
    void drawnChoice(const QString& path, const QByteArray& bytes, const PictureDecoder::Answer& answer);
    void takeChoice(const QString& path, const QByteArray& bytes, const QImage& drawing);
    // Takes a chosen file Save waited for as chosen, though not drawn.
    void takeUndrawn(const QString& path, const QByteArray& bytes);
    // Forgets a chosen file still being drawn, and ends the saves waiting for it.
    void dropChoice();
    void endWaits();
    // The window's close went through: it is hidden, and goes once its handlers have returned.
    static bool closing(const QWidget* window);
    PictureView* m_view;
    std::unique_ptr<PictureDecoder::Request> m_choice;
    QString m_choicePath;
    QByteArray m_choiceBytes;
    // While Save waits for the chosen file's drawing (settle()): the waits, innermost last, all ended
    // when it is answered, forgotten, or the window closes.
    QList<QEventLoop*> m_settling;
    quint64 m_answers = 0;       // chosen files whose drawing has ended
    bool m_chosenTaken = false;  // how the last chosen file's drawing ended
    // What the slot showed before the file still being drawn was chosen: a picture, and a change.
    bool m_pictureBefore = false;
    bool m_changedBefore = false;
    QString m_owner;
    QString m_refusalProcedure;  // "": refusals said in a plain box
    bool m_indicators = true;
};
