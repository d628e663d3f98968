/*
 * Holds one character at a time through the replicated CaughtCharacter pointer, which the catch,
 * the pull, the bites and the release all work from. TryCatchCharacter sets it, Tick pulls the
 * character on each machine and, with authority, also runs the bite timers and the release.
 * Clients follow the pointer through OnRep_CaughtCharacter, which repeats the enter or leave
 * handling there. An ordinary release goes through HandleCaughtCharacterEscaped, which starts the
 * cooldown; ClearCaughtCharacter only drops the pointer.
 */
#include "Game/Enemies/ImmobilizingHazardEnemy.h"

#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"

namespace
{
// At or below this distance the pull has no direction, which avoids dividing by almost nothing.
constexpr float ZeroDistance = 1e-8f;
// The pull stops once the character is no more than this beyond the bite's reach.
constexpr float PullSlack = 1.f;

bool IsLiveCharacter(const ACorvainCharacter* Character)
{
	return IsValid(Character) && !Character->IsActorBeingDestroyed();
}
}

AImmobilizingHazardEnemy::AImmobilizingHazardEnemy()
	: AImmobilizingHazardEnemy(FObjectInitializer::Get())
{
}

AImmobilizingHazardEnemy::AImmobilizingHazardEnemy(const FObjectInitializer& ObjectInitializer)
	: AEnemyBase(ObjectInitializer)
{
	bVisibleAsThreat = false;
}

void AImmobilizingHazardEnemy::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AImmobilizingHazardEnemy, CaughtCharacter);
}

FVector AImmobilizingHazardEnemy::GetMouthLocation() const
{
	if (GetRootComponent() == nullptr)
	{
		return MouthLocationOffset;
	}
	// An offset of (100, 0, 0) on an actor at (500, 0, 0) turned 90 degrees in yaw gives a mouth
	// at (500, 100, 0).
	return GetActorLocation() + GetActorRotation().RotateVector(MouthLocationOffset);
}

bool AImmobilizingHazardEnemy::IsAlive_Implementation() const
{
	return HealthComponent->IsAlive();
}

bool AImmobilizingHazardEnemy::TryCatchCharacter(APlayerCharacter* Character)
{
	if (IsLiveCharacter(CaughtCharacter) || !IsLiveCharacter(Character) || GrabCooldown > 0.f
		|| Character->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Immunity_GrabAttacks))
	{
		return false;
	}
	const UHealthComponent* Health = Character->GetHealthComponent();
	if (IsValid(Health) && Health->IsInvulnerable(-1))
	{
		return false;
	}
	// Asked after the checks that only read state, because this call already tells the character
	// it is caught. The hazard's own fields change only once the character accepts.
	if (!Character->HandleEnteredImmobilizingHazard(this))
	{
		return false;
	}
	CaughtCharacter = Character;
	// The distance at the catch is the yardstick for PullProgress, so it is taken before the first
	// pull moves the character.
	GrabDistance = FVector::Dist(Character->GetActorLocation(), GetMouthLocation());
	Character->SetClientSidePredictableLocation(Character->GetActorLocation());
	if (HasAuthority())
	{
		ForceNetUpdate();
	}
	return true;
}

void AImmobilizingHazardEnemy::OnRep_CaughtCharacter(ACorvainCharacter* OldCharacter)
{
	// Only a player can be held: anything else the notification names is no catch.
	APlayerCharacter* Caught = Cast<APlayerCharacter>(CaughtCharacter);
	if (IsLiveCharacter(Caught))
	{
		// GrabDistance is not replicated, so a client measures its own from the positions it sees
		// when the catch arrives.
		GrabDistance = FVector::Dist(Caught->GetActorLocation(), GetMouthLocation());
		Caught->HandleEnteredImmobilizingHazard(this);
		Caught->SetClientSidePredictableLocation(Caught->GetActorLocation());
		return;
	}
	if (IsLiveCharacter(OldCharacter))
	{
		OldCharacter->HandleLeftImmobilizingHazard(nullptr);
		GrabCooldown = GrabCooldownAfterSuccessfulGrab;
	}
}

void AImmobilizingHazardEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const bool bAuthority = HasAuthority();
	if (bAuthority)
	{
		// Both timers stop at the first value at or below zero, so they may rest slightly
		// negative; the code tests them with "> 0".
		GrabCooldown = GrabCooldown > 0.f ? GrabCooldown - DeltaSeconds : GrabCooldown;
		DamageTimer = DamageTimer > 0.f ? DamageTimer - DeltaSeconds : DamageTimer;
		// A held player who left the game (its character going away) is let go here.
		if (CaughtCharacter != nullptr && !IsLiveCharacter(CaughtCharacter))
		{
			ClearCaughtCharacter();
		}
	}
	if (!IsLiveCharacter(CaughtCharacter))
	{
		// Runs on each tick with nobody held. It is the one place that clears TimeHeldWithinReach,
		// so such a tick is what restarts the start delay for the next hold.
		GrabDistance = -1.f;
		PullProgress = 0.f;
		HitsDealt = 0;
		TimeHeldWithinReach = 0.f;
		return;
	}
	const float Excess = PullCaughtCharacter(DeltaSeconds);
	if (!bAuthority)
	{
		return;
	}
	const UHealthComponent* Health = CaughtCharacter->GetHealthComponent();
	if (IsValid(Health) && Health->IsAlive())
	{
		UpdateBites(DeltaSeconds, Excess);
	}
	else
	{
		ReleaseDeadCharacter();
	}
}

