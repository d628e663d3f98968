#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "ZRNSaveGame.h"
#include "Game/Enemies/EnemyDeathBehaviorCondition.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"
#include "Game/Audio/ParticleAudioComponent.h"
#include "Game/Enemies/HitReactionEffectContainerBase.h"
#include "Game/Enemies/ThreatManager.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/GameMode.h"
#include "EnemyTestTypes.generated.h"

class UAkAudioEvent;

// Hands the controller Target the way news or damage does (forced aggro, long enough for any test)
// and runs the perception's tracking pass, which passes the target on to the controller at once.
void ForceTarget(AEnemyControllerBase& Controller, AActor* Target);
// The names of the events the enemy's sound component posted, oldest first.
TArray<FString> Posted(const AEnemyBase* Enemy);
UAkAudioEvent* SoundNamed(const TCHAR* Name);

// The game's game state, player state and controller, with the player character as pawn.
UCLASS()
class AEnemyTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AEnemyTestGameMode();
};

// The game's own mode, which tells the social manager of remote players logging in and out; the
// match never starts, so nobody gets a pawn.
UCLASS()
class AEnemyTestCoopGameMode : public ACorvainGameMode
{
	GENERATED_BODY()

public:
	AEnemyTestCoopGameMode();
};

// The game's instance with a save game, a social manager and nothing of the game's start-up.
UCLASS()
class UEnemyTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// An enemy whose full update can run a test's action, and which counts its two kinds of update.
UCLASS()
class AEnemyTestEnemy : public AEnemyBase
{
	GENERATED_BODY()

public:
	AEnemyTestEnemy();
	explicit AEnemyTestEnemy(const FObjectInitializer& ObjectInitializer);

	virtual void EssentialTick(float DeltaSeconds) override;
	virtual void Tick(float DeltaSeconds) override;

	void SetTickPriority(float Priority) { TickPriority = Priority; }
	void SetCanUseEnemyTickManager(bool bCan) { bCanUseEnemyTickManager = bCan; }
	using AEnemyBase::bAutoManageNavMovementMode;
	using AEnemyBase::bForceWeaponAimAtTarget_Enabled;
	using AEnemyBase::bForceWeaponAimAtTarget_TrackingTarget;
	using AEnemyBase::bForceAggroWhenRoomNearlyEmpty;
	using AEnemyBase::ForceAggroIfRoomIsNearlyEmpty;
	using AEnemyBase::ForceWeaponAimAtTarget_CurrentTarget;
	using AEnemyBase::HitSfx;
	using AEnemyBase::CritHitSfx;
	using AEnemyBase::KilledSfx;
	using AEnemyBase::PassiveIdleLoopSfxStop;
	using AEnemyBase::PassiveIdleLoopSfx;
	using AEnemyBase::AggressiveIdleLoopSfx;
	using AEnemyBase::AggressiveIdleLoopSfxStop;
	using AEnemyBase::ActivationSfx;
	using AEnemyBase::SpottedPlayerSfx;

	TFunction<void()> OnFullUpdate;
	int32 EssentialUpdates = 0;
	int32 FullUpdates = 0;
	float LastEssentialDeltaTime = 0.f;
	float LastFullDeltaTime = 0.f;
};

// An enemy whose class carries its settings and elite assets, as a content class does, so a
// client's copy has them too; its elite look scales it by 1.5.
UCLASS()
class AEnemyTestEliteLookEnemy : public AEnemyTestEnemy
{
	GENERATED_BODY()

public:
	AEnemyTestEliteLookEnemy();
};

// A death-behaviour condition that answers as it is told.
UCLASS()
class UEnemyTestDeathCondition : public UEnemyDeathBehaviorCondition
{
	GENERATED_BODY()

public:
	virtual bool CanRunDeathBehavior_Implementation(const UEnemyDeathBehaviorBase* DeathBehavior, const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const override
	{
		return bAnswer;
	}
	bool bAnswer = true;
};

// A condition with the native answer.
UCLASS()
class UEnemyTestPlainDeathCondition : public UEnemyDeathBehaviorCondition
{
	GENERATED_BODY()
};

// An enemy that is a boss.
UCLASS()
class AEnemyTestBoss : public AEnemyTestEnemy
{
	GENERATED_BODY()

public:
	virtual bool IsBoss_Implementation() const override { return true; }
};

// Counts how the settings are applied.
UCLASS()
class UEnemyTestSettingsAsset : public UDataAsset_EnemyBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToEnemy_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller) override;
	virtual void ApplyWeaponData_Implementation(AEnemyBase* Enemy) override;

	int32 Applied = 0;
	int32 WeaponDataApplied = 0;
};

