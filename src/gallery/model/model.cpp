/*
 * Holds the process-wide sample model and passes change notices to its listeners. The first
 * instance() call constructs the model, which runs the installed builder. Listeners are kept as
 * plain pointers, so each must be removed before it is destroyed.
 */
#include "gallery/model/model.h"

#include <QDebug>
#include <QGuiApplication>

#include <algorithm>
#include <exception>

namespace {

std::function<void()> &registryBuilder()
{
    static std::function<void()> builder;
    return builder;
}

// Kept apart from the static in instance(), so hasInstance() can look without making the model.
SampleModel *&madeInstance()
{
    static SampleModel *made = nullptr;
    return made;
}

} // namespace

SampleModel &SampleModel::instance()
{
    static SampleModel *model = [] {
        auto *made = new SampleModel();
        // Set only after the constructor returns, so hasInstance() is still false while the
        // builder runs. The builder must not call instance(), whose static is still being
        // initialised.
        madeInstance() = made;
        return made;
    }();
    return *model;
}

bool SampleModel::hasInstance()
{
    return madeInstance() != nullptr;
}

void SampleModel::setRegistryBuilder(std::function<void()> builder)
{
    registryBuilder() = std::move(builder);
}

SampleModel::SampleModel()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        _themeData = QGuiApplication::palette();
    // The registry is built for its table of contents only; nothing of it is kept.
    // A failing builder must not leave the views without their model.
    if (const auto &builder = registryBuilder()) {
        try {
            builder();
        } catch (const std::exception &error) {
            qWarning() << "Sample registry could not be built:" << error.what();
        }
    }
}

void SampleModel::addListener(Listener *listener)
{
    if (listener && !hasListener(listener))
        _listeners.push_back(listener);
}

void SampleModel::removeListener(Listener *listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

bool SampleModel::hasListener(Listener *listener) const
{
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

void SampleModel::notifyListeners()
{
    // A listener may remove itself (or another) while being told.
    const std::vector<Listener *> listeners = _listeners;
    // Walking the copy keeps removals from upsetting the loop. Asking hasListener again skips one
    // that was removed, and perhaps deleted, earlier in the round; one added meanwhile waits for
    // the next.
    for (Listener *listener : listeners) {
        if (hasListener(listener))
            listener->sampleModelChanged();
    }
}

bool SampleModel::furtherFlag(int index) const
{
    // The bounds come first, so an index outside 0 to 4 answers false without reading the array.
    return index >= 0 && index < furtherFlagCount && _furtherFlags[index];
}
