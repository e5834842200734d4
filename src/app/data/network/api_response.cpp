#include "app/data/network/api_response.h"

#include "app/helpers/string_functions.h"

#include <boost/json/memory_resource.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

// Where the answers' arenas take their blocks: a large block let go is kept
// for the next answer instead of going back to the system. Memory fresh from
// the system costs a page fault per page on first touch, which made parsing
// a large answer into a new arena three times slower than parsing it into
// memory already in use. Small blocks come from the heap, which reuses them
// anyway; of the large ones at most kKeptBlocks and kKeptBytes are kept, the
// newest first.
class ArenaBlocks : public boost::json::memory_resource {
public:
    static constexpr std::size_t kKeptBytes = std::size_t(64) << 20;
    static constexpr std::size_t kKeptBlocks = 8;
    static constexpr std::size_t kSmallBlock = std::size_t(64) << 10;

    static ArenaBlocks &shared()
    {
        // Never destroyed: a value may outlive the statics at exit.
        static auto *blocks = new ArenaBlocks;
        return *blocks;
    }

private:
    static constexpr std::align_val_t kAlign{64};

    struct Block {
        void *at;
        std::size_t size;
    };

    void *do_allocate(std::size_t size, std::size_t alignment) override
    {
        if (alignment > std::size_t(kAlign))
            throw std::bad_alloc();
        if (size < kSmallBlock)
            return ::operator new(size, kAlign);
        const std::lock_guard lock(_mutex);
        // The smallest kept block that holds the size (the arena asks for the
        // same sizes again for an answer of the same size).
        auto best = _kept.end();
        for (auto it = _kept.begin(); it != _kept.end(); ++it) {
            if (it->size >= size && it->size <= 2 * size && (best == _kept.end() || it->size < best->size))
                best = it;
        }
        Block block{nullptr, size};
        if (best != _kept.end()) {
            block = *best;
            _kept.erase(best);
            _keptBytes -= block.size;
        } else {
            block.at = ::operator new(size, kAlign);
        }
        _given.push_back(block);
        return block.at;
    }

    void do_deallocate(void *at, std::size_t size, std::size_t) override
    {
#ifndef BREVALO_RELEASE_BUILD
        // A part of an answer kept past the answer reads this, not the old
        // values, and fails loudly in the tests.
        std::memset(at, 0xDB, size);
#endif
        if (size < kSmallBlock) {
            ::operator delete(at, kAlign);
            return;
        }
        std::vector<Block> dropped;
        {
            const std::lock_guard lock(_mutex);
            auto it = std::find_if(_given.begin(), _given.end(), [at](const Block &b) { return b.at == at; });
            if (it == _given.end())
                return; // not given out here: cannot happen
            const Block block = *it;
            _given.erase(it);
            _kept.insert(_kept.begin(), block);
            _keptBytes += block.size;
            while (_keptBytes > kKeptBytes || _kept.size() > kKeptBlocks) {
                dropped.push_back(_kept.back());
                _keptBytes -= _kept.back().size;
                _kept.pop_back();
            }
        }
        for (const Block &block : dropped)
            ::operator delete(block.at, kAlign);
    }

    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override
    {
        return this == &other;
    }

    std::mutex _mutex;
    std::vector<Block> _given; // in use by an arena, with their real sizes
    std::vector<Block> _kept;  // newest first
    std::size_t _keptBytes = 0;
};

