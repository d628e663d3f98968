#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/GameMode.h"
#include "UObject/Object.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "ZRNSaveGame.h"
#include "RoomsTestTypes.generated.h"

// A game mode on the game's game state, so the world has a master overseer and a biome manager.
UCLASS()
class ARoomsTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ARoomsTestGameMode();
};

// Records what the master overseer broadcasts, in order.
UCLASS()
class URoomEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(class UMasterOverseer* Overseer);

	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex);
	UFUNCTION()
	void OnRoomGameUnready(int32 RoomIndex);
	UFUNCTION()
	void OnRoomDataReset(int32 RoomIndex);

	// "ready 2", "unready 2", "reset 2".
	TArray<FString> Events;
	TArray<ARoomOverseer*> ReadyOverseers;
};

// A room overseer whose content side records what it is asked and runs what a test gives it.
UCLASS()
class ATestRoomOverseer : public ARoomOverseer
{
	GENERATED_BODY()

public:
	virtual void HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType) override
	{
		SpawningPasses.Add(ActivationEventType);
		if (OnHandleSpawning)
		{
			OnHandleSpawning(*this);
		}
	}
	virtual void AllEnemiesKilled_Implementation() override { ++Completions; }
	virtual void ActorSpawned_Implementation(AActor* Actor) override { Spawned.Add(Actor); }

	TArray<ERoomActivationEventType> SpawningPasses;
	TFunction<void(ATestRoomOverseer&)> OnHandleSpawning;
	TArray<AActor*> Spawned;
	int32 Completions = 0;
};

// What a room spawns in the tests: a bare actor with no collision.
UCLASS()
class ARoomsTestMarker : public AActor
{
	GENERATED_BODY()

public:
	ARoomsTestMarker();
};

// A second local class of extra room actor.
UCLASS()
class ARoomsTestOtherMarker : public ARoomsTestMarker
{
	GENERATED_BODY()
};

// A marker that replicates.
UCLASS()
class ARoomsTestReplicatedMarker : public ARoomsTestMarker
{
	GENERATED_BODY()

public:
	ARoomsTestReplicatedMarker() { bReplicates = true; }
};

// An encounter enemy that counts in the room it stands in.
UCLASS()
class ARoomsTestEnemy : public AEnemyBase
{
	GENERATED_BODY()

public:
	ARoomsTestEnemy();
};

// The same enemy fighting as a boss.
UCLASS()
class ARoomsTestBoss : public ARoomsTestEnemy
{
	GENERATED_BODY()

public:
	virtual bool IsBoss_Implementation() const override { return true; }
};

// A despawnable's state listener that runs what the test gives it.
UCLASS()
class UStateScriptListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Handle(TScriptInterface<IDespawnableActorSerializer> Serializer)
	{
		if (Script)
		{
			Script(*Serializer.GetInterface());
		}
	}

	TFunction<void(IDespawnableActorSerializer&)> Script;
};

class UDespawnableActorComponent;
class UMinimapObject;

// A persistable actor of a room (a door, a pickup): a movable root, a despawnable component and
// one value (open, taken...) it writes into its state. Counts its respawn broadcasts.
UCLASS()
class ARoomsTestPersistable : public AActor
{
	GENERATED_BODY()

public:
	ARoomsTestPersistable();
	virtual void PostInitializeComponents() override;

	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);
	UFUNCTION()
	void HandleRespawn(AActor* Actor) { ++Respawns; }

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;

	int32 Value = 0;
	int32 Respawns = 0;
};

// A persistable actor the minimap shows: a door icon.
UCLASS()
class ARoomsTestMappedPersistable : public ARoomsTestPersistable
{
	GENERATED_BODY()

public:
	ARoomsTestMappedPersistable();

	UPROPERTY()
	UMinimapObject* Minimap = nullptr;
};

// The same with a room tracker: an actor that moves between rooms.
UCLASS()
class ARoomsTestTrackedPersistable : public ARoomsTestPersistable
{
	GENERATED_BODY()

public:
	ARoomsTestTrackedPersistable();
};

