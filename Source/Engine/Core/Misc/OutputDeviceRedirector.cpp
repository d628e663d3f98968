#include "Misc/OutputDeviceRedirector.h"

#include "Containers/UnrealString.h"
#include "CoreGlobals.h"
#include "Private/LogLineFormat.h"
#include "UObject/NameTypes.h"

#include <cstdio>

namespace
{
// Constant-initialised so that logging works during static initialisation of any module.
constinit FOutputDeviceRedirector GLogRedirector;

// A device that logs from inside Serialize must not deadlock on the redirector's lock.
thread_local bool bInsideSerialize = false;
}

constinit FOutputDeviceRedirector* GLog = &GLogRedirector;

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	return &GLogRedirector;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
	if (!Device)
	{
		return;
	}
	std::lock_guard Lock(Mutex);
	for (int32 I = 0; I < NumDevices; ++I)
	{
		if (Devices[I] == Device)
		{
			return;
		}
	}
	check(NumDevices < MaxDevices);
	Devices[NumDevices++] = Device;
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
	std::lock_guard Lock(Mutex);
	for (int32 I = 0; I < NumDevices; ++I)
	{
		if (Devices[I] == Device)
		{
			for (int32 J = I + 1; J < NumDevices; ++J)
			{
				Devices[J - 1] = Devices[J];
			}
			Devices[--NumDevices] = nullptr;
			return;
		}
	}
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* Device) const
{
	std::lock_guard Lock(Mutex);
	for (int32 I = 0; I < NumDevices; ++I)
	{
		if (Devices[I] == Device)
		{
			return true;
		}
	}
	return false;
}

// A line that fits is built on the stack, so that a short line reaches stdout without allocating.
void FOutputDeviceRedirector::PrintToStdOut(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	TCHAR Stack[LogLineFormat::StackChars];
	const int32 Length = LogLineFormat::Write(Stack, LogLineFormat::StackChars - 1, Verbosity, Category, V);
	if (Length < LogLineFormat::StackChars - 1)
	{
		Stack[Length] = TEXT('\n');
		std::fwrite(Stack, sizeof(TCHAR), SIZE_T(Length) + 1, stdout);
	}
	else
	{
		FString Line = FormatLogLine(Verbosity, Category, V);
		Line.AppendChar('\n');
		std::fputs(*Line, stdout);
	}
	std::fflush(stdout);
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	if (bStdOut.load())
	{
		PrintToStdOut(V, Verbosity, Category);
	}
	if (bInsideSerialize)
	{
		return;
	}
	bInsideSerialize = true;
	{
		std::lock_guard Lock(Mutex);
		for (int32 I = 0; I < NumDevices; ++I)
		{
			Devices[I]->Serialize(V, Verbosity, Category);
		}
	}
	bInsideSerialize = false;
}

void FOutputDeviceRedirector::Flush()
{
	std::fflush(stdout);
	std::lock_guard Lock(Mutex);
	for (int32 I = 0; I < NumDevices; ++I)
	{
		Devices[I]->Flush();
	}
}
