#include "Game/Enemies/EnemyControllerBase.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Perception/AISenseConfig_Sight.h"
#include "Perception/AISense_Sight.h"

namespace
{
bool IsLiveForController(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

// Players are team 0; the enemies' controllers share another, so their sight, which detects only
// hostile teams by default, sees the players and never another enemy.
constexpr uint8 EnemyTeamId = 1;
}

AEnemyControllerBase::AEnemyControllerBase()
	: AEnemyControllerBase(FObjectInitializer::Get())
{
}

AEnemyControllerBase::AEnemyControllerBase(const FObjectInitializer& ObjectInitializer)
	: AAIController(ObjectInitializer.SetDefaultSubobjectClass<UEnemyPathFollowingComponent>(TEXT("PathFollowingComponent")))
{
	CreateEnemySubobjects();
}

void AEnemyControllerBase::CreateEnemySubobjects()
{
	PrimaryActorTick.bCanEverTick = true;
	EnemyAggressionComponent = CreateDefaultSubobject<UEnemyAggressionComponent>(TEXT("EnemyAggressionComponent"));
	EnemyRotationComponent = CreateDefaultSubobject<UEnemyRotationComponent>(TEXT("EnemyRotationComponent"));
	EnemyPerceptionComponent = CreateDefaultSubobject<UCorvainEnemyPerceptionComponent>(TEXT("AIPerceptionComponent"));
	SetPerceptionComponent(*EnemyPerceptionComponent);
	SightConfig = CreateDefaultSubobject<UAISenseConfig_Sight>(TEXT("SightConfig"));
	SightConfig->SightRadius = 30000.f;
	SightConfig->LoseSightRadius = 40000.f;
	SightConfig->PeripheralVisionAngleDegrees = 180.f;
	EnemyPerceptionComponent->ConfigureSense(*SightConfig);
	EnemyPerceptionComponent->SetDominantSense(UAISense_Sight::StaticClass());
	// Always an enemy path following: the initializer above outranks any class but one derived from it.
	EnemyPathFollowing = Cast<UEnemyPathFollowingComponent>(GetPathFollowingComponent());
	SetGenericTeamId(FGenericTeamId(EnemyTeamId));
	HandleControlFlagsUpdated();
}

AEnemyBase* AEnemyControllerBase::GetEnemy() const
{
	if (IsLiveForController(CachedEnemy))
	{
		return CachedEnemy;
	}
	CachedEnemy = Cast<AEnemyBase>(GetPawn());
	return CachedEnemy;
}

void AEnemyControllerBase::BeginPlay()
{
	Super::BeginPlay();
	EnemyPerceptionComponent->RegisterOwner(this);
}

void AEnemyControllerBase::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	AEnemyBase* Enemy = Cast<AEnemyBase>(InPawn);
	if (Enemy != nullptr && Enemy->IsActorBeingDestroyed())
	{
		CacheBehaviours();
		return;
	}
	if (Enemy != nullptr)
	{
		CachedEnemy = Enemy;
		Enemy->GetHealthComponent()->OnDeath.AddUniqueDynamic(this, &AEnemyControllerBase::EventOnDeath);
		Enemy->GetAnimationMessagingComponent()->OnControlFlagsUpdated.AddUniqueDynamic(this, &AEnemyControllerBase::OnAnimationControlFlagsSet);
		Enemy->OnKnockbackStart.AddUniqueDynamic(this, &AEnemyControllerBase::EventOnKnockbackStart);
		EnemyPathFollowing->RegisterEnemyController(this, Enemy);
		EnemyRotationComponent->RegisterOwner(this);
		const EAggressionState State = EnemyAggressionComponent->GetAggressionState();
		OnAggressionStateChanged(State, State);
		EnemyAggressionComponent->OnAggressionStateChanged.AddUniqueDynamic(this, &AEnemyControllerBase::OnAggressionStateChanged);
		EnemyPerceptionComponent->OnTargetActorChanged.AddUniqueDynamic(this, &AEnemyControllerBase::EventOnTargetChanged);
	}
	CacheBehaviours();
}

void AEnemyControllerBase::OnUnPossess()
{
	EnemyPerceptionComponent->OnTargetActorChanged.RemoveDynamic(this, &AEnemyControllerBase::EventOnTargetChanged);
	StopMovement();
	Super::OnUnPossess();
	CachedEnemy = nullptr;
	// An enemy's controller lives and dies with its enemy: nothing possesses with it again.
	Destroy();
}

void AEnemyControllerBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const AEnemyBase* Enemy = GetEnemy();
	const UHealthComponent* Health = IsLiveForController(Enemy) ? Enemy->GetHealthComponent() : nullptr;
	if (Health == nullptr || !Health->IsAlive())
	{
		return;
	}
	UpdatePlayerTracking(DeltaSeconds);
	EnemyPathFollowing->UpdateMovement(DeltaSeconds);
	UpdateBehaviorComponents(DeltaSeconds);
	UpdateCurrentEnemyStatus();
}

// ---- Target facts