// The same replicated: a pickup dropped or an enemy spawned by the host, copied to clients.
UCLASS()
class ARoomsTestReplicatedPersistable : public ARoomsTestTrackedPersistable
{
	GENERATED_BODY()

public:
	ARoomsTestReplicatedPersistable() { bReplicates = true; }
};

// A persistable actor with no root component: nothing places it but the respawn itself.
UCLASS()
class ARoomsTestRootlessPersistable : public AActor
{
	GENERATED_BODY()

public:
	ARoomsTestRootlessPersistable();

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
};

// The game's instance without its start-up: the suspend-and-resume service and no more.
UCLASS()
class URoomsTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override { UGameInstance::Init(); }
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	void UseSocialManager(UCorvainSocialManager* Manager) { SocialManager = Manager; }
};

// A social manager whose connection and shown network error the test sets.
UCLASS()
class URoomsTestSocialManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	void SetConnected(bool bNewConnected) { bConnectedToServers = bNewConnected; }
	void ClearNetworkError() { ShownNetworkErrors.Reset(); }
};

class UCorvainUniqueActorID;

// A placed actor with a unique ID and nothing else.
UCLASS()
class ARoomsTestIdentified : public AActor
{
	GENERATED_BODY()

public:
	ARoomsTestIdentified();

	UPROPERTY()
	UCorvainUniqueActorID* ID = nullptr;
};

// Records the priorities a save part is marked dirty with.
UCLASS()
class URoomsTestDirtyRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnDirty(ESavePriority SavePriority) { Priorities.Add(static_cast<uint8>(SavePriority)); }

	TArray<uint8> Priorities;
};

// A transition screen that records the events it raises, in order.
UCLASS()
class URoomsTestTransitionScreen : public UGameTransitionScreenComponent
{
	GENERATED_BODY()

public:
	virtual void BP_BeginTransition_Implementation() override { Events.Add(TEXT("Begin")); }
	virtual void BP_ReadyTransition_Implementation() override { Events.Add(TEXT("Ready")); }
	virtual void BP_FinishTransition_Implementation() override { Events.Add(TEXT("Finish")); }
	virtual void BP_EndTransition_Implementation() override { Events.Add(TEXT("End")); }
	virtual void BP_LockTransition_Implementation() override { Events.Add(TEXT("Lock")); }
	virtual void BP_UnlockTransition_Implementation() override { Events.Add(TEXT("Unlock")); }

	// A record as the host's replication hands it over.
	void Receive(const FGameTransitionScreenRepState& FromHost)
	{
		const FGameTransitionScreenRepState Old = State;
		State = FromHost;
		OnRep_State(Old);
	}
	void Finish() { FinishTransition(); }
	void Register(FName Id) { RegisterBiomeTransition(Id, EBiomeTransitionType::Teleport); }

	TArray<FString> Events;
};

// The game's game state with the recording transition screen in place of the native one.
UCLASS()
class ARoomsTestScreenGameState : public ACorvainGameState
{
	GENERATED_BODY()

public:
	ARoomsTestScreenGameState(const FObjectInitializer& ObjectInitializer)
		: Super(ObjectInitializer.SetDefaultSubobjectClass<URoomsTestTransitionScreen>(TEXT("GameTransitionScreen")))
	{
	}

	URoomsTestTransitionScreen* Screen() const { return Cast<URoomsTestTransitionScreen>(GetGameTransitionScreen()); }
};

// Notes the damage type of each hit an actor's health takes.
UCLASS()
class UChainHitRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { Types.Add(DamagedActor, DamageEvent.Descriptor.DamageTypeClass.Get()); }

	TMap<AActor*, UClass*> Types;
};

// Counts the combination events a modifier fires.
UCLASS()
class UMetaModifierTestKills : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard(UMetaModifierComponent* MetaModifier, EMetaModifierEventType EventType) { ++Count; }

	int32 Count = 0;
};
