#pragma once

// The building structure that the report filters choose from: buildings
// (complexes), properties, towers, floors and rooms, each as an id and a
// name. The filters need nothing else of these records, so they read them
// through this small interface; the building repository of the location
// reports can serve it once it carries these calls.
//
// \code
//   BuildingStructureSource &source = ...;
//   StructureItems towers = co_await source.towers(buildingId, propertyId);
// \endcode
//
// Every call throws the ApiExceptions of BaseRepository::exceptionHandler
// for a failed request (signing out on status 401), and record::JsonError
// for an answer that cannot be read.

#include "app/data/repository/base_repository.h"

#include <QString>

#include <memory>
#include <vector>

class BaseService;

// One choice of a structure level; id 0 is "nothing chosen".
struct StructureItem {
    qint64 id = 0;
    QString name;
};
using StructureItems = std::vector<std::shared_ptr<const StructureItem>>;

class BuildingStructureSource {
public:
    virtual ~BuildingStructureSource() = default;

    // GET "/list-buildings-map" with "report" = isReport: the "buildings".
    virtual QCoro::Task<StructureItems> buildings(int isReport) = 0;
    // GET "/building-property-list" with "building_id": the "property_list".
    virtual QCoro::Task<StructureItems> properties(qint64 buildingId) = 0;
    // GET "/space-list": "building_id", then "tower_id", "floor_id" and
    // "property_id", each only when not 0; the "space_list".
    virtual QCoro::Task<StructureItems> towers(qint64 buildingId, qint64 propertyId) = 0;
    virtual QCoro::Task<StructureItems> floors(qint64 buildingId, qint64 towerId, qint64 propertyId) = 0;
    virtual QCoro::Task<StructureItems> rooms(qint64 buildingId, qint64 towerId, qint64 floorId,
                                              qint64 propertyId) = 0;
};

// The source over the operations server.
class ServerBuildingStructure : public BuildingStructureSource, public BaseRepository {
public:
    explicit ServerBuildingStructure(std::shared_ptr<BaseService> service);

    QCoro::Task<StructureItems> buildings(int isReport) override;
    QCoro::Task<StructureItems> properties(qint64 buildingId) override;
    QCoro::Task<StructureItems> towers(qint64 buildingId, qint64 propertyId) override;
    QCoro::Task<StructureItems> floors(qint64 buildingId, qint64 towerId, qint64 propertyId) override;
    QCoro::Task<StructureItems> rooms(qint64 buildingId, qint64 towerId, qint64 floorId,
                                      qint64 propertyId) override;

    // The items of a list answer. The buildings carry their id as a decimal
    // text ("building_id"); the other levels as an integer ("<level>_id").
    // A list key that is missing, null, "" or no list gives no items.
    enum class IdForm { decimalText, integer };
    static StructureItems readItems(const boost::json::value &body, const char *listKey, const char *idKey,
                                    const char *nameKey, IdForm idForm);

private:
    struct ListShape {
        const char *listKey;
        const char *idKey;
        const char *nameKey;
        IdForm idForm;
        bool mustBeObject;
    };
    // Reads the items of a request's answer; the request is started by the caller.
    QCoro::Task<StructureItems> fetchList(QCoro::Task<ApiResponse> request, ListShape shape);

    std::shared_ptr<BaseService> _service;
};
