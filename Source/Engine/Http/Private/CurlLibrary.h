#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "HAL/RuntimeLibrary.h"

struct FCurlFunctions;

// libcurl, opened at the first request instead of linked (FRuntimeLibrary): linked, it and the two
// dozen libraries it needs (TLS, Kerberos, LDAP, SSH, IDN ...) were loaded, initialised and
// searched by every symbol look-up of every module the host loads after it, though most runs send
// nothing. The module calls it only through the table of functions resolved here once.
class HTTP_API FCurlLibrary
{
public:
	// The process's transport: opened and globally initialised at the first call, never closed
	// (transfers may still be torn down at exit). A failure is logged once; every request then
	// fails.
	static const FCurlLibrary& Get();

	// Opens the library by its versioned file name and resolves every function the module calls;
	// a library without one of them counts as not loaded.
	explicit FCurlLibrary(const char* InFileName);
	~FCurlLibrary();
	FCurlLibrary(const FCurlLibrary&) = delete;
	FCurlLibrary& operator=(const FCurlLibrary&) = delete;

	bool IsLoaded() const { return Functions != nullptr; }
	// Why the library is not usable, or empty.
	const FString& GetLoadError() const { return Library.GetLoadError(); }
	// Only while IsLoaded().
	const FCurlFunctions& Api() const { return *Functions; }

private:
	static FCurlLibrary* OpenForProcess();
	bool ResolveFunctions();
	void Fail(const FString& Reason);

	FRuntimeLibrary Library;
	FCurlFunctions* Functions = nullptr;
};
