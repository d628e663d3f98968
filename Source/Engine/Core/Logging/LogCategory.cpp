#include "Logging/LogCategory.h"

#include <mutex>

namespace
{
struct FCategoryRegistry
{
	std::mutex Mutex;
	TArray<FLogCategoryBase*> Categories;
};

// Never destroyed: categories of other modules may unregister during exit.
FCategoryRegistry& GetRegistry()
{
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
}

FLogCategoryBase::~FLogCategoryBase()
{
	FCategoryRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	Registry.Categories.RemoveSingleSwap(this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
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
