#pragma once

// Server set-up: pings the host the user typed and, when the server accepts
// this client, stores its set-up, points later requests at it, opens its
// record boxes and shows the sign-in page.

#include "app/controller/base_controller.h"
#include "app/data/model/server/server_model.h"

#include <QString>

#include <memory>
#include <optional>

class ServerRepository;

class ServerController : public BaseController {
    Q_OBJECT
public:
    static inline const QString kFailedTitle = QStringLiteral("Failed!");
    static inline const QString kNotAuthorized = QStringLiteral("You are not authorized to use this app.");

    explicit ServerController(std::shared_ptr<ServerRepository> repository, QObject *parent = nullptr);

    // Loads the stored host name into the host field.
    void onInit() override;
    void callAsyncFetch();

    // The bound text of the host name field.
    QString hostName() const { return _hostName; }
    void setHostName(const QString &text);
    // The host name stored when the controller started.
    QString existHostName() const { return _existHostName; }
    // The last ping answer.
    const std::optional<ServerModel> &answer() const { return _answer; }

    // The page's button. Never throws: every outcome ends in the sign-in page
    // or a "Failed!" snackbar, with the busy flag cleared.
    QCoro::Task<> getStatus();

signals:
    void hostNameChanged(const QString &text);
    void answerChanged();

private:
    // Stores an accepted set-up and opens the new server's boxes.
    QCoro::Task<> _keepServer(ServerModel answer, QString host);
    void showFailure(const QString &message) const;

    std::shared_ptr<ServerRepository> _repository;
    std::optional<ServerModel> _answer;
    QString _hostName;
    QString _existHostName;
};
