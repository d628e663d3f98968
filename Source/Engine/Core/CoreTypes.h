/*
 * Sets the basic vocabulary the rest of the engine code builds on: integer, text and pointer-sized
 * type names, compiler attribute macros, tag enums and integer limits. The attribute and branch
 * macros rely on GCC/Clang extensions.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// Fixed-size integers. 64-bit types are long long so "%lld"/"%llu" match them on every platform.
typedef signed char int8;
typedef short int16;
typedef int int32;
typedef long long int64;
typedef unsigned char uint8;
typedef unsigned short uint16;
typedef unsigned int uint32;
typedef unsigned long long uint64;

// Text is UTF-8 everywhere: TCHAR is a plain char and TEXT() leaves literals alone.
typedef char TCHAR;
typedef char ANSICHAR;
typedef char UTF8CHAR;
typedef char16_t UTF16CHAR;
typedef wchar_t WIDECHAR;

typedef std::size_t SIZE_T;
typedef std::ptrdiff_t SSIZE_T;
typedef std::intptr_t PTRINT;
typedef std::uintptr_t UPTRINT;

#ifndef TEXT
#define TEXT(x) x
#endif

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
// The double negation turns any non-zero value into exactly 1, which is what the builtin compares
// with; a flag test that yields 4 would otherwise count as a miss.
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)
// Needs a true array: a pointer would give the pointer's size divided by the element's.
#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
#define PRAGMA_DISABLE_DEPRECATION_WARNINGS
#define PRAGMA_ENABLE_DEPRECATION_WARNINGS
#define UE_DEPRECATED(Version, Message) [[deprecated(Message)]]

// printf-style checking for our variadic formatters.
#define UE_PRINTF_FORMAT(FmtIndex, FirstArg) __attribute__((format(printf, FmtIndex, FirstArg)))

constexpr int32 INDEX_NONE = -1;

enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};

enum EInPlace
{
	InPlace
};

constexpr int8 MIN_int8 = -128;
constexpr int8 MAX_int8 = 127;
constexpr uint8 MAX_uint8 = 0xff;
constexpr int16 MIN_int16 = -32768;
constexpr int16 MAX_int16 = 32767;
constexpr uint16 MAX_uint16 = 0xffff;
// 2147483648 does not fit an int, so the minimum is written as a subtraction to stay within the
// type.
constexpr int32 MIN_int32 = -2147483647 - 1;
constexpr int32 MAX_int32 = 2147483647;
constexpr uint32 MAX_uint32 = 0xffffffffu;
constexpr int64 MIN_int64 = -9223372036854775807LL - 1;
constexpr int64 MAX_int64 = 9223372036854775807LL;
constexpr uint64 MAX_uint64 = 0xffffffffffffffffULL;
