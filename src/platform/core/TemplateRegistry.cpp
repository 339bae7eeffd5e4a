/*
 * Stores template builders by path; registering a known path replaces both its builder and its
 * placement.
 */
#include "platform/core/TemplateRegistry.h"

namespace wl {

void TemplateRegistry::Register(std::string path, Builder builder, TemplatePlacement placement) {
    templates_[std::move(path)] = Entry{std::move(builder), placement};
}

const TemplateRegistry::Entry* TemplateRegistry::Find(std::string_view path) const {
    // The map's transparent comparator lets a string_view search without building a string.
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace wl
