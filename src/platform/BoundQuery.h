#pragma once
// A statement's text with the values bound to its placeholders, as a module builds it for Db::run
// (platform/Database.h) or hands it to a test. Values never enter the text.

#include <QString>
#include <QVariantList>

struct BoundQuery {
    QString sql;
    QVariantList values;
};
