#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "GameFramework/OnlineReplStructs.h"
#include "Math/IntPoint.h"
#include "LocalPlayer.generated.h"

class FViewport;
class UGameInstance;
struct FSceneViewProjectionData;

// A player on this machine, owned by the game instance; it gets a player controller in every
// map the game instance opens.
UCLASS(Transient, Config = Engine)
class ENGINE_API ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	ULocalPlayer();

	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }
	int32 GetLocalPlayerIndex() const;

	UGameInstance* GetGameInstance() const;
	virtual UWorld* GetWorld() const override;

	// The name sent with the login ("?Name="); empty: the game mode's default. The online layer
	// sets the platform's name once the platform signed the player in.
	virtual FString GetNickname() const { return CachedNickname; }
	void SetCachedNickname(const FString& InNickname) { CachedNickname = InNickname; }
	// Who this player is across sessions, sent with the login ("?UniqueId="): a random id kept in
	// the saved directory, made on first use (kept in memory alone when it cannot be written).
	virtual FString GetUniqueId() const;
	// Whether Id has the form of a unique id: 32 hexadecimal digits.
	static bool IsUniqueId(const FString& Id);
	// The player's platform id, which the online layer sets once the platform signed the player
	// in; it goes with every login ("?UniqueNetId=") and ends on the player's state.
	void SetCachedUniqueNetId(const FUniqueNetIdRepl& InId) { CachedUniqueNetId = InId; }
	const FUniqueNetIdRepl& GetCachedUniqueNetId() const { return CachedUniqueNetId; }
	virtual FUniqueNetIdRepl GetPreferredUniqueNetId() const { return CachedUniqueNetId; }

	// Logs the player in to InWorld's game mode; null with OutError set when refused.
	virtual APlayerController* SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);

	virtual void PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId);
	virtual void PlayerRemoved() {}

	// How this player's view projects: from its controller's camera (location, rotation and
	// horizontal field of view) over the viewport, ViewportSize when none is given (nothing is
	// drawn, so there is no real one). False without a controller, its camera or a size.
	bool GetProjectionData(FViewport* Viewport, FSceneViewProjectionData& OutData) const;

	// Nothing is drawn, so the viewport is a fixed size the view's projection uses.
	FIntPoint ViewportSize = FIntPoint(1920, 1080);

private:
	int32 ControllerId = 0;
	mutable FString UniqueId;
	FUniqueNetIdRepl CachedUniqueNetId;
	FString CachedNickname;
};
