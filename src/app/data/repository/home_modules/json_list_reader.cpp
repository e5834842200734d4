#include "app/data/repository/home_modules/json_list_reader.h"

#include "app/helpers/off_ui_thread.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parser.hpp>

namespace json_list_reader {

namespace {

// An element's tree is built in a block this size, taken once per list: a
// snapshot of a few kilobytes fits, a larger element takes more blocks.
constexpr std::size_t kElementBlock = 64 << 10;

[[noreturn]] void notAList(const char *problem, std::size_t at)
{
    throw record::JsonError(std::string("The answer is not a JSON list: ") + problem + " at byte " +
                            std::to_string(at));
}

} // namespace

void forEachElement(const ApiResponse &answer, const std::function<void(const boost::json::value &)> &each)
{
    if (answer.listBody.isEmpty()) {
        if (!answer.data.is_array())
            throw record::JsonError("The answer is not a JSON list");
        for (const boost::json::value &element : answer.data.get_array()) {
            off_ui_thread::stopIfAbandoned();
            each(element);
        }
        return;
    }
    const char *const begin = answer.listBody.constData();
    const char *const end = begin + answer.listBody.size();
    const char *at = begin;
    const auto skipSpace = [&] {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
    };
    const auto offset = [&] { return std::size_t(at - begin); };

    skipSpace();
    if (at == end || *at != '[')
        notAList("no '['", offset());
    ++at;
    skipSpace();
    if (at != end && *at == ']') {
        ++at;
    } else {
        std::vector<unsigned char> block(kElementBlock);
        boost::json::parser parser;
        for (;;) {
            // A large answer is read on the worker: the application's end
            // gives it up between two elements.
            off_ui_thread::stopIfAbandoned();
            {
                // The element's tree lives in this arena and goes with it.
                boost::json::monotonic_resource arena(block.data(), block.size());
                parser.reset(boost::json::storage_ptr(&arena));
                boost::system::error_code ec;
                const std::size_t used = parser.write_some(at, std::size_t(end - at), ec);
                // An element the body ends inside fails as incomplete.
                if (ec)
                    notAList(("an element is not JSON (" + ec.message() + ")").c_str(), offset() + used);
                boost::json::value element = parser.release();
                dropDirectionControls(element, std::string_view(at, used));
                at += used;
                each(element);
            }
            skipSpace();
            if (at == end)
                notAList("the list is not closed", offset());
            if (*at == ']') {
                ++at;
                break;
            }
            if (*at != ',')
                notAList("no ',' or ']' after an element", offset());
            ++at;
            skipSpace();
        }
    }
    skipSpace();
    if (at != end)
        notAList("more follows the list", offset());
}

} // namespace json_list_reader
