#pragma once
// One instance per window class: created on first use, forgotten once it is closed (the modal seam
// deletes it once none of its handlers can still be running: Modal::deleteWhenFree), so the next use
// creates it anew; showing an open window again brings it to the front.

#include <QHash>
#include <QPointer>
#include <QWidget>

class WindowRegistry {
public:
    template <class T>
    static T* instance()
    {
        QWidget* existing = find(T::staticMetaObject.className());
        if (existing) return static_cast<T*>(existing);
        T* window = new T();
        adopt(T::staticMetaObject.className(), window);
        return window;
    }

    template <class T>
    static T* existing()
    {
        return static_cast<T*>(find(T::staticMetaObject.className()));
    }

    // Shows the window modeless and brings it to the front.
    template <class T>
    static T* show()
    {
        T* window = instance<T>();
        bringToFront(window);
        return window;
    }

    static void bringToFront(QWidget* window);
    // Closes every registered window (tests use this between cases).
    static void closeAll();

private:
    static QWidget* find(const char* className);
    static void adopt(const char* className, QWidget* window);
};
