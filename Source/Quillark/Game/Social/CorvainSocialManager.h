#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"
#include "CorvainSocialManager.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialManagerConnectedSignature);

// The game's link to its online platform and services; one per game instance.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainSocialManager : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's social manager, or null.
	static UCorvainSocialManager* Get(const UObject* WorldContextObject);

	virtual void Initialize();
	virtual void Tick(float DeltaTime);

	// On a client, shows the network error of the failure; a server shows nothing.
	void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer);
	bool GetDelayPendingNetGameTravel() const { return false; }

	bool IsConnectedToServers() const { return bConnected; }
	bool IsConnectedAndInGame() const { return bConnected; }
	bool IsConnecting() const { return bConnecting; }

	// The connection to the online services, driven by the game instance's tick.
	virtual bool IsReadyToConnect() const { return bInitialized; }
	virtual void BeginConnecting(int32 LocalUserNum, bool bShowErrors);
	virtual bool CanShowNotifications() const { return true; }
	virtual void ShowNetworkError(int32 ErrorId);

	bool IsInitialized() const { return bInitialized; }

	// A co-op client's run restarts with the host's.
	virtual void NotifyClientRestarting() { ++ClientRestartCount; }
	int32 GetClientRestartCount() const { return ClientRestartCount; }
	// Hands a finished match to the platform's match review.
	virtual void QueueMatchForReview(const FString& MatchId) { MatchesQueuedForReview.Add(MatchId); }
	const TArray<FString>& GetMatchesQueuedForReview() const { return MatchesQueuedForReview; }
	// The last network error shown, -1 for none.
	int32 GetLastShownNetworkError() const { return LastShownNetworkError; }

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnConnected;

protected:
	bool bInitialized = false;
	bool bConnected = false;
	bool bConnecting = false;
	int32 LastShownNetworkError = -1;
	int32 ClientRestartCount = 0;
	TArray<FString> MatchesQueuedForReview;
};