// The length of the direction control written as UTF-8 at `at` (3 bytes),
// or 0.
size_t utf8ControlAt(std::string_view text, size_t at)
{
    if (at + 2 >= text.size())
        return 0;
    const auto first = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (first != 0xE2 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return 0;
    return string_functions::isDirectionControl(char32_t(0x2000) | char32_t((second & 0x3F) << 6) |
                                                char32_t(third & 0x3F))
               ? 3
               : 0;
}

// Whether text may hold a direction control, as UTF-8 (its lead byte 0xE2)
// or as a JSON escape ("\u202E", "\u2066", hex digits in either case).
// Most answers hold neither: their trees are not walked.
bool mayHoldDirectionControl(std::string_view text)
{
    return text.find('\xE2') != std::string_view::npos || text.find("\\u20") != std::string_view::npos;
}

// Drops the direction controls from a text, in place.
template <class Text> void dropControls(Text &text)
{
    const std::string_view view(text.data(), text.size());
    size_t at = view.find('\xE2');
    while (at != std::string_view::npos && utf8ControlAt(view, at) == 0)
        at = view.find('\xE2', at + 1);
    if (at == std::string_view::npos)
        return;
    char *const data = text.data();
    size_t kept = at;
    for (size_t read = at; read < view.size();) {
        if (const size_t length = utf8ControlAt(view, read)) {
            read += length;
            continue;
        }
        data[kept++] = data[read++];
    }
    text.resize(kept);
}

void dropControlsInTexts(boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        dropControls(value.get_string());
        break;
    case boost::json::kind::array:
        for (boost::json::value &element : value.get_array())
            dropControlsInTexts(element);
        break;
    case boost::json::kind::object:
        // Keys stay as sent: a key with a control in it is another key, and
        // must not stand in for the one the record reads.
        for (boost::json::key_value_pair &member : value.get_object())
            dropControlsInTexts(member.value());
        break;
    default:
        break;
    }
}

// Whether the first byte past JSON's white space opens a list.
bool startsList(const QByteArray &body)
{
    for (const char c : body) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c == '[';
    }
    return false;
}

} // namespace

ApiResponse::ApiResponse(int statusCode, boost::json::value data, qint64 bodySize)
    : statusCode(statusCode), data(std::move(data)), bodySize(bodySize)
{
}

// Copies share the arena; the copied tree is built in it too.
ApiResponse::ApiResponse(const ApiResponse &other) = default;
ApiResponse::ApiResponse(ApiResponse &&other) noexcept = default;
ApiResponse::~ApiResponse() = default;

// Member-wise assignment would let the old arena go before `data`, which
// lives in it, is replaced; the answer is made anew instead.
ApiResponse &ApiResponse::operator=(const ApiResponse &other)
{
    if (this != &other) {
        ApiResponse copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ApiResponse &ApiResponse::operator=(ApiResponse &&other) noexcept
{
    if (this != &other) {
        std::destroy_at(this);
        std::construct_at(this, std::move(other));
    }
    return *this;
}

void dropDirectionControls(boost::json::value &value, std::string_view source)
{
    if (mayHoldDirectionControl(source))
        dropControlsInTexts(value);
}

ApiResponse ApiResponse::received(int statusCode, const QByteArray &answer, ListAnswer listAnswer)
{
    if (answer.isEmpty())
        return ApiResponse(statusCode, nullptr, 0);
    if (listAnswer == ListAnswer::byElement && startsList(answer)) {
        ApiResponse response(statusCode, nullptr, answer.size());
        response.listBody = answer;
        return response;
    }
    const std::string_view text(answer.constData(), size_t(answer.size()));
    // One arena per answer, its first block the size of the body: the tree
    // is built and let go in a few large blocks instead of one allocation
    // per value, and those blocks serve the next answer.
    auto arena = std::make_shared<boost::json::monotonic_resource>(text.size(), &ArenaBlocks::shared());
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(text, ec, boost::json::storage_ptr(arena.get()));
    if (ec) {
        // Shown as the text it is: its escapes are letters, not controls.
        boost::json::string shown(text);
        dropControls(shown);
        return ApiResponse(statusCode, std::move(shown), answer.size());
    }
    // Every text of every answer reaches the screens from here: none of them
    // keeps a control that would turn its letters around.
    dropDirectionControls(value, text);
    // A bare string lets its text go through its storage when destroyed;
    // it is moved out of the arena, which may be gone by then.
    if (value.is_string())
        return ApiResponse(statusCode, boost::json::value(value, boost::json::storage_ptr()), answer.size());
    // Moved, not assigned: the value keeps the arena as its storage.
    ApiResponse response(statusCode, std::move(value), answer.size());
    response.arena = std::move(arena);
    return response;
}
