#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ProgressManager.generated.h"

class APlayerCharacter;
class APlayerState;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRoomClearedSignature, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerAbilitiesChangedSignature, APlayerCharacter*, Player);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerRoomChangedSignature, APlayerState*, PlayerState, int32, NewRoomIndex, int32, OldRoomIndex);

// Tracks the players' progress through a level; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UProgressManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UProgressManager();

	// The game state's progress manager, or null.
	static UProgressManager* Get(const UObject* WorldContextObject);

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Gameplay time counts from the start of gameplay until its end is recorded.
	void BeginGameplay();
	void EndGameplay();
	bool IsGameplayRunning() const { return bGameplayRunning; }
	float GetGameplayTimeSeconds() const { return GameplayTimeSeconds; }

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FPlayerRoomChangedSignature OnPlayerRoomChanged;

	// A room's enemies are all gone.
	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FRoomClearedSignature OnRoomCleared;

	// A player's saved abilities changed.
	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FPlayerAbilitiesChangedSignature OnPlayerAbilitesChanged;

	// The room a player is in, -1 for none; tells the listeners when it changes.
	void SetPlayerRoom(APlayerState* PlayerState, int32 RoomIndex);

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TMap<int32, int32> PlayerIdToRoomIndex;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> ExploredRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> ExitedRooms;

	// The room of this machine's player, -1 for none.
	int32 GetLocalPlayerRoomIndex() const { return LocalPlayerRoomIndex; }
	// The room of the co-op partner's character, -1 without one or without an entry.
	int32 GetRemotePlayerRoom() const;

private:
	// Follows SetPlayerRoom for the player state of a local controller.
	int32 LocalPlayerRoomIndex = -1;
	float GameplayTimeSeconds = 0.f;
	bool bGameplayRunning = false;
};
