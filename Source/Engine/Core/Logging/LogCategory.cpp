/*
 * Keeps a process-wide list of live log categories and a table of verbosities requested by name,
 * so that a request reaches both the categories that exist now and those constructed later.
 * Constructors and destructors keep the list up to date, and the console command and the
 * comma-separated switch text both go through SetVerbosityByName. One mutex guards the list and
 * the table. The verbosity itself is atomic, so SetVerbosity takes no lock and can be called while
 * the mutex is held.
 */
#include "Logging/LogCategory.h"

#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"

#include <mutex>

namespace
{
struct FCategoryRegistry
{
	// Not recursive: code holding it must not call Find, SetVerbosityByName, or construct or
	// destroy a category.
	std::mutex Mutex;
	TArray<FLogCategoryBase*> Categories;
	// Verbosities asked for by name, applied to categories made afterwards too.
	TMap<FName, uint8> Requested;
};

// Never destroyed: categories of other modules may unregister during exit.
FCategoryRegistry& GetRegistry()
{
	// Created on first use, because categories are globals of many translation units whose
	// construction order is not fixed.
	static FCategoryRegistry* Registry = new FCategoryRegistry();
	return *Registry;
}
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(uint8(InDefaultVerbosity))
	, DefaultVerbosity(InDefaultVerbosity)
	, CompileTimeVerbosity(InCompileTimeVerbosity)
	, CategoryFName(CategoryName)
{
	FCategoryRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	Registry.Categories.Add(this);
	// An earlier request wins over the default. The members are already initialized here, so
	// SetVerbosity can clamp against CompileTimeVerbosity.
	if (const uint8* Asked = Registry.Requested.Find(CategoryFName))
	{
		SetVerbosity(ELogVerbosity::Type(*Asked));
	}
}

FLogCategoryBase::~FLogCategoryBase()
{
	FCategoryRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	// The swap fills the gap with the last entry, so the order of Categories carries no meaning.
	Registry.Categories.RemoveSingleSwap(this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	// The mask drops flag bits such as SetColor: 0x43 becomes 3, Warning. The lower of request and
	// compile-time limit is then stored, so VeryVerbose (7) on a category limited to Log (5)
	// stores 5.
	const uint8 Level = NewVerbosity & ELogVerbosity::VerbosityMask;
	Verbosity.store(Level < CompileTimeVerbosity ? Level : uint8(CompileTimeVerbosity));
}

FLogCategoryBase* FLogCategoryBase::Find(const FName& CategoryName)
{
	FCategoryRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	for (FLogCategoryBase* Category : Registry.Categories)
	{
		if (Category->GetCategoryName() == CategoryName)
		{
			return Category;
		}
	}
	return nullptr;
}

void FLogCategoryBase::SetVerbosityByName(const FName& CategoryName, ELogVerbosity::Type NewVerbosity)
{
	FCategoryRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	// Stored before the compile-time clamp, since a category made later applies its own limit. A
	// second request for the same name replaces the first.
	Registry.Requested.Add(CategoryName, uint8(NewVerbosity & ELogVerbosity::VerbosityMask));
	// Does not stop at the first match: static categories in different source files may share a
	// name, and each gets the new level.
	for (FLogCategoryBase* Category : Registry.Categories)
	{
		if (Category->GetCategoryName() == CategoryName)
		{
			Category->SetVerbosity(NewVerbosity);
		}
	}
}

namespace
{
DEFINE_LOG_CATEGORY_STATIC(LogLogCmds, Log, All);

// NoLogging only when asked for by its name: unknown text is no verbosity at all.
bool TryParseVerbosity(const FString& Text, ELogVerbosity::Type& OutVerbosity)
{
	OutVerbosity = ParseLogVerbosityFromString(*Text);
	return OutVerbosity != ELogVerbosity::NoLogging || Text.Equals(TEXT("NoLogging"), ESearchCase::IgnoreCase);
}

// One argument shows the verbosity, two set it first. The level printed is read back from the
// category, so it shows the result after clamping. For a name with no live category the request is
// still remembered, and the reply says there is no such category yet.
void RunLogCommand(const TArray<FString>& Args, UWorld*, FOutputDevice& Ar)
{
	if (Args.Num() == 0 || Args.Num() > 2)
	{
		Ar.Log(TEXT("Log <Category> [<Verbosity>]"));
		return;
	}
	const FName CategoryName(*Args[0]);
	ELogVerbosity::Type Verbosity = ELogVerbosity::NoLogging;
	if (Args.Num() == 2 && !TryParseVerbosity(Args[1], Verbosity))
	{
		Ar.Logf(TEXT("Log: %s is not a verbosity"), *Args[1]);
		return;
	}
	if (Args.Num() == 2)
	{
		FLogCategoryBase::SetVerbosityByName(CategoryName, Verbosity);
	}
	const FLogCategoryBase* Category = FLogCategoryBase::Find(CategoryName);
	Ar.Logf(TEXT("%s %s"), *Args[0], Category != nullptr ? ToString(Category->GetVerbosity()) : TEXT("(no such category yet)"));
}

FAutoConsoleCommand LogCommand(TEXT("Log"), TEXT("Log <Category> [<Verbosity>]: shows or sets a log category's verbosity"),
	FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&RunLogCommand));
}

int32 FLogCategoryBase::ApplyLogCommands(const TCHAR* Commands)
{
	TArray<FString> Entries;
	// Empty entries are culled, so a trailing comma gives no warning.
	FString(Commands).ParseIntoArray(Entries, TEXT(","), true);
	int32 NumApplied = 0;
	for (const FString& Entry : Entries)
	{
		TArray<FString> Words;
		Entry.ParseIntoArrayWS(Words);
		ELogVerbosity::Type Verbosity = ELogVerbosity::NoLogging;
		// For "LogTemp Verbose, LogCore Foo" the first entry is applied, the second is warned
		// about and skipped, and the result is 1.
		if (Words.Num() != 2 || !TryParseVerbosity(Words[1], Verbosity))
		{
			UE_LOG(LogLogCmds, Warning, TEXT("-LogCmds: \"%s\" is not \"Category Verbosity\""), *Entry.TrimStartAndEnd());
			continue;
		}
		SetVerbosityByName(FName(*Words[0]), Verbosity);
		// Counts requests accepted, including those for categories that do not exist yet.
		++NumApplied;
	}
	return NumApplied;
}