void AEnemyControllerBase::SetHasDirectSightToTarget(bool bInSight)
{
	CachedTargetValues.bIsTargetDirectlyVisible = bInSight;
	if (bInSight)
	{
		CachedTargetValues.TimeThatTargetWasLastDirectlyVisible = GetWorldSeconds();
	}
}

EAggressionState AEnemyControllerBase::GetAggressionState() const
{
	return EnemyAggressionComponent->GetAggressionState();
}

bool AEnemyControllerBase::IsEnemyActivated() const
{
	return GetAggressionState() != EAggressionState::EAS_Inactive;
}

bool AEnemyControllerBase::IsInCombat() const
{
	const EAggressionState State = GetAggressionState();
	return State == EAggressionState::EAS_InCombat_NoTicket || State == EAggressionState::EAS_InCombat;
}

UAnimationMessagingComponent* AEnemyControllerBase::GetAnimationMessagingComponent() const
{
	const AEnemyBase* Enemy = GetEnemy();
	return IsLiveForController(Enemy) ? Enemy->GetAnimationMessagingComponent() : nullptr;
}

void AEnemyControllerBase::UpdateCurrentEnemyStatus()
{
	AEnemyBase* Enemy = GetEnemy();
	if (!IsLiveForController(Enemy))
	{
		return;
	}
	Enemy->SetTargetLocomotionRotation(EnemyRotationComponent->LocomotionTargetRootRotation);
	FCurrentEnemyStatus& Status = Enemy->GetCurrentEnemyStatus();
	Status.AggressionState = static_cast<uint8>(GetAggressionState());
	Status.TargetActor = GetTrackedActor();
	Status.RequestedRotations = EnemyRotationComponent->SourceRotations;
	Status.TargetRootRotation = EnemyRotationComponent->TargetRootRotation;
	EnemyRotationComponent->GetCurrentAimRotationTarget(Status.bAimVectorValid, Status.AimVector);
}

// ---- Control flags and movement tuning

void AEnemyControllerBase::SetControlFlags(uint8 Flags)
{
	BehaviorControlFlags = static_cast<ECharacterControlFlags>(Flags);
	HandleControlFlagsUpdated();
}

void AEnemyControllerBase::OnAnimationControlFlagsSet(ECharacterControlFlags NewFlags)
{
	AnimationControlFlags = NewFlags;
	HandleControlFlagsUpdated();
}

void AEnemyControllerBase::HandleControlFlagsUpdated()
{
	OnControlFlagsChanged.Broadcast();
	if (AEnemyBase* Enemy = GetEnemy(); IsLiveForController(Enemy))
	{
		Enemy->MulticastControlFlagsChanged(static_cast<ECharacterControlFlags>(GetControlFlags()));
	}
}

UCharacterMovementComponent* AEnemyControllerBase::TryGetMovement() const
{
	const APawn* ControlledPawn = GetPawn();
	if (!IsLiveForController(ControlledPawn))
	{
		return nullptr;
	}
	UCharacterMovementComponent* Movement = ControlledPawn->FindComponentByClass<UCharacterMovementComponent>();
	return IsValid(Movement) ? Movement : nullptr;
}

void AEnemyControllerBase::SetMovingSpeed(float InMovingSpeed)
{
	if (UCharacterMovementComponent* Movement = TryGetMovement())
	{
		Movement->MaxWalkSpeed = InMovingSpeed;
		Movement->MaxSwimSpeed = InMovingSpeed;
		Movement->MaxFlySpeed = InMovingSpeed;
	}
}

void AEnemyControllerBase::SetAcceleration(float InAcceleration)
{
	if (UCharacterMovementComponent* Movement = TryGetMovement())
	{
		Movement->MaxAcceleration = InAcceleration;
	}
}

void AEnemyControllerBase::SetDeceleration(float InDeceleration)
{
	if (UCharacterMovementComponent* Movement = TryGetMovement())
	{
		Movement->BrakingDecelerationWalking = InDeceleration;
		Movement->BrakingDecelerationFalling = InDeceleration;
		Movement->BrakingDecelerationSwimming = InDeceleration;
		Movement->BrakingDecelerationFlying = InDeceleration;
	}
}

void AEnemyControllerBase::SetTurningSpeed(float InTurningSpeed)
{
	if (TryGetMovement() != nullptr)
	{
		EnemyRotationComponent->CharacterRootRotationSpeed = InTurningSpeed;
	}
}

FPathFollowingRequestResult AEnemyControllerBase::MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath)
{
	if (!bUseUnrealMovement && HasControlFlags(ECharacterControlFlags::DisableMovement))
	{
		return FPathFollowingRequestResult();
	}
	if (IsTraversingNavLink())
	{
		// The crossing goes on; the caller may take it as under way.
		FPathFollowingRequestResult Result;
		Result.Code = EPathFollowingRequestResult::RequestSuccessful;
		return Result;
	}
	return Super::MoveTo(MoveRequest, OutPath);
}

bool AEnemyControllerBase::IsMoving() const
{
	return EnemyPathFollowing->IsMoving();
}

// ---- Events

