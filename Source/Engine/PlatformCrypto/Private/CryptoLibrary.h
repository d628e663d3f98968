#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "HAL/RuntimeLibrary.h"

struct FCryptoFunctions;

// libcrypto, opened at the first cryptographic call instead of linked (FRuntimeLibrary): linked,
// its load and its own few thousand symbol look-ups were part of every start of the host, though
// only a co-op join, an encrypted session or a stateless handshake uses it.
class PLATFORMCRYPTO_API FCryptoLibrary
{
public:
	// The process's library, opened at the first call and never closed; a failure is logged once,
	// and every cryptographic call then fails. Null while it cannot be used.
	static const FCryptoFunctions* Get();

	// Opens the library by its versioned file name and resolves every function the module calls;
	// a library without one of them counts as not loaded.
	explicit FCryptoLibrary(const char* InFileName);
	~FCryptoLibrary();
	FCryptoLibrary(const FCryptoLibrary&) = delete;
	FCryptoLibrary& operator=(const FCryptoLibrary&) = delete;

	bool IsLoaded() const { return Functions != nullptr; }
	// Why the library is not usable, or empty.
	const FString& GetLoadError() const { return Library.GetLoadError(); }
	// Only while IsLoaded().
	const FCryptoFunctions& Api() const { return *Functions; }

private:
	void ResolveFunctions(FCryptoFunctions& F);

	FRuntimeLibrary Library;
	FCryptoFunctions* Functions = nullptr;
};
