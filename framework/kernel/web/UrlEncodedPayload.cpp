#include "framework/kernel/web/UrlEncodedPayload.h"

namespace Vantrel::Web {

std::string UrlEncodedPayload::EscapeDataString(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

std::shared_ptr<UrlEncodedPayload> UrlEncodedPayload::CreateFromDictionary(const Parameters* parameters) {
    std::string text;
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            text += text.empty() ? '?' : '&';
            text += EscapeDataString(key);
            text += '=';
            text += EscapeDataString(value);
        }
    }
    return std::make_shared<UrlEncodedPayload>(std::move(text));
}

} // namespace Vantrel::Web
