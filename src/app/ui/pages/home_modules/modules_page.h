#pragma once

#include <QWidget>

class ModulesView;

// The home screen while no module is selected: the modules view.
class ModulesPage : public QWidget {
    Q_OBJECT
public:
    explicit ModulesPage(QWidget *parent = nullptr);

    ModulesView *view() const { return _view; }

private:
    ModulesView *_view;
};