float AImmobilizingHazardEnemy::PullCaughtCharacter(float DeltaSeconds)
{
	const FVector Location = CaughtCharacter->GetRootComponent() != nullptr ? CaughtCharacter->GetActorLocation() : FVector::ZeroVector;
	const FVector Mouth = GetMouthLocation();
	const float Distance = FVector::Dist(Mouth, Location);
	const FVector Direction = Distance > ZeroDistance ? (Mouth - Location) / Distance : FVector::ZeroVector;
	const float Excess = Distance - MaxDamageDistance;
	if (Excess > PullSlack)
	{
		// From 500 units away with a reach of 100, a tick of 0.1 s at speed 400 moves 40 units
		// towards the mouth. The cap at Excess keeps this step from passing the reach: with 20
		// units left it moves 20.
		const FVector Pulled = Location + Direction * FMath::Min(DeltaSeconds * PullSpeed, Excess);
		// On top of the straight step, a fraction DeltaSeconds of the remaining horizontal gap is
		// closed, a tenth for 0.1 s, while the height stays as pulled.
		CaughtCharacter->SetClientSidePredictableLocation(FMath::VInterpTo(Pulled, FVector(Mouth.X, Mouth.Y, Pulled.Z), DeltaSeconds, 1.f));
	}
	// Uses the distance from before this tick's step: caught at 500 and now at 200 gives 0.6. A
	// character caught exactly at the mouth counts as fully pulled.
	PullProgress = GrabDistance != 0.f ? 1.f - Distance / GrabDistance : 1.f;
	return Excess;
}

void AImmobilizingHazardEnemy::UpdateBites(float DeltaSeconds, float Excess)
{
	if (Excess > PullSlack)
	{
		return;
	}
	// Time out of reach pauses this sum without resetting it. With the default values and an
	// unbroken hold within reach, bites fall at about 0.5, 2.6 and 4.7 seconds, and the third one
	// releases.
	TimeHeldWithinReach += DeltaSeconds;
	if (TimeHeldWithinReach < DamageStartDelay || DamageTimer > 0.f)
	{
		return;
	}
	DamageTimer = DamageInterval;
	++HitsDealt;
	// A local copy, so the release below still has its character if the bite's consequences clear
	// CaughtCharacter.
	ACorvainCharacter* Held = CaughtCharacter;
	MulticastDamageCharacter(Held);
	if (HitsDealt == MaxHits && IsLiveCharacter(Held))
	{
		Held->HandleLeftImmobilizingHazard(nullptr);
		// Execute_ goes through the interface event, so a Blueprint override runs in place of the
		// native version.
		Execute_HandleCaughtCharacterEscaped(this);
	}
}

void AImmobilizingHazardEnemy::ReleaseDeadCharacter()
{
	ACorvainCharacter* Held = CaughtCharacter;
	if (UCorvainGameplayStatics::AnyPlayersAlive(this, Cast<APlayerCharacter>(Held)))
	{
		Held->HandleLeftImmobilizingHazard(nullptr);
		Execute_HandleCaughtCharacterEscaped(this);
	}
	// Runs whichever way the test went, so the pointer is dropped even if no player is left alive
	// or an override of the escape event leaves it set.
	ClearCaughtCharacter();
}

void AImmobilizingHazardEnemy::ClearCaughtCharacter()
{
	CaughtCharacter = nullptr;
	ForceNetUpdate();
}

void AImmobilizingHazardEnemy::HandleCaughtCharacterEscaped_Implementation()
{
	if (IsLiveCharacter(CaughtCharacter))
	{
		CaughtCharacter->SetClientSidePredictableLocation(FVector::ZeroVector);
		CaughtCharacter = nullptr;
	}
	GrabCooldown = GrabCooldownAfterSuccessfulGrab;
	// With the timer below zero, the first bite of the next hold waits for DamageStartDelay alone.
	DamageTimer = -1.f;
	HitsDealt = 0;
	if (HasAuthority())
	{
		ForceNetUpdate();
	}
}

void AImmobilizingHazardEnemy::MulticastDamageCharacter_Implementation(ACorvainCharacter* Character)
{
	if (!IsLiveCharacter(Character))
	{
		return;
	}
	// The host decides a player's bites, a client's player's too, whatever that client's machine
	// does with the call; anyone else's are applied where the call arrives.
	const auto Bite = [this, Character]
	{
		for (const FCorvainDamageDescriptor& Descriptor : Damage)
		{
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, this, Descriptor);
		}
	};
	UHealthComponent* Health = Character->IsPlayer() ? Character->GetHealthComponent() : nullptr;
	// For a player on a client neither branch runs, so that machine only spawns the effect below.
	if (Health != nullptr && HasAuthority())
	{
		Health->ApplyHostDecidedHits(Bite);
	}
	else if (!Character->IsPlayer())
	{
		Bite();
	}
	UClass* Effect = CauseDamageEffect.Get();
	if (IsValid(Effect) && Effect->IsChildOf(AEffectContainer::StaticClass()))
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(Effect, Character, false);
	}
}
