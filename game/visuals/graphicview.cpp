#include "graphicview.h"

#include <QColor>

void TImageView::SetViewSize(QSize size)
{
    if (Image_.size() == size)
        return;
    // A box that grows or shrinks starts white, like a freshly sized bitmap.
    Image_ = QImage(size, QImage::Format_RGB32);
    Image_.fill(Qt::white);
}

void TImageView::UpdateRect(const QRect& rect)
{
    if (OnUpdate)
        OnUpdate(rect);
}
