#pragma once

#include <filesystem>
#include <string>

namespace Servers {

// A self-signed server certificate made at start-up for the loopback servers. It names localhost,
// 127.0.0.1 and ::1, and is its own authority: a client trusts the servers by trusting CertificatePem().
class TestCertificate {
public:
    // Makes a fresh P-256 key and a certificate valid from a day ago for thirty days.
    static TestCertificate Generate();

    const std::string& CertificatePem() const { return _certificatePem; }
    const std::string& PrivateKeyPem() const { return _privateKeyPem; }

    // Writes the certificate (the trust anchor clients load) to a PEM file.
    void WriteCertificate(const std::filesystem::path& path) const;

private:
    std::string _certificatePem;
    std::string _privateKeyPem;
};

} // namespace Servers
