/*
 * Implements the life cycle and the runnable test that enemy behaviours share. An owner registers
 * the controller and enemy, asks IsRunnableMaster, then brackets a run with EnterRunning and
 * ExitRunning, which call the overridable Enter and Exit. RunState feeds back into the test:
 * KeepRunning forces a yes, Finished a no until ExitRunning resets it. Entry and exit times, in
 * world seconds, drive the active-time limit and the cooldown. The remaining helpers find the
 * enemy, its controller and its target, and return a neutral value when one is absent.
 */
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"

#include "AkComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorConditionBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Math/UnrealMathUtility.h"

UEnemyBehaviorBase::UEnemyBehaviorBase()
{
	// The controller drives every behaviour; none may tick or show on its own.
	PrimaryComponentTick.bCanEverTick = false;
	// The second argument passes the hidden state on to components attached below this one.
	SetVisibility(false, true);
}

void UEnemyBehaviorBase::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UEnemyBehaviorBase::Enter()
{
	PostSoundOnEnemy(EnterSound);
}

void UEnemyBehaviorBase::Exit()
{
	PostSoundOnEnemy(ExitSound);
}

bool UEnemyBehaviorBase::IsRunnableMaster()
{
	const float Now = GetWorldSeconds();
	LastEntryRequestTime = Now;
	// Comes before all other tests, so neither cooldown, distance nor stun can fail a behaviour
	// that must keep running.
	if (RunState == EBehaviorRunState::KeepRunning)
	{
		return true;
	}
	// The helpers called below use EnemyCharacter and EnemyController without testing them again,
	// so this check has to stay ahead of them.
	if (!IsValid(EnemyCharacter) || !IsValid(EnemyController) || RunState == EBehaviorRunState::Finished)
	{
		return false;
	}
	// With an exit at 10 and a cooldown of 3 the test fails until 13 and passes at 13.
	// LastExitTime starts at 0, so the cooldown also counts from world time 0 before any exit.
	if (RunSettings.bUsePostExitCooldown && LastExitTime + RunSettings.PostExitCooldown > Now)
	{
		return false;
	}
	return PassesTargetTests(Now) && PassesOwnerTests() && PassesCustomConditions() && IsRunnable();
}

bool UEnemyBehaviorBase::PassesTargetTests(float Now) const
{
	const FEnemyBehaviorConditionSettings& Settings = ConditionSettings;
	// The visible time must exceed the minimum; an equal time fails, so even a minimum of 0 needs
	// a target seen for some time.
	if (Settings.bUseVisibility && !(EnemyController->GetTargetVisibilityTime(Settings.bUseTrueVisibility) > Settings.MinTargetVisibilityTime))
	{
		return false;
	}
	if (!Settings.bAllowWhileUsingNavLink && EnemyController->IsTraversingNavLink())
	{
		return false;
	}
	if (Settings.bUseDistToTarget)
	{
		FVector Direction;
		float Distance = 0.f;
		if (!EnemyController->GetDirAndDistToTrackedActor(Direction, Distance))
		{
			return false;
		}
		// Two limits stop flicker at the edge: with an enter limit of 500 and an exit limit of
		// 800, an idle behaviour passes up to 500 and a running one up to 800.
		if (Distance > (bIsRunning ? Settings.ExitMinDistToTarget : Settings.EnterMaxDistToTarget))
		{
			return false;
		}
	}
	return true;
}

bool UEnemyBehaviorBase::PassesOwnerTests() const
{
	const UHealthComponent* Health = EnemyCharacter->GetHealthComponent();
	if (ConditionSettings.bUseHealthRange && IsValid(Health))
	{
		const float Fraction = Health->GetHealthPercent();
		// The lower bound is excluded and the upper included, so ranges that meet at one value
		// never both hold there.
		if (Fraction <= ConditionSettings.HealthRangeMin || Fraction > ConditionSettings.HealthRangeMax)
		{
			return false;
		}
	}
	// An enemy without a valid health component counts as not stunned, just as it skips the health
	// range.
	return ConditionSettings.bAllowWhileOwnerStunned || !IsValid(Health) || Health->GetStunState() != ECharacterStunState::Stunned;
}

