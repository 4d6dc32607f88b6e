/*
 * Names the error codes as compile-time strings. They travel as text inside a result, so changing
 * a value changes what code comparing that text sees.
 */
#pragma once

namespace Vantrel::Data {

// The whole vocabulary of IDataOperationResult::ErrorCode.
struct DataErrorCodes {
    static constexpr const char* SerializationError = "serialization_error";
    static constexpr const char* PropertyNotFound = "property_not_found";
    static constexpr const char* ContainerNotFound = "container_not_found";
    static constexpr const char* ProfileNotFound = "profile_not_found";
    static constexpr const char* CannotSaveData = "cannot_save_data";
    // Used when several saves are folded into one result; what went wrong in each goes into the
    // details.
    static constexpr const char* CombinedOperationFailed = "combined_operation_failed";
    static constexpr const char* InvalidOperation = "invalid_operation";
    static constexpr const char* OperationNotSupported = "operation_not_supported";
    static constexpr const char* InitializationFailed = "initialization_failed";
};

} // namespace Vantrel::Data
