#pragma once

// The application's initial binding: the one shared HTTP client, every
// service and repository (each built once and shared), and a lazy builder by
// type for every controller, re-created at its next lookup after a deletion.

#include <memory>

class MyApiClient;
class PostSignInSync;
class TabRepository;
class TicketRepository;

class BaseBinding {
public:
    // Runs once when the application shell starts. The store holders must
    // be registered already (start-up does that).
    void dependencies();

    // The lazy builders of the ticket controllers, each built with the one
    // ticket repository (tests of the ticket screens use them alone).
    static void registerTicketControllers(const std::shared_ptr<TicketRepository> &repository);

    // The shared client, once dependencies() has run.
    std::shared_ptr<MyApiClient> client() const { return _client; }
    std::shared_ptr<PostSignInSync> postSignInSync() const { return _sync; }
    // Kept for the side drawer's controller.
    std::shared_ptr<TabRepository> tabRepository() const { return _tabRepository; }

private:
    std::shared_ptr<MyApiClient> _client;
    std::shared_ptr<PostSignInSync> _sync;
    std::shared_ptr<TabRepository> _tabRepository;
};
