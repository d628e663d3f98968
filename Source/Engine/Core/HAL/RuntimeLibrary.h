#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// A system library opened with dlopen where it is first needed instead of linked. Linked, it and
// the libraries it needs are loaded, relocated and searched by every symbol look-up of every
// module the host loads after it, though most runs never call it. Opened locally, its symbols stay
// out of the process's global search; its user calls it only through the functions it resolves
// here once, into a table of its own.
class CORE_API FRuntimeLibrary
{
public:
	// Opens the library by its versioned file name; not loaded when it cannot be opened.
	explicit FRuntimeLibrary(const char* InFileName);
	~FRuntimeLibrary();
	FRuntimeLibrary(const FRuntimeLibrary&) = delete;
	FRuntimeLibrary& operator=(const FRuntimeLibrary&) = delete;

	// Resolves one function into its slot (null when the library lacks it); the first one it lacks
	// makes the library not loaded, naming the function.
	template <typename FunctionType>
	void Resolve(const char* Name, FunctionType& OutFunction)
	{
		OutFunction = reinterpret_cast<FunctionType>(FindFunction(Name));
	}

	bool IsLoaded() const { return Handle != nullptr && LoadError.IsEmpty(); }
	// Why the library is not usable, or empty.
	const FString& GetLoadError() const { return LoadError; }
	const FString& GetFileName() const { return FileName; }
	// Marks an opened library unusable, e.g. when its own initialisation failed.
	void Fail(const FString& Reason);

private:
	void* FindFunction(const char* Name);

	FString FileName;
	void* Handle = nullptr;
	FString LoadError;
};
