/*
 * Builds the graph windows' decoration from DrawnPicture: ground adds the backdrop gradient, while
 * band and edgeBand create a picture and pass it through gold, so every band gets the same gold
 * fill.
 */
#include "graphs/GraphPictures.h"

#include "platform/DrawnPicture.h"

namespace GraphPictures {

DrawnPicture* ground(QWidget* window)
{
    return DrawnPicture::backdrop(window, QStringLiteral("Picture1"), QColor(236, 240, 247), QColor(200, 210, 228));
}

namespace {
DrawnPicture* gold(DrawnPicture* picture, bool across)
{
    return picture->fill(QColor(255, 204, 0), QColor(204, 102, 0),
                         across ? DrawnPicture::Direction::Across : DrawnPicture::Direction::Down);
}
}  // namespace

DrawnPicture* band(QWidget* parent, const QString& name, const QRect& place)
{
    // The gradient runs across when the place is at least as wide as it is high (a 200×4 band, or
    // a square), and down otherwise (4×200).
    return gold(new DrawnPicture(parent, name, place), place.width() >= place.height());
}

DrawnPicture* edgeBand(QWidget* window, const QString& name, Qt::Edge side)
{
    return gold(DrawnPicture::edge(window, name, side, 4), side == Qt::TopEdge || side == Qt::BottomEdge);
}

}  // namespace GraphPictures
