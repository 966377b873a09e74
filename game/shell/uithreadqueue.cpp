#include "uithreadqueue.h"

#include <QMetaObject>

void TQtUiThreadQueue::Post(std::function<void()> task)
{
    QMetaObject::invokeMethod(&Context, std::move(task), Qt::QueuedConnection);
}
