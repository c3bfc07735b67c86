#pragma once
// The JSON the subcommands write with --format json: one document per run, its keys in a
// fixed order, written with Debian's nlohmann-json. A document's main array is written
// element by element as they are found, each on a line of its own.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv::cli {

using Json = nlohmann::ordered_json;

// A member list entry and its parts, from the member's signature text:
//   "entry": as `members` prints it, "member": its name as `doc` takes it,
//   "commas": the COUNT `doc` takes, "stripped": the signature without qualifiers,
//   "signature": the signature text as reflection writes it.
Json entryJson(std::string_view signature);

// One JSON document, on one line.
void writeJson(const Json& document);

// A document {HEAD..., "KEY": [ELEMENTS...], TAIL...} whose elements are written as they
// come; the tail's keys (known at the end) follow the array.
class JsonArrayWriter {
public:
    JsonArrayWriter(const Json& head, std::string_view key);
    void add(const Json& element);
    void finish(const Json& tail = Json::object());

private:
    bool first_ = true;
};

// A text as JSON writes it: bytes that are not UTF-8 become U+FFFD, never an exception.
std::string jsonText(const Json& value);

}  // namespace qv::cli
