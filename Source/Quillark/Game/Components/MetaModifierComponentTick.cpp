// The modifier's per-tick effects: regeneration and drain with their activity rules, sanity and
// money every second, the lifetime, the world's time dilation, the landing bounce and parasite
// growth, and whether the modifier needs to tick at all.
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierVisualActorInterface.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "TimeDilationManagerComponent.h"

namespace
{
	// A squared speed above this is moving (10 units a second).
	constexpr float MovingSpeedSquared = 100.f;
	const FName TimeDilationName(TEXT("MetaModifier"));
	constexpr float TimeDilationBlendTime = 0.05f;

	// A health of whole points rounds a frame's small share away: the share is carried until a whole
	// point is due. Other health takes it as it comes.
	float DueAmount(float& Carried, float Amount, bool bWholePoints)
	{
		if (!bWholePoints)
		{
			return Amount;
		}
		// With 0.25 per call the first three calls return 0 and the fourth returns 1, leaving
		// nothing carried. A single amount of 2.5 returns 2 and keeps 0.5 for the next call.
		Carried += Amount;
		const float Whole = FMath::FloorToFloat(Carried);
		Carried -= Whole;
		return Whole;
	}

	float SpeedSquared(const ACorvainCharacter& Owner)
	{
		return Owner.GetRealizedVelocity().SizeSquared();
	}
}

bool UMetaModifierComponent::IsHealthRegenActive()
{
	// The previous answer is kept so that the HUD is told only when the answer changes, however
	// often this is asked.
	const bool bWasActive = bHealthRegenActive;
	bHealthRegenActive = false;
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!IsValid(Owner))
	{
		return false;
	}
	const UHealthComponent* Health = Owner->GetHealthComponent();
	const float Percent = Health->GetHealthPercent();
	// The health window includes its begin and excludes its end: with 0.25 and 0.5, regeneration
	// runs at 0.25 and stops at 0.5. A restriction counts only when its flag is set. Exactly 10
	// units a second fails the idle test here and the moving test of the drain as well.
	bHealthRegenActive = HealthRegenPerSecond > 0.f && Percent >= HealthRegenBeginThreshold && Percent < HealthRegenEndThreshold
		&& !(bHealthRegenOnlyActiveWhenIdle && SpeedSquared(*Owner) >= MovingSpeedSquared) && !(bHealthRegenOnlyActiveWhenNotShooting && Owner->IsFiring())
		&& !(bHealthRegenOnlyActiveWhenInAir && !Owner->InAir());
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Owner->GetController());
	UPlayerHUDInfo* Hub = Controller != nullptr ? Controller->GetHUDInfo() : nullptr;
	if (bHealthRegenActive != bWasActive && Hub != nullptr)
	{
		Hub->UpdateHealthRegenSource(this, bHealthRegenActive);
	}
	return bHealthRegenActive;
}

bool UMetaModifierComponent::IsHealthDrainActive()
{
	bHealthDrainActive = false;
	const ACorvainCharacter* Owner = CachedOwnerCharacter;
	const UHealthComponent* Health = IsValid(Owner) ? Owner->GetHealthComponent() : nullptr;
	if (Health == nullptr)
	{
		return false;
	}
	const float Percent = Health->GetHealthPercent();
	// Here the begin threshold is the upper bound and the end threshold the lower one. With begin
	// 0.8 and end 0.2, health at 0.5 drains and health at 0.8 does not. At the end threshold the
	// test still passes, but TickHealthAndSanity caps the amount at the health above it.
	bHealthDrainActive = HealthDrainPerSecond > 0.f && Percent >= HealthDrainEndThreshold && Percent < HealthDrainBeginThreshold
		&& (!bHealthDrainOnlyActiveWhenMoving || SpeedSquared(*Owner) > MovingSpeedSquared) && (!bHealthDrainOnlyActiveWhenShooting || Owner->IsFiring())
		&& (!bHealthDrainOnlyActiveWhenOnGround || !Owner->InAir());
	return bHealthDrainActive;
}

// Looks only at effects that are currently off, because a running one is evaluated again by the
// tick itself. If health has entered the window of an idle effect, NeedsTick turns the tick back
// on.
void UMetaModifierComponent::RefreshRegenDrain()
{
	const bool bHealth = IsValid(CachedOwnerCharacter);
	if (!bHealthRegenActive && HealthRegenPerSecond > 0.f && bHealth)
	{
		IsHealthRegenActive();
		SetComponentTickEnabled(NeedsTick());
	}
	if (!bHealthDrainActive && HealthDrainPerSecond > 0.f && bHealth)
	{
		IsHealthDrainActive();
		SetComponentTickEnabled(NeedsTick());
	}
}