bool UEnemyBehaviorBase::PassesCustomConditions() const
{
	// Every condition must hold; empty slots are passed over, so an empty list passes.
	for (UEnemyBehaviorConditionBase* Condition : ConditionSettings.CustomConditions)
	{
		if (!IsValid(Condition) || (Condition->SkipIfBehaviorRunning() && bIsRunning))
		{
			continue;
		}
		if (!Condition->Evaluate(EnemyCharacter, EnemyController, const_cast<UEnemyBehaviorBase*>(this)))
		{
			return false;
		}
	}
	return true;
}

float UEnemyBehaviorBase::GetActiveTime() const
{
	return bIsRunning ? GetWorldSeconds() - LastEntryTime : -1.f;
}

bool UEnemyBehaviorBase::HasExceededMaxActiveTime() const
{
	// An idle behaviour reports -1 and so stays under any limit of 0 or more.
	return RunSettings.bUseMaxActiveTime && GetActiveTime() > RunSettings.MaxActiveTime;
}

bool UEnemyBehaviorBase::GetHasExceededMaxActiveTime(float WorldTime) const
{
	// LastEntryTime outlives the run, so bIsRunning must be tested or an idle behaviour would seem
	// overdue.
	return bIsRunning && RunSettings.bUseMaxActiveTime && WorldTime > LastEntryTime + RunSettings.MaxActiveTime;
}

void UEnemyBehaviorBase::TriggerPostExitCooldown()
{
	LastExitTime = GetWorldSeconds();
}

void UEnemyBehaviorBase::SetBehaviorRunState(EBehaviorRunState State)
{
	if (bIsRunning)
	{
		RunState = State;
	}
}

void UEnemyBehaviorBase::EnterRunning()
{
	bIsRunning = true;
	LastEntryTime = GetWorldSeconds();
	if (bAutoRequestExclusivity)
	{
		if (AEnemyControllerBase* Controller = GetEnemyController())
		{
			Controller->RequestBehaviorExclusivity(this, false);
		}
	}
	// Running already: Enter may set the run state.
	Enter();
}

void UEnemyBehaviorBase::ExitRunning()
{
	// Cleared before Exit, so a SetBehaviorRunState call made in there is ignored.
	bIsRunning = false;
	Exit();
	// Reset after Exit, which can still read how the run ended; a Finished left standing would
	// block every later IsRunnableMaster.
	RunState = EBehaviorRunState::Normal;
	// Stamped before the broadcast, so listeners that test this behaviour again already meet the
	// new cooldown.
	LastExitTime = GetWorldSeconds();
	OnBehaviorExited.Broadcast(this);
}

void UEnemyBehaviorBase::RegisterEnemy(AEnemyControllerBase* Controller, AEnemyBase* Enemy)
{
	EnemyController = Controller;
	EnemyCharacter = Enemy;
}

UEnemyBehaviorBase* UEnemyBehaviorBase::ChooseRandomRunnableBehavior(const TArray<UEnemyBehaviorBase*>& Behaviors)
{
	TArray<UEnemyBehaviorBase*, TInlineAllocator<32>> Candidates;
	for (UEnemyBehaviorBase* Behavior : Behaviors)
	{
		if (IsValid(Behavior) && Behavior->IsRunnableMaster())
		{
			Candidates.Add(Behavior);
		}
	}
	if (Candidates.IsEmpty())
	{
		return nullptr;
	}
	// rand() reaches 32767, so the scaled draw can land on Num itself.
	const float Draw = static_cast<float>(FMath::Rand()) * (1.f / 32767.f) * static_cast<float>(Candidates.Num());
	// With three candidates a draw of 1.5 is cut to index 1, and a draw of 3 is pulled back to 2.
	return Candidates[FMath::Min(static_cast<int32>(Draw), Candidates.Num() - 1)];
}

