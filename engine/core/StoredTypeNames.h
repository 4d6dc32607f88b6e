#pragma once
// The names of the built-in types and of the standard containers. They are written into stored data
// (binary type tables, "core_InstanceType" members) and configuration, and they follow the managed
// runtime's names, so data written by either reads in both: never change one.
//
//   C++ type                         full name                               module
//   bool                             System.Boolean                          mscorlib
//   std::int8_t / std::uint8_t       System.SByte / System.Byte              mscorlib
//   std::int16_t / std::uint16_t     System.Int16 / System.UInt16            mscorlib
//   std::int32_t / std::uint32_t     System.Int32 / System.UInt32            mscorlib
//   std::int64_t / std::uint64_t     System.Int64 / System.UInt64            mscorlib
//   float / double                   System.Single / System.Double           mscorlib
//   char16_t (a UTF-16 unit)         System.Char                             mscorlib
//   std::string                      System.String                           mscorlib
//   Engine::DateTime                 System.DateTime                         mscorlib
//   Engine::TimeSpan                 System.TimeSpan                         mscorlib
//   Engine::Decimal                  System.Decimal                          mscorlib
//   Engine::Guid                     System.Guid                             mscorlib
//   Engine::TypeValue (a type)       System.Type                             mscorlib
//   std::any (any value)             System.Object                           mscorlib
//   std::vector<T>                   System.Collections.Generic.List`1[[T]]  mscorlib
//   std::map<K, V>                   System.Collections.Generic.Dictionary`2[[K],[V]]  mscorlib
//   std::optional<T>                 System.Nullable`1[[T]]                  mscorlib
//   Engine::Array<T>                 T[]                                     T's module
//   Engine::Array<T, 2>, <T, 3> ...  T[,], T[,,] ...                         T's module
//
// Generic arguments are qualified names in brackets: "System.Nullable`1[[System.Int32, mscorlib]]".
#include <string_view>

namespace Engine::StoredTypeNames {

inline constexpr std::string_view BuiltinModule = "mscorlib";

inline constexpr std::string_view Boolean = "System.Boolean";
inline constexpr std::string_view SByte = "System.SByte";
inline constexpr std::string_view Byte = "System.Byte";
inline constexpr std::string_view Int16 = "System.Int16";
inline constexpr std::string_view UInt16 = "System.UInt16";
inline constexpr std::string_view Int32 = "System.Int32";
inline constexpr std::string_view UInt32 = "System.UInt32";
inline constexpr std::string_view Int64 = "System.Int64";
inline constexpr std::string_view UInt64 = "System.UInt64";
inline constexpr std::string_view Single = "System.Single";
inline constexpr std::string_view Double = "System.Double";
inline constexpr std::string_view Char = "System.Char";
inline constexpr std::string_view String = "System.String";
inline constexpr std::string_view DateTime = "System.DateTime";
inline constexpr std::string_view TimeSpan = "System.TimeSpan";
inline constexpr std::string_view Decimal = "System.Decimal";
inline constexpr std::string_view Guid = "System.Guid";
inline constexpr std::string_view Type = "System.Type";
inline constexpr std::string_view Object = "System.Object";

inline constexpr std::string_view List = "System.Collections.Generic.List`1";
inline constexpr std::string_view Dictionary = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view Nullable = "System.Nullable`1";

} // namespace Engine::StoredTypeNames
