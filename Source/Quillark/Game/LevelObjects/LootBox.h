#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "UObject/ScriptInterface.h"
#include "ZRNActor.h"
#include "LootBox.generated.h"

class ALootBox;
class AController;
class APlayerCharacter;
class IDespawnableActorSerializer;
class UAkAudioEvent;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableSphereComponent;
class UMinimapObject;
class UMultiSpawnerComponent;

UENUM(BlueprintType)
enum class ELootBoxInteractionState : uint8
{
	Closed = 0,
	Triggered = 1,
	Opened = 2,
};

// What every peer knows of a chest: how far it is open and whether the host's player opened it.
USTRUCT(BlueprintType)
struct QUILLARK_API FLootBoxState
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "LootBox")
	ELootBoxInteractionState InteractionState = ELootBoxInteractionState::Closed;
	UPROPERTY(BlueprintReadOnly, Category = "LootBox")
	bool bServerPlayer = false;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOpenLootBoxSignature, ALootBox*, LootBox, AActor*, Interactor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLootBoxSpawnSignature, ALootBox*, LootBox);

/*
 * A chest. A player's accepted interaction with its trigger moves it, on the host, from Closed (only)
 * to Triggered (and by default straight on to Opened); every peer applies each state once,
 * through State's rep-notify. Opening draws one item per player copy of SpawnPolicy from
 * LootGroup and hands the classes to the multi-spawner (which spawns on the host only).
 * Whether a player may open it is up to the trigger's interactable conditions; a refusal only
 * plays CannotOpenSound everywhere.
 *
 * A box restored from a room snapshot as opened only takes on the opened look (trigger off,
 * icon hidden, OnLootBoxRestoredOpen for content's mesh): its loot, sound and statistic
 * belong to the first opening.
 */
UCLASS(Blueprintable)
class QUILLARK_API ALootBox : public AZRNActor
{
	GENERATED_BODY()

public:
	ALootBox();

	virtual void PostInitializeComponents() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(BlueprintPure, Category = "LootBox")
	bool IsLootBoxOpen() const { return State.InteractionState == ELootBoxInteractionState::Opened; }
	// Null while closed; else the host's or the client's player character, by who opened it.
	UFUNCTION(BlueprintPure, Category = "LootBox")
	APlayerCharacter* GetLootBoxPlayerCharacter() const;
	UFUNCTION(BlueprintCallable, Category = "LootBox")
	void LootBoxSpawn(APlayerCharacter* PlayerCharacter);
	// The end of opening: icon hidden, OnOpenLootBox, the optional destruction.
	UFUNCTION(BlueprintCallable, Category = "LootBox")
	void OpenLootBoxComplete();

	UFUNCTION(BlueprintNativeEvent, Category = "LootBox")
	void LootBoxTriggered();
	virtual void LootBoxTriggered_Implementation();
	UFUNCTION(BlueprintNativeEvent, Category = "LootBox")
	void OnLootBoxOpen(APlayerCharacter* PlayerCharacter);
	virtual void OnLootBoxOpen_Implementation(APlayerCharacter* PlayerCharacter);
	UFUNCTION(BlueprintImplementableEvent, Category = "LootBox")
	void ReceivePreLootBoxSpawn(APlayerCharacter* PlayerCharacter);
	// A box restored as opened: content shows its opened mesh.
	UFUNCTION(BlueprintImplementableEvent, Category = "LootBox")
	void OnLootBoxRestoredOpen();

	UFUNCTION(NetMulticast, Reliable)
	void MulticastOpenBoxFailed();
	void MulticastOpenBoxFailed_Implementation();

	UFUNCTION()
	void OnComponentInteract(AController* InteractingController);
	UFUNCTION()
	void OnComponentInteractFailure(AController* InteractingController);
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);
	UFUNCTION()
	void HandleRespawn(AActor* Actor);
	UFUNCTION()
	void Rep_State(const FLootBoxState& OldState);

	const FLootBoxState& GetState() const { return State; }

	UPROPERTY(BlueprintAssignable, Category = "LootBox")
	FOpenLootBoxSignature OnOpenLootBox;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LootBox")
	UMultiSpawnerComponent* SpawnerComponent = nullptr;
	UPROPERTY(BlueprintAssignable, Category = "LootBox")
	FLootBoxSpawnSignature OnLootBoxPreSpawn;
	UPROPERTY(BlueprintAssignable, Category = "LootBox")
	FLootBoxSpawnSignature OnLootBoxPostSpawn;
	// UNKNOWN spawns no loot.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LootBox")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::LootBox;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LootBox")
	ECollectibleSpawnPolicy SpawnPolicy = ECollectibleSpawnPolicy::Shared;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "LootBox")
	bool bDestroyWhenOpened = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LootBox")
	UInteractableSphereComponent* Trigger = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LootBox")
	UHUDLabel* Label = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LootBox")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LootBox")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LootBox")
	UAkAudioEvent* OpenSound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LootBox")
	UAkAudioEvent* CannotOpenSound = nullptr;

protected:
	UPROPERTY(ReplicatedUsing = Rep_State, BlueprintReadOnly, Category = "LootBox")
	FLootBoxState State;

private:
	// Moves the host's state on and applies it here as the clients will.
	void SetInteractionState(ELootBoxInteractionState NewState, const bool* bServerPlayer = nullptr);
	void DisableTrigger();
	void ApplyOpened();
	void ApplyRestoredOpened();
	void SpawnLootCopy(APlayerCharacter* PlayerCharacter, ECollectibleSpawnPolicy Policy, ECollectibleUserPolicy UserPolicy);
	void SendOpenAnalytics(APlayerCharacter* PlayerCharacter, UClass* ItemClass) const;

	// Set while HandleRespawn replays the restored state: only the look is applied.
	bool bApplyingRestoredState = false;
};