bool UMetaModifierComponent::NeedsTick()
{
	// Both are evaluated: each keeps its answer (and the regeneration tells the HUD).
	const bool bRegen = IsHealthRegenActive();
	const bool bDrain = IsHealthDrainActive();
	// Movement, firing and being in the air can change between ticks, so with one of these flags
	// set the tick stays on even while both effects answer false.
	const bool bConditioned = bHealthRegenOnlyActiveWhenIdle || bHealthRegenOnlyActiveWhenNotShooting || bHealthRegenOnlyActiveWhenInAir || bHealthDrainOnlyActiveWhenMoving
		|| bHealthDrainOnlyActiveWhenShooting || bHealthDrainOnlyActiveWhenOnGround;
	return ModifierLifetime > 0.f || bRegen || bDrain || bConditioned || SanityValueDeltaPerSecond != 0.f || WorldTimeDilationWhenMoving != 1.f
		|| MoneyDrainPerSecond > 0.f || LandingBounceTimer > 0.f;
}

void UMetaModifierComponent::TickModifier(float DeltaSeconds)
{
	const APlayerCharacter* OwningPlayer = Cast<APlayerCharacter>(GetOwner());
	// A cinematic pauses health, sanity, money and the lifetime; time dilation, the landing bounce
	// and parasite growth carry on. An owner that is not a player character never counts as in a
	// cinematic.
	const bool bCinematic = OwningPlayer != nullptr && OwningPlayer->IsInCinematicMode();
	if (IsValid(CachedOwnerCharacter) && !bCinematic)
	{
		TickHealthAndSanity(DeltaSeconds);
	}
	if (MoneyDrainPerSecond > 0.f && !bCinematic && OwningPlayer != nullptr)
	{
		TickMoneyDrain(DeltaSeconds, *OwningPlayer);
	}
	if (ModifierLifetime > 0.f && !bCinematic)
	{
		ModifierLifetime -= DeltaSeconds;
		if (ModifierLifetime <= 0.f)
		{
			// Running out only marks the activation as pending with one left; nothing is removed
			// here. The lifetime is now zero or less, so later ticks skip this block unless it is
			// set again.
			bConsumeActivationPending = true;
			ActivationsUntilRemoved = 1;
		}
	}
	TickTimeDilation();
	TickLandingBounce(DeltaSeconds);
	if (Type == EMetaModifierType::Parasite)
	{
		TickParasiteGrowth(DeltaSeconds);
	}
}

void UMetaModifierComponent::TickHealthAndSanity(float DeltaSeconds)
{
	UHealthComponent* Health = CachedOwnerCharacter->GetHealthComponent();
	// Both peers tick: the heal and the drain are made where the modifier has authority.
	const bool bAuthority = HasModifierAuthority();
	// Authority is tested last on purpose: IsHealthRegenActive also updates the stored flag and
	// the HUD, and a peer without authority would miss both if the test came first.
	if (HealthRegenPerSecond > 0.f && Health->bIsAlive && IsHealthRegenActive() && bAuthority)
	{
		// Never past the end threshold once the heal multiplier has been applied.
		const float Multiplier = Health->GetHealMultiplier();
		const float Room = FMath::Max(0.f, HealthRegenEndThreshold * Health->AdjustedMaxHealth - Health->Health);
		// The room is divided by the multiplier because the heal is scaled later. With a maximum
		// of 100, an end threshold of 0.5, health 48 and multiplier 2, the room is 2 and the
		// amount at most 1. A multiplier of zero or less gives no heal and avoids the division.
		const float Amount = FMath::Min(DeltaSeconds * HealthRegenPerSecond, Multiplier > 0.f ? Room / Multiplier : 0.f);
		const float Due = DueAmount(RegenCarry, Amount, Health->bIntegerHealth);
		if (Due > 0.f)
		{
			HealOwner(Due, true);
		}
	}
	if (HealthDrainPerSecond > 0.f && Health->bIsAlive && IsHealthDrainActive() && bAuthority)
	{
		// The drain is capped at the health above the end threshold: with a maximum of 100, a
		// threshold of 0.2 and health 20.5, at most 0.5 is taken.
		const float Amount = FMath::Min(DeltaSeconds * HealthDrainPerSecond, FMath::Max(0.f, Health->Health - HealthDrainEndThreshold * Health->AdjustedMaxHealth));
		const float Due = DueAmount(DrainCarry, Amount, Health->bIntegerHealth);
		if (Due > 0.f)
		{
			Health->Drain(Due, nullptr);
		}
	}
	if (SanityValueDeltaPerSecond > 0.f)
	{
		ModifyOwnerSanity(SanityValueDeltaPerSecond * DeltaSeconds);
	}
}

