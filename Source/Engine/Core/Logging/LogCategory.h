#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);
	~FLogCategoryBase();
	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		const uint8 Level = VerbosityLevel & ELogVerbosity::VerbosityMask;
		return Level > Verbosity.load(std::memory_order_relaxed) && Level != ELogVerbosity::Fatal;
	}
	FORCEINLINE const FName& GetCategoryName() const { return CategoryFName; }
	FORCEINLINE ELogVerbosity::Type GetVerbosity() const { return ELogVerbosity::Type(Verbosity.load(std::memory_order_relaxed)); }
	FORCEINLINE ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }
	// Clamped to the category's compile-time verbosity.
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	void ResetToDefault() { SetVerbosity(DefaultVerbosity); }

	// Every live category, for commands that change verbosity by name.
	static FLogCategoryBase* Find(const FName& CategoryName);
	// Sets the category's verbosity, and remembers it for a category of that name made later (a
	// module loaded after the command line was read).
	static void SetVerbosityByName(const FName& CategoryName, ELogVerbosity::Type NewVerbosity);
	// "Category Verbosity, Category Verbosity, ..." (the -LogCmds= switch): applies each pair and
	// returns how many applied; an entry without a known verbosity is skipped with a warning.
	static int32 ApplyLogCommands(const TCHAR* Commands);

private:
	std::atomic<uint8> Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
	FName CategoryFName;
};

template <uint8 InDefaultVerbosity, uint8 InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = ELogVerbosity::Type(InCompileTimeVerbosity);

	FORCEINLINE explicit FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, ELogVerbosity::Type(InDefaultVerbosity), CompileTimeVerbosity)
	{
	}
};
