/*
 * Builds the subsystem from the engine ini and the command line, and drives it from the core
 * ticker. Each tick runs the queue shared with the identity, which is what completes logins and
 * other delayed answers. The ticker callback holds a bare pointer to the subsystem, so
 * registration lasts exactly from constructor to destructor.
 */
#include "OnlineSubsystemEpic.h"

#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "OnlineIdentityEpic.h"

namespace
{
	const TCHAR* const Section = TEXT("OnlineSubsystemEOS");

	bool ReadBool(const TCHAR* Key)
	{
		bool bValue = false;
		// A missing configuration or key leaves the value false, so the settings are off by
		// default.
		if (GConfig != nullptr)
		{
			GConfig->GetBool(Section, Key, bValue, GEngineIni);
		}
		return bValue;
	}
}

bool FOnlineSubsystemEpic::IsEnabled()
{
	return ReadBool(TEXT("bEnabled"));
}

FOnlineSubsystemEpic::FOptions FOnlineSubsystemEpic::ReadOptions()
{
	FOptions Result;
	Result.bLoginFails = FParse::Param(FCommandLine::Get(), TEXT("EpicLoginFails"));
	Result.bDesktopCrossplayReady = ReadBool(TEXT("bDesktopCrossplayReady"));
	return Result;
}

FOnlineSubsystemEpic::FOnlineSubsystemEpic(const FOptions& InOptions)
	: Options(InOptions)
{
	Identity = MakeShared<FOnlineIdentityEpic, ESPMode::ThreadSafe>(Queue, *this, Options.bLoginFails);
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("OnlineSubsystemEpic"), 0.f, [this](float DeltaTime) {
		Tick(DeltaTime);
		return true;
	});
}

FOnlineSubsystemEpic::~FOnlineSubsystemEpic()
{
	FTSTicker::RemoveTicker(TickerHandle);
}

IOnlineIdentityPtr FOnlineSubsystemEpic::GetIdentityInterface() const
{
	return Identity;
}

bool FOnlineSubsystemEpic::IsEOSDesktopCrossplayReady() const
{
	// The cast is needed because the query is const but still adds to the call record.
	const_cast<FOnlineSubsystemEpic*>(this)->Calls.Add(TEXT("IsEOSDesktopCrossplayReady"));
	return Options.bDesktopCrossplayReady;
}

void FOnlineSubsystemEpic::Tick(float DeltaTime)
{
	Queue.Run();
}