void UMetaModifierComponent::TickMoneyDrain(float DeltaSeconds, const APlayerCharacter& Player)
{
	// Fractions add up until a whole unit is due: at 3 a second, half a second gives 1.5, of which
	// 1 is taken and 0.5 stays.
	MoneyDrainAccumulator += DeltaSeconds * MoneyDrainPerSecond;
	const int32 Whole = FMath::FloorToInt(MoneyDrainAccumulator);
	if (Whole <= 0)
	{
		return;
	}
	// Subtracted before the authority test, so the accumulator also stays below 1 on a peer that
	// takes no money.
	MoneyDrainAccumulator -= Whole;
	// Taken once, where the modifier has authority, and never more than the player holds.
	UInventory* Inventory = Player.Inventory;
	if (HasModifierAuthority())
	{
		Inventory->RemoveMoney(FMath::Min(Whole, Inventory->GetMoney()));
	}
}

void UMetaModifierComponent::TickTimeDilation()
{
	const bool bMoving = IsValid(CachedOwnerCharacter) && SpeedSquared(*CachedOwnerCharacter) > MovingSpeedSquared;
	// The moving value applies only while the owner moves; standing still, or without a valid
	// owner, the plain world value is wanted.
	const float Wanted = WorldTimeDilationWhenMoving != WorldTimeDilation && bMoving ? WorldTimeDilationWhenMoving : WorldTimeDilation;
	// Compared with the value last applied, so the manager is touched on a change and not on every
	// tick.
	if (Wanted == AppliedTimeDilation)
	{
		return;
	}
	if (UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(this))
	{
		// The old entry is popped before the new one is pushed, so this modifier holds at most
		// one. A handle of -1 means it holds none.
		if (TimeDilationHandle != -1)
		{
			Manager->PopTimeDilation(TimeDilationHandle);
			TimeDilationHandle = -1;
		}
		FTransientTimeDilation Dilation;
		Dilation.Track = FTransientTimeDilation::WorldTrackName;
		Dilation.Dilation = Wanted;
		Dilation.BlendInTime = TimeDilationBlendTime;
		Dilation.HoldTime = -1.f;
		Dilation.BlendOutTime = TimeDilationBlendTime;
		Dilation.Name = TimeDilationName;
		TimeDilationHandle = Manager->PushTimeDilation(Dilation);
	}
	AppliedTimeDilation = Wanted;
}

void UMetaModifierComponent::TickLandingBounce(float DeltaSeconds)
{
	if (!(LandingBounceTimer > 0.f))
	{
		return;
	}
	LandingBounceTimer -= DeltaSeconds;
	if (LandingBounceTimer > 0.f)
	{
		return;
	}
	if (UCharacterMovementComponent* Movement = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCharacterMovement() : nullptr)
	{
		// Only the vertical speed is replaced, so the owner keeps its horizontal motion. Falling
		// mode is needed because walking movement would not carry the upward speed.
		Movement->Velocity.Z = JumpStartVelocity;
		Movement->SetMovementMode(MOVE_Falling);
	}
	// The timer has run out and no longer keeps the tick on, so the need is worked out again.
	SetComponentTickEnabled(NeedsTick());
}

void UMetaModifierComponent::TickParasiteGrowth(float DeltaSeconds)
{
	// States 0 and 2 both grow the phase by one a second up to 1, then move to state 1. From 0.9,
	// a step of 0.2 is capped at 1 and changes the state in the same tick.
	if (ParasiteState == 0 || ParasiteState == 2)
	{
		ParasitePhase = FMath::Min(ParasitePhase + DeltaSeconds, 1.f);
		ParasiteState = ParasitePhase >= 1.f ? 1 : ParasiteState;
	}
	else if (ParasiteState == 1)
	{
		// The first tick in state 1 resets the phase and tells the visual actor; the following
		// ones find it at 0 and return without a call.
		if (ParasitePhase == 0.f)
		{
			return;
		}
		ParasitePhase = 0.f;
	}
	if (IsValid(VisualActor) && !VisualActor->IsActorBeingDestroyed() && VisualActor->GetClass()->ImplementsInterface(UMetaModifierVisualActorInterface::StaticClass()))
	{
		IMetaModifierVisualActorInterface::Execute_UpdateParasiteState(VisualActor, this);
	}
}
