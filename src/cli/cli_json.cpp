/*
 * Turns member signatures into JSON fields and writes JSON text to standard output, either a whole
 * document at once or a document whose main array is written element by element. A JsonArrayWriter
 * must be used in order: the constructor leaves the object and the array open, add writes
 * elements, and finish closes both after the tail keys.
 */
#include "cli/cli_json.h"

#include <iostream>

#include "base/text_rules.h"
#include "model/member_model.h"
#include "model/strip_qualifiers.h"

namespace qv::cli {

Json entryJson(std::string_view signature)
{
    const std::string stripped = StripQualifiers::strip(std::string(signature));
    const std::string entry = memberEntry(stripped);
    Json json;
    json["entry"] = entry;
    json["member"] = entry.substr(0, entry.find(' '));
    json["commas"] = commaCount(entry);
    json["stripped"] = stripped;
    json["signature"] = signature;
    return json;
}

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void writeJson(const Json& document) { std::cout << jsonText(document) << '\n'; }

JsonArrayWriter::JsonArrayWriter(const Json& head, std::string_view key)
{
    // A head of {} becomes "{" with no comma. A head of {"pattern":"x"} becomes {"pattern":"x"
    // followed by a comma before the array key.
    std::string text = jsonText(head);  // "{...}", whose closing brace gives way to the array
    text.pop_back();
    if (text.size() > 1)
        text += ',';
    std::cout << text << jsonText(Json(key)) << ":[";
}

void JsonArrayWriter::add(const Json& element)
{
    std::cout << (first_ ? "\n" : ",\n") << jsonText(element);
    first_ = false;
}

void JsonArrayWriter::finish(const Json& tail)
{
    std::cout << (first_ ? "]" : "\n]");
    for (const auto& [key, value] : tail.items())
        std::cout << ',' << jsonText(Json(key)) << ':' << jsonText(value);
    std::cout << "}\n";
}

}  // namespace qv::cli
