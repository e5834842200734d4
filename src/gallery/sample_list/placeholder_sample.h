#pragma once

#include "gallery/model/sample_view.h"

// Stands in for a sample that is not built yet: it names the sample's key and
// view class, so the gallery can open every key.
class PlaceholderSample : public SampleView {
    Q_OBJECT
public:
    PlaceholderSample(QString viewKey, QString sampleKey, QString viewClass, QWidget *parent = nullptr);

    const QString &sampleKey() const { return _sampleKey; }
    const QString &viewClass() const { return _viewClass; }

protected:
    std::unique_ptr<ViewState> createState() const override;

private:
    QString _sampleKey;
    QString _viewClass;
};
