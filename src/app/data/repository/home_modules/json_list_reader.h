#pragma once

// Turns a list answer into records: the answer must be a JSON array of
// objects, each read by the record's fromJson. One bad element fails the
// whole list, so nothing half-read gets stored.

#include "app/data/network/api_response.h"
#include "app/data/record/json_codec.h"
#include "app/helpers/off_ui_thread.h"

#include <boost/json/value.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace json_list_reader {

// Calls each(element) for every element of a list answer, in order, whether
// it was parsed whole (`data`) or kept by element (`listBody`, each element
// parsed only for its call and let go after it). Throws record::JsonError
// when the answer is not a JSON list; for a list kept by element, also when
// a later part of it is not JSON, after the elements before it were handed
// over.
void forEachElement(const ApiResponse &answer, const std::function<void(const boost::json::value &)> &each);

template <class T> std::shared_ptr<T> readElement(const boost::json::value &element)
{
    if (!element.is_object())
        throw record::JsonError("An element of the answer is not a JSON object");
    return std::make_shared<T>(T::fromJson(element.get_object()));
}

template <class T> std::vector<std::shared_ptr<T>> readList(const boost::json::value &answer)
{
    if (!answer.is_array())
        throw record::JsonError("The answer is not a JSON list");
    std::vector<std::shared_ptr<T>> records;
    records.reserve(answer.get_array().size());
    for (const boost::json::value &element : answer.get_array()) {
        off_ui_thread::stopIfAbandoned();
        records.push_back(readElement<T>(element));
    }
    return records;
}

template <class T> std::vector<std::shared_ptr<T>> readList(const ApiResponse &answer)
{
    if (answer.listBody.isEmpty())
        return readList<T>(answer.data);
    std::vector<std::shared_ptr<T>> records;
    forEachElement(answer,
                   [&](const boost::json::value &element) { records.push_back(readElement<T>(element)); });
    return records;
}

} // namespace json_list_reader
