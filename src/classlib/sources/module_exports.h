#pragma once
// The packages a module exports to everyone, read from its module-info once, the first
// time the module is asked about: for the runtime image's modules and a jmod's alike.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/formats/class_file.h"

namespace qv::sources {

class ModuleExports {
public:
    // Reads the module-info class file of a module; nullopt when the module has none,
    // which then exports nothing or everything, as `absent` says. Throws FormatError.
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view module)>;
    enum class WithoutModuleInfo { ExportsNothing, ExportsAll };

    ModuleExports(Reader reader, WithoutModuleInfo absent) : reader_(std::move(reader)), absent_(absent) {}

    // Whether the module exports the package (internal form: java/lang) to everyone.
    // Throws FormatError for a module-info that cannot be read.
    bool exports(std::string_view module, std::string_view packagePath)
    {
        auto found = modules_.find(module);
        if (found == modules_.end()) {
            std::optional<std::set<std::string, std::less<>>> exported;  // none: every package
            if (const auto moduleInfo = reader_(module)) {
                const std::vector<std::string> packages = moduleExports(*moduleInfo);
                exported.emplace(packages.begin(), packages.end());
            } else if (absent_ == WithoutModuleInfo::ExportsNothing) {
                exported.emplace();
            }
            found = modules_.emplace(std::string(module), std::move(exported)).first;
        }
        return !found->second || found->second->contains(packagePath);
    }

private:
    Reader reader_;
    WithoutModuleInfo absent_;
    std::map<std::string, std::optional<std::set<std::string, std::less<>>>, std::less<>> modules_;
};

}  // namespace qv::sources
