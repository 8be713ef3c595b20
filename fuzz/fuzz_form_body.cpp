// The REST server's form bodies (application/x-www-form-urlencoded).
#include "server/FormBody.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto form = server::FormBody::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!form) {
        // A refusal must come with a reason, so an empty error text counts as a failure.
        if (error.empty()) std::abort();
        return 0;
    }
    if (form->Fields().size() > server::FormBody::MaxFields) std::abort();
    for (const auto& [name, value] : form->Fields()) {
        // Looking a field up by name must give the value seen in the list. This also rules out a
        // repeated name with two values: were a=1&a=2 kept as two fields, Find could match only
        // one of them.
        const std::string* found = form->Find(name);
        if (found == nullptr || *found != value) std::abort();
    }
    return 0;
}
