// The raw version text of a file, or of a product named by a short code in its place.
#pragma once

#include "update/identify/Identify.h"

#include <string>

namespace dm::update {

// The raw version text of the file at path (its Sysnative form, see MapToSysnative), or of a
// product named by a short code in its place (empty when none is found), and the file the chain
// ended on. productName and companyName may be empty (they are then taken from the file).
SoftwareVersion GetFileVersionSpecial(IdentifyContext& context, const std::string& path,
                                      const std::string& productName,
                                      const std::string& companyName);

} // namespace dm::update
