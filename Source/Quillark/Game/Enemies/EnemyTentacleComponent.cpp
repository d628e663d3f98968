/*
 * Runs a timed state machine for an enemy's tentacles and feeds the result to their particle
 * effects. A change starts on the authority and goes out as a multicast, whose implementation
 * calls SetTentacleState again with bInMulticast set so that each machine applies it. The tick
 * counts the state's time down, passes state, id and phase to the particles and returns to the
 * default state once the time is up. Damage sets a state directly, while a change of aggression
 * only moves the default.
 */
#include "Game/Enemies/EnemyTentacleComponent.h"

#include "AkComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/Character.h"
#include "KZWParticleComponent.h"

// The effects' parameter names, made on first use: a name made at load would fix the spelling
// of every differently cased use of the same name in the process (names ignore case).
namespace
{
namespace TentacleNames
{
	const FName& TimeScale() { static const FName Name(TEXT("timescale")); return Name; }
	const FName& State() { static const FName Name(TEXT("state")); return Name; }
	const FName& StatePhase() { static const FName Name(TEXT("state_phase")); return Name; }
	const FName& StateId() { static const FName Name(TEXT("state_id")); return Name; }
	const FName& Thickness() { static const FName Name(TEXT("tentacle_thickness")); return Name; }
	const FName& Length() { static const FName Name(TEXT("tentacle_length")); return Name; }
	const FName& Type() { static const FName Name(TEXT("type")); return Name; }
}
}

namespace
{
	constexpr float SpawningDuration = 0.5f;
	// A negative duration starts the timer below 0, so it never crosses 0 and the state does not
	// expire by itself.
	constexpr float OpenEnded = -1.f;
}

// An entry in States matches with any id; one in StatesWithIds needs both state and id to match.
bool FTentacleStateAudioEntry::Contains(ETentacleState State, int32 Id) const
{
	return States.Contains(State)
		|| StatesWithIds.ContainsByPredicate([State, Id](const FTentacleStatePlusId& Entry) { return Entry.State == State && Entry.Id == Id; });
}

UEnemyTentacleComponent::UEnemyTentacleComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The component has to replicate for its multicast to reach the clients.
	SetIsReplicatedByDefault(true);
}

// Null also while the owner is being destroyed, so callers treat a dying enemy as none.
AEnemyBase* UEnemyTentacleComponent::GetLiveEnemy() const
{
	AEnemyBase* Enemy = Cast<AEnemyBase>(GetOwner());
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed() ? Enemy : nullptr;
}

bool UEnemyTentacleComponent::IsAcceptableState(ETentacleState State, float Duration)
{
	// Relies on Staggered having the highest accepted value in ETentacleState. A duration that is
	// not finite is refused because its timer would never reach 0.
	return static_cast<uint8>(State) <= static_cast<uint8>(ETentacleState::Staggered) && FMath::IsFinite(Duration);
}

// Without authority a direct call changes nothing; a client takes its state from the multicast.
void UEnemyTentacleComponent::SetTentacleState(ETentacleState InTentacleState, int32 InStateId, float InDuration)
{
	if (!bInMulticast)
	{
		const AActor* Owner = GetOwner();
		if (Owner == nullptr || !Owner->HasAuthority())
		{
			return;
		}
		MulticastSetTentacleState(InTentacleState, InStateId, InDuration);
	}
	// On the host the multicast has already applied an accepted state locally, so this comparison
	// keeps the outer call from posting the audio twice.
	if (InTentacleState != TentacleState)
	{
		PostStateChangeAudio(TentacleState, TentacleStateId, InTentacleState, InStateId);
	}
	// A state set directly does not follow the default. ResetToDefaultTentacleState turns
	// following on again after this call, so its order matters.
	bFollowsDefault = false;
	TentacleStateDuration = InDuration;
	TentacleStateTimer = InDuration;
	TentacleState = InTentacleState;
	TentacleStateId = InStateId;
}

void UEnemyTentacleComponent::MulticastSetTentacleState_Implementation(ETentacleState InTentacleState, int32 InStateId, float InDuration)
{
	// Marks the nested SetTentacleState as the receiving side; without it the host would send
	// another multicast from within this one.
	TGuardValue<bool> InMulticast(bInMulticast, true);
	if (!IsAcceptableState(InTentacleState, InDuration))
	{
		SetTentacleState(DefaultTentacleState, DefaultTentacleStateId, OpenEnded);
		StatePhase = 0.f;
		return;
	}
	SetTentacleState(InTentacleState, InStateId, InDuration);
}

