#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameFramework/OnlineReplStructs.h"
#include "PlayerState.generated.h"

class AController;
class APawn;
class APlayerController;

// What every peer knows about one player: name, id, score, bot and spectator flags.
UCLASS(BlueprintType, Blueprintable, NotPlaceable)
class ENGINE_API APlayerState : public AInfo
{
	GENERATED_BODY()

public:
	APlayerState();

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// On a client, once its controller received this player state: the controller owns it.
	virtual void ClientInitialize(class AController* C);

	UFUNCTION(BlueprintCallable, Category = "PlayerState")
	FString GetPlayerName() const { return PlayerNamePrivate; }
	virtual void SetPlayerName(const FString& S) { PlayerNamePrivate = S; }
	int32 GetPlayerId() const { return PlayerId; }
	void SetPlayerId(int32 NewId) { PlayerId = NewId; }
	float GetScore() const { return Score; }
	void SetScore(float NewScore) { Score = NewScore; }
	bool IsABot() const { return bIsABot; }
	void SetIsABot(bool bNewIsABot) { bIsABot = bNewIsABot; }
	bool IsSpectator() const { return bIsSpectator; }
	bool IsInactive() const { return bIsInactive; }
	void SetIsSpectator(bool bNewSpectator) { bIsSpectator = bNewSpectator; }
	bool IsOnlyASpectator() const { return bOnlySpectator; }
	void SetIsOnlyASpectator(bool bNewSpectator) { bOnlySpectator = bNewSpectator; }

	// The pawn of the controller that owns this state, or null.
	UFUNCTION(BlueprintCallable, Category = "PlayerState")
	APawn* GetPawn() const { return PawnPrivate; }
	template <class T>
	T* GetPawn() const { return Cast<T>(PawnPrivate); }
	void SetPawnPrivate(APawn* InPawn) { PawnPrivate = InPawn; }
	AController* GetOwningController() const;
	APlayerController* GetPlayerController() const;

	UFUNCTION()
	virtual void OnRep_PlayerName() {}

	// The player's platform id, set by the game session as the player joins; empty for a player
	// whose login named none.
	const FUniqueNetIdRepl& GetUniqueId() const { return UniqueId; }
	virtual void SetUniqueId(const FUniqueNetIdRepl& InUniqueId) { UniqueId = InUniqueId; }
	UFUNCTION()
	virtual void OnRep_UniqueId() {}

	UPROPERTY(Replicated, Category = "PlayerState", BlueprintReadOnly)
	float Score = 0.f;

	UPROPERTY(Replicated, Category = "PlayerState", BlueprintReadOnly)
	int32 PlayerId = 0;

	UPROPERTY(Replicated)
	uint8 bIsSpectator : 1;

	UPROPERTY(Replicated)
	uint8 bOnlySpectator : 1;

	UPROPERTY(Replicated, Category = "PlayerState", BlueprintReadOnly)
	uint8 bIsABot : 1;

	// Kept by the game mode after its player left, for a reconnection.
	UPROPERTY(Replicated)
	uint8 bIsInactive : 1;

	// Carried over from the previous level.
	UPROPERTY(Replicated)
	uint8 bFromPreviousLevel : 1;

	// Round trip to the server in milliseconds, kept by this machine's net connection.
	float ExactPing = 0.f;

private:
	UPROPERTY(ReplicatedUsing = OnRep_PlayerName)
	FString PlayerNamePrivate;

	UPROPERTY(ReplicatedUsing = OnRep_UniqueId)
	FUniqueNetIdRepl UniqueId;

	UPROPERTY(Transient)
	APawn* PawnPrivate = nullptr;
};
