#include "app/helpers/later_turn.h"

#include <QTimer>

namespace later_turn {

void run(QObject *context, std::function<void()> work)
{
    // A child of the context: it goes with it, and the work with it.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
        timer->deleteLater();
        work();
    });
    timer->start();
}

} // namespace later_turn
