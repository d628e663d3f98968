/*
 * Drives an enemy from a list of behaviour requests. Each selection pass prepares the list once
 * and then offers the requests in order, so among exclusive behaviours of one type the earlier
 * entry wins. A ticket's life spans several methods: it is marked active when its behaviour is
 * used, and given back by the exit handler that the preparation step binds. Walking is separate
 * and depends only on MovementBehaviorName.
 */
#include "Game/Debug/ArenaEnemyController.h"

#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "Game/Enemies/Behaviors/BehaviorStrafeToTarget.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"

AArenaEnemyController::AArenaEnemyController()
{
	CreateDefaultRoot();
}

AArenaEnemyController::AArenaEnemyController(const FObjectInitializer& ObjectInitializer)
	: AEnemyControllerBase(ObjectInitializer)
{
	CreateDefaultRoot();
}

// Shared by both constructors and callable only from them, because CreateDefaultSubobject works
// only while the object is being constructed.
void AArenaEnemyController::CreateDefaultRoot()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot")));
}

void AArenaEnemyController::BeginPlay()
{
	Super::BeginPlay();
	// Without a walking behaviour of its own the engine's path following walks the segments.
	if (UEnemyPathFollowingComponent* PathFollowing = GetEnemyPathFollowingComponent())
	{
		PathFollowing->bUseUnrealPathFollowingComponent = MovementBehaviorName.IsEmpty();
	}
}

UBaseEnemyMovementBehaviour* AArenaEnemyController::SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	if (MovementBehaviorName.IsEmpty())
	{
		return nullptr;
	}
	TArray<UBaseEnemyMovementBehaviour*> Walks;
	GetComponents<UBaseEnemyMovementBehaviour>(Walks);
	for (UBaseEnemyMovementBehaviour* Walk : Walks)
	{
		// The FString comparison ignores case but otherwise needs the component's whole name.
		if (Walk->GetName() == MovementBehaviorName)
		{
			return Walk;
		}
	}
	return nullptr;
}

void AArenaEnemyController::ConfigureActiveBehaviors_Implementation()
{
	PrepareActiveBehaviors();
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		UseRequestedBehavior(Request);
	}
}

void AArenaEnemyController::PrepareActiveBehaviors()
{
	if (bActiveBehaviorsPrepared)
	{
		return;
	}
	// Set before the loop and never cleared here, so a behaviour or enemy data asset that is
	// missing on the first pass is not picked up by a later one.
	bActiveBehaviorsPrepared = true;
	const AEnemyBase* Enemy = GetEnemy();
	const UDataAsset_EnemyBase* EnemyData = Enemy ? Enemy->GetSettingsDataAsset() : nullptr;
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		UEnemyBehaviorBase* Behavior = GetBehaviorByName(Request.BehaviorName);
		if (!IsValid(Behavior))
		{
			continue;
		}
		if (EnemyData)
		{
			EnemyData->ApplySettingsToBehavior(Behavior, Request.SettingsDataAsset);
		}
		if (Request.AttackTicketType != EAttackTicketType::None)
		{
			// A behaviour listed twice with tickets is still bound once, so its exit is handled
			// once.
			Behavior->OnBehaviorExited.AddUniqueDynamic(this, &AArenaEnemyController::OnTicketedBehaviorExited);
		}
	}
}

void AArenaEnemyController::UseRequestedBehavior(const FArenaBehaviorRequest& Request)
{
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
	UEnemyBehaviorBase* Behavior = GetBehaviorByName(Request.BehaviorName);
	if (IsChosenAlongsideAnExclusiveRival(Behavior))
	{
		return;
	}
	// Read before UseBehaviour, so that a strafe already under way keeps its point instead of
	// choosing a new one on every pass.
	const bool bWasRunning = IsValid(Behavior) && Behavior->IsRunning();
	const bool bUsed = UseBehaviour(Behavior, Result, Request.AttackTicketType);
	// A strafe about to start needs its point; one with none to go to is not used.
	if (UBehaviorStrafeToTarget* Strafe = bUsed && !bWasRunning ? Cast<UBehaviorStrafeToTarget>(Behavior) : nullptr)
	{
		if (!Strafe->ChooseTarget())
		{
			// Takes back the choice UseBehaviour made, and returning here keeps the request's
			// ticket from being marked active.
			BehaviorsToUseOnNextUpdate.Remove(Strafe);
			return;
		}
	}
	AEnemyBase* Enemy = GetEnemy();
	// Stays null unless the behaviour was used, the request has a ticket and there is an enemy, so
	// the test below covers all three.
	AEnemyManager* Manager = bUsed && Request.AttackTicketType != EAttackTicketType::None && Enemy ? AEnemyManager::Get(Enemy) : nullptr;
	// The attack starts: a granted candidate becomes the held ticket.
	if (Manager && !Manager->HasAttackTicket(Enemy, Request.AttackTicketType, true))
	{
		Manager->MarkAttackTicketAsActive(Enemy, Request.AttackTicketType);
	}
}

bool AArenaEnemyController::IsChosenAlongsideAnExclusiveRival(const UEnemyBehaviorBase* Behavior) const
{
	if (!IsValid(Behavior) || !Behavior->bAutoRequestExclusivity)
	{
		return false;
	}
	// An earlier request of this pass took the behaviour type's one slot.
	for (const UEnemyBehaviorBase* Chosen : BehaviorsToUseOnNextUpdate)
	{
		// With exclusive behaviours A and B of one type listed in that order, A is already chosen
		// when B is tested, so B is skipped. The first comparison keeps a behaviour from being its
		// own rival when it was chosen before.
		if (Chosen != Behavior && IsValid(Chosen) && Chosen->bAutoRequestExclusivity && Chosen->BehaviorType == Behavior->BehaviorType)
		{
			return true;
		}
	}
	return false;
}

void AArenaEnemyController::OnTicketedBehaviorExited(UEnemyBehaviorBase* Behavior)
{
	AEnemyBase* Enemy = GetEnemy();
	AEnemyManager* Manager = Enemy ? AEnemyManager::Get(Enemy) : nullptr;
	if (!Manager || !IsValid(Behavior))
	{
		return;
	}
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		// The loop does not stop at the first match: a behaviour listed with two ticket types
		// gives both back on one exit.
		if (Request.AttackTicketType != EAttackTicketType::None && GetBehaviorByName(Request.BehaviorName) == Behavior)
		{
			Manager->ReleaseAttackTicket(Enemy, Request.AttackTicketType);
			// Without its ticket the enemy holds back where it is.
			if (Request.bStopMovementOnExit)
			{
				StopMovement();
			}
		}
	}
}
