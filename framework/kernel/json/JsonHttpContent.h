#pragma once

#include "framework/kernel/json/Json.h"

#include <string>

namespace Vantrel::Web {

// A UTF-8 HTTP body holding the compact JSON of an object, of media type "application/json".
class JsonHttpContent {
public:
    template <class T>
    explicit JsonHttpContent(const T& value) : _text(Serialization::Json::Json::SerializeToString(value)) {}

    const std::string& Text() const { return _text; }
    std::string MediaType() const { return "application/json"; }
    std::string CharSet() const { return "utf-8"; }

private:
    std::string _text;
};

} // namespace Vantrel::Web
