#pragma once

#include "containerform.h"

#include <QImage>
#include <QRect>

// One painted button: draws cells of its strip (0 normal, 1 hover, 2
// pressed) into its set's surface image. The set shows the image afterwards.
class TMyButton {
public:
    // Draws cell 0 at once.
    TMyButton(int left, int top, QImage* targetCanvas, const TPicClip* clip);

    void Highlight(); // cell 1
    void Unhighlight(); // cell 0, only when highlighted
    void Press(); // cell 2; Highlighted stays as it is

    const TPicClip* Clip; // not owned
    QImage* TargetCanvas; // not owned: the set's SurfaceImage
    int CellHeight;
    int CellWidth;
    int Left;
    int Top;
    QRect SourceRect; // (0, 0) and one cell's size
    QRect TargetRect; // the cell's place on the surface
    bool Highlighted = false;

private:
    void DrawCell(int index);
};
