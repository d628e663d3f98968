/*
 * Supplies the macros through which code declares categories and writes to them. A category macro
 * generates a distinct struct per name, whose constructor registers the object with
 * FLogCategoryBase. The logging macros test the category first and only then call FMsg, so the
 * arguments of a suppressed line are never evaluated. Fatal is chosen at compile time and skips
 * the test.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

struct CORE_API FMsg
{
	// The format attribute's numbers are the one-based positions of Fmt and of the first variadic
	// argument; they must follow any change to the parameter list.
	static void Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(5, 6);
	// Logs, then aborts the process.
	[[noreturn]] static void LogfFatal(const ANSICHAR* File, int32 Line, const FName& Category, const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(4, 5);
};

// The verbosities are baked into the generated type here, which is why DEFINE_LOG_CATEGORY needs
// only the name. The name is also stringized, so the identifier is what the console command
// matches.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() \
			: FLogCategory(TEXT(#CategoryName)) \
		{ \
		} \
	} CategoryName;

// Use in exactly one source file, after the matching extern declaration is visible.
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

// Type and object in one step, private to the source file that uses it.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() \
			: FLogCategory(TEXT(#CategoryName)) \
		{ \
		} \
	} CategoryName;

#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)

// With a category at Log (5), Verbose (6) gives false and Warning (3) gives true; Fatal gives true
// at any level. Useful around work done only to prepare a log line.
#define UE_LOG_ACTIVE(CategoryName, Verbosity) (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity))

// printf-style: UE_LOG(LogTemp, Warning, TEXT("%d items"), Count). Fatal aborts.
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal) \
		{ \
			FMsg::LogfFatal(__FILE__, __LINE__, (CategoryName).GetCategoryName(), Format __VA_OPT__(,) __VA_ARGS__); \
		} \
		else if (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity)) \
		{ \
			FMsg::Logf(__FILE__, __LINE__, (CategoryName).GetCategoryName(), ELogVerbosity::Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
	} while (0)

// Condition is evaluated even when the category is suppressed; the format arguments are evaluated
// only if both tests pass.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (Condition) \
		{ \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
	} while (0)

// The code runs inside a do loop, so a break in it leaves the macro, not the caller's loop. A
// comma outside parentheses would split the macro argument.
#define UE_SUPPRESS(CategoryName, Verbosity, ExecuteCodeWithSuppression) \
	do \
	{ \
		if (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity)) \
		{ \
			ExecuteCodeWithSuppression; \
		} \
	} while (0)

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogSerialization, Log, All);
