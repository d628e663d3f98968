#pragma once

#include "CoreTypes.h"

#include <atomic>

struct FDebug
{
	// Prints the failed assertion with its message and aborts the process.
	[[noreturn]] static CORE_API void CheckFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line);
	[[noreturn]] static CORE_API void CheckFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...) UE_PRINTF_FORMAT(4, 5);

	// Reports a failed ensure. Always returns false so it can end an ensure expression.
	static CORE_API bool EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...) UE_PRINTF_FORMAT(4, 5);
};

#define check(expr) \
	do \
	{ \
		if (UNLIKELY(!(expr))) \
		{ \
			FDebug::CheckFailed(#expr, __FILE__, __LINE__); \
		} \
	} while (0)

#define checkf(expr, Format, ...) \
	do \
	{ \
		if (UNLIKELY(!(expr))) \
		{ \
			FDebug::CheckFailed(#expr, __FILE__, __LINE__, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
	} while (0)

#define verify(expr) check(expr)
#define verifyf(expr, Format, ...) checkf(expr, Format __VA_OPT__(,) __VA_ARGS__)
#define checkCode(Code) \
	do \
	{ \
		Code; \
	} while (0)
#define checkNoEntry() FDebug::CheckFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define checkNoReentry() \
	do \
	{ \
		static std::atomic<bool> bBeenHere{false}; \
		checkf(!bBeenHere.exchange(true), TEXT("Enclosing block was entered twice")); \
	} while (0)
#define unimplemented() FDebug::CheckFailed("Unimplemented function called", __FILE__, __LINE__)

// Slow checks are compiled out; the expression is kept unevaluated so it still type-checks.
#define checkSlow(expr) \
	do \
	{ \
		if (false) \
		{ \
			(void)(expr); \
		} \
	} while (0)
#define checkfSlow(expr, Format, ...) checkSlow(expr)
#define verifySlow(expr) ((void)(expr))

// ensure reports the first failure of each call site and yields the condition.
#define UE_ENSURE_IMPL(bAlways, expr, Format, ...) \
	(LIKELY(!!(expr)) || ([&]() -> bool { \
		static std::atomic<bool> bReported{false}; \
		if ((bAlways) || !bReported.exchange(true)) \
		{ \
			return FDebug::EnsureFailed(#expr, __FILE__, __LINE__, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
		return false; \
	}()))

#define ensure(expr) UE_ENSURE_IMPL(false, expr, TEXT("%s"), TEXT(""))
#define ensureMsgf(expr, Format, ...) UE_ENSURE_IMPL(false, expr, Format __VA_OPT__(,) __VA_ARGS__)
#define ensureAlways(expr) UE_ENSURE_IMPL(true, expr, TEXT("%s"), TEXT(""))
#define ensureAlwaysMsgf(expr, Format, ...) UE_ENSURE_IMPL(true, expr, Format __VA_OPT__(,) __VA_ARGS__)
