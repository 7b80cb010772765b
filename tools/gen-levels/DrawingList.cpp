/*
 * Reads the list of drawings from JSON and checks it entry by entry while building it. The result
 * is all or nothing: the first bad entry throws, and no partial list is returned.
 */
#include "DrawingList.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace levelgen {
namespace {

// Matched exactly, including case: "Food" would be refused.
const std::set<std::string> kKinds{"animal", "food", "plant", "vehicle", "building", "object"};

}  // namespace

DrawingList DrawingList::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    DrawingList list;
    std::set<std::string> names;
    // Whatever fails inside, from a syntax error or a missing key to the checks below, is rethrown
    // with the file's path in front.
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        list.Package = json.at("Package").get<std::string>();
        for (const nlohmann::json& entry : json.at("Drawings")) {
            Drawing drawing{entry.at("CodePoint").get<std::string>(), entry.at("Kind").get<std::string>(),
                            {entry.at("Name").get<std::string>()}};
            if (!kKinds.count(drawing.Kind))
                throw std::runtime_error(drawing.Settings.Name + " is of no known kind: " + drawing.Kind);
            // Only direct neighbours are compared, so food, plant, food passes.
            if (!list.Drawings.empty() && list.Drawings.back().Kind == drawing.Kind)
                throw std::runtime_error(drawing.Settings.Name + " follows another " + drawing.Kind);
            // An entry without its own value keeps the default from the settings.
            drawing.Settings.MergeBelow = entry.value("MergeBelow", drawing.Settings.MergeBelow);
            drawing.Settings.LeastSegments = kLeastSegments;
            if (!names.insert(drawing.Settings.Name).second)
                throw std::runtime_error("the name " + drawing.Settings.Name + " is given twice");
            list.Drawings.push_back(std::move(drawing));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return list;
}

}  // namespace levelgen
