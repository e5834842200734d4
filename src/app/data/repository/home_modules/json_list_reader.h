#pragma once

// Turns a list answer of the menu tree endpoints into records: the answer
// must be a JSON array of objects, each read by the record's fromJson. One
// bad element fails the whole list, so nothing half-read gets stored.

#include "app/data/record/json_codec.h"

#include <boost/json/value.hpp>

#include <memory>
#include <string>
#include <vector>

namespace json_list_reader {

template <class T> std::vector<std::shared_ptr<T>> readList(const boost::json::value &answer)
{
    if (!answer.is_array())
        throw record::JsonError("The answer is not a JSON list");
    std::vector<std::shared_ptr<T>> records;
    records.reserve(answer.get_array().size());
    for (const boost::json::value &element : answer.get_array()) {
        if (!element.is_object())
            throw record::JsonError("An element of the answer is not a JSON object");
        records.push_back(std::make_shared<T>(T::fromJson(element.get_object())));
    }
    return records;
}

} // namespace json_list_reader
