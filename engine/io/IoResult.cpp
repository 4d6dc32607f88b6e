/*
 * Turns a failure into an IoResult that carries an error class, a 32-bit code, a message and the
 * system's error code. FromErrno wraps its number in an error_code and hands it to FromErrorCode,
 * which gets class and 32-bit code together from Classify. Failure starts from a class the caller
 * has already chosen, so HResultOf derives the 32-bit code from that class alone.
 */
#include "engine/io/IoResult.h"

#include <cerrno>

namespace Engine {
namespace {

// The OR leaves the upper half intact only for codes up to 0xFFFF; 206 is 0xCE and gives
// 0x800700CE.
constexpr std::int32_t FromWin32(std::uint32_t code) {
    return static_cast<std::int32_t>(0x80070000u | code);
}

struct Classified {
    IoError error;
    std::int32_t hresult;
};

Classified Classify(int error) {
    switch (error) {
    case ENOENT:
        return {IoError::FileNotFound, FromWin32(2)};
    case ENOTDIR:
        return {IoError::DirectoryNotFound, FromWin32(3)};
    case EACCES:
    case EPERM:
    case EISDIR:
        return {IoError::AccessDenied, FromWin32(5)};
    case ENOMEM:
        return {IoError::OutOfMemory, FromWin32(14)};
    case EBUSY:
    case ETXTBSY:
        return {IoError::SharingViolation, FromWin32(32)};
    // A spent quota and a full disk share one class but keep different codes, 39 and 112.
    // HResultOf sees only the class, so it answers 112 for both.
    case EDQUOT:
        return {IoError::DiskFull, FromWin32(39)};
    case ENOSPC:
        return {IoError::DiskFull, FromWin32(112)};
    case EEXIST:
    case ENOTEMPTY:
        return {IoError::AlreadyExists, FromWin32(80)};
    case EROFS:
        return {IoError::ReadOnly, FromWin32(19)};
    case ENAMETOOLONG:
        return {IoError::InvalidPath, FromWin32(206)};
    case EINVAL:
        return {IoError::InvalidPath, FromWin32(123)};
    default:
        return {IoError::Other, static_cast<std::int32_t>(0x80004005u)};
    }
}

std::int32_t HResultOf(IoError error) {
    switch (error) {
    case IoError::None:
        return 0;
    case IoError::FileNotFound:
        return FromWin32(2);
    case IoError::DirectoryNotFound:
        return FromWin32(3);
    case IoError::AccessDenied:
        return FromWin32(5);
    case IoError::OutOfMemory:
        return FromWin32(14);
    case IoError::SharingViolation:
        return FromWin32(32);
    case IoError::DiskFull:
        return FromWin32(112);
    case IoError::AlreadyExists:
        return FromWin32(80);
    case IoError::ReadOnly:
        return FromWin32(19);
    case IoError::InvalidPath:
        return FromWin32(123);
    case IoError::Other:
        break;
    }
    return static_cast<std::int32_t>(0x80004005u);
}

} // namespace

IoResult IoResult::Failure(IoError error, std::string message, std::error_code code) {
    IoResult result;
    // A failure must never test as Ok, so None becomes Other, and this happens before the code is
    // derived from the class.
    result._error = error == IoError::None ? IoError::Other : error;
    result._message = std::move(message);
    result._code = code;
    result._hresult = HResultOf(result._error);
    return result;
}

IoResult IoResult::FromErrno(int error, std::string_view operation, const std::filesystem::path& path) {
    return FromErrorCode(std::error_code(error, std::generic_category()), operation, path);
}

IoResult IoResult::FromErrorCode(std::error_code code, std::string_view operation,
                                 const std::filesystem::path& path) {
    // Only the number is looked at, not its category, so it must be an errno value. Zero matches
    // no case and comes out as Other, not as success.
    const Classified classified = Classify(code.value());
    IoResult result;
    result._error = classified.error;
    result._hresult = classified.hresult;
    result._code = code;
    result._message = std::string(operation) + " '" + path.string() + "': " + code.message();
    return result;
}

} // namespace Engine
