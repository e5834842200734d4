/*
 * Gives an unbuilt sample something to show: the view passes its sample key and view class to a
 * new state, whose build puts both into one centred, wrapping label.
 */
#include "gallery/sample_list/placeholder_sample.h"

#include <QLabel>

namespace {

class PlaceholderSampleState : public SampleViewState {
public:
    PlaceholderSampleState(QString sampleKey, QString viewClass)
        : _sampleKey(std::move(sampleKey)), _viewClass(std::move(viewClass))
    {
    }

    QWidget *build() override
    {
        // Made without a parent, since the view's layout adopts it; a rebuild makes a new label
        // and the view deletes the old one later.
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("placeholderText"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setText(QStringLiteral("%1\n%2 is not built yet").arg(_sampleKey, _viewClass));
        return label;
    }

private:
    QString _sampleKey;
    QString _viewClass;
};

} // namespace

PlaceholderSample::PlaceholderSample(QString viewKey, QString sampleKey, QString viewClass, QWidget *parent)
    : SampleView(std::move(viewKey), parent), _sampleKey(std::move(sampleKey)),
      _viewClass(std::move(viewClass))
{
}

std::unique_ptr<ViewState> PlaceholderSample::createState() const
{
    return std::make_unique<PlaceholderSampleState>(_sampleKey, _viewClass);
}
