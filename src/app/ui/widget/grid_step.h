#pragma once

// How far an arrow key moves through a grid drawn in rows of `columns`
// cells, in list positions: Left and Right as the eye sees them (right to
// left, Right goes back in the list), Up and Down a row; 0 for other keys.

#include <Qt>

inline int gridStep(int key, int columns, bool rightToLeft)
{
    const int forward = rightToLeft ? -1 : 1;
    switch (key) {
    case Qt::Key_Right:
        return forward;
    case Qt::Key_Left:
        return -forward;
    case Qt::Key_Down:
        return columns;
    case Qt::Key_Up:
        return -columns;
    default:
        return 0;
    }
}
