#include "Misc/OutputDevice.h"

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Private/LogLineFormat.h"
#include "UObject/NameTypes.h"

#include <cstdarg>

void FOutputDevice::Log(const TCHAR* S)
{
	Serialize(S, ELogVerbosity::Log, FName());
}

void FOutputDevice::Log(const FString& S)
{
	Serialize(*S, ELogVerbosity::Log, FName());
}

void FOutputDevice::Log(const FText& S)
{
	Serialize(*S.ToString(), ELogVerbosity::Log, FName());
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const TCHAR* S)
{
	Serialize(S, Verbosity, FName());
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const FString& S)
{
	Serialize(*S, Verbosity, FName());
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* S)
{
	Serialize(S, Verbosity, Category);
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S)
{
	Serialize(*S, Verbosity, Category);
}

void FOutputDevice::Logf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const FString Message = FString::PrintfVA(Fmt, Args);
	va_end(Args);
	Serialize(*Message, ELogVerbosity::Log, FName());
}

void FOutputDevice::Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const FString Message = FString::PrintfVA(Fmt, Args);
	va_end(Args);
	Serialize(*Message, Verbosity, FName());
}

void FOutputDevice::CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const FString Message = FString::PrintfVA(Fmt, Args);
	va_end(Args);
	Serialize(*Message, Verbosity, Category);
}

FString FOutputDevice::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	const int32 Length = LogLineFormat::Write(nullptr, 0, Verbosity, Category, Message);
	TArray<TCHAR> Buffer;
	Buffer.SetNumUninitialized(Length + 1);
	LogLineFormat::Write(Buffer.GetData(), Length + 1, Verbosity, Category, Message);
	return FString(Length, Buffer.GetData());
}