// Treats the states of an entry as one group and posts only when the group is entered or left. If
// an entry lists AttackPrep and Attacking, going from Passive to AttackPrep posts the enter sound,
// AttackPrep to Attacking posts nothing, and Attacking to Passive posts the leave sound.
void UEnemyTentacleComponent::PostStateChangeAudio(ETentacleState OldState, int32 OldId, ETentacleState NewState, int32 NewId)
{
	AEnemyBase* Enemy = GetLiveEnemy();
	if (Enemy == nullptr)
	{
		return;
	}
	UAkComponent* Sounds = Enemy->GetSoundsComponent();
	for (const FTentacleStateAudioEntry& Entry : StateAudio)
	{
		const bool bWasIn = Entry.Contains(OldState, OldId);
		const bool bIsIn = Entry.Contains(NewState, NewId);
		if (bIsIn && !bWasIn && IsValid(Entry.OnEnterAudio))
		{
			Sounds->PostAkEvent(Entry.OnEnterAudio);
		}
		else if (bWasIn && !bIsIn && IsValid(Entry.OnLeaveAudio))
		{
			Sounds->PostAkEvent(Entry.OnLeaveAudio);
		}
	}
}

void UEnemyTentacleComponent::ResetToDefaultTentacleState()
{
	SetTentacleState(DefaultTentacleState, DefaultTentacleStateId, OpenEnded);
	bFollowsDefault = true;
}

// Only stores the new default. The tick moves to it if the current state follows the default or
// its time has run out.
void UEnemyTentacleComponent::SetDefaultTentacleState(ETentacleState InDefaultTentacleState, int32 InStateId)
{
	DefaultTentacleState = InDefaultTentacleState;
	DefaultTentacleStateId = InStateId;
}

void UEnemyTentacleComponent::AddTentacleParticle(UKZWParticleComponent* Particle)
{
	if (Particle == nullptr)
	{
		return;
	}
	// InitTentacleKZW sets the mesh, thickness, length and type only on particles in the list when
	// it runs; one added later gets just the values sent by the tick.
	TentacleParticles.Add(Particle);
	if (bKeepTentaclesVisibleDuringDeath)
	{
		// Hiding the dead enemy in game must not reach the tentacles; the tick shows them again
		// when the mesh hides its children.
		Particle->SetHiddenInGame(false);
	}
}

void UEnemyTentacleComponent::OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	switch (TentacleState)
	{
	case ETentacleState::Death:
		// Death is final as far as damage goes, even with bAlwaysSendHitReactionState set.
		return;
	case ETentacleState::AttackPrep:
	case ETentacleState::Attacking:
	case ETentacleState::Staggered:
		if (!bAlwaysSendHitReactionState)
		{
			return;
		}
		break;
	default:
		break;
	}
	// A further hit during TakingDamage starts its time afresh.
	SetTentacleState(ETentacleState::TakingDamage, 0, DamageStateDuration);
}

void UEnemyTentacleComponent::OnAggressionStateChanged(EAggressionState OldState, EAggressionState NewState)
{
	// Relies on the order of EAggressionState: every value above EAS_Unaware counts as alarmed. A
	// timed state that is running finishes first.
	DefaultTentacleState = NewState > EAggressionState::EAS_Unaware ? ETentacleState::Alarmed : ETentacleState::Passive;
	DefaultTentacleStateId = 0;
}

void UEnemyTentacleComponent::InitTentacleKZW()
{
	ACharacter* Character = Cast<ACharacter>(GetOwner());
	const bool bLiveCharacter = IsValid(Character) && !Character->IsActorBeingDestroyed();
	for (UKZWParticleComponent* Particle : TentacleParticles)
	{
		if (!IsValid(Particle))
		{
			continue;
		}
		// Without a live character the particles still get their parameters, only no mesh.
		if (bLiveCharacter)
		{
			Particle->SetSkeletalMeshComponent(MeshName, Character->GetMesh());
		}
		Particle->SetFloatParameter(TentacleNames::Thickness(), TentacleThickness);
		Particle->SetFloatParameter(TentacleNames::Length(), TentacleLength);
		Particle->SetIntParameter(TentacleNames::Type(), EnemyType);
	}
}