void AEnemyControllerBase::EventOnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	ExitAllBehaviors();
	EnemyPerceptionComponent->SetSenseEnabled(UAISense_Sight::StaticClass(), false);
	EnemyPerceptionComponent->ForgetAll();
	TargetCharacter = nullptr;
	CachedTargetValues.TargetActor = nullptr;
	EnemyAggressionComponent->SetAggressionState(EAggressionState::EAS_Unaware, true);
}

void AEnemyControllerBase::EventOnTargetChanged(AActor* OldTarget, AActor* NewTarget)
{
	UpdatePlayerTracking(0.f);
}

void AEnemyControllerBase::EventOnKnockbackStart(float Time, FVector Velocity)
{
	if (bExitBehavioursOnKnockback)
	{
		ExitAllBehaviors();
	}
	StopMovement();
}

void AEnemyControllerBase::OnAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState)
{
	// The host's aggression component runs the state machine; every machine hears of each change.
	if (AEnemyBase* Enemy = GetEnemy(); IsLiveForController(Enemy))
	{
		Enemy->MulticastAggressionStateChanged(OldState, NewState);
	}
}

void AEnemyControllerBase::HandleFirstSensingOfPlayer_Implementation()
{
	if (UAnimationMessagingComponent* Messaging = GetAnimationMessagingComponent())
	{
		Messaging->SendCharacterAnimationEvent(ECharacterAnimationEvent::PlayerSpotted);
	}
	bHasEverSensedPlayer = true;
}

void AEnemyControllerBase::ReceiveMessage(const FEnemyMessage& Msg)
{
	HandleMessageReceived(Msg);
	if (OnMessageReceived.IsBound())
	{
		const FEnemyMessage Copy = Msg;
		OnMessageReceived.Broadcast(Copy);
	}
}

void AEnemyControllerBase::HandleMessageReceived(const FEnemyMessage& Msg)
{
	const bool bAboutACharacter = Msg.MsgType == EEnemyMessageType::EnemyDeath || Msg.MsgType == EEnemyMessageType::EnemyTookDamage
		|| Msg.MsgType == EEnemyMessageType::EnemySpottedPlayer;
	if (!bAboutACharacter || Msg.RelevantActors.IsEmpty())
	{
		return;
	}
	ACorvainCharacter* About = Cast<ACorvainCharacter>(Msg.RelevantActors[0]);
	if (!IsLiveForController(About))
	{
		return;
	}
	const AActor* Current = GetTrackedActor();
	if (IsLiveForController(Current) && Current != About)
	{
		return;
	}
	EnemyPerceptionComponent->ForceAggroForTarget(About, 2.f);
}

void AEnemyControllerBase::InterruptEnemyActions()
{
	StopMovement();
	ExitAllBehaviors();
	if (UAnimationMessagingComponent* Messaging = GetAnimationMessagingComponent())
	{
		Messaging->RemoveAllAnimationRequests();
	}
}

// ---- Blackboard subscriptions

UBlackboardComponent* AEnemyControllerBase::FindBlackboard() const
{
	UBlackboardComponent* Blackboard = FindComponentByClass<UBlackboardComponent>();
	return IsValid(Blackboard) ? Blackboard : nullptr;
}

void AEnemyControllerBase::SubscribeToBlackboardValue(FName Key)
{
	UBlackboardComponent* Blackboard = FindBlackboard();
	if (Blackboard == nullptr)
	{
		return;
	}
	const FBlackboard::FKey KeyId = Blackboard->GetKeyID(Key);
	if (KeyId == FBlackboard::InvalidKey)
	{
		return;
	}
	if (const FDelegateHandle* Old = BlackboardObserverHandles.Find(KeyId))
	{
		// The replaced observer would otherwise go on calling with nobody holding its handle.
		Blackboard->UnregisterObserver(KeyId, *Old);
	}
	const FDelegateHandle Handle = Blackboard->RegisterObserver(KeyId, this,
		FOnBlackboardChangeNotification::CreateUObject(this, &AEnemyControllerBase::OnSubscribedBlackboardValueChanged_Internal));
	BlackboardObserverHandles.Add(KeyId, Handle);
}

void AEnemyControllerBase::UnsubscribeFromBlackboardValue(FName Key)
{
	UBlackboardComponent* Blackboard = FindBlackboard();
	if (Blackboard == nullptr)
	{
		return;
	}
	const FBlackboard::FKey KeyId = Blackboard->GetKeyID(Key);
	const FDelegateHandle* Handle = BlackboardObserverHandles.Find(KeyId);
	if (Handle == nullptr)
	{
		return;
	}
	Blackboard->UnregisterObserver(KeyId, *Handle);
	BlackboardObserverHandles.Remove(KeyId);
}

EBlackboardNotificationResult::Type AEnemyControllerBase::OnSubscribedBlackboardValueChanged_Internal(const UBlackboardComponent& Blackboard, FBlackboard::FKey KeyId)
{
	OnSubscribedBlackboardValueChanged(Blackboard.GetKeyName(KeyId));
	return EBlackboardNotificationResult::ContinueObserving;
}

float AEnemyControllerBase::GetWorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}
