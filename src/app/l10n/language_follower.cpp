/*
 * Runs a callback when a widget's language changes, through an event filter that remembers the
 * last language seen.
 */
#include "app/l10n/language_follower.h"

#include <QEvent>
#include <QLocale>
#include <QWidget>

namespace l10n {

namespace {

class LanguageFollower : public QObject {
public:
    // The widget becomes the parent and deletes the follower with itself.
    LanguageFollower(QWidget *widget, std::function<void()> apply)
        : QObject(widget), _widget(widget), _apply(std::move(apply)), _language(widget->locale().language())
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _widget && event->type() == QEvent::LocaleChange) {
            const QLocale::Language language = _widget->locale().language();
            if (language != _language) {
                // Stored before the call, so a nested LocaleChange for the same language does not
                // run it again.
                _language = language;
                _apply();
            }
        }
        // The widget still receives the event.
        return false;
    }

private:
    QWidget *_widget;
    std::function<void()> _apply;
    QLocale::Language _language;
};

} // namespace

void followLanguage(QWidget *widget, std::function<void()> apply)
{
    if (widget && apply)
        new LanguageFollower(widget, std::move(apply));
}

} // namespace l10n
