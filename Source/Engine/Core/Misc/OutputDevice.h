#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

class FName;
class FString;
class FText;

// Where log lines go. Devices receive the bare message with its verbosity and category.
class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice() = default;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, double Time) { Serialize(V, Verbosity, Category); }
	virtual void Flush() {}
	virtual void TearDown() {}
	virtual bool CanBeUsedOnAnyThread() const { return false; }

	void Log(const TCHAR* S);
	void Log(const FString& S);
	void Log(const FText& S);
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* S);
	void Log(ELogVerbosity::Type Verbosity, const FString& S);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* S);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S);
	void Logf(const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(2, 3);
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(3, 4);
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(4, 5);

	// "Category: Verbosity: Message"; the verbosity is left out for Log, the category for None.
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);
};
