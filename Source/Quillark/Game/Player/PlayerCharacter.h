#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/DownedState.h"
#include "AkComponent.h"
#include "PlayerCharacter.generated.h"

class APlayerCharacter;
class ASocialLobbyDevice;
class UCorvainPersistentDataComponent;
class UDamageTargetListenerComponent;
class UHealthComponent;
class ULootSpawnerComponent;
class ULevelGenStreamingFocus;
class UPlayerSanityComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayerCharacterNotifySignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FActorStaggeredSignature, APlayerCharacter*, Player, AActor*, StaggeredActor, const FCorvainDamageEvent&, DamageEvent);

// Where a player is to appear when it joins at a lobby device.
USTRUCT(BlueprintType)
struct QUILLARK_API FLobbyDeviceSpawnLocation
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	ASocialLobbyDevice* LobbyDevice = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	FName DeviceId;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	bool WillSpawn = false;
};

// The playable third-person character.
UCLASS(Blueprintable)
class QUILLARK_API APlayerCharacter : public ABasePlayerCharacter
{
	GENERATED_BODY()

public:
	APlayerCharacter();
	explicit APlayerCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void OnRep_Controller() override;

	UFUNCTION(BlueprintPure, Category = "Player")
	bool HasBeenLocallyControlled() const { return bHasBeenLocallyControlled; }

	// Broadcast when the input device switches to the gamepad: a toggled alternate fire ends.
	UPROPERTY(BlueprintAssignable)
	FPlayerCharacterNotifySignature TryAltFireToggleExit;

	// The player's wish to fire, which the equipped weapon follows.
	void SetWantsToFire(bool bInWantsToFire) { bWantsToFire = bInWantsToFire; }
	virtual bool GetWantsToFire() const override { return bWantsToFire; }

	// Authority: records whether the player appears at a lobby device.
	void SetLobbyDeviceSpawn(bool bUseDevice, ASocialLobbyDevice* Device);

	// Moves the character and makes the move reach the other machines.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void NetSetTransform(const FTransform& Target);

	UFUNCTION(Server, Reliable)
	void ServerNetSetTransform(const FTransform& Target);
	void ServerNetSetTransform_Implementation(const FTransform& Target);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastNetSetTransform(const FTransform& Target);
	void MulticastNetSetTransform_Implementation(const FTransform& Target);

	UCorvainPersistentDataComponent* GetPersistentDataComponent() const { return PersistentDataComponent; }

	// Whose character this is in co-op: a joined client's (on a client machine the locally
	// controlled one, elsewhere the remotely controlled one) or the host's.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsClient() const;
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsHost() const { return !IsClient(); }

	// Whether there is ground under the player: a world-static trace from 500 units above the
	// root to 2500 below it, ignoring the player.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsFloorReady() const;

	// True stops the character's movement; false sets it walking again.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void FreezePlayer(bool bFreeze);
	bool IsPlayerFrozen() const { return bPlayerFrozen; }

	UPROPERTY(ReplicatedUsing = OnRep_DownedState, BlueprintReadOnly, Category = "Player")
	EDownedState DownedState = EDownedState::Alive;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	bool bClientHasInitiatedRevive = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UCorvainPersistentDataComponent* PersistentDataComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UPlayerSanityComponent* PlayerSanity = nullptr;

	// The player's own sounds.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UAkComponent* Sounds = nullptr;

	// Where every loot request of this player goes.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	ULootSpawnerComponent* LootSpawner = nullptr;

	ULootSpawnerComponent* GetLootSpawner() const { return LootSpawner; }

	// Keeps the rooms around the player streamed in once registered.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	ULevelGenStreamingFocus* StreamingFocus = nullptr;

	// Hears the hits and kills of this player.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UDamageTargetListenerComponent* DamageTargetListener = nullptr;

	// A hit of this player filled an actor's stun bar.
	UPROPERTY(BlueprintAssignable, Category = "Player")
	FActorStaggeredSignature OnActorStaggered;

	UPROPERTY(ReplicatedUsing = OnRep_LobbyDeviceSpawn, BlueprintReadOnly, Category = "Lobby")
	FLobbyDeviceSpawnLocation ReplicatedLobbyDeviceSpawn;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	FLobbyDeviceSpawnLocation LocalLobbyDeviceSpawn;

protected:
	UFUNCTION()
	void OnRep_LobbyDeviceSpawn();

	UFUNCTION()
	void OnRep_DownedState() {}

	UFUNCTION()
	void HandleHealthDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

private:
	void CreatePlayerComponents();
	void UpdateLocallyControlledFlag();

	// Set once this machine's player has controlled the character; never cleared.
	bool bHasBeenLocallyControlled = false;
	bool bWantsToFire = false;
	bool bPlayerFrozen = false;
};
