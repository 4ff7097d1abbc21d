#pragma once
// One of the weight planner's three sliders: a rail with a thumb the user drags, presses or nudges.
// It does no plan arithmetic; it calls the window back to read, recompute and write the result.
// While its quantity is the one being computed (`locked`) the thumb does not move.

#include <QFrame>
#include <functional>

class GoalThumb;

class GoalSlider : public QFrame {
    Q_OBJECT
public:
    enum class Snap { Weight, Date, None };
    struct Config {
        QString thumbName;  // pctWeightSlider
        QString railName;   // pctWeightBack
        QString lineName;   // lneWeightRail
        QString tag;        // "W", "D" or "R"
        int step = 5;       // arrow step, twips
        Snap snap = Snap::Weight;
        bool readOnEveryKey = true;  // the weight slider reads after any key, the others after arrows only
    };
    struct Hooks {
        std::function<bool()> locked;
        std::function<void()> read;                   // the reading procedure
        std::function<void()> recompute;              // SetSliders
        std::function<void(const QString&)> results;  // SetResults
    };

    GoalSlider(const Config& config, QWidget* parent);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The thumb of the quantity being computed does not move: it is no Tab stop. Called whenever
    // what is locked may have changed.
    void followLock();

    float position() const { return m_position; }
    void setPosition(float twips);
    int anchor() const { return m_anchor; }
    GoalThumb* thumb() const { return m_thumb; }

    // The drag correction shared by the three sliders.
    static int dragOffset();

    static constexpr int kRailWidth = 3225;
    static constexpr int kThumbWidth = 255;
    static constexpr int kTravel = kRailWidth - kThumbWidth;

    // Thumb handlers; x in twips in the thumb's own coordinates.
    void thumbMouseDown(Qt::MouseButton button, double x);
    void thumbMouseMove(Qt::MouseButtons buttons, double x);
    void thumbMouseUp(Qt::MouseButton button, double x);
    void thumbKeyDown(int key);
    // Rail handlers; x in twips in the rail's coordinates.
    void railMouseDown(Qt::MouseButton button, double x);
    void railMouseMove(Qt::MouseButtons buttons, double x);
    void railMouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class GoalThumb;
    bool locked() const { return m_hooks.locked && m_hooks.locked(); }
    void read();
    // Press and release on the thumb share their handling of a thumb found outside the rail.
    void anchorThumb(double x, int beyondPosition);

    Config m_config;
    Hooks m_hooks;
    GoalThumb* m_thumb;
    QFrame* m_line;
    float m_position = 0;
    int m_anchor = 0;
};

// The thumb: takes the focus (so the arrows reach it) and hands its mouse and key events to its
// slider.
class GoalThumb : public QFrame {
    Q_OBJECT
public:
    explicit GoalThumb(GoalSlider* slider);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double twipsX(QMouseEvent* event) const;
    GoalSlider* m_slider;
};
