#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "OnlineSubsystem.h"

class FOnlineIdentityNull;
class FOnlineSessionNull;

// Completions of a subsystem's requests, run on its next pump (the game thread's tick), never
// inside the call that asked: callers bind their notifications after the call as well as before.
class ONLINESUBSYSTEM_API FOnlineAsyncQueue
{
public:
	void Add(TFunction<void()>&& Completion) { Pending.Add(MoveTemp(Completion)); }
	// Runs what was queued before this call; completions they queue wait for the next one.
	void Run();
	bool IsEmpty() const { return Pending.IsEmpty(); }

private:
	TArray<TFunction<void()>> Pending;
	TArray<TFunction<void()>> Running;
};

// A subsystem with no platform behind it: local users (none signed in; a login succeeds on the
// next pump, and tests may also trigger login results themselves), and a record of the
// authentication requests made. Tests make these under any name.
class ONLINESUBSYSTEM_API FOnlineSubsystemImpl : public IOnlineSubsystem
{
public:
	explicit FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId = FString());
	virtual ~FOnlineSubsystemImpl() override;

	virtual FName GetSubsystemName() const override { return SubsystemName; }
	virtual IOnlineIdentityPtr GetIdentityInterface() const override;
	virtual FString GetAppId() const override { return AppId; }
	virtual EOnlineEnvironment::Type GetOnlineEnvironment() const override { return Environment; }
	virtual void RequestAuthentication() override { ++AuthenticationRequests; }

	void SetOnlineEnvironment(EOnlineEnvironment::Type InEnvironment) { Environment = InEnvironment; }
	int32 GetAuthenticationRequests() const { return AuthenticationRequests; }

	// Delivers the queued completions and polls the platform; the core ticker calls it each frame.
	virtual void Tick(float DeltaTime);
	FOnlineAsyncQueue& GetAsyncQueue() { return AsyncQueue; }

protected:
	FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId, bool bLogInFirstUser);

	FOnlineAsyncQueue AsyncQueue;
	TSharedPtr<FOnlineIdentityNull> Identity;

private:
	FName SubsystemName;
	FString AppId;
	EOnlineEnvironment::Type Environment = EOnlineEnvironment::Unknown;
	int32 AuthenticationRequests = 0;
	FTSTicker::FDelegateHandle TickerHandle;
};

/*
 * The "Null" subsystem: one local user signed in from the start (nickname
 * "[OnlineSubsystemNull] Nickname" of the engine ini, else the system user; an id new to each
 * subsystem), and game sessions over the LAN beacon on this machine's loopback. It has no
 * friends, party, presence, achievements, activities or platform screens: those getters
 * answer null.
 */
class ONLINESUBSYSTEM_API FOnlineSubsystemNull : public FOnlineSubsystemImpl
{
public:
	// The port the game listens on, which hosts advertise; 0 while it does not listen.
	using FGamePortSource = TFunction<int32()>;

	explicit FOnlineSubsystemNull(FName InSubsystemName = FName(TEXT("Null")));
	virtual ~FOnlineSubsystemNull() override;

	virtual TSharedPtr<IOnlineSession> GetSessionInterface() const override;
	virtual void Tick(float DeltaTime) override;

	// By default the listen port of the net driver of the engine's game world.
	void SetGamePortSource(FGamePortSource Source);
	// The LAN beacon's port range, from "[OnlineSubsystem] LanBeaconPort" and
	// "LanBeaconPortCount" of the engine ini or "-LanBeaconPort=" on the command line.
	void SetLanBeaconPorts(int32 FirstPort, int32 PortCount);

private:
	TSharedPtr<FOnlineSessionNull> Session;
};
