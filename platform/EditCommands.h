#pragma once
// The standard Edit commands carried out on the focused text field. Internal to platform/.
#include <string>

namespace pf::detail {

bool editCommandAvailable(const std::string& itemName);
// Returns whether the command ran.
bool runEditCommand(const std::string& itemName);

}  // namespace pf::detail
