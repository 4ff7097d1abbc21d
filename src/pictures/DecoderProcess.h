#pragma once
// One run of the picture decoder, halvora-metafile, as a process: started beside the program under its
// limits, its input written and its answer read together, its process group ended whole. What a run
// learns is kept elsewhere (PictureDecoder.cpp); nothing here touches the window's thread.
//
// The child that becomes the decoder, between its start and the exec, makes a process group of its own,
// asks to be killed when the program ends (so that a decoder that waits without working cannot outlive a
// program that crashed or was killed), takes no new privileges, lets every descriptor but its pipes close
// on exec, and lowers its limits: processor time, 1 GB of memory, 32 open files, no core and no file
// written. A limit is only ever lowered: one the person's own limits already hold lower stays as it is,
// since a user who is not root may not raise a hard limit. Then no further process
// (NoChildProcesses): threads stay allowed, which Qt's readers and scaling start.
//
// The answer is a fixed header and raw pixels (PictureLimits::AnswerHeader), taken only up to the size a
// drawing of the box has and read with no image reader: a decoder taken over by a hostile picture can
// feed the program nothing but pixels.

#include <sys/types.h>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <mutex>
#include <vector>

#include "pictures/PictureDecoder.h"

namespace DecoderProcess {

// What a run needs, read on the window's thread before it starts: the decoder, its limits and the
// environment it starts with.
struct Setup {
    QByteArray program;
    int processorSeconds = 2;
    int clockMilliseconds = 10000;
    std::vector<QByteArray> environment;
};

// What a run's worker and the window share: the decoder's group while its leader is not reaped, and
// whether the requests have left the run. The group is signalled only under the lock and only while
// `group` is set, which the worker clears (under the lock) before it reaps the leader.
struct Control {
    std::mutex lock;
    pid_t group = 0;
    bool left = false;
};

// What of the program's environment the decoder starts with: read on the window's thread.
std::vector<QByteArray> environment();

// Ends the decoder's group, if it still runs.
void endGroup(Control& control);

// One decoder process over the bytes, drawing them for `box`: its group ended when it has not answered
// in time, and at once when the requests that asked have left (`control`). The thread that calls it
// lives until it returns: the decoder's parent-death signal follows that thread.
PictureDecoder::Answer run(const QByteArray& bytes, QSize box, qreal scale, const Setup& setup, Control& control);

// The drawing in a decoder's answer: null unless the header is whole and true, the drawing fits `box`,
// and exactly its pixels follow.
QImage readDrawing(const QByteArray& answer, QSize box);

}  // namespace DecoderProcess
