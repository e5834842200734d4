#pragma once

// Loads the full-screen content of one snapshot (the navigation argument
// "user_notification_id"): its picture or its chart widgets.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include <QRect>

#include <memory>

class DashboardRepository;

class LoadFullNotificationImageController : public BaseController {
    Q_OBJECT
public:
    using Record = std::shared_ptr<LoadFullNotificationImageModel>;

    explicit LoadFullNotificationImageController(std::shared_ptr<DashboardRepository> repository);

    core::Observable<Record> loadFullNotificationImageModel{Record{}};
    core::Observable<LoadStatus<Record>> status{LoadStatus<Record>::loading()};

    // Success with a picture or widgets; empty with neither; "Status Failed"
    // when the server refused; the failure's message when the call failed.
    // Never throws.
    QCoro::Task<> loadImage(qint64 userNotificationId);

    // The share files of a picture snapshot: the picture
    // ("brevalo_image1.png"), its caption band "type : type name : name"
    // ("brevalo_image2.png") and the two stacked ("brevalo_image.png"). The
    // merged file's path; empty when a step failed. Never throws.
    QCoro::Task<QString> prepareFile(Record record);
    // Prepares the files and offers the merged picture; origin anchors the
    // share sheet. False when nothing could be offered.
    QCoro::Task<bool> shareFilePlus(Record record, QRect origin = {});
    // Writes a chart's PNG as "brevalo_chart.png" and offers it.
    bool shareFilePlusChart(const QByteArray &png, QRect origin = {});

    // The caption band's text of a record.
    static QString captionOf(const LoadFullNotificationImageModel &record);

private:
    std::shared_ptr<DashboardRepository> _repository;
};
