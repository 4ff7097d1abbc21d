#pragma once
// A stored value of raw bytes read off the window's thread: a group's picture may be megabytes (another
// tool's, or a person's photo), and reading it takes SQLite from tens to hundreds of milliseconds. A
// worker of the application's pool opens a read-only connection of its own on the file the program has
// open, runs the statement (bound values only) and closes it again; the first column of the first row
// comes back on the window's thread. The window shows the row at once and the picture when it comes;
// the read starts a few milliseconds later, once the window's own work of the moment has run.
// While the shared connection holds a transaction open (what it wrote is not what another connection
// reads yet), the statement runs on it instead, and the answer still comes from the event loop.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "platform/BoundQuery.h"

namespace StoredBytes {

struct Gate;

// One read asked for. It answers once, from the window's event loop, unless it is destroyed first: then
// no answer comes (the worker finishes on its own).
class Read : public QObject {
public:
    // `failure` is empty, or SQLite's words when the value could not be read (`bytes` empty then);
    // no row, or a Null, answers empty bytes.
    using Answered = std::function<void(const QByteArray& bytes, const QString& failure)>;
    Read(const BoundQuery& query, Answered answered, QObject* parent = nullptr);
    ~Read() override;
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

private:
    std::shared_ptr<Gate> m_gate;
};

// Reads asked for and not answered yet, in the run (tests wait for them).
int underway();

}  // namespace StoredBytes