// Scores each enemy from a table a test fills; enemies not in it are blocked.
UCLASS()
class UEnemyTestScoringFunction : public UEnemyTicketScoringFunction
{
	GENERATED_BODY()

public:
	virtual void CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const override;
	void Configure(EEnemyTicketScoringFunctionMode Mode, float Multiplier, bool bInvertScore, bool bInvertFilter);
	void Ignore(UClass* Class) { IgnoredClasses.Add(TSoftClassPtr<AEnemyBase>(Class)); }

	TMap<const AEnemyBase*, TPair<float, bool>> Answers;
	mutable int32 Calls = 0;
	// Content that acts while it scores: called with each enemy scored.
	TFunction<void(const AEnemyBase*)> OnScored;
};

// Records the enemies a manager delegate announced.
UCLASS()
class UEnemyTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnEnemy(AEnemyBase* Enemy) { Enemies.Add(Enemy); }
	UFUNCTION()
	void OnActorEvent(AActor* Actor) { Actors.Add(Actor); }
	UFUNCTION()
	void OnSignal() { ++Signals; }
	UFUNCTION()
	void OnSaveDirty(ESavePriority Priority) { ++Signals; }
	UFUNCTION()
	void OnMessage(const FEnemyMessage& Message)
	{
		Messages.Add(Message);
		if (OnEachMessage)
		{
			OnEachMessage();
		}
	}

	TArray<AEnemyBase*> Enemies;
	TArray<AActor*> Actors;
	int32 Signals = 0;
	TArray<FEnemyMessage> Messages;
	TFunction<void()> OnEachMessage;
};

// A threat manager whose frames hold, besides what its trackers find, the levels a test feeds it
// (entry, weight), and whose fade delay a test sets.
UCLASS()
class UEnemyTestThreatManager : public UThreatManager
{
	GENERATED_BODY()

public:
	TMap<int32, float> Feed;
	void SetSteps(int32 Steps) { NumSteps = Steps; }
	void SetFadeOutDelay(float Seconds) { DataFadeOutDelay = Seconds; }

protected:
	virtual void TrackThreats(float DeltaTime) override
	{
		UThreatManager::TrackThreats(DeltaTime);
		for (const TPair<int32, float>& Entry : Feed)
		{
			WriteLevel(Entry.Key, Entry.Value);
		}
	}
};

// A portal that brings in an elite test enemy 2 s after play starts, wherever it stands (its
// settings are its class's, so a client's copy has them too).
UCLASS()
class AEnemyTestPortal : public AEnemyMaterializerBase
{
	GENERATED_BODY()

public:
	AEnemyTestPortal()
	{
		SpawnActorClass = AEnemyTestEnemy::StaticClass();
		bIsEliteEnemy = true;
		bOnlySpawnIfPlayerIsInRoom = false;
		MaterializeMinTime = 2.f;
		MaterializeMaxTime = 2.f;
	}
};

// An enemy class nothing can spawn.
UCLASS(Abstract)
class AEnemyTestAbstractEnemy : public AEnemyBase
{
	GENERATED_BODY()
};

// A bullet manager whose player bullets a test places.
UCLASS()
class AEnemyTestBulletManager : public ABulletManager
{
	GENERATED_BODY()

public:
	void SetPlayerBulletPositions(const TArray<FVector>& Positions) { PlayerBulletPositions = Positions; }
};

// A gun that fires while told to.
UCLASS()
class AEnemyTestGun : public AGunBase
{
	GENERATED_BODY()

public:
	virtual bool IsCurrentlyFiring_Implementation() const override { return bFiring; }

