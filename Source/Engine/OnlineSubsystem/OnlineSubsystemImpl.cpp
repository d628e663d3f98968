/*
 * Drives a subsystem from the core ticker: each tick runs the queued completions, and the Null
 * variant then ticks its LAN session. The identity and session objects are handed the subsystem's
 * own queue, so they depend on the subsystem staying alive while they use it.
 */
#include "OnlineSubsystemImpl.h"

#include "Private/OnlineIdentityNull.h"
#include "OnlineSessionNull.h"

void FOnlineAsyncQueue::Run()
{
	// Swapping first means a completion that calls Add grows Pending and not the array being
	// walked, so its work waits for the next Run.
	Swap(Pending, Running);
	for (TFunction<void()>& Completion : Running)
	{
		Completion();
	}
	Running.Reset();
}

FOnlineSubsystemImpl::FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId)
	: FOnlineSubsystemImpl(InSubsystemName, InAppId, false)
{
}

FOnlineSubsystemImpl::FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId, bool bLogInFirstUser)
	: Identity(MakeShared<FOnlineIdentityNull>(AsyncQueue, InSubsystemName, bLogInFirstUser))
	, SubsystemName(InSubsystemName)
	, AppId(InAppId)
{
	// Returning true keeps the ticker registered; since the lambda captures this, the destructor
	// has to remove it.
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("OnlineSubsystem"), 0.f, [this](float DeltaTime) {
		Tick(DeltaTime);
		return true;
	});
}

FOnlineSubsystemImpl::~FOnlineSubsystemImpl()
{
	FTSTicker::RemoveTicker(TickerHandle);
}

IOnlineIdentityPtr FOnlineSubsystemImpl::GetIdentityInterface() const
{
	return Identity;
}

void FOnlineSubsystemImpl::Tick(float DeltaTime)
{
	AsyncQueue.Run();
}

FOnlineSubsystemNull::FOnlineSubsystemNull(FName InSubsystemName)
	: FOnlineSubsystemImpl(InSubsystemName, FString(), true)
	, Session(MakeShared<FOnlineSessionNull>(AsyncQueue, *Identity))
{
}

FOnlineSubsystemNull::~FOnlineSubsystemNull() = default;

TSharedPtr<IOnlineSession> FOnlineSubsystemNull::GetSessionInterface() const
{
	return Session;
}

void FOnlineSubsystemNull::Tick(float DeltaTime)
{
	// Completions queued earlier run first; whatever the session queues in its own tick waits for
	// the next one.
	FOnlineSubsystemImpl::Tick(DeltaTime);
	Session->Tick(DeltaTime);
}

void FOnlineSubsystemNull::SetGamePortSource(FGamePortSource Source)
{
	Session->SetGamePortSource(MoveTemp(Source));
}

void FOnlineSubsystemNull::SetLanBeaconPorts(int32 FirstPort, int32 PortCount)
{
	Session->SetLanBeaconPorts(FirstPort, PortCount);
}
