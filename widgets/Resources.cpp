/*
 * Keeps a list of registered tables and searches it linearly by name. Tables are held as spans,
 * while callers get their own copies of names and bytes.
 */
#include "widgets/Resources.h"

#include <algorithm>

namespace {

// Asked for while the program starts, by tables that register themselves.
std::vector<std::span<const TResource>>& Tables() {
    // Built on the first call, so a table registering from another file's static initializer never
    // meets an unconstructed vector.
    static std::vector<std::span<const TResource>> Registered;
    return Registered;
}

}  // namespace

bool RegisterResources(std::span<const TResource> ATable) {
    Tables().push_back(ATable);
    return true;
}

std::optional<std::string> FindResource(std::string_view AName) {
    // The table registered first wins when two carry the same name.
    for (const std::span<const TResource> Table : Tables())
        for (const TResource& Resource : Table)
            if (Resource.Name == AName) return std::string(Resource.Bytes);
    return std::nullopt;
}

std::vector<std::string> ListResources(std::string_view AFolder) {
    std::vector<std::string> Names;
    for (const std::span<const TResource> Table : Tables())
        for (const TResource& Resource : Table) {
            const std::string_view Name = Resource.Name;
            // Only what stands in the folder itself, as a file.
            if (Name.size() > AFolder.size() && Name.starts_with(AFolder) &&
                Name.find('/', AFolder.size()) == std::string_view::npos)
                Names.emplace_back(Name.substr(AFolder.size()));
        }
    // Sorted as text, not by number: "128.png" comes before "16.png".
    std::sort(Names.begin(), Names.end());
    return Names;
}
