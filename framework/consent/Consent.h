#pragma once

#include "framework/consent/ConsentType.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Privacy {

// One answer: for a single consent type and, for legal consent, one outside service (its
// consent-template identifier); empty when the answer concerns no single service.
class Consent {
public:
    Consent(ConsentType type, std::string serviceIdentifier, ConsentStatus status)
        : _type(type), _serviceIdentifier(std::move(serviceIdentifier)), _status(status) {}
    Consent(ConsentType type, ConsentStatus status) : _type(type), _status(status) {}

    ConsentType Type() const { return _type; }
    const std::string& ServiceIdentifier() const { return _serviceIdentifier; }
    ConsentStatus Status() const { return _status; }

    friend bool operator==(const Consent&, const Consent&) = default;

private:
    ConsentType _type;
    std::string _serviceIdentifier;
    ConsentStatus _status;
};

// What a view (or the service) answers: the consents, or an error, or both.
class ConsentViewResult {
public:
    using ErrorMap = std::map<ConsentType, std::string>;

    ConsentViewResult() = default;
    explicit ConsentViewResult(std::vector<Consent> consents) : _consents(std::move(consents)) {}
    ConsentViewResult(std::optional<std::vector<Consent>> consents, std::string error,
                      std::optional<ErrorMap> consentErrors)
        : _error(std::move(error)), _consentErrors(std::move(consentErrors)), _consents(std::move(consents)) {}
    explicit ConsentViewResult(std::string error) : _error(std::move(error)) {}

    // Empty on success.
    const std::string& Error() const { return _error; }
    const std::optional<ErrorMap>& ConsentErrors() const { return _consentErrors; }
    const std::optional<std::vector<Consent>>& Consents() const { return _consents; }

private:
    std::string _error;
    std::optional<ErrorMap> _consentErrors;
    std::optional<std::vector<Consent>> _consents;
};

} // namespace Vantrel::Privacy