void UEnemyTentacleComponent::BeginPlay()
{
	Super::BeginPlay();
	if (AEnemyBase* Enemy = GetLiveEnemy())
	{
		Enemy->GetHealthComponent()->OnDamageTaken.AddUniqueDynamic(this, &UEnemyTentacleComponent::OnDamageTaken);
		if (bAutoSetDefaultState)
		{
			Enemy->AggressionStateChanged.AddUniqueDynamic(this, &UEnemyTentacleComponent::OnAggressionStateChanged);
		}
		CachedSlowdownComponent = Enemy->GetSlowdownComponent();
	}
	// Comes before InitTentacleKZW, which can set up only the particles already in the list.
	InitTentacleParticlesOnEnemy();
	InitTentacleKZW();
	SetTentacleState(ETentacleState::Spawning, 0, SpawningDuration);
}

void UEnemyTentacleComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (AEnemyBase* Enemy = GetLiveEnemy())
	{
		Enemy->GetHealthComponent()->OnDamageTaken.RemoveDynamic(this, &UEnemyTentacleComponent::OnDamageTaken);
		// The flag must not change between BeginPlay and here, or the aggression binding would be
		// left in place.
		if (bAutoSetDefaultState)
		{
			Enemy->AggressionStateChanged.RemoveDynamic(this, &UEnemyTentacleComponent::OnAggressionStateChanged);
		}
	}
	Super::EndPlay(EndPlayReason);
}

void UEnemyTentacleComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickTentacleState(DeltaTime);
	if (bKeepTentaclesVisibleDuringDeath && TentacleState == ETentacleState::Death)
	{
		for (UKZWParticleComponent* Particle : TentacleParticles)
		{
			if (IsValid(Particle))
			{
				Particle->SetVisibility(true, false);
			}
		}
	}
}

void UEnemyTentacleComponent::TickTentacleState(float DeltaTime)
{
	// The slowdown only reaches the effects; the state timer below runs on plain DeltaTime.
	const float TimeScale = IsValid(CachedSlowdownComponent) ? CachedSlowdownComponent->GetSlowdownFactor() : 1.f;
	const float PreviousTimer = TentacleStateTimer;
	TentacleStateTimer -= DeltaTime;
	StatePhase = 0.f;
	if (TentacleStateDuration > 0.f && TentacleState >= ETentacleState::AttackPrep)
	{
		// With a duration of 2 and 0.5 left, the phase is 1 - 0.25 = 0.75. The clamp holds it at 1
		// when the last tick takes the timer below 0. States before AttackPrep keep phase 0.
		StatePhase = FMath::Clamp(1.f - TentacleStateTimer / TentacleStateDuration, 0.f, 1.f);
	}
	// Sent before the check for expiry, so the particles get a timed state's final phase first and
	// the default one tick later.
	for (UKZWParticleComponent* Particle : TentacleParticles)
	{
		if (IsValid(Particle))
		{
			Particle->SetFloatParameter(TentacleNames::TimeScale(), TimeScale);
			Particle->SetIntParameter(TentacleNames::State(), static_cast<int32>(TentacleState));
			Particle->SetFloatParameter(TentacleNames::StatePhase(), StatePhase);
			Particle->SetIntParameter(TentacleNames::StateId(), TentacleStateId);
		}
	}
	// Back to the default when the timer crosses 0 now, or when the state ran out already and is
	// not the default (set expired, or the default moved on while following it); a state set
	// open-ended stays. Repeating an unchanged default would cost the host a multicast a tick.
	const bool bCrossedZero = PreviousTimer > 0.f;
	const bool bNotDefault = TentacleState != DefaultTentacleState || TentacleStateId != DefaultTentacleStateId;
	// A state set with duration 0 never crosses 0, yet 0 >= 0 lets it leave on its first tick.
	// With -1 it may leave only while following the default.
	const bool bMayLeave = TentacleStateDuration >= 0.f || bFollowsDefault;
	if (TentacleStateTimer <= 0.f && TentacleState != ETentacleState::Death && (bCrossedZero || (bNotDefault && bMayLeave)))
	{
		ResetToDefaultTentacleState();
	}
}