	bool bFiring = false;
};

// A hit reaction content would make of the base: nothing of its own.
UCLASS()
class AEnemyTestHitReaction : public AHitReactionEffectContainerBase
{
	GENERATED_BODY()
};

// A hit reaction with two sounds, one for its effect's "splash" event and one for its "beat".
UCLASS()
class AEnemyTestSoundingHitReaction : public AEnemyTestHitReaction
{
	GENERATED_BODY()

public:
	AEnemyTestSoundingHitReaction()
	{
		Splash = CreateDefaultSubobject<UParticleAudioComponent>(TEXT("Splash"));
		Splash->KZWParticleEventName = TEXT("splash");
		Splash->SetupAttachment(GetRootComponent());
		Beat = CreateDefaultSubobject<UParticleAudioComponent>(TEXT("Beat"));
		Beat->KZWParticleEventName = TEXT("beat");
		Beat->SetupAttachment(GetRootComponent());
	}

	UPROPERTY()
	UParticleAudioComponent* Splash = nullptr;
	UPROPERTY()
	UParticleAudioComponent* Beat = nullptr;
};

// A gun that counts the start and stop requests it is sent and fires from where it stands.
UCLASS()
class AEnemyTestRecordingGun : public AEnemyTestGun
{
	GENERATED_BODY()

public:
	virtual void RequestStartFiring() override
	{
		++Starts;
		bFiring = true;
	}
	virtual void RequestStopFiring() override
	{
		++Stops;
		bFiring = false;
	}
	virtual FVector GetBulletOutLocation_Implementation() const override { return GetActorLocation(); }

	int32 Starts = 0;
	int32 Stops = 0;
};

// A player's gun of one kind, for the players of the co-op tests.
UCLASS()
class AEnemyTestPlayerGun : public APlayerGun
{
	GENERATED_BODY()
};

// A behaviour that counts its calls and runs while a test lets it.
UCLASS()
class UEnemyTestBehavior : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	UEnemyTestBehavior() { BehaviorType = EEnemyBehaviorType::Primary; }
	using UEnemyBehaviorBase::SetBehaviorRunState;

	virtual bool IsRunnable() const override { return bRunnable; }
	virtual void Enter() override { ++Enters; UEnemyBehaviorBase::Enter(); }
	virtual void Exit() override
	{
		++Exits;
		UEnemyBehaviorBase::Exit();
		if (OnExit)
		{
			OnExit();
		}
	}
	virtual void Update(float DeltaTime) override { ++Updates; if (OnUpdate) { OnUpdate(); } }
	virtual void OnEnemyHitActor(AActor* HitActor, const FHitResult& Hit) override { HitActors.Add(HitActor); }

	bool bRunnable = true;
	TArray<AActor*> HitActors;
	int32 Enters = 0;
	int32 Exits = 0;
	int32 Updates = 0;
	TFunction<void()> OnUpdate;
	TFunction<void()> OnExit;
};

// A controller with three test behaviours under its root; each re-selection requests the
// behaviours of Wanted (Committed through the commit form).
UCLASS()
class AEnemyTestController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	AEnemyTestController();

	using AEnemyControllerBase::UseBehaviour;
	using AEnemyControllerBase::UseAndCommitToBehavior;
	using AEnemyControllerBase::UpdateBehaviorComponents;
	using AEnemyControllerBase::CacheBehaviours;

	UEnemyTestBehavior* A = nullptr;
	UEnemyTestBehavior* B = nullptr;
	UEnemyTestBehavior* C = nullptr;
	TArray<UEnemyTestBehavior*> Wanted;
	UEnemyTestBehavior* Committed = nullptr;
	int32 Selections = 0;

protected:
	virtual void ConfigureActiveBehaviors_Implementation() override;
	virtual bool CanEnterCombat_Implementation() override { return bCanEnterCombat; }

public:
	bool bCanEnterCombat = true;
};

// A component that counts its ticks.
UCLASS()
class UEnemyTestTickCounter : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyTestTickCounter() { PrimaryComponentTick.bCanEverTick = true; }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override { ++Ticks; }

	int32 Ticks = 0;
};