AEnemyControllerBase* UEnemyBehaviorBase::GetEnemyController() const
{
	if (IsValid(EnemyController))
	{
		return EnemyController;
	}
	// The actor that owns the attachment tree the behaviour sits in.
	const USceneComponent* Root = this;
	// Climbs to the topmost component, since a behaviour may sit below another one, such as a
	// sequence.
	while (Root->GetAttachParent() != nullptr)
	{
		Root = Root->GetAttachParent();
	}
	AEnemyControllerBase* Controller = Cast<AEnemyControllerBase>(Root->GetOwner());
	return IsValid(Controller) ? Controller : nullptr;
}

AEnemyBase* UEnemyBehaviorBase::TryGetEnemy() const
{
	if (IsValid(EnemyCharacter))
	{
		return EnemyCharacter;
	}
	// Serves a behaviour that has not been registered but is attached under an enemy controller.
	const AEnemyControllerBase* Controller = GetEnemyController();
	return Controller != nullptr ? Controller->GetEnemy() : nullptr;
}

UCorvainFlyingMovementComponent* UEnemyBehaviorBase::GetEnemyFlyingMovementComponent(const AActor* Actor)
{
	const AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	return Enemy != nullptr ? Enemy->GetFlyingMovementComponent() : nullptr;
}

AActor* UEnemyBehaviorBase::GetPerceivedTarget() const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const UCorvainEnemyPerceptionComponent* Perception = Controller != nullptr ? Controller->GetEnemyPerceptionComponent() : nullptr;
	AActor* Target = IsValid(Perception) ? Perception->GetTargetActor(false) : nullptr;
	return IsValid(Target) ? Target : nullptr;
}

FVector UEnemyBehaviorBase::GetPerceivedTargetLocation() const
{
	const AActor* Target = GetPerceivedTarget();
	const USceneComponent* Root = Target != nullptr ? Target->GetRootComponent() : nullptr;
	// A target standing at the origin gives the same result as no target; use GetPerceivedTarget
	// to tell them apart.
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void UEnemyBehaviorBase::SendRotationRequest(EEnemyRotationSource Source, const FRotator& Rotation, float Duration) const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	UEnemyRotationComponent* RotationComponent = Controller != nullptr ? Controller->GetEnemyRotationComponent() : nullptr;
	// Without a rotation component the request is dropped and the caller is not told.
	if (IsValid(RotationComponent))
	{
		RotationComponent->AddRotationRequest(FEnemyRotationRequest(Source, Rotation, Duration), true);
	}
}

FVector UEnemyBehaviorBase::GetEnemyPosition() const
{
	const AEnemyBase* Enemy = TryGetEnemy();
	const USceneComponent* Root = Enemy != nullptr ? Enemy->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector UEnemyBehaviorBase::GetEnemyDirection() const
{
	const AEnemyBase* Enemy = TryGetEnemy();
	const USceneComponent* Root = Enemy != nullptr ? Enemy->GetRootComponent() : nullptr;
	// Falls back to the X axis, not the zero vector, so the result is still a usable direction.
	return Root != nullptr ? Root->GetForwardVector() : FVector(1.f, 0.f, 0.f);
}

bool UEnemyBehaviorBase::HasPathTo(AActor* Actor) const
{
	// Reads the registered controller only, without the attachment fallback, so it is false before
	// RegisterEnemy.
	return IsValid(EnemyController) && EnemyController->HasPathToActor(Actor);
}

float UEnemyBehaviorBase::GetWorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}

void UEnemyBehaviorBase::PostSoundOnEnemy(UAkAudioEvent* Sound) const
{
	// Sounds are optional; without one, or without a registered enemy, Enter and Exit stay silent.
	if (Sound == nullptr || !IsValid(EnemyCharacter))
	{
		return;
	}
	if (UAkComponent* Sounds = EnemyCharacter->GetSoundsComponent())
	{
		Sounds->PostAkEvent(Sound);
	}
}
