#pragma once

#include <QColor>
#include <QLocale>
#include <QPalette>

#include <functional>
#include <optional>
#include <vector>

// The one shared model of the sample views (gallery samples and the report views
// that derive from the sample view base). It is made on first use and lives for
// the process. Its locale and text direction are fixed: the localized samples show
// Arabic of the United Arab Emirates, right to left, whatever the app's language.
//
// Making it builds the gallery's registry once, through the hook the gallery
// installs (setRegistryBuilder); the app does not link the samples, so in the app
// no hook is installed and nothing is built.
//
//     SampleModel &model = SampleModel::instance();
//     model.addListener(&myListener);
class SampleModel {
public:
    // A callback of no arguments, told when the model notifies. Listeners are
    // kept by address, each at most once.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void sampleModelChanged() = 0;
    };

    static SampleModel &instance();
    // Whether instance() has been made in this process.
    static bool hasInstance();

    // The builder the constructor calls once; set before the first instance().
    static void setRegistryBuilder(std::function<void()> builder);

    SampleModel(const SampleModel &) = delete;
    SampleModel &operator=(const SampleModel &) = delete;

    void addListener(Listener *listener);
    void removeListener(Listener *listener);
    bool hasListener(Listener *listener) const;
    int listenerCount() const { return int(_listeners.size()); }
    // Tells every listener, in the order they were added.
    void notifyListeners();

    const QLocale &locale() const { return _locale; }
    Qt::LayoutDirection textDirection() const { return _textDirection; }
    // The application's look: its palette when the model is made (empty without a
    // GUI application), then whatever the frame sets when the user switches between
    // light and dark. Samples that read it choose their own look when it is empty.
    const std::optional<QPalette> &themeData() const { return _themeData; }
    void setThemeData(const QPalette &palette) { _themeData = palette; }

    QColor accentColor() const { return _accentColor; }
    QColor textColor() const { return _textColor; }
    QColor thirdColor() const { return _thirdColor; }
    QColor fourthColor() const { return _fourthColor; }
    QColor fifthColor() const { return _fifthColor; }

    // The flag a view state sets back to true when it is disposed; nothing reads it.
    bool firstFlag() const { return _firstFlag; }
    void setFirstFlag(bool value) { _firstFlag = value; }
    // Five further flags, false from the start; nothing in the program sets them.
    bool furtherFlag(int index) const;
    static constexpr int furtherFlagCount = 5;

private:
    SampleModel();

    QColor _accentColor = QColor::fromRgba(0xFF0074E3);
    QColor _textColor = QColor::fromRgba(0xFF333333);
    QColor _thirdColor = Qt::black;
    QColor _fourthColor = Qt::white;
    QColor _fifthColor = Qt::white;
    bool _firstFlag = true;
    bool _furtherFlags[furtherFlagCount] = {false, false, false, false, false};
    QLocale _locale{QLocale::Arabic, QLocale::UnitedArabEmirates};
    Qt::LayoutDirection _textDirection = Qt::RightToLeft;
    std::optional<QPalette> _themeData;
    std::vector<Listener *> _listeners;
};
