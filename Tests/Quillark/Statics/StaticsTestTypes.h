#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/GameMode.h"
#include "UpdateThingStatsParams.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "AsyncRaycastHelperLibrary.h"
#include "Blueprint/UserWidget.h"
#include "UI/SocialLobbyDeviceScreenWidget.h"
#include "StaticsTestTypes.generated.h"

// An engine match with the game's game state, player state and controller, and the player
// character as every player's pawn.
UCLASS()
class AStaticsTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AStaticsTestGameMode();
};

// A social manager whose connection state a test sets.
UCLASS()
class UStaticsTestSocialManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	void SetConnecting(bool bNewConnecting) { bConnecting = bNewConnecting; }
	void SetActiveLobbyDevice(ASocialLobbyDevice* Device) { ActiveLobbyDevice = Device; }
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UStaticsTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	// Gives the instance a social manager (it has none by default).
	UStaticsTestSocialManager* UseSocialManager();
};

// Records how often a latent continuation ran, and with which link.
UCLASS()
class ULatentContinuationRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Continue(int32 Linkage) { Links.Add(Linkage); }

	TArray<int32> Links;
};

// A Blueprint's stand-in that keeps the batch of traces it started and notes its continuation.
UCLASS()
class URaycastBatchOwner : public ULatentContinuationRecorder
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<FAsyncRaycast> Raycasts;
};

// Records the save game's counter changes as (before, after) pairs.
UCLASS()
class UThingStatsRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnChanged(const FUpdateThingStatsParams& Params, int32 BeforeValue, int32 AfterValue) { Changes.Append({BeforeValue, AfterValue}); }

	TArray<int32> Changes;
};

// Records the code names an owner component announced for removal.
UCLASS()
class UModifierRemovedRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnRemoved(UMetaModifierOwnerComponent* OwnerComp, FName CodeName) { Names.Add(CodeName); }

	TArray<FName> Names;
};

// A loaded room object: it counts the events content calls on it and its data broadcasts.
UCLASS()
class ARoomObjectTestActor : public AActor
{
	GENERATED_BODY()

public:
	ARoomObjectTestActor();

	UFUNCTION(BlueprintCallable, Category = "Test")
	void Open() { ++Opened; }

	UFUNCTION(BlueprintCallable, Category = "Test")
	void OpenWithForce(float Force) { ++Opened; }

	// Reflected but not for Blueprints: content may not call it by name.
	UFUNCTION()
	void NativeOnly() { ++Opened; }

	UFUNCTION()
	void OnDataUpdated(ULevelGenRoomObjectDataComponent* Component) { ++DataUpdates; }

	UFUNCTION()
	void OnDataInitialized(ULevelGenRoomObjectDataComponent* Component) { ++DataInitializations; }

	UPROPERTY()
	ULevelGenRoomObjectDataComponent* Data = nullptr;

	int32 Opened = 0;
	int32 DataUpdates = 0;
	int32 DataInitializations = 0;
};

// A room object that survives a room snapshot: its Guid travels in its state bytes.
UCLASS()
class APersistentRoomObjectTestActor : public ARoomObjectTestActor
{
	GENERATED_BODY()

public:
	APersistentRoomObjectTestActor();

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
};

// An enemy that notes whether it was an elite when its construction finished.
UCLASS()
class AEliteProbeEnemy : public AEnemyBase
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override
	{
		bEliteWhenPlayBegan = bElite;
		Super::BeginPlay();
	}

	bool bEliteWhenPlayBegan = false;
};

// A difficulty asset whose feature events write what they were told, in order.
UCLASS()
class UDifficultyTestData : public UDataAsset_Difficulty
{
	GENERATED_BODY()

public:
	virtual void AddActorFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, AActor* Actor, FName FeatureTag) override
	{
		Calls.Add(FString::Printf(TEXT("Actor %s"), *FeatureTag.ToString()));
	}
	virtual void AddPlayerFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag) override
	{
		Calls.Add(FString::Printf(TEXT("+Player %s"), *FeatureTag.ToString()));
	}
	virtual void RemovePlayerFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag) override
	{
		Calls.Add(FString::Printf(TEXT("-Player %s"), *FeatureTag.ToString()));
	}

	TArray<FString> Calls;
};

// A character class of its own, to tell an exact class from a subclass.
UCLASS()
class ADifficultyTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()
};

UCLASS()
class ADifficultyTestSubCharacter : public ADifficultyTestCharacter
{
	GENERATED_BODY()
};

// A damage type of 20 damage with a blast and a damage-over-time part.
UCLASS()
class UStaticsTestDamageType : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UStaticsTestDamageType()
	{
		Damage = 20.f;
		DamageDuration = 2.f;
		DamageRadius = 150.f;
		OuterDamage = 5.f;
	}
};

// A collectible whose class defaults carry HUD details titled "Lantern".
UCLASS()
class AStaticsTestDetailedCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AStaticsTestDetailedCollectible();
};

// A collectible known by its display name "Pebble" alone.
UCLASS()
class AStaticsTestNamedCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AStaticsTestNamedCollectible();
};

// The lobby device's screen without its entry, which closes it at once while offline.
UCLASS()
class UStaticsTestLobbyDeviceScreen : public USocialLobbyDeviceScreenWidget
{
	GENERATED_BODY()

public:
	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override {}
};

// A user widget of no more than the base: one that can be made.
UCLASS()
class UStaticsTestUserWidget : public UUserWidget
{
	GENERATED_BODY()
};
