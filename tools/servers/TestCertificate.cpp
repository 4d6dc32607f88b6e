/*
 * Builds a self-signed certificate and its key in memory with OpenSSL and keeps both as PEM text.
 * Generation fills in the fields, adds the extensions, signs, and then serialises through memory
 * BIOs. The order matters: the public key must be set before the extensions that depend on it, and
 * signing comes after every other change. The first failed check throws.
 */
#include "tools/servers/TestCertificate.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace Servers {
namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
struct ExtFree {
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself. The "hash" key
    // identifier is computed from the subject's public key, which must already be set.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, ExtFree> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    Check(ext != nullptr, "extension");
    // OpenSSL adds a copy, so the local extension is still freed by its owner; -1 appends it at
    // the end.
    Check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

std::string ToPem(const std::unique_ptr<BIO, BioFree>& bio) {
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer, so the text is copied out before the BIO is
    // freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace

TestCertificate TestCertificate::Generate() {
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");

    std::unique_ptr<X509, X509Free> cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    Check(X509_set_version(cert.get(), 2) == 1, "version");

    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit, so that 0xff becomes 0x7f, keeps the number positive within sixteen
    // bytes, with no extra leading zero when encoded.
    serial[0] &= 0x7f;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(serialNumber != nullptr && BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get())),
          "serial number");
    BN_free(serialNumber);

    // Both times are offsets in seconds from now. The start a day back leaves room for a client
    // whose clock runs behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    Check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

    // This name belongs to the certificate and must not be freed; setting the issuer below copies
    // it.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("racer loopback test server"), -1, -1,
                               0);
    Check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");

    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    // Clients match the host they dialled against this list, so a server reached by another name
    // or address fails verification.
    AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");

    // The return value is the signature's size, hence the test for more than zero.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    TestCertificate result;
    std::unique_ptr<BIO, BioFree> certBio(BIO_new(BIO_s_mem()));
    Check(certBio && PEM_write_bio_X509(certBio.get(), cert.get()) == 1, "certificate PEM");
    result._certificatePem = ToPem(certBio);
    std::unique_ptr<BIO, BioFree> keyBio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and loads without a password.
    Check(keyBio &&
              PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key PEM");
    result._privateKeyPem = ToPem(keyBio);
    return result;
}

void TestCertificate::WriteCertificate(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << _certificatePem;
    // Closing before the check flushes the buffer, so a write that fails only then is still
    // reported.
    out.close();
    if (!out) throw std::runtime_error("test certificate: cannot write " + path.string());
}

} // namespace Servers
