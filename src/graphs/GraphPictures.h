#pragma once
// The decoration the graph windows share, drawn in code: a light ground behind every control and
// gold bands along its edges and between its parts, each named as its window names it.

#include <QRect>
#include <QString>

class DrawnPicture;
class QWidget;

namespace GraphPictures {

// "Picture1": a gradient filling `window` behind its controls, following its size.
DrawnPicture* ground(QWidget* window);
// A gold band at `place` of `parent`, its gradient running along its length.
DrawnPicture* band(QWidget* parent, const QString& name, const QRect& place);
// A gold band 4 pixels deep along one edge of `window`, following its size.
DrawnPicture* edgeBand(QWidget* window, const QString& name, Qt::Edge side);

}  // namespace GraphPictures
