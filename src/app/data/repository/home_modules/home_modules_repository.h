#pragma once

#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>
#include <vector>

class HomeModuleService;

class HomeModulesRepository : public BaseRepository {
public:
    explicit HomeModulesRepository(std::shared_ptr<HomeModuleService> service);

    // The modules in the answer's order. A failed request throws
    // ApiExceptions (signing out on 401); a malformed answer throws
    // record::JsonError.
    QCoro::Task<std::vector<std::shared_ptr<HomeModulesListModel>>> getHomeModulesList();

private:
    std::shared_ptr<HomeModuleService> _service;
};
