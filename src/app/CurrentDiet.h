#pragma once
// Tells whoever shows the current diet (the menu's caption) that a diet has been made current. The
// shared state G() holds the diet; this only announces the change, so the windows that make a diet
// current need not know who listens.

#include <QObject>

class CurrentDiet : public QObject {
    Q_OBJECT
public:
    static CurrentDiet& notifier();
    // Emits changed() with the shared state already updated.
    static void announce();
    // Throws AppError unless DIETS holds the diet: every write of a diet's rows asks first, so that a
    // window still open on a diet deleted meanwhile stores nothing under it.
    static void requireStored(qint32 dietCode);

signals:
    void changed();

private:
    CurrentDiet() = default;
};
