#include "HAL/RuntimeLibrary.h"

#include <dlfcn.h>

FRuntimeLibrary::FRuntimeLibrary(const char* InFileName)
	: FileName(InFileName)
{
	// Local: the library's symbols (and those of the libraries it needs) are searched only by
	// look-ups from inside it, never by the modules loaded after it.
	Handle = dlopen(InFileName, RTLD_NOW | RTLD_LOCAL);
	if (Handle == nullptr)
	{
		const char* Reason = dlerror();
		LoadError = Reason != nullptr ? FString(Reason) : FString(TEXT("it was not found"));
	}
}

FRuntimeLibrary::~FRuntimeLibrary()
{
	if (Handle != nullptr)
	{
		dlclose(Handle);
	}
}

void FRuntimeLibrary::Fail(const FString& Reason)
{
	if (LoadError.IsEmpty())
	{
		LoadError = Reason;
	}
}

void* FRuntimeLibrary::FindFunction(const char* Name)
{
	if (Handle == nullptr)
	{
		return nullptr;
	}
	void* Function = dlsym(Handle, Name);
	if (Function == nullptr)
	{
		Fail(FString::Printf(TEXT("it has no function %s"), Name));
	}
	return Function;
}
