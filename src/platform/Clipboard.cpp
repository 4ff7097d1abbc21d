/*
 * Answers whether the system clipboard holds no text to paste.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool Clipboard::nothingToPaste() { return QGuiApplication::clipboard()->text().isEmpty(); }
