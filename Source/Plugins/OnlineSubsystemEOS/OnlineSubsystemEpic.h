#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Containers/Ticker.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemImpl.h"

class FOnlineIdentityEpic;

/*
 * The "Epic" subsystem of the stand-in: registered only with "[OnlineSubsystemEOS] bEnabled=True"
 * (off by default). Its identity signs user 0 in with "SteamSessionTicket" credentials on the next
 * frame (other types, or -EpicLoginFails, fail it); no friends, presence or sessions. Desktop
 * cross-play readiness is the setting "[OnlineSubsystemEOS] bDesktopCrossplayReady". The calls
 * are recorded (tokens never); the platform's servers accept every ticket.
 */
class ONLINESUBSYSTEMEOS_API FOnlineSubsystemEpic final : public IOnlineSubsystem
{
public:
	struct FOptions
	{
		bool bLoginFails = false;
		bool bDesktopCrossplayReady = false;
	};

	explicit FOnlineSubsystemEpic(const FOptions& InOptions);
	virtual ~FOnlineSubsystemEpic() override;

	static FOptions ReadOptions();
	static bool IsEnabled();

	virtual FName GetSubsystemName() const override { return FName(TEXT("Epic")); }
	virtual IOnlineIdentityPtr GetIdentityInterface() const override;
	virtual FString GetAppId() const override { return FString(); }

	bool IsEOSDesktopCrossplayReady() const;

	// Set by a game that asks for its Steam account to be linked before it logs in; the stand-in
	// only records it with the next login (what the flag means is this subsystem's own).
	uint8 bLinkAccountRequested = 0;

	void Tick(float DeltaTime);
	TRecordedCalls<FString>& GetCalls() { return Calls; }

private:
	FOptions Options;
	FOnlineAsyncQueue Queue;
	TRecordedCalls<FString> Calls{256};
	TSharedPtr<FOnlineIdentityEpic, ESPMode::ThreadSafe> Identity;
	FTSTicker::FDelegateHandle TickerHandle;
};
