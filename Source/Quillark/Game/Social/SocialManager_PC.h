#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "SocialManager_PC.generated.h"

class ACorvainCharacter;
class FNetworkListEventSink;
class IConnectionPoint;
class IConnectionPointContainer;
class INetworkListManager;
class IOnlineSubsystem;
class UMultiplayerRankComponent;
class USocialGameplaytype;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialInternetConnectionSignature, bool, IsConnectedToInternet);
DECLARE_DELEGATE_TwoParams(FSocialKLNLinkConfigComplete, bool /*bSuccess*/, bool /*bEnabled*/);
DECLARE_DELEGATE_OneParam(FSocialKLNAccountComplete, bool /*bSuccess*/);
DECLARE_DELEGATE_TwoParams(FSocialKLNRegisterUrlComplete, bool /*bSuccess*/, FString /*Url*/);
DECLARE_DELEGATE_OneParam(FSocialKLNDeregisterComplete, bool /*bSuccess*/);

/*
 * The desktop platform back-end of the social manager. It watches the machine's network through
 * the network list (disconnecting when the internet goes, reconnecting when it returns), waits for
 * the platform's login status before it lets the hub connect, renames the local player to the
 * platform nickname, tells friends where and how long one plays (the presence text: location,
 * gameplay situation and run time, joined by " - ") and the multiplayer rank, and keeps the link
 * between the services' account and a console-network account.
 */
UCLASS(Config = Game)
class QUILLARK_API USocialManager_PC : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	// The hub's start-up, then the login status of user 0 (which makes the manager ready to
	// connect), the network watch and the character-spawn binding.
	virtual void Initialize() override;
	virtual void InitializePostGameState() override;
	// The hub's frame, the gameplay type's poll, then the presence.
	virtual void Tick(float DeltaTime) override;
	// Ends the network watch.
	virtual void BeginDestroy() override;
	virtual int32 GetNatType() override { return 0; }
	// After a connection change: the services' account id and the player's platform name.
	virtual void RefreshOnlineState() override;

	UFUNCTION(BlueprintPure, Category = "Social")
	EGamePlatform GetGamePlatform() const { return EGamePlatform::Steam; }
	// 2021-01-01 00:00:00 UTC in Unix seconds.
	static double GetInternalTimestampEpoch() { return 1609459200.0; }

	// The platform's login status of a local user changed: a logout of user 0 disconnects; a
	// login renames that user's player to the platform nickname.
	void OnLoginStatusChanged(int32 LocalUserNum, ELoginStatus OldStatus, ELoginStatus NewStatus, const FUniqueNetId& NewId);
	// The internet came or went: going disconnects, and its return reconnects what it took.
	void OnNetworkStatusChanged(bool bIsOnline);
	// The network list's flags: online with IPv4 or IPv6 internet (0x40 | 0x400).
	static bool HasInternet(uint32 ConnectivityFlags);

	// ---- The console-network account link, kept by the online services.
	bool IsKLNLinkEnabled() const { return bKLNLinkEnabled; }
	// Reads whether linking is on; the completion has the value kept (the old one on failure).
	void UpdateKLNLinkConfig(FSocialKLNLinkConfigComplete Completion);
	// Reads the registered account: a first one links (and is saved); the services' "not
	// registered" answer (5) while linked unlinks.
	void UpdateRegisteredKLNAccount(FSocialKLNAccountComplete Completion);
	// The registration address, only when it is an https address of the services' own host.
	void RequestKLNRegisterUrl(FSocialKLNRegisterUrlComplete Completion);
	// Removes the stored link at the services; false at once without one.
	void DeRegisterKLNAccount(FSocialKLNDeregisterComplete Completion);
	bool GetQRCodeARGB(const FString& Text, uint32& OutSize, TArray<uint8>& OutPixels);
	// An https address on the host of the configured services address, without user details.
	static bool IsServicesRegisterUrl(const FString& Url);
	static bool IsRegisterUrlOfServices(const FString& Url, const FString& ServiceBaseUrl);

	// The single-player location of the presence text.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Presence")
	FString PlanetName;

protected:
	// False without the network list, or when it cannot be read; a local network without
	// internet counts.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool IsConnectedToInternet() const;
	// The platform id of the first player controller's user as text; empty when unknown.
	UFUNCTION(BlueprintPure, Category = "Social")
	FText GetCurrentPlayerAccountId() const;
	UFUNCTION()
	void OnCharacterSpawned(ACorvainCharacter* Character);
	// The rank as the "MPRank" presence property, while the player is logged in.
	UFUNCTION()
	void OnMultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent);

	// Updates the location (and, with the run time, its text) and writes the presence text into
	// Out; an empty run time leaves Out as it was.
	virtual void ConstructRichPresenceDisplayStrings(FString& Out, bool bIncludeRunTime);
	// " <1m", " <m>m" or " <h>h <m>m": each part with its own leading blank.
	virtual void ConstructCurrentRunTimeDisplayString(float Seconds, FString& Out);
	// The whole hours, when at least one; otherwise Out is kept.
	virtual void GetCurrentRunTimeInHours(float Seconds, FString& Out);
	// The minutes of the hour, when at least one minute; otherwise Out is kept.
	virtual void GetCurrentRunTimeInMinutes(float Seconds, FString& Out);
	// Sends the presence text as the platform status of local user 0 when it changed (letter
	// case aside), one request at a time; a text the platform did not take is sent again later.
	virtual void UpdateEnhancedRichPresence();
	// Rebuilds PresenceText when the location, the gameplay word or the run time's whole minutes
	// changed since the last build; true when it did.
	bool RefreshPresenceText();

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Social")
	FSocialInternetConnectionSignature OnInternetConnectionChanged;

	// What the player is doing, for the presence; made by Initialize.
	UPROPERTY()
	USocialGameplaytype* SocialGameplaytype = nullptr;

	IOnlineSubsystem* OnlineSubsystem = nullptr;
	INetworkListManager* NetworkListManager = nullptr;
	IConnectionPointContainer* ConnectionPointContainer = nullptr;
	IConnectionPoint* ConnectionPoint = nullptr;
	FNetworkListEventSink* NetworkEventSink = nullptr;
	uint32 AdviseCookie = 0;
	bool bComInitialized = false;
	bool bLoginStatusKnown = false;
	bool bNetworkStatusKnown = false;
	FString RunTimeString;
	FString LocationString;
	FString GameplayTypeString;
	FString LastPresenceString;
	bool bPresenceUpdateInFlight = false;
	bool bReconnectWhenOnline = false;
	bool bKLNLinkEnabled = false;
	// The text last built, and what it was built from.
	FString PresenceText;
	FString PresenceGameplayType;
	int32 PresenceMinutes = -1;

private:
	// The world's play time, or the first local pawn's time since it was made.
	float GetPresenceSeconds() const;
	// True when the location changed.
	bool UpdateLocationString();
	void OnPresenceSent(const FString& Text, bool bWasSuccessful);
	void StartNetworkWatch();
	void StopNetworkWatch();
	// The network player index of the world's first player controller, else 0.
	int32 GetLocalPlayerIndex() const;
	// The link's completions.
	void ApplyRegisteredKLNAccount(bool bSuccess, const struct FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo* Result, int32 ErrorCode);
	void Link(const struct FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo& Result);
	// Forgets the stored link: analytics resumes and hears "unlink", the save is marked.
	void Unlink();
};
