#pragma once
// The program's side of the picture decoder, with no widget (the labels are PictureSlot's). No picture is
// decoded in the program: every one, whatever its format, is drawn by halvora-metafile
// (PictureSlotMetafile.cpp), a short-lived process started for the bytes and the box they are shown in,
// which answers raw pixels no larger than the box. DecoderProcess starts it, under its limits and in a
// process group of its own that is ended after 10 s on the clock, and reads its answer; this file keeps
// what the run learns.
//
// A request answers on the window's thread, and that thread does no work that grows with the bytes: a
// worker tells bytes apart by a 128-bit hash under seeds of the run's own, and another runs the decoder
// and reads its answer. What the run learns is kept: drawings at the size they are shown (in 64 MB, over
// a thousand at 135 x 90, 150 at three device pixels a pixel); bytes the decoder refused or crashed on
// are not sent to it again; bytes it ran out of time on (processor or clock) or was killed on from
// outside are tried again at a later showing, after a pause that starts at 10 s and doubles with each
// try; a decoder that could not start, or could not get ready (load its readers, confine itself), is
// tried again at the next showing.
// Used from the window's thread only.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "pictures/PictureSlotLimits.h"

namespace PictureDecoder {

// How a drawing ended: None when the run's memory answered with a drawing kept or bytes known to hold no
// picture, or the request was left (bytes to be tried again later answer as their last try ended);
// Killed when a signal from outside (the system short of memory, a person) ended the decoder; NotReady
// when the decoder could not load its readers or confine itself, before it read the bytes as a picture.
enum class Ending {
    None,
    Drawn,
    Refused,
    OutOfProcessorTime,
    OutOfClockTime,
    Crashed,
    Killed,
    NotStarted,
    NotReady,
    Missing
};

struct Answer {
    Ending ending = Ending::None;
    QImage image;  // null unless the bytes hold a picture
};

// The largest picture file drawn, in bytes; larger ones (and empty ones) hold no picture.
constexpr qint64 kLargestPicture = qint64(PictureLimits::kLargestInput);

struct Fingerprint;
class DecoderRun;
struct Gate;

// One drawing asked for: the picture that `bytes` hold, drawn to fit `box` (device pixels) on a screen
// of `scale` device pixels a pixel (a picture smaller than the box keeps its size on that screen: its
// pixels times the scale). It answers once, through `answered`, from the window's event loop, unless it
// is destroyed first: then no answer comes, and the decoder's run is ended when no other request waits
// for it. Requests for the same bytes, box and scale share one run. A request made in place of
// another (`replaced`, a label's earlier one) silences it and lets it go once it has joined a run or been
// answered itself: the same picture shown again, in bytes of its own, keeps the decoder drawing it.
class Request : public QObject {
public:
    using Answered = std::function<void(const Answer&)>;
    Request(const QByteArray& bytes, QSize box, qreal scale, Answered answered, std::unique_ptr<Request> replaced = {},
            QObject* parent = nullptr);
    ~Request() override;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Not answered yet.
    bool waiting() const { return m_waiting; }

private:
    friend class DecoderRun;
    void lookUp(const Fingerprint& bytes);
    void finish(const Answer& answer);

    QByteArray m_bytes;
    QSize m_box;
    qreal m_scale = 1;
    Answered m_answered;
    std::unique_ptr<Request> m_replaced;
    std::shared_ptr<Gate> m_gate;
    DecoderRun* m_run = nullptr;
    bool m_waiting = true;
};

// Whether the decoder is there to start; the sentence said when it is missing.
bool available();
QString missingSentence();
// What a chosen picture that drew nothing is said as when the bytes are not at fault: the decoder
// missing, or not ready to draw safely, in a sentence of its own; "" for every other ending (the bytes
// hold no picture it can draw).
QString failureSentence(Ending ending);
// True the first time in the run a missing decoder is to be said (a label shows nothing without it).
bool sayMissing();

// How the decoder's last run ended (None when a request was answered from the run's memory).
Ending lastEnding();
// Requests not answered yet (tests and benchmarks wait for none).
int underway();
// Tests and benchmarks, which run from elsewhere than the program, name the decoder (an empty name:
// the one beside the program); tests may shorten its limits and the pause before bytes are tried again.
void setProgram(const QString& program);
void setLimits(int processorSeconds, int clockMilliseconds);
// The longest a run waits on the clock for the decoder's answer.
int clockLimit();
void setRetryPause(int milliseconds);
// Forgets every drawing kept and every ending learnt, and that a missing decoder was said.
void forget();

}  // namespace PictureDecoder
