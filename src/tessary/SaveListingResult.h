#pragma once
// The saves stored under an account, as the listing names them: parallel lists of
// slot names ("save001", "save002" ... in the order the server listed them) and the
// compressed head of each save, still compressed (a slot row inflates its own).
#include <string>
#include <vector>

#include "kit/ByteArray.h"

namespace tessary {

struct SaveListingResult {
    std::vector<std::string> saves;
    std::vector<kit::ByteArray> headers;
};

} // namespace tessary
